# Installing and packing the programs.
#
# Linux: `cmake --install` puts the programs into bin/, their manual pages
# into share/man/ and the README and the licence into share/doc/; `cpack -G
# DEB` packs the same as the Debian package velmo-tagtools, with the
# copyright file, the changelog and compressed texts that Debian asks for
# (added by debian_files.cmake).
# Windows: `cpack -G ZIP` packs the three programs, the Windows read-me as
# README.txt, LICENSE.txt and the manual pages rendered as HTML, since
# Windows has no man; every text with CR LF line ends.

set(VELMO_PACKAGE velmo-tagtools)
find_program(VELMO_MANDOC mandoc)
if(WIN32 AND NOT VELMO_MANDOC)
  message(FATAL_ERROR "The Windows zip carries the manual pages rendered by mandoc: "
          "install it (apt-get install mandoc)")
endif()

# velmo_package_text(<output> <input> <mode>): makes a text that the
# packages carry at build time (see package_text.cmake for the modes).
function(velmo_package_text output input mode)
  set(script ${PROJECT_SOURCE_DIR}/cmake/package_text.cmake)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DIN=${input} -DOUT=${output}
            "-DOS=${VELMO_PACKAGE} ${PROJECT_VERSION}" -DMANDOC=${VELMO_MANDOC}
            -P ${script}
    DEPENDS ${input} ${script}
    VERBATIM)
endfunction()

set(pages show/VQ_SHOW.1 conv/VQ_CONV.1 siteinfo/SITEINFO.1 tagrec/velmo-tagfiles.5)
set(package_texts "")
set(built_pages "")
foreach(page ${pages})
  get_filename_component(name ${page} NAME)
  get_filename_component(stem ${page} NAME_WE)
  string(REGEX MATCH "[0-9]$" section ${name})
  set(built ${CMAKE_BINARY_DIR}/man/${name})
  velmo_package_text(${built} ${PROJECT_SOURCE_DIR}/${page} page)
  list(APPEND built_pages ${built})
  if(WIN32)
    set(html ${CMAKE_BINARY_DIR}/package/${stem}.html)
    velmo_package_text(${html} ${built} html)
    list(APPEND package_texts ${html})
    install(FILES ${html} DESTINATION .)
  else()
    install(FILES ${built} DESTINATION share/man/man${section})
  endif()
endforeach()
if(WIN32)
  foreach(text docs/windows.md:README.txt LICENSE:LICENSE.txt)
    string(REPLACE ":" ";" text ${text})
    list(GET text 0 input)
    list(GET text 1 output)
    velmo_package_text(${CMAKE_BINARY_DIR}/package/${output} ${PROJECT_SOURCE_DIR}/${input} dos)
    list(APPEND package_texts ${CMAKE_BINARY_DIR}/package/${output})
    install(FILES ${CMAKE_BINARY_DIR}/package/${output} DESTINATION .)
  endforeach()
else()
  install(FILES README.md LICENSE DESTINATION share/doc/${VELMO_PACKAGE})
endif()
add_custom_target(package_texts ALL DEPENDS ${built_pages} ${package_texts})

if(BUILD_TESTING AND NOT WIN32)
  find_program(VELMO_MANDOC mandoc REQUIRED)
  add_test(NAME man.PagesLintCleanAndRender
    COMMAND ${CMAKE_COMMAND} -DMANDOC=${VELMO_MANDOC} "-DPAGES=${built_pages}"
            "-DOS=${VELMO_PACKAGE} ${PROJECT_VERSION}"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_man_pages.cmake)
  set_tests_properties(man.PagesLintCleanAndRender PROPERTIES LABELS unit)
endif()

set(CPACK_PACKAGE_NAME ${VELMO_PACKAGE})
set(CPACK_PACKAGE_VENDOR "The Velmo tag tools authors")
set(CPACK_PACKAGE_CONTACT "Velmo tag tools maintainers <maintainers@velmo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tag file tools of the Velmo v${PROJECT_VERSION} tagline manager")
set(CPACK_PACKAGE_DESCRIPTION
    "Three console programs that serve the data files of Velmo v${PROJECT_VERSION}, a tagline\n"
    "manager for offline mail readers: VQ_SHOW previews a reply template with\n"
    "its macros expanded (random taglines, dates, names), VQ_CONV converts tag\n"
    "text files to tag record files (.VQ_) and back, and SITEINFO shows the\n"
    "information screen of the distribution and support site.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

# The same commit packs to the same bytes: every stored time is
# SOURCE_DATE_EPOCH, by default the commit's time; modes, owners and the
# order of the members are fixed (see the scripts).
set(CPACK_VELMO_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_epoch.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_normalise.cmake)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x86_64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # unix2dos, which a warning of the programs advises for files with LF
  # line ends.
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS dos2unix)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmo.example/")
  # Files that Debian wants in every package but that an install does not
  # hold: the copyright file, the changelog, compressed manual pages.
  set(VELMO_DEBIAN_SOURCE ${PROJECT_SOURCE_DIR})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian_files.cmake.in
                 ${CMAKE_BINARY_DIR}/package/debian_files.cmake @ONLY)
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/package/debian_files.cmake)
  # A cross build's package is for the architecture built for; its
  # dependencies come from the cross compiler's libraries.
  if(CMAKE_CROSSCOMPILING)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VELMO_DEBIAN_ARCH})
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${VELMO_CROSS_ROOT}/lib)
    set(CPACK_VELMO_CROSS_ROOT ${VELMO_CROSS_ROOT})
    list(APPEND CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cross_shlibs.cmake)
  endif()
endif()

# Last, once every file is in place.
list(APPEND CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_modes.cmake)

include(CPack)
