# `cmake -DBUILD=build -DPREFIX=/usr/local -P cmake/uninstall.cmake`, DESTDIR from
# the environment as for the install: removes every file the build's last install
# listed in its manifest (which names them without DESTDIR), then the folders of
# the game's data left empty. Folders
# other programs share (games/, share/applications, the icon theme) stay.
set(manifest "${BUILD}/install_manifest.txt")
if(NOT BUILD OR NOT EXISTS "${manifest}")
  message(FATAL_ERROR "uninstall: no install manifest at '${manifest}': nothing was installed from this build")
endif()
file(STRINGS "${manifest}" files)
foreach(listed ${files})
  set(f "$ENV{DESTDIR}${listed}")
  if(EXISTS "${f}" OR IS_SYMLINK "${f}")
    message(STATUS "Removing ${f}")
    file(REMOVE "${f}")
  endif()
endforeach()

load_cache("${BUILD}" READ_WITH_PREFIX build_ PLINKET_GAME_DATADIR)
if(PREFIX AND build_PLINKET_GAME_DATADIR)
  set(data "$ENV{DESTDIR}${PREFIX}/${build_PLINKET_GAME_DATADIR}/plinket")
  if(IS_DIRECTORY "${data}")
    file(GLOB_RECURSE folders LIST_DIRECTORIES true "${data}/*")
    list(APPEND folders "${data}")
    # Deepest first, so a folder is empty once its own folders are gone.
    list(SORT folders ORDER DESCENDING)
    foreach(dir ${folders})
      file(GLOB left "${dir}/*" "${dir}/.*")
      if(IS_DIRECTORY "${dir}" AND NOT left)
        message(STATUS "Removing folder ${dir}")
        file(REMOVE_RECURSE "${dir}")
      endif()
    endforeach()
  endif()
endif()
