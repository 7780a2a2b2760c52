# Shared by the toolchains that cross-build the Linux programs with one of
# Debian's cross compilers (g++-<triplet>), whose loader and libraries live
# in /usr/<triplet>/lib.
#   velmo_debian_cross(PROCESSOR <cmake name> TRIPLET <triplet>
#                      ARCH <Debian architecture> QEMU <qemu-user program>
#                      LOADER <file name of the dynamic loader>)
macro(velmo_debian_cross)
  cmake_parse_arguments(VELMO_CROSS "" "PROCESSOR;TRIPLET;ARCH;QEMU;LOADER" "" ${ARGN})
  set(CMAKE_SYSTEM_NAME Linux)
  set(CMAKE_SYSTEM_PROCESSOR ${VELMO_CROSS_PROCESSOR})
  # The package's architecture, and where its libraries are.
  set(VELMO_DEBIAN_ARCH ${VELMO_CROSS_ARCH})
  set(VELMO_CROSS_ROOT /usr/${VELMO_CROSS_TRIPLET})

  set(CMAKE_C_COMPILER ${VELMO_CROSS_TRIPLET}-gcc)
  set(CMAKE_CXX_COMPILER ${VELMO_CROSS_TRIPLET}-g++)
  set(CMAKE_FIND_ROOT_PATH ${VELMO_CROSS_ROOT})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

  # ctest, and the end-to-end tests of a build for this machine
  # (VELMO_CROSS_BUILDS), run the programs under Debian's qemu-user, which
  # starts the target's loader on them. qemu's own -L <root> would find
  # that loader too, but it also shows every path that exists under <root>
  # in the place of the real one, "/" included, which no board does.
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${VELMO_CROSS_QEMU}
      ${VELMO_CROSS_ROOT}/lib/${VELMO_CROSS_LOADER} --library-path ${VELMO_CROSS_ROOT}/lib)
endmacro()
