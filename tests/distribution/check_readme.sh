#!/usr/bin/env bash
# Checks that every command README.md shows as "$ ./build/uptree ..." in a code block prints
# what the block shows under it: standard error first (as a terminal shows it, the drawing
# arriving through the pipe later), then standard output, converted from CP437 to UTF-8 where
# the command pipes it through iconv.
#   bash check_readme.sh <README.md> <built uptree> <source folder>
set -u
readme=$1 binary=$2 source_dir=$3
if ! command -v iconv >/dev/null; then
  echo "iconv is not installed: the drawings of README.md are not checked"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
conversion=" | iconv -f CP437 -t UTF-8"

commands=0 failures=0
check_block() {  # check_block <command line without "$ "> <file with the lines shown>
  local line=$1 shown=$2 convert=false
  if [[ $line == *"$conversion" ]]; then
    convert=true
    line=${line%"$conversion"}
  fi
  local -a args
  read -ra args <<<"${line#./build/uptree}"
  (cd "$source_dir" && "$binary" "${args[@]}" >"$work/out" 2>"$work/err")
  if $convert; then
    iconv -f CP437 -t UTF-8 "$work/out" >"$work/converted" && mv "$work/converted" "$work/out"
  fi
  cat "$work/err" "$work/out" >"$work/printed"
  commands=$((commands + 1))
  if ! diff -u "$shown" "$work/printed" >"$work/diff"; then
    echo "README.md shows for \$ $1 (-) what the binary does not print (+):"
    cat "$work/diff"
    failures=$((failures + 1))
  fi
}

in_block=false command=""
while IFS= read -r text; do
  if [[ $text == '```'* ]]; then
    if [[ -n $command ]]; then
      check_block "$command" "$work/shown"
    fi
    if $in_block; then in_block=false; else in_block=true; fi
    command=""
  elif $in_block && [[ -z $command && $text == '$ ./build/uptree '* ]]; then
    command=${text#\$ }
    : >"$work/shown"
  elif [[ -n $command ]]; then
    printf '%s\n' "$text" >>"$work/shown"
  fi
done <"$readme"

if ((commands == 0)); then
  echo "README.md shows no \$ ./build/uptree command"
  exit 1
fi
if ((failures > 0)); then
  echo "$failures of $commands commands shown in README.md print something else"
  exit 1
fi
