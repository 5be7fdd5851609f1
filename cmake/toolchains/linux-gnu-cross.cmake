# The part the Linux cross toolchains share: Debian's cross compiler for UPTREE_CROSS_TRIPLE,
# libraries and headers from its sysroot only, static links so that qemu-user runs the
# programs without the target's shared libraries, and UPTREE_CROSS_QEMU to run them.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${UPTREE_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${UPTREE_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${UPTREE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${UPTREE_CROSS_QEMU})
