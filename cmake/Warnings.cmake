# Our own targets build with warnings as errors; the sanitizer preset adds ASan and UBSan.
function(plonkett_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
  # GCC 12 reports false overlaps inside std::string concatenation at -O3 (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # The browser build's compiler is clang 14 with an older C++ library: its coroutines are still the
  # experimental ones (routine/Coroutine.h), and it does not know some of GCC's warning names.
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option)
  endif()
  if(PLONKETT_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  # The fuzz build uses another compiler, whose extra warnings are not worth stopping it for; only the
  # parsers are instrumented for coverage (see the allow-list).
  if(PLONKETT_FUZZ)
    target_compile_options(${target} PUBLIC -Wno-error -fsanitize=fuzzer-no-link
      -fsanitize-coverage-allowlist=${PROJECT_SOURCE_DIR}/fuzz/coverage-allowlist.txt)
  endif()
endfunction()
