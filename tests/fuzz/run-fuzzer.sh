#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# A short bounded fuzzing run from the committed seed corpus: new inputs go to a scratch
# folder, so the corpus in the repository stays as it is. Exits with the fuzzer's status
# (non-zero on a crash, a sanitizer report, a failed check or an input that runs over a
# minute), and fails as well when the fuzzer did not report a finished run. A crashing
# input is kept in the artifacts folder (SELVARIN_FUZZ_ARTIFACTS, the current folder by
# default) and named in the output.
set -uo pipefail
fuzzer=$1 corpus=$2 seconds=$3
artifacts=${SELVARIN_FUZZ_ARTIFACTS:-$PWD}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log=$scratch/log
status=0
"$fuzzer" -seed=1 -max_total_time="$seconds" -timeout=60 -print_final_stats=1 -artifact_prefix="$artifacts/" \
  "$scratch" "$corpus" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 80 "$log"
  echo "the fuzzer failed with status $status"
  exit "$status"
fi
grep -E "^(Done|stat::number_of_executed_units)" "$log"
if ! grep -qE "^Done [0-9]+ runs" "$log"; then
  tail -n 40 "$log"
  echo "the fuzzer ended without reporting a finished run"
  exit 1
fi
