# Checks that every source of a layer includes only the headers of its own
# layer and of the layers below it, and that only the platform layer (and
# the tests) include the operating system's headers.
#   cmake -DSOURCE_DIR=<top of the tree> -P check_layers.cmake

# The layers by folder, each with the folders whose headers it may include.
set(layers lib/base lib/platform lib/support tagrec show conv siteinfo)
set(allowed_lib/base lib/base/)
set(allowed_lib/platform lib/base/ lib/platform/)
set(allowed_lib/support lib/base/ lib/platform/ lib/support/)
set(allowed_tagrec ${allowed_lib/support} tagrec/)
set(allowed_show ${allowed_tagrec} show/)
set(allowed_conv ${allowed_tagrec} conv/)
# SITEINFO shares nothing with the other programs.
set(allowed_siteinfo lib/base/ lib/platform/ siteinfo/)

# Headers of the operating system, for the platform layer alone.
set(system_headers_regex
    "^<(unistd|fcntl|termios|dirent|fnmatch|poll|signal|grp|pwd|windows|io)\\.h>|^<sys/")

set(problems "")
# lib/ holds the three lowest layers side by side and nothing of its own.
file(GLOB strays ${SOURCE_DIR}/lib/*.h ${SOURCE_DIR}/lib/*.cpp)
foreach(file ${strays})
  file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
  string(APPEND problems "\n  ${name}: in no layer")
endforeach()
foreach(layer ${layers})
  file(GLOB files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp
       ${SOURCE_DIR}/${layer}/*/*.h ${SOURCE_DIR}/${layer}/*/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    set(may ${allowed_${layer}})
    set(is_test FALSE)
    if(name MATCHES "_test\\.cpp$")
      set(is_test TRUE)
      list(APPEND may testing/)
    endif()
    file(STRINGS ${file} includes REGEX "^#include ")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include +" "" header "${line}")
      string(REGEX REPLACE " *//.*$" "" header "${header}")
      if(header MATCHES "^\"(.*)\"$")
        set(path ${CMAKE_MATCH_1})
        set(ok FALSE)
        foreach(prefix ${may})
          string(FIND "${path}" "${prefix}" at)
          if(at EQUAL 0)
            set(ok TRUE)
          endif()
        endforeach()
        # Only the platform layer knows which system it runs on.
        if(path MATCHES "^lib/platform/(posix|windows)/" AND
           NOT layer STREQUAL "lib/platform")
          set(ok FALSE)
        endif()
        if(NOT ok)
          string(APPEND problems "\n  ${name}: ${header}")
        endif()
      elseif(header MATCHES "${system_headers_regex}" AND NOT is_test AND
             NOT layer STREQUAL "lib/platform")
        string(APPEND problems "\n  ${name}: ${header} (a system header)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that cross the layers:${problems}")
endif()
