# Checks the manual pages as the build makes them: mandoc finds nothing to
# warn about, and each page renders as text, its foot naming the package and
# its version.
#   cmake -DMANDOC=mandoc -DPAGES="a.1;b.5" "-DOS=velmo-tagtools 0.91" -P check_man_pages.cmake
foreach(page ${PAGES})
  execute_process(COMMAND ${MANDOC} -T lint -W warning ${page}
                  OUTPUT_VARIABLE lint ERROR_VARIABLE lint RESULT_VARIABLE failed)
  if(failed OR NOT lint STREQUAL "")
    message(FATAL_ERROR "mandoc -T lint finds fault with ${page}:\n${lint}")
  endif()
  execute_process(COMMAND ${MANDOC} -T utf8 ${page}
                  OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE failed)
  # Bold and underlined text is written over itself with backspaces.
  string(ASCII 8 backspace)
  string(REGEX REPLACE "[^\n]${backspace}" "" text "${text}")
  get_filename_component(name ${page} NAME_WE)
  if(failed OR NOT errors STREQUAL "" OR NOT text MATCHES "NAME\n +${name} ")
    message(FATAL_ERROR "${page} does not render:\n${errors}")
  endif()
  string(FIND "${text}" "\n${OS} " foot)
  if(foot EQUAL -1)
    message(FATAL_ERROR "the foot of ${page} does not name ${OS}:\n${text}")
  endif()
endforeach()
