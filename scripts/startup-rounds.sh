# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The rounds and the report that scripts/startup-bench.sh and scripts/startup-bench-wine.sh
# share; sourced by both, with probe, programs (the hello-world first), runs and cpu set.

# Runs the probe on the two programs in alternating order, one round after another, pinned to
# one processor; the words given are put before the program (the Wine loader, say).
alternate_rounds() {
  declare -ga maps0=() maps1=() times0=() times1=() mem0=() mem1=()
  local i k map ms kb
  for ((i = 0; i < runs; i++)); do
    for k in $(if ((i % 2)); then echo 1 0; else echo 0 1; fi); do
      read -r map ms kb < <(taskset -c "$cpu" "$probe" 500 "$@" "${programs[$k]}")
      if ((k == 0)); then maps0+=("$map") times0+=("$ms") mem0+=("$kb"); else maps1+=("$map") times1+=("$ms") mem1+=("$kb"); fi
    done
  done
}

# Prints the medians and their ratios under the title; with "targets" as second word the ratios
# are judged against the start-up targets (1.30 for time, 1.25 for memory).
report_rounds() {
  median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
  awk -v t0="$(median "${times0[@]}")" -v t1="$(median "${times1[@]}")" \
      -v p0="$(median "${maps0[@]}")" -v p1="$(median "${maps1[@]}")" \
      -v m0="$(median "${mem0[@]}")" -v m1="$(median "${mem1[@]}")" \
      -v title="$1" -v targets="${2:-}" -v runs="$runs" -v cpu="$cpu" 'BEGIN {
    printf "%s, %d alternating runs each on processor %d, medians:\n", title, runs, cpu
    printf "  %-24s %9s %9s %10s\n", "", "mapped ms", "drawn ms", "idle RSS"
    printf "  %-24s %9.1f %9.1f %7.1f MB\n", "Qt Widgets hello-world", p0, t0, m0 / 1024
    printf "  %-24s %9.1f %9.1f %7.1f MB\n", "Selvarin (chooser)", p1, t1, m1 / 1024
    if (targets == "targets") {
      printf "  time ratio   %.2f (drawn; target 1.30: %s), mapped %.2f\n", t1 / t0, t1 / t0 <= 1.3 ? "met" : "NOT met", p1 / p0
      printf "  memory ratio %.2f (target 1.25: %s)\n", m1 / m0, m1 / m0 <= 1.25 ? "met" : "NOT met"
    } else {
      printf "  time ratio   %.2f (drawn), mapped %.2f\n", t1 / t0, p1 / p0
      printf "  memory ratio %.2f\n", m1 / m0
    }
  }'
}
