# Checks with screentool that PACKED is exactly what packing SOURCE makes,
# and that unpacking PACKED and packing the result gives the same bytes.
#   cmake -DTOOL=screentool -DSOURCE=screen.src -DPACKED=screen.bin
#         -DWORK=<scratch folder> [-DRUNNER=<what runs the tool>] -P check_screen.cmake
# RUNNER is for a tool built for another system (wine for Windows).
file(MAKE_DIRECTORY "${WORK}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}): ${err}")
  endif()
endfunction()

function(expect_same made)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${made}" "${PACKED}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${made} differs from ${PACKED}: after editing the "
            "screen source, rebuild the packed screen with "
            "`cmake --build <build> --target site_screen`")
  endif()
endfunction()

set(tool ${RUNNER} "${TOOL}")
run(${tool} pack "${SOURCE}" "${WORK}/packed.bin")
expect_same("${WORK}/packed.bin")
run(${tool} unpack "${PACKED}" "${WORK}/unpacked.src")
run(${tool} pack "${WORK}/unpacked.src" "${WORK}/repacked.bin")
expect_same("${WORK}/repacked.bin")
