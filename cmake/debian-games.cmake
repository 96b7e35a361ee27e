# The Debian games layout, for `cmake -C cmake/debian-games.cmake`: the game in
# <prefix>/games and its data in <prefix>/share/games/plinket; desktop files,
# icons and manual pages stay under <prefix>/share, the score server in <prefix>/bin.
set(PLINKET_GAME_BINDIR games CACHE PATH "The game's executable")
set(PLINKET_GAME_DATADIR share/games CACHE PATH "Read-only data of the game, in its plinket folder")
