# Checks that every test binary lists the same test names on two runs, so that --gtest_filter
# and the name of a failure hold from one run to the next (a name or a printed parameter that
# holds an address, a time or a random number would not).
#   cmake -DBINARIES=<test binary>;<test binary>... -P check_test_names.cmake
foreach(binary ${BINARIES})
  foreach(run first second)
    execute_process(COMMAND "${binary}" --gtest_list_tests RESULT_VARIABLE status
      OUTPUT_VARIABLE ${run} ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${binary} --gtest_list_tests: status ${status}\n${err}")
    endif()
  endforeach()
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "${binary} lists its tests differently on two runs:\n${first}\n"
      "and then:\n${second}")
  endif()
endforeach()
