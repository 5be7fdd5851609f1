#!/usr/bin/env bash
# Checks that the example files draw cleanly: each command ends with status 0 and writes nothing
# to standard error but "printing tree" (no refused link, no file that cannot be opened), a link
# list read from a pipe draws as the file does, and the example network's drawing has a line for
# every node of its link list. The example packet and nodelist are read by the companions
# without a line on standard error, and what they write draws cleanly too.
#   bash check_examples.sh <folder of the built programs> <examples folder>
set -u
programs=$1
binary=$programs/uptree
cd "$2" || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
draw() {  # draw <arguments...>: the drawing goes to $work/out
  "$binary" -t "$@" >"$work/out" 2>"$work/err"
  local status=$?
  if ((status != 0)) || [[ $(<"$work/err") != "printing tree" ]]; then
    printf 'uptree -t %s: status %d, standard error:\n%s\n\n' "$*" "$status" "$(<"$work/err")"
    failures=$((failures + 1))
  fi
}

draw -f links.lst
draw -g paths.lst -a 2:5020/1
draw -f links.lst -i hosts.lst
draw -g paths.lst -a 2:5020/1 -i hosts.lst

# A link list read from a pipe through /dev/stdin, as README shows, draws as the file does.
draw -f network.lst -i network-hosts.lst
mv "$work/out" "$work/from-file"
cat network.lst | draw -f /dev/stdin -i network-hosts.lst
if ! cmp -s "$work/out" "$work/from-file"; then
  echo "uptree -t -f /dev/stdin draws network.lst from a pipe differently from the file"
  failures=$((failures + 1))
fi

# companion <program> <arguments...>: what it writes goes to $work/written
companion() {
  local program=$1
  shift
  "$programs/$program" "$@" >"$work/written" 2>"$work/err"
  local status=$?
  if ((status != 0)) || [[ -s $work/err ]]; then
    printf '%s %s: status %d, standard error:\n%s\n\n' "$program" "$*" "$status" "$(<"$work/err")"
    failures=$((failures + 1))
  fi
}

companion uptree-paths inbound.pkt
mv "$work/written" "$work/paths"
draw -g "$work/paths" -a 2:5020/1
companion uptree-nodelist -i "$work/hosts" nodelist.txt
mv "$work/written" "$work/links"
draw -f "$work/links" -i "$work/hosts"

# Every line of the link list links one new node; the drawing adds the root and an empty line.
links=$(wc -l <network.lst)
for hosts in "" network-hosts.lst; do
  draw -f network.lst ${hosts:+-i "$hosts"}
  lines=$(wc -l <"$work/out")
  if ((lines != links + 2)); then
    echo "network.lst ${hosts:+with $hosts }draws $lines lines for $links links"
    failures=$((failures + 1))
  fi
done

exit $((failures > 0))
