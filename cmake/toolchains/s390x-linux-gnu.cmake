# Linux on IBM Z (s390x, 64-bit big-endian), built with Debian's g++-s390x-linux-gnu and run
# with qemu-s390x from qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(UPTREE_CROSS_TRIPLE s390x-linux-gnu)
set(UPTREE_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
