# Packs the Windows ZIP and checks it: exactly the three programs, README.md, LICENSE, their manual
# pages as text and the examples, in one folder; programs that need no DLL beyond those every
# Windows system has; and text pages that show the drawings as the console shows uptree's.
#   cmake -DBUILD_DIR=<build> -DCONFIG=<config> -DCPACK=<cpack> -DOBJDUMP=<objdump>
#         -DPACKAGE=<package file name, without .zip> -DWORK=<empty folder to create>
#         -P check_windows_zip.cmake

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CPACK}" -G ZIP -C "${CONFIG}" -B "${WORK}"
  WORKING_DIRECTORY "${BUILD_DIR}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(zip "${WORK}/${PACKAGE}.zip")
if(NOT status EQUAL 0 OR NOT EXISTS "${zip}")
  fail("cpack -G ZIP did not make ${zip} (status ${status}):\n" "${out}")
endif()

set(expected
  "${PACKAGE}/LICENSE" "${PACKAGE}/README.md" "${PACKAGE}/examples/crossfeed.lst"
  "${PACKAGE}/examples/hosts.lst" "${PACKAGE}/examples/inbound.pkt"
  "${PACKAGE}/examples/links.lst" "${PACKAGE}/examples/network-hosts.lst"
  "${PACKAGE}/examples/network.lst" "${PACKAGE}/examples/nodelist.txt"
  "${PACKAGE}/examples/paths.lst"
  "${PACKAGE}/uptree-nodelist.exe" "${PACKAGE}/uptree-nodelist.txt"
  "${PACKAGE}/uptree-paths.exe" "${PACKAGE}/uptree-paths.txt" "${PACKAGE}/uptree-routes.exe"
  "${PACKAGE}/uptree-routes.txt" "${PACKAGE}/uptree.exe"
  "${PACKAGE}/uptree.txt")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${zip}" OUTPUT_VARIABLE listing)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
list(FILTER entries EXCLUDE REGEX "/$")
list(SORT entries)
if(NOT entries STREQUAL expected)
  string(REPLACE ";" "\n  " entries "${entries}")
  string(REPLACE ";" "\n  " expected "${expected}")
  fail("${zip} holds\n  ${entries}\ninstead of\n  ${expected}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${zip}" WORKING_DIRECTORY "${WORK}")
foreach(program uptree.exe uptree-paths.exe uptree-nodelist.exe uptree-routes.exe)
  execute_process(COMMAND "${OBJDUMP}" -p "${WORK}/${PACKAGE}/${program}"
    RESULT_VARIABLE status OUTPUT_VARIABLE headers)
  if(NOT status EQUAL 0)
    fail("${OBJDUMP} -p ${program} failed with status ${status}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
  foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll MATCHES "^(kernel32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\\.dll$")
      fail("${program} needs ${dll}, which Windows does not have")
    endif()
  endforeach()
endforeach()

# The drawings of the text page are in the code page 437 bytes that uptree.exe writes, so the
# console shows them as lines: here "│  ├ 2:5020/52.1" and "└ 2:5020/100.0".
file(READ "${WORK}/${PACKAGE}/uptree.txt" page HEX)
string(HEX "2:5020/52.1" first)
string(HEX "2:5020/100.0" second)
foreach(line "b32020c320${first}" "c020${second}")
  string(FIND "${page}" "${line}" at)
  math(EXPR half_byte "${at} % 2")
  if(at EQUAL -1 OR half_byte)
    fail("uptree.txt does not show the drawing line ${line} (hex) in code page 437")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
