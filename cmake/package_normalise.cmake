# Run by cpack on the packages it has made (CPACK_POST_BUILD_SCRIPTS).
# CPack stores the times of SOURCE_DATE_EPOCH, but it also stores what no
# option of it sets: the modes of the .deb's own members follow the umask,
# and a zip holds the builder's user and group and its times in local time.
# Debian's strip-nondeterminism sets those to fixed values (modes 644 or
# 755, user and group 0, times of SOURCE_DATE_EPOCH in UTC, zip members in
# the order of their names), so that the same commit packs to the same
# bytes wherever and whenever it is built.
find_program(strip_nondeterminism strip-nondeterminism)
if(NOT strip_nondeterminism)
  message(FATAL_ERROR "Packing needs Debian's strip-nondeterminism package")
endif()
set(timestamp "")
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(timestamp --timestamp "$ENV{SOURCE_DATE_EPOCH}")
endif()
foreach(package ${CPACK_PACKAGE_FILES})
  if(package MATCHES "\\.deb$")
    set(type --normalizers +ar --type ar)
  elseif(package MATCHES "\\.zip$")
    set(type --type zip)
  else()
    continue()
  endif()
  execute_process(COMMAND ${strip_nondeterminism} ${type} ${timestamp} "${package}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip-nondeterminism failed on ${package}")
  endif()
endforeach()
