#!/usr/bin/env bash
# Checks the bash completion of uptree: options after "-", file names after -f, -g and -i and
# attached to them (also at the end of a cluster), nothing for the address of -a or after the
# options.
#   bash check_completion.sh <completion/uptree.bash>
set -u
source "$1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" && touch links.lst paths.lst "my hosts.lst" && mkdir nets && touch nets/zone1.lst nets/zone2.lst

failures=0
# expect "<expected replies, sorted, one per line>" <words of the command line...>: completes
# the last word.
expect() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  _uptree
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | sed '/^$/d')
  if [[ $got != "$expected" ]]; then
    printf 'completing "%s": expected\n%s\ngot\n%s\n\n' "$*" "$expected" "$got"
    failures=$((failures + 1))
  fi
}

all_options=$(printf '%s\n' -a -f -g -h -i -t)
all_files=$(printf '%s\n' links.lst "my hosts.lst" nets paths.lst)

expect "$all_options" uptree -
expect "-f" uptree -t -f
expect "$all_files" uptree -f ""
expect "$all_files" uptree -g ""
expect "$all_files" uptree -i ""
expect "links.lst" uptree -f l
expect "my hosts.lst" uptree -f links.lst -i m
expect "paths.lst" uptree -tg p
expect "$all_files" uptree -thi ""
expect "-flinks.lst" uptree -fl
expect "-tgpaths.lst" uptree -tgp
expect "-imy hosts.lst" uptree -f links.lst -im
expect "-fnets/" uptree -fne
expect "$(printf '%s\n' -gnets/zone1.lst -gnets/zone2.lst)" uptree -gnets/
expect "-fnets/zone2.lst" uptree -fnets/zone2
expect "" uptree -fx
expect "" uptree -a2:50
expect "" uptree -a ""
expect "" uptree -a -
expect "" uptree -f links.lst ""
expect "" uptree -f links.lst x

if ((failures > 0)); then
  echo "$failures completion checks failed"
  exit 1
fi
