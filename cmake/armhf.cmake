# Cross-compiling for 32-bit ARM (armhf) with Debian's cross compiler
# (package g++-arm-linux-gnueabihf). Its C library lives in
# /usr/arm-linux-gnueabihf: libraries, headers and packages are looked for
# there only, so that nothing of the host's amd64 ones is taken by mistake.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(triplet arm-linux-gnueabihf)
find_program(CMAKE_CXX_COMPILER NAMES ${triplet}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${triplet}-gcc)  # for GoogleTest's project

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
