# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE). Every time
# that a package stores is SOURCE_DATE_EPOCH; when it is not set, it is the
# time of the commit that the source is, so that packing the same commit
# again gives the same bytes.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  return()
endif()
execute_process(COMMAND git -C "${CPACK_VELMO_SOURCE_DIR}" log -1 --format=%ct
                OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR NOT epoch MATCHES "^[0-9]+$")
  message(WARNING "No git commit in ${CPACK_VELMO_SOURCE_DIR} and no SOURCE_DATE_EPOCH: "
          "the package stores the time of packing")
  return()
endif()
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
