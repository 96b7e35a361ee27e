# The Debian games layout, for `cmake -C cmake/debian-games.cmake`: the
# executable in <prefix>/games and its data in <prefix>/share/games/plinket;
# desktop files, icons and manual pages stay under <prefix>/share.
set(CMAKE_INSTALL_BINDIR games CACHE PATH "User executables (games)")
set(CMAKE_INSTALL_DATADIR share/games CACHE PATH "Read-only data of the game (share/games)")
