# Run by CTest: installs the build into a temporary prefix outside the build tree, moves the tree, and
# runs the moved binary headless, with a sound from its own assets; checks the desktop files too.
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
foreach(f bin/plonkett share/plonkett/assets/LanguageLibs/en.json share/plonkett/plonkett-icon.png
          share/icons/hicolor/512x512/apps/${APP_ID}.png share/applications/${APP_ID}.desktop
          share/metainfo/${APP_ID}.metainfo.xml)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

execute_process(COMMAND ${prefix}/bin/plonkett --headless --frames 120 --seed 2 --summary
                        --data-dir ${root}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"frames\":120")
  message(FATAL_ERROR "the installed game did not run: ${rc}\n${out}\n${err}")
endif()
if(err MATCHES "\\[error\\]")
  message(FATAL_ERROR "the installed game reported errors:\n${err}")
endif()
# The audio bank lives only in the installed assets (the source tree is not used outside the build).
execute_process(COMMAND ${prefix}/bin/plonkett --render-sound StandardEventBank/CurtainDown ${root}/c.wav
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
