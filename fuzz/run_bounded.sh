#!/usr/bin/env bash
# Runs every fuzz target for a bounded time from a copy of its seed corpus (the repository is
# not written) and fails when any target reports a finding: a crash, a sanitizer report, a
# failed check, a leak, a time-out or too much memory. A finding's input is printed.
# Usage: fuzz/run_bounded.sh <build folder configured with -DUPTREE_FUZZ=ON> [seconds per target]
set -euo pipefail

build=$(cd "$1" && pwd)
seconds=${2:-30}
corpora=$(cd "$(dirname "$0")/corpus" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/uptree-fuzz-run-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failed=0
total=0
for seeds in "$corpora"/*/; do
  target=$(basename "$seeds")
  corpus="$scratch/corpus/$target"
  artifacts="$scratch/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  cp "$seeds"* "$corpus/"
  log="$scratch/$target.log"
  if "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    total=$((total + runs))
    echo "$target: $runs runs, $(grep -o 'cov: [0-9]* ft: [0-9]* corp: [^ ]*' "$log" | tail -1)"
  else
    failed=1
    echo "$target: FINDING"
    grep -v '^#' "$log" | tail -60
    for input in "$artifacts"/*; do
      [ -e "$input" ] || continue
      echo "-- input $(basename "$input") ($(wc -c <"$input") bytes):"
      od -A d -c "$input" | head -80
    done
  fi
done
echo "fuzzing: $total runs in all"
exit "$failed"
