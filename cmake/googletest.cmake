# GoogleTest for a cross build: Debian's googletest package holds its
# sources, which build for every target; the build names the libraries
# GTest::gtest and GTest::gtest_main, as find_package(GTest) does.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
