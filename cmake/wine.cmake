# A cross build for Windows runs its programs and tests under wine:
# <build>/wine-run starts a program with the build tree's own prefix, and
# ctest uses it to run the test programs.
find_program(VELMO_WINE wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(VELMO_WINESERVER wineserver64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(VELMO_WINE AND VELMO_WINESERVER)
  set(VELMO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
elseif(BUILD_TESTING)
  message(FATAL_ERROR "The Windows tests run under wine: install Debian's wine64 package")
endif()
