# Run by CTest: installs the build into a temporary prefix outside the build tree, moves the tree, and
# runs the moved binary headless, with a sound from its own assets; checks the icons, manual page and
# desktop files too. A cross build runs the binary under EMULATOR.
string(RANDOM LENGTH 8 suffix)
set(root "/tmp/plonkett-install-${suffix}")
file(REMOVE_RECURSE ${root})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${root}/first
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
file(RENAME ${root}/first ${root}/moved)
set(prefix ${root}/moved)
set(files ${BINDIR}/plonkett share/plonkett/assets/LanguageLibs/en.json share/plonkett/plonkett-icon.png
          share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml)
if(MAN)
  list(APPEND files share/man/man6/plonkett.6)
endif()
foreach(f IN LISTS files)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# Every icon is a PNG of its own size (the width and height stand at bytes 16 to 23 of the header).
foreach(size IN LISTS ICON_SIZES)
  set(icon ${prefix}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "no ${size} px icon installed")
  endif()
  file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "the ${size} px icon is ${width} x ${height}")
  endif()
endforeach()
# The window's class is the desktop id, which the entry names for docks to match the two.
file(STRINGS ${prefix}/share/applications/${APP_ID}.desktop wmclass REGEX "^StartupWMClass=")
if(NOT wmclass STREQUAL "StartupWMClass=${APP_ID}")
  message(FATAL_ERROR "the desktop entry's StartupWMClass is not ${APP_ID}: ${wmclass}")
endif()

execute_process(COMMAND ${EMULATOR} ${prefix}/${BINDIR}/plonkett --headless --frames 120 --seed 2 --summary
                        --data-dir ${root}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"frames\":120")
  message(FATAL_ERROR "the installed game did not run: ${rc}\n${out}\n${err}")
endif()
if(err MATCHES "\\[error\\]")
  message(FATAL_ERROR "the installed game reported errors:\n${err}")
endif()
# The audio bank lives only in the installed assets (the source tree is not used outside the build).
execute_process(COMMAND ${EMULATOR} ${prefix}/${BINDIR}/plonkett --render-sound StandardEventBank/CurtainDown ${root}/c.wav
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "CurtainDown: 0\\.[0-9]+ s")
  message(FATAL_ERROR "the installed game could not read its assets: ${rc}\n${out}\n${err}")
endif()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${prefix}/share/metainfo/${APP_ID}.metainfo.xml
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli rejects the metadata:\n${out}\n${err}")
  endif()
endif()
file(REMOVE_RECURSE ${root})
