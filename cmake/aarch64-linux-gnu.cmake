# SPDX-License-Identifier: MIT
# Cross build for 64-bit Arm Linux (Debian: g++-aarch64-linux-gnu), whose
# tests run under qemu-user (Debian: qemu-user) with the cross C library.
#     cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

# Named with their Debian packages here: CMake's own messages name neither.
find_program(ZAMIENIACZ_AARCH64_CXX aarch64-linux-gnu-g++)
if(NOT ZAMIENIACZ_AARCH64_CXX)
    message(FATAL_ERROR "aarch64-linux-gnu-g++ is needed to build for arm64, and is not "
        "installed: it comes with the Debian package g++-aarch64-linux-gnu")
endif()
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L: where the emulated program finds its dynamic loader and libraries.
find_program(ZAMIENIACZ_QEMU qemu-aarch64)
if(ZAMIENIACZ_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ZAMIENIACZ_QEMU} -L /usr/aarch64-linux-gnu)
endif()
