#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Start-up time and idle memory of Selvarin against a Qt Widgets hello-world of the same build,
# side by side in one run on a private Xvfb display: runs alternate between the two programs,
# pinned to one processor; the figures are medians, the middle half of the runs and the ratios
# of the medians. Twice: started without a file (the chooser), and with the 13-item example
# (`selvarin FILE`, the entry window showing the problem).
#   time:   from exec to the map of the first top-level window and to the first drawing into
#           it, as the X server reports them (MapNotify, Damage); without a file the drawn
#           chooser is judged, with one the mapped entry window (target 1.2 each)
#   memory: resident set (VmRSS) after the program has sat idle at that window for 500 ms
#
#   scripts/startup-bench.sh [build-folder] [runs] [processor]
# The build folder (build-bench unless named) must have been configured already (README, "Speed").
# Without a processor number it takes the one that was idlest over the last half second.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench} runs=${2:-41} cpu=${3:-}

[ -n "$cpu" ] || cpu=$(scripts/idlest-cpu.sh)

# Each part on an Xvfb display of its own, so that a display lost in one does not end the other.
if [ "${4:-}" != --inside ]; then
  cmake --build "$build" -j4 --target selvarin hello_widgets startup_probe >/dev/null
  for part in chooser file; do
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build" "$runs" "$cpu" --inside "$part"
  done
  exit
fi

probe=$build/bench/startup_probe
programs=("$build/bench/hello_widgets" "$build/src/selvarin")
arguments=()
[ "$5" = chooser ] || arguments=(examples/13-predmetov.selvarin)
taskset -c "$cpu" "$probe" 300 "${programs[0]}" >/dev/null  # warm the caches
taskset -c "$cpu" "$probe" 300 "${programs[1]}" "${arguments[@]}" >/dev/null
. scripts/startup-rounds.sh
alternate_rounds
if [ "$5" = chooser ]; then
  report_rounds "Start-up under Xvfb" "Selvarin (chooser)" drawn
else
  report_rounds "Start-up with a problem file under Xvfb" "Selvarin FILE (entry window)" mapped
fi
