# Installation: the binary, its assets, the icon the game renders of itself at build time, a desktop
# entry and AppStream metadata. The binary finds the assets relative to itself (../share/plonkett), so
# an installed tree can be moved anywhere.
include(GNUInstallDirs)
set(PLONKETT_APP_ID net.plonkett.Plonkett)
set(PLONKETT_ICON ${CMAKE_BINARY_DIR}/app/plonkett-icon.png)

# The icon is a shot of the "Icon" scene by the freshly built game (offscreen software renderer).
add_custom_command(OUTPUT ${PLONKETT_ICON}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          $<TARGET_FILE:plonkett> --scene Icon --width 512 --height 512 --frames 2
          --data-dir ${CMAKE_BINARY_DIR}/icon-data --screenshot ${PLONKETT_ICON} > /dev/null
  DEPENDS plonkett
  COMMENT "Rendering the game's icon"
  VERBATIM)
add_custom_target(plonkett_icon ALL DEPENDS ${PLONKETT_ICON})

configure_file(${PROJECT_SOURCE_DIR}/packaging/${PLONKETT_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${PLONKETT_APP_ID}.metainfo.xml @ONLY)

install(TARGETS plonkett RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/plonkett/assets)
install(FILES ${PLONKETT_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/plonkett)
install(FILES ${PLONKETT_CJK_FONT} DESTINATION ${CMAKE_INSTALL_DATADIR}/plonkett/fonts)
install(FILES ${PLONKETT_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps
        RENAME ${PLONKETT_APP_ID}.png)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${PLONKETT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${PLONKETT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# A fresh install into a temporary prefix, moved elsewhere, runs from there with its own assets.
add_test(NAME Install.RelocatedTreeRunsWithItsAssets
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DAPP_ID=${PLONKETT_APP_ID}
          -P ${PROJECT_SOURCE_DIR}/cmake/InstallCheck.cmake)
set_tests_properties(Install.RelocatedTreeRunsWithItsAssets PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;PLONKETT_HEADLESS=1")
