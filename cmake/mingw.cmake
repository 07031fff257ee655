# Cross-compiling for Windows with Debian's MinGW-w64. Included by the
# toolchain files that set DUREES_MINGW_ARCH (i686 or x86_64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${DUREES_MINGW_ARCH})

set(triplet ${DUREES_MINGW_ARCH}-w64-mingw32)
# The win32 thread model needs no winpthread library at all.
find_program(CMAKE_CXX_COMPILER NAMES ${triplet}-g++-win32 ${triplet}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Standalone executables: the C++ runtime and libgcc linked in, so that no
# MinGW DLL has to stand next to durees.exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
