# Installation: the binary, its assets, the icons the game renders of itself at build time, a desktop
# entry, AppStream metadata and a manual page. The binary finds the assets relative to itself
# (../share/plonkett), so an installed tree can be moved anywhere.
include(GNUInstallDirs)
# A Debian package puts the game in games/ (its section); other installs keep bin/. Either way one
# level below the prefix, where the binary looks for ../share/plonkett.
set(PLONKETT_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Folder of the installed binary, under the prefix")
set(PLONKETT_ICON ${CMAKE_BINARY_DIR}/app/plonkett-icon.png)
set(PLONKETT_ICON_SIZES 16 32 48 64 128 256 512)

# Each icon size is a shot of the "Icon" scene by the freshly built game (offscreen software renderer),
# drawn at that size rather than scaled. A cross build runs the game under its emulator.
function(plonkett_shoot_icon size png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
            ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:plonkett> --scene Icon --width ${size}
            --height ${size} --frames 2 --data-dir ${CMAKE_BINARY_DIR}/icon-data/${size} --screenshot ${png}
            > /dev/null
    DEPENDS plonkett
    COMMENT "Rendering the game's ${size} px icon"
    VERBATIM)
endfunction()
set(icons "")
foreach(size IN LISTS PLONKETT_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/app/icons/${size}.png)
  if(size EQUAL 512)
    set(png ${PLONKETT_ICON})
  endif()
  plonkett_shoot_icon(${size} ${png})
  list(APPEND icons ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PLONKETT_APP_ID}.png)
endforeach()
add_custom_target(plonkett_icon ALL DEPENDS ${icons})

# The manual page is the game's own --help, through help2man; the wrapper runs it under the emulator.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(PLONKETT_MAN ${CMAKE_BINARY_DIR}/app/plonkett.6)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/app/help2man/plonkett
       CONTENT "#!/bin/sh\nexec ${emulator} \"$<TARGET_FILE:plonkett>\" \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  add_custom_command(OUTPUT ${PLONKETT_MAN}
    COMMAND ${HELP2MAN} --no-info --section 6 --name "arcade game of two paddles and a puck"
            --include ${PROJECT_SOURCE_DIR}/packaging/plonkett.h2m
            --output ${PLONKETT_MAN} ${CMAKE_BINARY_DIR}/app/help2man/plonkett
    DEPENDS plonkett ${PROJECT_SOURCE_DIR}/packaging/plonkett.h2m
    COMMENT "Writing the manual page from --help"
    VERBATIM)
  add_custom_target(plonkett_man ALL DEPENDS ${PLONKETT_MAN})
  install(FILES ${PLONKETT_MAN} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no manual page is made")
endif()

configure_file(${PROJECT_SOURCE_DIR}/packaging/${PLONKETT_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${PLONKETT_APP_ID}.metainfo.xml @ONLY)

install(TARGETS plonkett RUNTIME DESTINATION ${PLONKETT_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/plonkett/assets)
install(FILES ${PLONKETT_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/plonkett)
install(FILES ${PLONKETT_CJK_FONT} DESTINATION ${CMAKE_INSTALL_DATADIR}/plonkett/fonts)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${PLONKETT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${PLONKETT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The pictures the AppStream metadata shows, for the web site to publish: the menu and a round.
set(shots ${CMAKE_BINARY_DIR}/screenshots)
add_custom_target(plonkett_screenshots
  COMMAND ${CMAKE_COMMAND} -E make_directory ${shots}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:plonkett> --width 1280 --height 720 --frames 600
          --data-dir ${shots}/data-menu --screenshot ${shots}/menu.png
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:plonkett> --width 1280 --height 720 --seconds 12
          --seed 4 --bot --level Original --data-dir ${shots}/data-round --screenshot ${shots}/round.png
  DEPENDS plonkett
  COMMENT "Shooting the screenshots into ${shots}"
  VERBATIM)

# A fresh install into a temporary prefix, moved elsewhere, runs from there with its own assets.
add_test(NAME Install.RelocatedTreeRunsWithItsAssets
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DAPP_ID=${PLONKETT_APP_ID}
          -DBINDIR=${PLONKETT_INSTALL_BINDIR} "-DICON_SIZES=${PLONKETT_ICON_SIZES}" -DMAN=${HELP2MAN}
          "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -P ${PROJECT_SOURCE_DIR}/cmake/InstallCheck.cmake)
set_tests_properties(Install.RelocatedTreeRunsWithItsAssets PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;PLONKETT_HEADLESS=1")
