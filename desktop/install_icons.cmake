# Run by `cmake --install`: every size of icon mkassets drew goes into the
# hicolor theme under the application's id. PLINKET_ICON_DIR, PLINKET_APP_ID
# and PLINKET_ICON_THEME_DIR (below the prefix) are set just before.
# file(INSTALL) honours DESTDIR and lists what it installs in the manifest.
file(GLOB icons "${PLINKET_ICON_DIR}/plinket-*.png")
foreach(icon ${icons})
  string(REGEX REPLACE ".*plinket-([0-9]+)\\.png$" "\\1" size "${icon}")
  file(INSTALL "${icon}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${PLINKET_ICON_THEME_DIR}/${size}x${size}/apps"
       RENAME "${PLINKET_APP_ID}.png")
endforeach()
