# Cross-compiles the Windows program on Debian with mingw-w64 (the POSIX thread model, so that
# std::thread and std::mutex are there); tests run under wine (cmake/windows.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# OpenSSL cross-built by scripts/install-windows-deps; its folder is printed by that script.
set(ORVEX_WINDOWS_CACHE "$ENV{HOME}/.cache/orvex-code-host/windows" CACHE PATH
    "Where scripts/install-windows-deps built OpenSSL for mingw64")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ORVEX_WINDOWS_CACHE}/openssl)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -O2 as on Linux (GCC 12's -O3 warns falsely across the standard library).
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")
