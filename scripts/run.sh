#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Installs what building and running Selvarin need, if missing (scripts/deps.sh; the tests' tools
# come with scripts/test.sh), builds the program in build/ and starts it. A build/ that is already
# configured keeps its settings; a new one is RelWithDebInfo without the tests and benchmarks.
# With no display to open the windows on, it says what to do and does nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'TEXT'
scripts/run.sh: there is no display to open the windows on (neither DISPLAY nor WAYLAND_DISPLAY
is set). Run it in a terminal of a desktop session, over ssh with X forwarding (ssh -X), or on a
virtual display: xvfb-run -a scripts/run.sh (Debian's package xvfb). A problem is solved without
windows by build/src/selvarin --solve PROBLEM (see README.md, "Paste, copy and the command line").
TEXT
  exit 1
fi
scripts/deps.sh
settings=()
[ -f build/CMakeCache.txt ] ||
  settings=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELVARIN_BUILD_TESTS=OFF -DSELVARIN_BUILD_BENCH=OFF)
cmake -S . -B build "${settings[@]}" >/dev/null
cmake --build build -j"$(nproc)" --target selvarin
exec build/src/selvarin
