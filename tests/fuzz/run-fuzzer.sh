#!/usr/bin/env bash
# A short bounded fuzzing run from the committed seed corpus: new inputs go to a scratch
# folder, so the corpus in the repository stays as it is.
set -euo pipefail
fuzzer=$1 corpus=$2 seconds=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$fuzzer" -seed=1 -max_total_time="$seconds" -print_final_stats=1 "$scratch" "$corpus" 2>&1 |
  grep -E "^(Done|stat::number_of_executed_units|==|SUMMARY|.*ERROR)" || true
exit "${PIPESTATUS[0]}"
