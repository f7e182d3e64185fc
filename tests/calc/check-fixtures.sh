#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Records afresh what LibreOffice Calc puts on the X clipboard when cells of each kind are
# copied (calc.py record) and compares it byte for byte with the fixtures in
# tests/fixtures/calc, so that a Calc that copies differently is seen. With --update it writes
# the fixtures instead. Needs an X display ($DISPLAY).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/../fixtures/calc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/calc.py" record "$work/profile" "$work/recorded"
if [[ ${1:-} == --update ]]; then
  rm -rf "$fixtures"
  mkdir -p "$(dirname "$fixtures")"
  cp -r "$work/recorded" "$fixtures"
  exit
fi
diff -r "$fixtures" "$work/recorded" && echo "Calc's clipboard is as recorded: $(ls "$fixtures" | wc -l) files"
