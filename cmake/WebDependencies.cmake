# The browser build's own libraries (cmake/WebToolchain.cmake finds them; those both builds share are
# found in cmake/Dependencies.cmake), under the target names the native build uses. Fonts come packed
# with the page instead of fontconfig; there is no libcurl or threads.
find_package(ICU REQUIRED COMPONENTS uc i18n data)

function(plonkett_web_alias name target)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED)
    target_link_libraries(${name} INTERFACE ${target} ${ARGN})
  endif()
endfunction()
plonkett_web_alias(SDL2::SDL2 SDL2::SDL2-static)
plonkett_web_alias(SDL2_ttf::SDL2_ttf SDL2_ttf::SDL2_ttf-static)
# ICU's data are a library of their own here, trimmed to the game's cultures.
set_property(TARGET ICU::uc APPEND PROPERTY INTERFACE_LINK_LIBRARIES ICU::data)

find_path(STB_INCLUDE stb/stb_image.h REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB INTERFACE ${STB_INCLUDE} ${STB_INCLUDE}/stb)
target_link_libraries(PkgConfig::STB INTERFACE ${STB_LIBRARY})
foreach(none PkgConfig::FONTCONFIG CURL::libcurl Threads::Threads)
  add_library(${none} INTERFACE IMPORTED)
endforeach()
