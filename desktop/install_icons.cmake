# Run by `cmake --install`: every size of icon mkassets drew goes into the
# hicolor theme under the application's id. PLINKET_ICON_DIR and
# PLINKET_APP_ID are set just before. file(INSTALL) honours DESTDIR.
file(GLOB icons "${PLINKET_ICON_DIR}/plinket-*.png")
foreach(icon ${icons})
  string(REGEX REPLACE ".*plinket-([0-9]+)\\.png$" "\\1" size "${icon}")
  file(INSTALL "${icon}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/${size}x${size}/apps"
       RENAME "${PLINKET_APP_ID}.png")
endforeach()
