# Linux on 64-bit ARM (arm64), built with Debian's g++-aarch64-linux-gnu and run with
# qemu-aarch64 from qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(UPTREE_CROSS_TRIPLE aarch64-linux-gnu)
set(UPTREE_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
