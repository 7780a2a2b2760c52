# Makes the texts that the packages carry, at build time:
#   MODE=page: a manual page whose .Os names the package and its version.
#   MODE=html: a manual page rendered by mandoc as HTML, for Windows, which
#              has no man; CR LF line ends.
#   MODE=dos:  any text with CR LF line ends, for Windows.
#   cmake -DMODE=page -DIN=VQ_SHOW.1 -DOUT=man/VQ_SHOW.1 "-DOS=velmo-tagtools 0.91"
#         [-DMANDOC=mandoc] -P package_text.cmake
file(READ "${IN}" text)
if(MODE STREQUAL "page")
  string(REGEX REPLACE "\n\\.Os\n" "\n.Os ${OS}\n" stamped "${text}")
  if(stamped STREQUAL text)
    message(FATAL_ERROR "${IN} has no bare .Os line to name the package in")
  endif()
  file(WRITE "${OUT}" "${stamped}")
  return()
endif()
if(MODE STREQUAL "html")
  execute_process(COMMAND ${MANDOC} -T html "${IN}"
                  OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE failed)
  if(failed OR NOT errors STREQUAL "")
    message(FATAL_ERROR "mandoc cannot render ${IN}:\n${errors}")
  endif()
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
