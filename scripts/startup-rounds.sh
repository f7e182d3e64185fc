# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The rounds and the report that scripts/startup-bench.sh and scripts/startup-bench-wine.sh
# share; sourced by both, with probe, programs (the hello-world first), runs and cpu set, and
# optionally arguments (the words that follow the product, a problem file say).

# Runs the probe on the two programs in alternating order, one round after another, pinned to
# one processor; the words given are put before the program (the Wine loader, say).
alternate_rounds() {
  declare -ga maps0=() maps1=() times0=() times1=() mem0=() mem1=()
  local i k map ms kb attempt
  local -a after
  for ((i = 0; i < runs; i++)); do
    for k in $(if ((i % 2)); then echo 1 0; else echo 0 1; fi); do
      after=()
      ((k == 0)) || after=(${arguments[@]+"${arguments[@]}"})
      # A run that shows no window (the shared machine's display refused it) is made again.
      for attempt in 1 2 3; do
        read -r map ms kb < <(taskset -c "$cpu" "$probe" 500 "$@" "${programs[$k]}" "${after[@]}") && break
        ((attempt < 3)) || { echo "${programs[$k]}: no window in three starts" >&2; return 1; }
      done
      if ((k == 0)); then maps0+=("$map") times0+=("$ms") mem0+=("$kb"); else maps1+=("$map") times1+=("$ms") mem1+=("$kb"); fi
    done
  done
}

# Prints the medians, the middle half of the runs as their spread, and the ratios of the medians
# under the title; the product is named by the second word ("Selvarin (chooser)" unless given).
# With "mapped" or "drawn" as third word that ratio is judged against the start-up target (1.2),
# and the memory against its own (1.25).
report_rounds() {
  quartiles() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)], a[int((NR + 3) / 4)], a[int((3 * NR + 1) / 4)]}'; }
  awk -v t0="$(quartiles "${times0[@]}")" -v t1="$(quartiles "${times1[@]}")" \
      -v p0="$(quartiles "${maps0[@]}")" -v p1="$(quartiles "${maps1[@]}")" \
      -v m0="$(quartiles "${mem0[@]}")" -v m1="$(quartiles "${mem1[@]}")" \
      -v title="$1" -v product="${2:-Selvarin (chooser)}" -v judged="${3:-}" -v runs="$runs" -v cpu="$cpu" 'BEGIN {
    split(t0, T0, " "); split(t1, T1, " "); split(p0, P0, " "); split(p1, P1, " "); split(m0, M0, " "); split(m1, M1, " ")
    printf "%s, %d alternating runs each on processor %d, medians (middle half):\n", title, runs, cpu
    printf "  %-28s %20s %20s %10s\n", "", "mapped ms", "drawn ms", "idle RSS"
    printf "  %-28s %7.1f (%5.1f-%5.1f) %7.1f (%5.1f-%5.1f) %7.1f MB\n", "Qt Widgets hello-world", P0[1], P0[2], P0[3], T0[1], T0[2], T0[3], M0[1] / 1024
    printf "  %-28s %7.1f (%5.1f-%5.1f) %7.1f (%5.1f-%5.1f) %7.1f MB\n", product, P1[1], P1[2], P1[3], T1[1], T1[2], T1[3], M1[1] / 1024
    drawn = T1[1] / T0[1]; mapped = P1[1] / P0[1]; memory = M1[1] / M0[1]
    if (judged == "drawn")
      printf "  time ratio   %.2f (drawn; target 1.2: %s), mapped %.2f\n", drawn, drawn <= 1.2 ? "met" : "NOT met", mapped
    else if (judged == "mapped")
      printf "  time ratio   %.2f (mapped; target 1.2: %s), drawn %.2f\n", mapped, mapped <= 1.2 ? "met" : "NOT met", drawn
    else
      printf "  time ratio   %.2f (drawn), mapped %.2f\n", drawn, mapped
    if (judged != "")
      printf "  memory ratio %.2f (target 1.25: %s)\n", memory, memory <= 1.25 ? "met" : "NOT met"
    else
      printf "  memory ratio %.2f\n", memory
  }'
}
