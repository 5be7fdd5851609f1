# Installation and packages. On Linux: the binaries, their manual pages, their bash completions,
# the documents and the example files in the usual places, and the Debian package made by
# `cpack -G DEB`. On Windows: one folder with every program, README.md, LICENSE, the manual
# pages as text and the examples, packed by `cpack` as a ZIP. Then the tests of what is shipped.

include(GNUInstallDirs)

set(UPTREE_PACKAGE_MAINTAINER "uptree developers <uptree@example.org>"
  CACHE STRING "Maintainer named in the Debian package")

find_program(UPTREE_GZIP gzip)
# Installs <source> into <destination> as <name>.gz, compressed to the smallest size and without
# a file name or time in its header, so the same source gives the same bytes (Debian asks this
# of manual pages and changelogs). Where gzip is missing, installs it as <name>, uncompressed.
function(install_compressed source name destination)
  if(NOT UPTREE_GZIP)
    install(FILES ${source} DESTINATION ${destination} RENAME ${name})
    return()
  endif()
  set(copy ${PROJECT_BINARY_DIR}/compressed/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${UPTREE_GZIP} -9nf ${copy}
    DEPENDS ${source} VERBATIM)
  add_custom_target(compress_${name} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

# The copyright file in Debian's machine-readable form: the holder and the text of LICENSE.
function(configure_copyright_file output)
  set(licence_file ${PROJECT_SOURCE_DIR}/LICENSE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licence_file})
  file(READ ${licence_file} licence)
  if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "${licence_file} has no line \"Copyright (c) <year> <holder>\" before its text")
  endif()
  set(UPTREE_COPYRIGHT "${CMAKE_MATCH_1}")
  # The text as a field's continuation lines: each indented by one space, an empty one as ".".
  string(REPLACE "\n\n" "\n.\n" text "${CMAKE_MATCH_2}")
  string(REPLACE "\n" "\n " UPTREE_LICENSE_TEXT " ${text}")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${output} @ONLY)
endfunction()

set(UPTREE_EXAMPLES
  ${PROJECT_SOURCE_DIR}/examples/links.lst
  ${PROJECT_SOURCE_DIR}/examples/paths.lst
  ${PROJECT_SOURCE_DIR}/examples/hosts.lst
  ${PROJECT_SOURCE_DIR}/examples/network.lst
  ${PROJECT_SOURCE_DIR}/examples/network-hosts.lst
  ${PROJECT_SOURCE_DIR}/examples/inbound.pkt
  ${PROJECT_SOURCE_DIR}/examples/nodelist.txt
  ${PROJECT_SOURCE_DIR}/examples/crossfeed.lst)

if(WIN32)
  install(TARGETS ${UPTREE_PROGRAMS} RUNTIME DESTINATION .)
  # Windows has no man: the ZIP carries the pages rendered by the host's groff.
  find_program(UPTREE_GROFF groff REQUIRED)
  foreach(command ${UPTREE_PROGRAMS})
    set(text ${PROJECT_BINARY_DIR}/${command}.txt)
    set(page ${PROJECT_SOURCE_DIR}/docs/${command}.1)
    add_custom_command(OUTPUT ${text}
      COMMAND ${CMAKE_COMMAND} -DGROFF=${UPTREE_GROFF} -DMANUAL_PAGE=${page} -DTEXT=${text}
        -P ${PROJECT_SOURCE_DIR}/cmake/RenderManualText.cmake
      DEPENDS ${page} ${PROJECT_SOURCE_DIR}/cmake/RenderManualText.cmake)
    add_custom_target(manual_text_${command} ALL DEPENDS ${text})
    install(FILES ${text} DESTINATION .)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
  install(FILES ${UPTREE_EXAMPLES} DESTINATION examples)
else()
  install(TARGETS ${UPTREE_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  foreach(command ${UPTREE_PROGRAMS})
    install_compressed(${PROJECT_SOURCE_DIR}/docs/${command}.1 ${command}.1
      ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  # bash-completion loads completions on demand from this folder, by the command's name.
  foreach(command ${UPTREE_PROGRAMS})
    install(FILES ${PROJECT_SOURCE_DIR}/completion/${command}.bash
      DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${command})
  endforeach()
  install(FILES ${UPTREE_EXAMPLES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  configure_copyright_file(${PROJECT_BINARY_DIR}/copyright)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
    ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # The release notes, newest first; each release adds its entry at the top.
  install_compressed(${PROJECT_SOURCE_DIR}/packaging/debian/changelog changelog
    ${CMAKE_INSTALL_DOCDIR})
endif()

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(UPTREE_WINDOWS_ZIP uptree-${PROJECT_VERSION}-windows-x86_64)
  set(CPACK_PACKAGE_FILE_NAME ${UPTREE_WINDOWS_ZIP})
else()
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_PACKAGE_NAME uptree)
set(CPACK_PACKAGE_CONTACT "${UPTREE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw the delivery tree of a FidoNet-style network")
# Lines of the long description, kept under 80 columns for the package tools.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "uptree reads which node feeds which in a FidoNet-style network, from a list"
  "of uplink and downlink addresses or from a file of GoldEd paths, and draws"
  "the tree on standard output with code page 437 box-drawing characters, ready"
  "to be pasted into a FidoNet message. An info list can show an IP address or"
  "host name behind each node. uptree-paths writes that file of paths from the"
  "mail itself: packets, *.MSG folders, JAM and Squish message bases;"
  "uptree-nodelist writes the list of links and the hosts from the nodelist;"
  "uptree-routes finds the nodes whose mail comes by more than one way.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The binary needs only the C and C++ run-time libraries; dpkg-shlibdeps finds their versions.
find_program(UPTREE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(UPTREE_DPKG_SHLIBDEPS AND NOT WIN32)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")
endif()
include(CPack)
