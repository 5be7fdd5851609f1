#!/usr/bin/env bash
# Checks the bash completion of uptree-paths: options after "-", nothing for the tag of -A,
# file and folder names everywhere else.
#   bash check_paths_completion.sh <completion/uptree-paths.bash>
set -u
source "$1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" && touch in.pkt "my base.jhr" && mkdir ru.linux

failures=0
# expect "<expected replies, sorted, one per line>" <words of the command line...>: completes
# the last word.
expect() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  _uptree_paths
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | sed '/^$/d')
  if [[ $got != "$expected" ]]; then
    printf 'completing "%s": expected\n%s\ngot\n%s\n\n' "$*" "$expected" "$got"
    failures=$((failures + 1))
  fi
}

all_files=$(printf '%s\n' in.pkt "my base.jhr" ru.linux)

expect "$(printf '%s\n' -A -h)" uptree-paths -
expect "" uptree-paths -A ""
expect "" uptree-paths -A R
expect "$all_files" uptree-paths ""
expect "$all_files" uptree-paths -A RU.LINUX ""
expect "my base.jhr" uptree-paths in.pkt m
expect "ru.linux" uptree-paths -ARU.LINUX r

if ((failures > 0)); then
  echo "$failures completion checks failed"
  exit 1
fi
