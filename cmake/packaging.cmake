# Installing and packing the programs.
#
# Linux: `cmake --install` puts the programs into bin/ and their manual
# pages into share/man/; `cpack -G DEB` packs the same as the Debian
# package velmo-tagtools, with the copyright file, the changelog and
# compressed pages that Debian asks for (added by debian_files.cmake).
# Windows: `cpack -G ZIP` packs the three programs, README.txt and
# LICENSE.txt, text files with CR LF line ends.

set(VELMO_PACKAGE velmo-tagtools)

if(WIN32)
  foreach(text README.md LICENSE)
    file(READ ${PROJECT_SOURCE_DIR}/${text} content)
    string(REPLACE "\r\n" "\n" content "${content}")
    string(REPLACE "\n" "\r\n" content "${content}")
    get_filename_component(stem ${text} NAME_WE)
    file(WRITE ${CMAKE_BINARY_DIR}/package/${stem}.txt "${content}")
    install(FILES ${CMAKE_BINARY_DIR}/package/${stem}.txt DESTINATION .)
  endforeach()
else()
  set(program_pages show/VQ_SHOW.1 conv/VQ_CONV.1 siteinfo/SITEINFO.1)
  set(format_pages tagrec/velmo-tagfiles.5)
  install(FILES ${program_pages} DESTINATION share/man/man1)
  install(FILES ${format_pages} DESTINATION share/man/man5)
  if(BUILD_TESTING)
    find_program(VELMO_MANDOC mandoc REQUIRED)
    list(TRANSFORM program_pages PREPEND ${PROJECT_SOURCE_DIR}/)
    list(TRANSFORM format_pages PREPEND ${PROJECT_SOURCE_DIR}/)
    add_test(NAME man.PagesLintCleanAndRender
      COMMAND ${CMAKE_COMMAND} -DMANDOC=${VELMO_MANDOC}
              "-DPAGES=${program_pages};${format_pages}"
              -P ${PROJECT_SOURCE_DIR}/cmake/check_man_pages.cmake)
    set_tests_properties(man.PagesLintCleanAndRender PROPERTIES LABELS unit)
  endif()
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
endif()

include(CPack)
