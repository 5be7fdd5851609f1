#!/usr/bin/env bash
# Configures the source as on a machine without GoogleTest (CMake told not to find it) and checks
# what README's two commands meet there: by default configuring succeeds with one line saying
# that the tests are not built and which package has GoogleTest, and no test is defined; asking
# for the tests (UPTREE_TESTS=ON) fails with a message that names the package; and the failed
# request is not kept, so configuring again without it succeeds.
#   bash check_configure_without_googletest.sh <cmake> <source folder> <generator> <C++ compiler>
set -u
cmake=$1 source_dir=$2 generator=$3 compiler=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {  # fail <what went wrong>: prints it with the output of the last configure
  printf '%s; cmake printed:\n%s\n\n' "$1" "$(<"$work/log")"
  failures=$((failures + 1))
}
configure() {  # configure <extra cmake arguments...>: cmake's status; its output in $work/log
  "$cmake" -S "$source_dir" -B "$work/build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "$@" >"$work/log" 2>&1
}

not_built="The tests are not built: GoogleTest is not installed (Debian: libgtest-dev)"
for pass in first again; do
  if ! configure; then
    fail "configuring without GoogleTest ($pass) failed"
  elif [[ $(grep -ciF "tests are not built" "$work/log") != 1 ]] ||
    ! grep -qF -- "-- $not_built" "$work/log"; then
    fail "configuring without GoogleTest ($pass) does not say once: $not_built"
  elif [[ -e $work/build/CTestTestfile.cmake ]]; then
    fail "configuring without GoogleTest ($pass) defines tests"
  fi
  if [[ $pass == first ]]; then
    if configure -DUPTREE_TESTS=ON; then
      fail "configuring with UPTREE_TESTS=ON succeeded without GoogleTest"
    elif ! tr -s ' \n' ' ' <"$work/log" |
      grep -qF "the tests need GoogleTest, which is not installed (Debian: apt-get install libgtest-dev)"; then
      fail "configuring with UPTREE_TESTS=ON without GoogleTest does not say why it failed"
    fi
  fi
done

exit $((failures > 0))
