# Checks docs/uptree.1: every version it names is the build's version, and groff renders it
# without a single warning. Without groff the rendering cannot be checked and the test is
# reported as skipped.
#   cmake -DMANUAL_PAGE=<uptree.1> -DVERSION=<x.y.z> -P check_manual_page.cmake

file(STRINGS "${MANUAL_PAGE}" versioned_lines REGEX "uptree [0-9]+\\.[0-9]+\\.[0-9]+")
if(NOT versioned_lines)
  message(FATAL_ERROR "${MANUAL_PAGE} names no version of uptree")
endif()
foreach(line IN LISTS versioned_lines)
  string(REGEX MATCH "uptree ([0-9]+\\.[0-9]+\\.[0-9]+)" named "${line}")
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${MANUAL_PAGE} names version ${CMAKE_MATCH_1}, the build is ${VERSION}:\n${line}")
  endif()
endforeach()

find_program(GROFF groff)
if(NOT GROFF)
  message("groff is not installed: the rendering of the manual page is not checked")
  return()
endif()
execute_process(COMMAND "${GROFF}" -man -ww -z "${MANUAL_PAGE}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z ${MANUAL_PAGE} (status ${status}):\n${out}${err}")
endif()
