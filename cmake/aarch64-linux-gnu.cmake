# Cross-builds the Linux programs for 64-bit ARM (Debian's arm64) with
# Debian's g++-aarch64-linux-gnu; the tests run under qemu-aarch64:
#   cmake -S . -B build/arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
velmo_debian_cross(PROCESSOR aarch64 TRIPLET aarch64-linux-gnu ARCH arm64
                   QEMU qemu-aarch64 LOADER ld-linux-aarch64.so.1)
