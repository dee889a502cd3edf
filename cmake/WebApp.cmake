# Links the game for the browser: game.js + game.wasm + game.data (the assets and the two font faces),
# with the page's own script (scripts/web/pre.js) inside the module. `make web` makes the site around them.
set(WEB_DIR ${PROJECT_SOURCE_DIR}/scripts/web)
set(WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts)
set(WEB_FONT_FILES /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# The faces carry only the characters the game can show: Latin and whatever its texts and sources use.
set(WEB_FONT_OUTPUTS ${WEB_FONTS}/DejaVuSans.ttf ${WEB_FONTS}/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT ${WEB_FONT_OUTPUTS}
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/subset-fonts.py ${WEB_FONTS} ${PLONKETT_TEXT_SOURCE_LIST}
          ${WEB_FONT_FILES}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/subset-fonts.py ${PLONKETT_TEXT_SOURCES} ${WEB_FONT_FILES}
  COMMENT "Cutting the fonts down to the characters the game shows"
  VERBATIM)
add_custom_target(web_fonts DEPENDS ${WEB_FONT_OUTPUTS})
add_dependencies(plonkett web_fonts)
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
  "SHELL:--preload-file ${WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${PLONKETT_CJK_FONT}@/fonts/NotoSansCJKjp-Regular.subset.otf")
set_property(TARGET plonkett APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/pre.js ${WEB_FONT_OUTPUTS} ${PLONKETT_CJK_FONT})
