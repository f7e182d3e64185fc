#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The fuzzing runner must fail when its fuzzer fails: each case runs run-fuzzer.sh on the
# stand-in target and checks the exit status, the report in the output and, for a crash,
# the kept input, which must make the stand-in fail again.
set -uo pipefail
runner=$1 standin=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/corpus" && printf 'seed' >"$scratch/corpus/a"
failures=0
fail() { echo "FAIL ($1): $2"; failures=$((failures + 1)); }

# mode | fuzzer | expected status (0 or nonzero) | a line the output must hold
cases=(
  "abort|$standin|nonzero|deadly signal"
  "overflow|$standin|nonzero|ERROR: AddressSanitizer: heap-buffer-overflow"
  "none|$standin|0|^Done [0-9]+ runs"
  "none|/bin/true|nonzero|without reporting a finished run"
)
for c in "${cases[@]}"; do
  IFS='|' read -r mode fuzzer expected report <<<"$c"
  name="$mode on $(basename "$fuzzer")"
  artifacts=$scratch/artifacts-$mode-$(basename "$fuzzer")
  mkdir "$artifacts"
  out=$(SELVARIN_STANDIN=$mode SELVARIN_FUZZ_ARTIFACTS=$artifacts "$runner" "$fuzzer" "$scratch/corpus" 1 2>&1)
  status=$?
  if [ "$expected" = 0 ] && [ "$status" -ne 0 ]; then fail "$name" "status $status, expected 0"; fi
  if [ "$expected" = nonzero ] && [ "$status" -eq 0 ]; then fail "$name" "status 0, expected a failure"; fi
  grep -qE "$report" <<<"$out" || fail "$name" "the output lacks '$report'"
  crashes=("$artifacts"/crash-*)
  if [ "$fuzzer" = "$standin" ] && [ "$mode" != none ]; then
    if [ ! -f "${crashes[0]}" ]; then
      fail "$name" "no crashing input kept"
    elif SELVARIN_STANDIN=$mode "$standin" "${crashes[0]}" >/dev/null 2>&1; then
      fail "$name" "the kept input does not make the stand-in fail again"
    fi
    grep -qF "${crashes[0]}" <<<"$out" || fail "$name" "the output does not name the kept input"
  elif [ -e "${crashes[0]}" ]; then
    fail "$name" "a crashing input was kept for a run that did not crash"
  fi
  [ "$failures" -eq 0 ] || { echo "$out" | tail -n 20; }
done
[ "$failures" -eq 0 ] && echo "the runner fails exactly when its fuzzer fails"
exit $((failures != 0))
