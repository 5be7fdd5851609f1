#!/bin/sh
# Builds uptree for speed and times it side by side with the I/O limit and `tree --fromfile`
# (see bench/README.md). Arguments go to bench/run.py, for example --max-nodes 100000.
# The tools it needs (hyperfine, tree, GNU time) are installed with apt-get when missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${UPTREE_BENCH_BUILD:-$root/build-bench}

missing=""
command -v hyperfine >/dev/null 2>&1 || missing="$missing hyperfine"
command -v tree >/dev/null 2>&1 || missing="$missing tree"
[ -x /usr/bin/time ] || missing="$missing time"
if [ -n "$missing" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  $sudo apt-get install -y $missing
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DUPTREE_TESTS=OFF >/dev/null
cmake --build "$build" -j --target uptree >/dev/null
exec python3 "$here/run.py" --uptree "$build/uptree" "$@"
