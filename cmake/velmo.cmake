# Functions that build the project's layers, programs and tests.

# velmo_layer(<target> SOURCES <file>... LINKS <target>...): a static
# library of one layer, linked to the layers below it.
function(velmo_layer target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# velmo_program(<program> <library>): a program whose main.cpp sits in the
# calling folder, linked to the library of that folder; installed into bin/
# (on Windows beside the README, as the zip holds them).
function(velmo_program program library)
  add_executable(${program} main.cpp)
  target_link_libraries(${program} PRIVATE ${library})
  if(WIN32)
    install(TARGETS ${program} RUNTIME DESTINATION .)
  else()
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endfunction()

# velmo_tests(<name> [LABEL <label>] [PREFIX <prefix>] TESTS <file>...
#             [POSIX_TESTS <file>...] LINKS <target>...):
# one test binary of the test sources, built into <build>/test_bin and
# registered with ctest under the label (unit by default), each test's name
# after the prefix. POSIX_TESTS are the tests of what only POSIX systems
# have (links, FIFOs, file descriptors, users), left out on Windows.
# Nothing without BUILD_TESTING.
function(velmo_tests name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "LABEL;PREFIX" "TESTS;POSIX_TESTS;LINKS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  set(sources ${ARG_TESTS})
  if(NOT WIN32)
    list(APPEND sources ${ARG_POSIX_TESTS})
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} velmo_testing
                        GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VELMO_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    VELMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test_bin)
  # Cross-built tests are listed when ctest runs, so that building them
  # needs no wine.
  if(CMAKE_CROSSCOMPILING)
    set(discovery PRE_TEST)
  else()
    set(discovery POST_BUILD)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE ${discovery}
    TEST_PREFIX "${ARG_PREFIX}"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${ARG_LABEL})
endfunction()
