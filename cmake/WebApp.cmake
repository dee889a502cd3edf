# Links the game for the browser: game.js + game.wasm + game.data (the assets and the two font faces),
# with the page's own script (scripts/web/pre.js) inside the module. `make web` copies the page beside them.
set(WEB_DIR ${PROJECT_SOURCE_DIR}/scripts/web)
set(WEB_FONTS /usr/share/fonts/truetype/dejavu)
set_target_properties(plonkett PROPERTIES OUTPUT_NAME game SUFFIX ".js")
target_link_options(plonkett PRIVATE
  -fexceptions -lidbfs.js
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=64MB" "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['UTF8ToString','ccall','FS']"
  # SDL's browser audio calls these library helpers, which the linker does not see it use.
  # (Read from a file: their names start with a dollar sign, which the build's shell would expand.)
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/library-funcs.json"
  "SHELL:--pre-js ${WEB_DIR}/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET plonkett APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/pre.js)
