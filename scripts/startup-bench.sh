#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Start-up time and idle memory of Selvarin against a Qt Widgets hello-world of the same build,
# side by side in one run on a private Xvfb display: runs alternate between the two programs,
# pinned to one processor; the figures are medians and their ratios.
#   time:   from exec to the first drawing into the first top-level window (the chooser), as
#           the X server reports it (Damage); the map of that window is shown beside it
#   memory: resident set (VmRSS) after the program has sat idle at that window for 500 ms
#
#   scripts/startup-bench.sh [build-folder] [runs] [processor]
# The build folder (build-bench unless named) must have been configured already (README, "Speed").
# Without a processor number it takes the one that was idlest over the last half second.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench} runs=${2:-41} cpu=${3:-}

[ -n "$cpu" ] || cpu=$(scripts/idlest-cpu.sh)

if [ "${4:-}" != --inside ]; then
  cmake --build "$build" -j4 --target selvarin hello_widgets startup_probe >/dev/null
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build" "$runs" "$cpu" --inside
fi

probe=$build/bench/startup_probe
programs=("$build/bench/hello_widgets" "$build/src/selvarin")
declare -a maps0 maps1 times0 times1 mem0 mem1
taskset -c "$cpu" "$probe" 300 "${programs[0]}" >/dev/null  # warm the caches
taskset -c "$cpu" "$probe" 300 "${programs[1]}" >/dev/null
for ((i = 0; i < runs; i++)); do
  for k in $(if ((i % 2)); then echo 1 0; else echo 0 1; fi); do
    read -r map ms kb < <(taskset -c "$cpu" "$probe" 500 "${programs[$k]}")
    if ((k == 0)); then maps0+=("$map") times0+=("$ms") mem0+=("$kb"); else maps1+=("$map") times1+=("$ms") mem1+=("$kb"); fi
  done
done

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
t0=$(median "${times0[@]}") t1=$(median "${times1[@]}")
p0=$(median "${maps0[@]}") p1=$(median "${maps1[@]}")
m0=$(median "${mem0[@]}") m1=$(median "${mem1[@]}")
awk -v t0="$t0" -v t1="$t1" -v p0="$p0" -v p1="$p1" -v m0="$m0" -v m1="$m1" -v runs="$runs" -v cpu="$cpu" 'BEGIN {
  printf "Start-up under Xvfb, %d alternating runs each on processor %d, medians:\n", runs, cpu
  printf "  %-24s %9s %9s %10s\n", "", "mapped ms", "drawn ms", "idle RSS"
  printf "  %-24s %9.1f %9.1f %7.1f MB\n", "Qt Widgets hello-world", p0, t0, m0 / 1024
  printf "  %-24s %9.1f %9.1f %7.1f MB\n", "Selvarin (chooser)", p1, t1, m1 / 1024
  printf "  time ratio   %.2f (drawn; target 1.30: %s), mapped %.2f\n", t1 / t0, t1 / t0 <= 1.3 ? "met" : "NOT met", p1 / p0
  printf "  memory ratio %.2f (target 1.25: %s)\n", m1 / m0, m1 / m0 <= 1.25 ? "met" : "NOT met"
}'
