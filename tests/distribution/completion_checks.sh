# What the checks of the bash completions share, sourced by each after its completion: a
# scratch folder ($work) to complete file names in, expect and the closing report.
# `complete_with` names the completion function under test.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# expect "<expected replies, sorted, one per line>" <words of the command line...>: completes
# the last word.
expect() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  "$complete_with"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | sed '/^$/d')
  if [[ $got != "$expected" ]]; then
    printf 'completing "%s": expected\n%s\ngot\n%s\n\n' "$*" "$expected" "$got"
    failures=$((failures + 1))
  fi
}

report_failures() {
  if ((failures > 0)); then
    echo "$failures completion checks failed"
    exit 1
  fi
}
