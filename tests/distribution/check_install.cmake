# Installs the build into a fresh prefix and checks what lands there: the binaries, which must
# run and print what the built binaries print, the manual pages (compressed where gzip is
# installed), the bash completions, the documents and the examples.
#   cmake -DBUILD_DIR=<build> -DCONFIG=<config> -DPREFIX=<empty folder to create>
#         -DSOURCE_DIR=<source> -DBUILT_BINARY=<build/uptree>
#         -DBUILT_PATHS_BINARY=<build/uptree-paths>
#         -DBUILT_NODELIST_BINARY=<build/uptree-nodelist>
#         -DBUILT_ROUTES_BINARY=<build/uptree-routes> [-DGZIP=<gzip>] -P check_install.cmake

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  --config "${CONFIG}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  fail("cmake --install failed (status ${status}):\n" "${out}")
endif()

# The build compresses the manual pages with the gzip it found; their contents are compared.
set(manual_page_checks)
foreach(page uptree.1 uptree-paths.1 uptree-nodelist.1 uptree-routes.1)
  if(GZIP)
    set(manual_page "${PREFIX}/share/man/man1/${page}.gz")
    execute_process(COMMAND "${GZIP}" -dc "${manual_page}" OUTPUT_FILE "${PREFIX}/${page}"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      fail("not installed or not in gzip format: ${manual_page}")
    endif()
    list(APPEND manual_page_checks "${page}=docs/${page}")
  else()
    list(APPEND manual_page_checks "share/man/man1/${page}=docs/${page}")
  endif()
endforeach()

foreach(installed_and_source
    ${manual_page_checks}
    "share/bash-completion/completions/uptree=completion/uptree.bash"
    "share/doc/uptree/README.md=README.md"
    "share/doc/uptree/LICENSE=LICENSE"
    "share/bash-completion/completions/uptree-paths=completion/uptree-paths.bash"
    "share/bash-completion/completions/uptree-nodelist=completion/uptree-nodelist.bash"
    "share/bash-completion/completions/uptree-routes=completion/uptree-routes.bash"
    "share/doc/uptree/examples/links.lst=examples/links.lst"
    "share/doc/uptree/examples/network-hosts.lst=examples/network-hosts.lst")
  string(REPLACE "=" ";" pair "${installed_and_source}")
  list(GET pair 0 installed)
  list(GET pair 1 source)
  if(NOT EXISTS "${PREFIX}/${installed}")
    fail("not installed: ${installed}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${PREFIX}/${installed}"
    "${SOURCE_DIR}/${source}" RESULT_VARIABLE differs)
  if(differs)
    fail("${installed} differs from ${source}")
  endif()
endforeach()

# The installed binary draws the example network exactly as the built one does.
function(draw_example binary drawing)
  execute_process(COMMAND "${binary}" -f links.lst -i hosts.lst
    WORKING_DIRECTORY "${SOURCE_DIR}/examples"
    RESULT_VARIABLE status OUTPUT_FILE "${drawing}" ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "printing tree\n")
    fail("${binary} -f links.lst -i hosts.lst: status ${status}, standard error:\n" "${err}")
  endif()
endfunction()
draw_example("${PREFIX}/bin/uptree" "${PREFIX}/installed-drawing.txt")
draw_example("${BUILT_BINARY}" "${PREFIX}/built-drawing.txt")
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${PREFIX}/installed-drawing.txt"
  "${PREFIX}/built-drawing.txt" RESULT_VARIABLE differs)
if(differs)
  fail("the installed binary draws examples/links.lst differently from ${BUILT_BINARY}")
endif()

execute_process(COMMAND "${PREFIX}/bin/uptree" -h RESULT_VARIABLE status OUTPUT_VARIABLE usage)
if(NOT status EQUAL 10 OR NOT usage MATCHES "\nuptree \\[-ht\\] ")
  fail("installed uptree -h: status ${status}, output:\n" "${usage}")
endif()

# The installed companions print the usage texts of the built ones.
function(check_usage program built)
  execute_process(COMMAND "${PREFIX}/bin/${program}" -h RESULT_VARIABLE status
    OUTPUT_VARIABLE installed_usage)
  execute_process(COMMAND "${built}" -h OUTPUT_VARIABLE built_usage)
  if(NOT status EQUAL 0 OR NOT installed_usage STREQUAL built_usage
      OR NOT installed_usage MATCHES "\nUsage: ${program} ")
    fail("installed ${program} -h: status ${status}, output:\n" "${installed_usage}")
  endif()
endfunction()
check_usage(uptree-paths "${BUILT_PATHS_BINARY}")
check_usage(uptree-nodelist "${BUILT_NODELIST_BINARY}")
check_usage(uptree-routes "${BUILT_ROUTES_BINARY}")

file(REMOVE_RECURSE "${PREFIX}")
