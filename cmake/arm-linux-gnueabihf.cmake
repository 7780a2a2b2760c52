# Cross-builds the Linux programs for 32-bit ARM with hardware floating
# point (Debian's armhf) with Debian's g++-arm-linux-gnueabihf; the tests
# run under qemu-arm:
#   cmake -S . -B build/armhf -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
velmo_debian_cross(PROCESSOR arm TRIPLET arm-linux-gnueabihf ARCH armhf
                   QEMU qemu-arm LOADER ld-linux-armhf.so.3)
# g++ notes at every such call that the passing of some arguments changed
# in GCC 7.1; nothing here links code of an older compiler.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
