#!/usr/bin/env bash
# Checks that the documents show what the built uptree prints and name what the sources have:
# - every command shown as "$ ./build/uptree ..." in a code block prints what the block shows
#   under it;
# - a "```text" block right behind a code block that runs ./build/uptree shows what the last
#   such command of that block prints;
#   both as a terminal shows it, standard error first (the drawing arriving through the pipe
#   later), then standard output, converted from CP437 to UTF-8 where the command pipes it
#   through iconv;
# - every file of the sources that a code block names exists, and every -DUPTREE_... option it
#   gives is one the build has.
#   bash check_readme.sh <built uptree> <source folder> <document>...
set -u
binary=$1 source_dir=$2
shift 2
if ! command -v iconv >/dev/null; then
  echo "iconv is not installed: the drawings of the documents are not checked"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
conversion=" | iconv -f CP437 -t UTF-8"

document="" commands=0 failures=0
failed() {  # failed <what is wrong>
  echo "$document: $1"
  failures=$((failures + 1))
}

check_output() {  # check_output <command line, "./build/uptree ..."> <file with the lines shown>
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
    failed "shows for $1 (-) what the binary does not print (+):"
    cat "$work/diff"
  fi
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

check_document() {
  local in_block=false command="" last="" after=""
  local text
  while IFS= read -r text; do
    if [[ $text == '```'* ]]; then
      if [[ -n $command ]]; then
        check_output "$command" "$work/shown"
      fi
      if $in_block; then
        in_block=false after=$last
      elif [[ $text == '```text' && -n $after ]]; then
        in_block=true command=$after
        : >"$work/shown"
        continue
      else
        in_block=true
      fi
      command="" last=""
    elif $in_block && [[ -z $command && $text == '$ ./build/uptree '* ]]; then
      command=${text#\$ }
      : >"$work/shown"
    elif [[ -n $command ]]; then
      printf '%s\n' "$text" >>"$work/shown"
    elif $in_block; then
      check_names "$text"
      text=${text#"${text%%[! ]*}"}
      [[ $text == './build/uptree '* ]] && last=$text
    elif [[ -n $text ]]; then
      after=""
    fi
  done <"$document"
}

for document in "$@"; do
  check_document
done

if ((commands == 0)); then
  echo "the documents show no ./build/uptree command with what it prints"
  exit 1
fi
if ((failures > 0)); then
  echo "$failures faults in the documents; $commands commands checked"
  exit 1
fi
