#!/usr/bin/env bash
# Checks that the documents show what the built programs print and name what the sources have:
# - every command shown as "$ ./build/<program> ..." in a code block prints what the block shows
#   under it, up to the next "$ " line or the end of the block;
# - a "```text" block right behind a code block that runs ./build/<program> shows what the last
#   such command of that block prints;
#   both as a terminal shows them: standard error first (the drawing arriving through the pipe
#   later), then standard output. Each command runs in bash in a scratch folder laid out as the
#   source folder after the README's first command: examples/ is the sources' own, and build/
#   holds the built programs and whatever the commands before it wrote there;
# - every command of a code block that runs ./build/<program> on a file of examples/ is shown
#   with what it prints, in one of these two ways;
# - every file of the sources that a code block names exists, and every -DUPTREE_... option it
#   gives is one the build has.
#   bash check_readme.sh <folder of the built programs> <source folder> <document>...
set -u
programs_dir=$1 source_dir=$2
shift 2
if ! command -v iconv >/dev/null; then
  echo "iconv is not installed: the drawings of the documents are not checked"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/build"
ln -s "$(cd "$source_dir" && pwd)/examples" "$work/tree/examples"
for program in "$programs_dir"/uptree*; do
  [[ -f $program && -x $program ]] && ln -s "$(cd "$programs_dir" && pwd)/${program##*/}" "$work/tree/build/"
done

document="" commands=0 failures=0
failed() {  # failed <what is wrong>
  echo "$document: $1"
  failures=$((failures + 1))
}

check_output() {  # check_output <command line, "./build/..."> <file with the lines shown>
  (cd "$work/tree" && bash -c "$1" >"$work/out" 2>"$work/err")
  cat "$work/err" "$work/out" >"$work/printed"
  commands=$((commands + 1))
  if ! diff -u "$2" "$work/printed" >"$work/diff"; then
    failed "shows for $1 (-) what the programs do not print (+):"
    cat "$work/diff"
  fi
}

# A command of a code block that is not shown with what it prints.
not_shown() {  # not_shown <command line>
  [[ $1 == *examples/* ]] && failed "runs $1 on an example file without showing what it prints"
}

# Files are named from the top of the sources; build folders and placeholders are not theirs.
source_folders='^(\.ci|bench|cmake|completion|docs|examples|fuzz|packaging|src|tests)/'
build_options=$(cat "$source_dir/CMakeLists.txt" "$source_dir"/cmake/*.cmake)
check_names() {  # check_names <a line of a code block>
  local -a words
  read -ra words <<<"$1"
  local word name file
  for word in "${words[@]}"; do
    word=${word%[,;)]}
    if [[ $word =~ ^-D(UPTREE_[A-Z_]+)= ]]; then
      name=${BASH_REMATCH[1]}
      grep -Eq "^ *(option\($name |set\($name .*CACHE)" <<<"$build_options" ||
        failed "gives -D$name, which the build does not have"
    fi
    file=${word#-D*=}
    if [[ $file =~ $source_folders && $file != *'<'* ]]; then
      compgen -G "$source_dir/$file" >/dev/null || failed "names $file, which the sources lack"
    fi
  done
}

# `command` is the shown command whose output is being gathered; `last` the last ./build/
# command of a block that shows none, and `after` that of the block just closed, which a
# "```text" block may show the output of.
check_document() {
  local in_block=false command="" last="" after=""
  local text
  while IFS= read -r text; do
    if [[ $text == '```'* ]]; then
      [[ -n $command ]] && check_output "$command" "$work/shown"
      command=""
      if $in_block; then
        in_block=false after=$last
      elif [[ $text == '```text' && -n $after ]]; then
        in_block=true command=$after after=""
        : >"$work/shown"
        continue
      else
        not_shown "$after"
        in_block=true after=""
      fi
      last=""
    elif $in_block && [[ $text == '$ ./build/'* ]]; then
      [[ -n $command ]] && check_output "$command" "$work/shown"
      command=${text#\$ }
      : >"$work/shown"
    elif [[ -n $command ]]; then
      printf '%s\n' "$text" >>"$work/shown"
    elif $in_block; then
      check_names "$text"
      text=${text#"${text%%[! ]*}"}
      if [[ $text == './build/'* ]]; then
        not_shown "$last"
        last=$text
      fi
    elif [[ -n $text ]]; then
      not_shown "$after"
      after=""
    fi
  done <"$document"
  not_shown "$after"
}

for document in "$@"; do
  check_document
done

if ((commands == 0)); then
  echo "the documents show no ./build/ command with what it prints"
  exit 1
fi
if ((failures > 0)); then
  echo "$failures faults in the documents; $commands commands checked"
  exit 1
fi
