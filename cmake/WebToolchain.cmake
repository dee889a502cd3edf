# The browser build: emscripten's toolchain from Debian, finding the libraries that
# scripts/web/build-deps.sh built from Debian's source packages (one prefix per library, listed in the cache).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(DEFINED ENV{PLONKETT_WEB_CACHE})
  set(PLONKETT_WEB_CACHE "$ENV{PLONKETT_WEB_CACHE}")
else()
  set(PLONKETT_WEB_CACHE "$ENV{HOME}/.cache/plonkett-web")
endif()
# `make web` writes the list its recipes use beside the build; the cache's own list is for a hand-made build.
set(PLONKETT_WEB_LIST "${CMAKE_BINARY_DIR}/prefixes")
if(NOT EXISTS "${PLONKETT_WEB_LIST}")
  set(PLONKETT_WEB_LIST "${PLONKETT_WEB_CACHE}/prefixes")
endif()
if(NOT EXISTS "${PLONKETT_WEB_LIST}")
  message(FATAL_ERROR "No web libraries in ${PLONKETT_WEB_CACHE}: run `make web`, which builds them first")
endif()
file(STRINGS "${PLONKETT_WEB_LIST}" PLONKETT_WEB_PREFIXES)
list(APPEND CMAKE_FIND_ROOT_PATH ${PLONKETT_WEB_PREFIXES})
list(APPEND CMAKE_PREFIX_PATH ${PLONKETT_WEB_PREFIXES})
# The game catches errors of bad input (JSON, files); emscripten otherwise turns every throw into an abort.
# Coroutines hand over to each other through tail calls, and the mixer runs on SIMD128; current browsers
# run both.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -mtail-call -msimd128")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
# Emscripten's sysroot carries an SDL2 package file of its own that points at its ports (downloads).
foreach(prefix ${PLONKETT_WEB_PREFIXES})
  if(EXISTS "${prefix}/lib/cmake/SDL2/SDL2Config.cmake")
    set(SDL2_DIR "${prefix}/lib/cmake/SDL2" CACHE PATH "SDL2 built from Debian's source package" FORCE)
  endif()
endforeach()
