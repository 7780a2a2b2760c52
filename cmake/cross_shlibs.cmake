# Run by cpack before it packs the Debian package of a cross build
# (CPACK_PRE_BUILD_SCRIPTS). dpkg-shlibdeps finds the libraries that the
# programs need in the cross compiler's folder (-l, from
# CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS), but the packages that hold
# them there are the cross ones (libc6-arm64-cross), whose shlibs name the
# real ones with an architecture (libc6:arm64) and whose symbols files the
# cross package itself. A debian/shlibs.local, which dpkg-shlibdeps reads
# before any of those, gives their shlibs without the architecture: the
# package then depends on libc6, libstdc++6 and libgcc-s1 of its own
# architecture, as a package built on that architecture does.
execute_process(COMMAND dpkg-query --search "${CPACK_VELMO_CROSS_ROOT}/lib"
                OUTPUT_VARIABLE owners RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "No Debian package holds ${CPACK_VELMO_CROSS_ROOT}/lib")
endif()
string(REGEX REPLACE ":.*$" "" owners "${owners}")
string(REPLACE ", " ";" owners "${owners}")
set(shlibs "")
foreach(owner ${owners})
  execute_process(COMMAND dpkg-query --control-show ${owner} shlibs
                  OUTPUT_VARIABLE owner_shlibs RESULT_VARIABLE no_shlibs ERROR_QUIET)
  if(NOT no_shlibs)
    string(APPEND shlibs "${owner_shlibs}")
  endif()
endforeach()
string(REPLACE ":${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}" "" shlibs "${shlibs}")
file(WRITE "${CPACK_TEMPORARY_DIRECTORY}/debian/shlibs.local" "${shlibs}")
