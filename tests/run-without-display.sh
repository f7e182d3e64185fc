#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# run-without-display.sh RUN.SH, with no display in the environment: the script must end with
# status 1 at once, tell on standard error what to do (a desktop, ssh -X or xvfb-run, and --solve
# for no windows at all), and print nothing on standard output, where installing and building
# would report.
set -uo pipefail
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
timeout 60 "$1" >"$out" 2>"$err"
status=$?
fail() { echo "run.sh without a display: $*" >&2; echo "--- its standard error:" >&2; cat "$err" >&2; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[ ! -s "$out" ] || fail "it went on to install or build: $(head -c 500 "$out")"
for words in "no display" "ssh -X" "xvfb-run" "--solve"; do
  grep -qF -- "$words" "$err" || fail "it does not say '$words'"
done
