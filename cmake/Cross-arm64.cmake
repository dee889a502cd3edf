# Cross build for arm64: Debian's aarch64 cross compiler against the sysroot of scripts/deb/sysroot.sh
# (made on first use), and the programs the build and the tests run (icons, manual page, the game as a
# second process, the test programs) under qemu-user with the sysroot's libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(PLONKETT_SYSROOT "$ENV{PLONKETT_SYSROOT}" CACHE PATH "The arm64 sysroot")
if(NOT EXISTS "${PLONKETT_SYSROOT}/.ready")
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/deb/sysroot.sh arm64
                  OUTPUT_VARIABLE PLONKETT_SYSROOT OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(PLONKETT_SYSROOT "${PLONKETT_SYSROOT}" CACHE PATH "The arm64 sysroot" FORCE)
endif()
# try_compile projects read this file again: they get the sysroot through the environment.
set(ENV{PLONKETT_SYSROOT} "${PLONKETT_SYSROOT}")

set(triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_SYSROOT "${PLONKETT_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${PLONKETT_SYSROOT}/usr/lib/${triplet}/pkgconfig:${PLONKETT_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${PLONKETT_SYSROOT}")
# The libraries' own dependencies are found inside the sysroot, not on this machine.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,-rpath-link,${PLONKETT_SYSROOT}/lib/${triplet}:${PLONKETT_SYSROOT}/usr/lib/${triplet}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static -L "${PLONKETT_SYSROOT}")
