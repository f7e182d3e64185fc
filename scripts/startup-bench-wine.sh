#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Start-up time and idle memory of the Windows build (selvarin.exe) under Wine against a Qt
# Widgets hello-world built the same way (bench/hello_widgets.cpp, same cross compiler, Qt and
# build type), side by side in one run: both run in one Wine folder of their own on a private
# Xvfb display with Qt's windows platform, alternating, pinned to one processor; the figures
# are medians and their ratios, taken from outside by the Linux build's bench/startup_probe as
# in scripts/startup-bench.sh (exec of the Wine loader to the map of the first top-level window
# and to the first drawing into it; resident memory after 500 ms idle).
#
#   scripts/startup-bench-wine.sh [windows-build] [linux-build] [runs] [processor]
# Both build folders (build-win and build-bench unless named) must have been configured already
# (README, "Windows" and "Speed"). Without a processor number it takes the idlest one.
set -euo pipefail
cd "$(dirname "$0")/.."
win=${1:-build-win} linux=${2:-build-bench} runs=${3:-21} cpu=${4:-}

[ -n "$cpu" ] || cpu=$(scripts/idlest-cpu.sh)

if [ "${5:-}" != --inside ]; then
  cmake --build "$win" -j4 --target selvarin hello_widgets >/dev/null
  cmake --build "$linux" -j4 --target startup_probe >/dev/null
  [ -x "$win/wine-run" ] || { echo "$win has no wine-run: Wine was not found when it was configured" >&2; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$win" "$linux" "$runs" "$cpu" --inside
fi

# The build's own Wine settings (debug output off, no Mono or Gecko, Qt and the MinGW runtime on
# WINEPATH), in a Wine folder of this display's own: Wine's desktop process keeps the display of
# the first program of a folder. The programs are started by the Wine loader itself, not through
# the build's wrapper script, so that neither run pays for a shell in between.
export SELVARIN_WINE_PREFIX=$PWD/$win/wine-startup
eval "$(grep '^export WINE' "$win/wine-run")"
wine=$(command -v wine)
"$win/wine-run" wineboot --init >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -w
# One Wine server for every run, started before the first and ended after the last, so that no
# run pays for starting it.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT

probe=$linux/bench/startup_probe
programs=("$(winepath -w "$win/bench/hello_widgets.exe")" "$(winepath -w "$win/src/selvarin.exe")")
for k in 0 1 0 1; do  # warm the caches and Wine's desktop process
  taskset -c "$cpu" "$probe" 300 "$wine" "${programs[$k]}" >/dev/null
done
. scripts/startup-rounds.sh
alternate_rounds "$wine"
report_rounds "Start-up of the Windows build under Wine (windows platform, Xvfb)"
