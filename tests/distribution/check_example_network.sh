#!/usr/bin/env bash
# Checks that examples/network.lst and examples/network-hosts.lst are what
# examples/make-network.py writes, so the files can be regenerated.
#   bash check_example_network.sh <examples folder>
set -u
if ! command -v python3 >/dev/null; then
  echo "python3 is not installed: the example network is not regenerated"
  exit 0
fi
examples=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$examples/make-network.py" --links "$work/network.lst" --hosts "$work/network-hosts.lst" ||
  exit 1
status=0
for file in network.lst network-hosts.lst; do
  if ! cmp -s "$work/$file" "$examples/$file"; then
    echo "examples/$file is not what examples/make-network.py writes; run it to regenerate"
    status=1
  fi
done
exit $status
