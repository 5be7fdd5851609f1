# Installation (the binary, its manual page, its bash completion and the example files), the
# Debian package made by `cpack -G DEB`, and the tests of what is shipped.

include(GNUInstallDirs)

install(TARGETS uptree RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/uptree.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# bash-completion loads completions on demand from this folder, by the command's name.
install(FILES ${PROJECT_SOURCE_DIR}/completion/uptree.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME uptree)
install(FILES
  ${PROJECT_SOURCE_DIR}/examples/links.lst
  ${PROJECT_SOURCE_DIR}/examples/paths.lst
  ${PROJECT_SOURCE_DIR}/examples/hosts.lst
  ${PROJECT_SOURCE_DIR}/examples/network.lst
  ${PROJECT_SOURCE_DIR}/examples/network-hosts.lst
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(UPTREE_PACKAGE_MAINTAINER
  "uptree maintainers <maintainers@users.noreply.c-seed-1d7c8ae7.example>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME uptree)
set(CPACK_PACKAGE_CONTACT "${UPTREE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw the delivery tree of a FidoNet-style network")
# Lines of the long description, kept under 80 columns for the package tools.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "uptree reads which node feeds which in a FidoNet-style network, from a list"
  "of uplink and downlink addresses or from a file of GoldEd paths, and draws"
  "the tree on standard output with code page 437 box-drawing characters, ready"
  "to be pasted into a FidoNet message. An info list can show an IP address or"
  "host name behind each node.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The binary needs only the C and C++ run-time libraries; dpkg-shlibdeps finds their versions.
find_program(UPTREE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(UPTREE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")
endif()
include(CPack)

# The checks of what is shipped; the scripts say what each one checks.
if(UPTREE_TESTS)
  set(checks ${PROJECT_SOURCE_DIR}/tests/distribution)

  add_test(NAME manual_page_renders_without_warnings
    COMMAND ${CMAKE_COMMAND} -DMANUAL_PAGE=${PROJECT_SOURCE_DIR}/docs/uptree.1
      -DVERSION=${PROJECT_VERSION} -P ${checks}/check_manual_page.cmake)
  set_tests_properties(manual_page_renders_without_warnings PROPERTIES
    SKIP_REGULAR_EXPRESSION "groff is not installed")

  add_test(NAME install_puts_binary_manual_and_completion_under_prefix
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DCONFIG=$<CONFIG>
      -DPREFIX=${PROJECT_BINARY_DIR}/install-test-prefix -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DBUILT_BINARY=$<TARGET_FILE:uptree> -P ${checks}/check_install.cmake)

  find_program(UPTREE_BASH bash)
  if(UPTREE_BASH)
    add_test(NAME bash_completion_offers_options_and_file_names
      COMMAND ${UPTREE_BASH} ${checks}/check_completion.sh ${PROJECT_SOURCE_DIR}/completion/uptree.bash)
    add_test(NAME examples_draw_without_refused_links
      COMMAND ${UPTREE_BASH} ${checks}/check_examples.sh $<TARGET_FILE:uptree>
        ${PROJECT_SOURCE_DIR}/examples)
    add_test(NAME example_network_is_what_make_network_writes
      COMMAND ${UPTREE_BASH} ${checks}/check_example_network.sh ${PROJECT_SOURCE_DIR}/examples)
    set_tests_properties(example_network_is_what_make_network_writes PROPERTIES
      SKIP_REGULAR_EXPRESSION "python3 is not installed")
    add_test(NAME readme_shows_what_the_binary_prints
      COMMAND ${UPTREE_BASH} ${checks}/check_readme.sh ${PROJECT_SOURCE_DIR}/README.md
        $<TARGET_FILE:uptree> ${PROJECT_SOURCE_DIR})
    set_tests_properties(readme_shows_what_the_binary_prints PROPERTIES
      SKIP_REGULAR_EXPRESSION "iconv is not installed")
  endif()
endif()
