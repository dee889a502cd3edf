# The CJK face for Japanese, cut at build time down to the characters the language tables and sources
# use (scripts/subset-fonts.py); native and browser builds ship it beside the Latin face.
set(PLONKETT_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(PLONKETT_CJK_SOURCE /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
set(PLONKETT_CJK_FONT ${PLONKETT_FONT_DIR}/NotoSansCJKjp-Regular.subset.otf)

file(GLOB_RECURSE PLONKETT_TEXT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/LanguageLibs/*.json
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/scenes/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.cpp
     ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/scenes/*.h ${PROJECT_SOURCE_DIR}/engine/*.h)
list(JOIN PLONKETT_TEXT_SOURCES "\n" PLONKETT_TEXT_LIST)
set(PLONKETT_TEXT_SOURCE_LIST ${CMAKE_BINARY_DIR}/text-sources.txt)
file(WRITE ${PLONKETT_TEXT_SOURCE_LIST}.new "${PLONKETT_TEXT_LIST}\n")
# Rewritten only when the list changes, so that an unchanged tree does not cut the fonts again.
file(COPY_FILE ${PLONKETT_TEXT_SOURCE_LIST}.new ${PLONKETT_TEXT_SOURCE_LIST} ONLY_IF_DIFFERENT)

if(NOT EXISTS ${PLONKETT_CJK_SOURCE})
  message(FATAL_ERROR "${PLONKETT_CJK_SOURCE} is missing: install fonts-noto-cjk (scripts/install-deps.sh)")
endif()
add_custom_command(OUTPUT ${PLONKETT_CJK_FONT}
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/subset-fonts.py --cjk ${PLONKETT_CJK_FONT}
          ${PLONKETT_TEXT_SOURCE_LIST} ${PLONKETT_CJK_SOURCE}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/subset-fonts.py ${PLONKETT_TEXT_SOURCES} ${PLONKETT_CJK_SOURCE}
          ${PLONKETT_TEXT_SOURCE_LIST}
  COMMENT "Cutting the CJK face down to the characters the game shows"
  VERBATIM)
add_custom_target(plonkett_fonts ALL DEPENDS ${PLONKETT_CJK_FONT})
