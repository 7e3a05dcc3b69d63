# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads) against the static
# Qt that scripts/windows.sh unpacks into the build folder (DURUVU_QT_MINGW_DIR).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Tests built for Windows run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
# The C and C++ runtimes and winpthreads linked in: no DLL but Windows' own beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DURUVU_QT_MINGW_DIR)
if(NOT DURUVU_QT_MINGW_DIR)
    message(FATAL_ERROR "DURUVU_QT_MINGW_DIR is not set: build for Windows with scripts/windows.sh")
endif()
set(qt_toolchain "${DURUVU_QT_MINGW_DIR}/lib/cmake/Qt6/qt.toolchain.cmake")
if(NOT EXISTS "${qt_toolchain}")
    message(FATAL_ERROR "No Qt for Windows at ${DURUVU_QT_MINGW_DIR}: scripts/windows.sh unpacks it")
endif()
include("${qt_toolchain}")
