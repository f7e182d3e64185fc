#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The command line's time against a Qt Core hello-world of the same build, side by side in one
# run: `selvarin --solve` of 13 items, worst case (all but one of the 8,192 selections fit, the
# ranking the reverse of the enumeration: the volume one less than the total, which the command
# line still solves) into a results file, and the hello-world, in alternating
# order, pinned to one processor; from fork to exit, medians with the middle half of the runs as
# their spread, and the ratio of the medians (target 1.5). Before the rounds it lists the shared
# libraries each program loads (LD_DEBUG) and fails if the solve loads Qt Gui or Qt Widgets.
#
#   scripts/solve-bench.sh [build-folder] [runs] [processor]
# The build folder (build-bench unless named) must have been configured already (README, "Speed").
# Without a processor number it takes the one that was idlest over the last half second.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench} runs=${2:-41} cpu=${3:-}
[ -n "$cpu" ] || cpu=$(scripts/idlest-cpu.sh)
cmake --build "$build" -j4 --target selvarin hello_core exit_probe >/dev/null

work=$(mktemp -d -p /dev/shm)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home XDG_DATA_HOME=$work/home XDG_RUNTIME_DIR=$work/home
problem=$work/worst13.selvarin
{
  echo "объем 12"
  echo "предметов 13"
  for ((i = 0; i < 13; i++)); do printf '1\t%d\n' $((1 << (12 - i))); done
} >"$problem"
programs=("$build/bench/hello_core" "$build/src/selvarin --solve $problem --output $work/results.txt")

loaded() { LD_DEBUG=libs $1 2>&1 >/dev/null | sed -n 's/.*calling init: //p'; }
hello_libraries=$(loaded "${programs[0]}" | wc -l)
solve_loaded=$(loaded "${programs[1]}")
[ "$(wc -c <"$work/results.txt")" -gt 500000 ] || { echo "the solve wrote no results" >&2; exit 1; }
if grep -E 'libQt6(Gui|Widgets)' <<<"$solve_loaded"; then
  echo "--solve loads a window library" >&2
  exit 1
fi

probe=$build/bench/exit_probe
for k in 0 1; do taskset -c "$cpu" "$probe" ${programs[$k]} >/dev/null; done  # warm the caches
times0=() times1=() cpu0=() cpu1=() mem0=() mem1=()
for ((i = 0; i < runs; i++)); do
  for k in $(if ((i % 2)); then echo 1 0; else echo 0 1; fi); do
    read -r ms used kb status < <(taskset -c "$cpu" "$probe" ${programs[$k]})
    [ "$status" = 0 ] || { echo "${programs[$k]} ended with status $status" >&2; exit 1; }
    if ((k == 0)); then times0+=("$ms") cpu0+=("$used") mem0+=("$kb"); else times1+=("$ms") cpu1+=("$used") mem1+=("$kb"); fi
  done
done

# The median and the quartiles of the figures given.
quartiles() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)], a[int((NR + 3) / 4)], a[int((3 * NR + 1) / 4)]}'; }
read -r t0 t0a t0b < <(quartiles "${times0[@]}")
read -r t1 t1a t1b < <(quartiles "${times1[@]}")
read -r c0 _ _ < <(quartiles "${cpu0[@]}")
read -r c1 _ _ < <(quartiles "${cpu1[@]}")
read -r m0 _ _ < <(quartiles "${mem0[@]}")
read -r m1 _ _ < <(quartiles "${mem1[@]}")
awk -v t0="$t0" -v t0a="$t0a" -v t0b="$t0b" -v t1="$t1" -v t1a="$t1a" -v t1b="$t1b" -v c0="$c0" -v c1="$c1" \
    -v m0="$m0" -v m1="$m1" -v l0="$hello_libraries" -v l1="$(wc -l <<<"$solve_loaded")" \
    -v runs="$runs" -v cpu="$cpu" 'BEGIN {
  printf "Command line, %d alternating runs each on processor %d, medians (middle half):\n", runs, cpu
  printf "  %-34s %20s %9s %9s %10s\n", "", "fork to exit ms", "cpu ms", "peak RSS", "libraries"
  printf "  %-34s %7.2f (%5.2f-%5.2f) %9.2f %7.1f MB %10d\n", "Qt Core hello-world", t0, t0a, t0b, c0, m0 / 1024, l0
  printf "  %-34s %7.2f (%5.2f-%5.2f) %9.2f %7.1f MB %10d\n", "selvarin --solve, 13 items, worst", t1, t1a, t1b, c1, m1 / 1024, l1
  printf "  time ratio   %.2f (target 1.5: %s)\n", t1 / t0, t1 / t0 <= 1.5 ? "met" : "NOT met"
}'
