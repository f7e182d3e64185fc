#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The speed table of the README from one run of the benchmarks, printed as Markdown on standard
# output (the benchmarks' own reports go to standard error as they come): bench_solve and
# bench_chart under Xvfb with the xcb platform, bench_report, scripts/startup-bench.sh, scripts/solve-bench.sh
# and, given a Windows build folder, scripts/startup-bench-wine.sh, all pinned to one processor.
# Every figure in the table is one of this run's, so the table cannot drift from the code.
#
#   scripts/speed-table.sh [build-folder] [processor] [windows-build-folder]
#   scripts/speed-table.sh --from FOLDER    the table again from the reports a run kept there
#                                           (SELVARIN_SPEED_REPORTS=FOLDER keeps them)
# The build folder (build-bench unless named) must have been configured already (README, "Speed").
# Without a processor number it takes the one that was idlest over the last half second.
set -euo pipefail
cd "$(dirname "$0")/.."
# A command's report into $out/NAME, and shown as it comes.
run() {
  "${@:2}" 2>&1 | tee "$out/$1" >&2
}
if [ "${1:-}" = --from ]; then
  out=${2:?folder of reports}
  read -r cpu win <"$out/run" || true
else
  build=${1:-build-bench} cpu=${2:-} win=${3:-}
  [ -n "$cpu" ] || cpu=$(scripts/idlest-cpu.sh)
  cmake --build "$build" -j4 --target bench_solve bench_chart bench_report >/dev/null
  out=${SELVARIN_SPEED_REPORTS:-}
  if [ -z "$out" ]; then
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
  fi
  mkdir -p "$out"
  echo "$cpu $win" >"$out/run"
  run solve env QT_QPA_PLATFORM=xcb xvfb-run -a taskset -c "$cpu" "$build/bench/bench_solve" --benchmark_counters_tabular=true
  run chart env QT_QPA_PLATFORM=xcb xvfb-run -a taskset -c "$cpu" "$build/bench/bench_chart"
  run report taskset -c "$cpu" "$build/bench/bench_report"
  run startup scripts/startup-bench.sh "$build" 41 "$cpu"
  run command scripts/solve-bench.sh "$build" 41 "$cpu"
  [ -z "$win" ] || run wine scripts/startup-bench-wine.sh "$win" "$build" 21 "$cpu"
  touch "$out/wine"
fi

awk -v cpu="$cpu" -v wine="$win" '
function us(t) { return t < 10 ? sprintf("%.1f µs", t) : t < 1000 ? sprintf("%.0f µs", t) : sprintf("%.2f ms", t / 1000) }
function ms(t) { return sprintf("%.1f ms", t) }
function row(what, against, ratio, target) { printf "| %s | %s | %s | %s |\n", what, against, ratio, target }
# The target "≤ t", with ": not met" when the figure is above it.
function target(figure, t) { return sprintf("≤ %s", t) (figure > t + 0 ? ": not met" : "") }
# bench_solve: "  NAME   P us  limit L us  ratio R  (target ...)"
FILENAME ~ /solve$/ && / us  limit / {
  name = $0; sub(/^  /, "", name); sub(/ +[0-9.]+ us  limit .*/, "", name)
  match($0, /[0-9.]+ us  limit/); prod[name] = substr($0, RSTART, RLENGTH - 11) + 0
  match($0, /limit +[0-9.]+ us/); ref[name] = substr($0, RSTART + 5, RLENGTH - 8) + 0
  match($0, /ratio +[0-9.]+/); ratio[name] = substr($0, RSTART + 5, RLENGTH - 5) + 0
}
FILENAME ~ /solve$/ && / processor .*from the press/ {
  name = $0; sub(/^  /, "", name); sub(/: animation.*/, "", name)
  match($0, /processor +[0-9.]+/); anim[name] = substr($0, RSTART + 9, RLENGTH - 9) + 0
  match($0, /[0-9.]+ ms  processor/); span[name] = substr($0, RSTART, RLENGTH - 13) + 0
}
FILENAME ~ /solve$/ && /Delay\(1\) twenty times/ {
  match($0, /processor +[0-9.]+/); delay = substr($0, RSTART + 9, RLENGTH - 9) + 0
  match($0, /sleeps [0-9.]+/); sleeps = substr($0, RSTART + 7, RLENGTH - 7) + 0
  match($0, /\(ratio [0-9.]+/); delayRatio = substr($0, RSTART + 7, RLENGTH - 7) + 0
  match($0, /[0-9.]+ ms  processor/); delaySpan = substr($0, RSTART, RLENGTH - 13) + 0
}
FILENAME ~ /chart$/ && /^Chart of 8,192 points/ { split($0, c, /[:;] /); chartUs = c[2] + 0; bareUs = c[4] + 0; match($0, /ratio [0-9.]+/); chartRatio = substr($0, RSTART + 6) + 0 }
FILENAME ~ /chart$/ && /^«График» to the chart/ { split($0, c, ": "); commandUs = c[2] + 0 }
FILENAME ~ /report$/ && /^PDF report/ {
  match($0, /\): [0-9.]+ ms/); reportMs = substr($0, RSTART + 3, RLENGTH - 6) + 0
  match($0, /same rows \([0-9]+ bytes\): [0-9.]+ ms/); bare = substr($0, RSTART, RLENGTH); sub(/.*: /, "", bare); bareMs = bare + 0
  match($0, /ratio [0-9.]+/); reportRatio = substr($0, RSTART + 6) + 0
}
# startup-bench.sh and startup-bench-wine.sh: the hello-world line, then the product line
(FILENAME ~ /startup$/ || FILENAME ~ /wine$/) && /^Start-up/ { part = FILENAME ~ /wine$/ ? "wine" : /problem file/ ? "file" : "chooser" }
(FILENAME ~ /startup$/ || FILENAME ~ /wine$/) && /^  (Qt Widgets hello-world|Selvarin)/ {
  k = /hello-world/ ? 0 : 1; line = $0; sub(/^  (Qt Widgets hello-world|Selvarin[^0-9]*) +/, "", line); split(line, w, /[ ()-]+/)
  mapped[part, k] = w[1]; drawn[part, k] = w[4]; rss[part, k] = w[7]
}
FILENAME ~ /command$/ && /^  (Qt Core hello-world|selvarin --solve)/ {
  k = /hello-world/ ? 0 : 1; line = $0; sub(/^  (Qt Core hello-world|selvarin --solve, 13 items, worst) +/, "", line)
  split(line, w, /[ ()-]+/); solveMs[k] = w[1]
}
END {
  kinds["worst"] = "worst case (all 8192 feasible, ranking reversed)"; kinds["typical"] = "typical table"
  kinds["large"] = "large values (8- and 9-digit lengths and priorities)"
  print "| What | Against | Ratio | Target |"
  print "|---|---|---|---|"
  split("worst typical large", order, " ")
  for (i = 1; i <= 3; i++) {
    n = "solve run, " order[i] ", 13 items"
    row("solve run, 13 items, " kinds[order[i]], "limit reference", sprintf("%.2f (%s / %s)", ratio[n], us(prod[n]), us(ref[n])), target(ratio[n], 1))
  }
  n = "save, 13 items, worst: text and write"
  row("saving 13 items, worst case (523,690 bytes): the text built and written", "writing the same bytes", sprintf("%.2f (%s / %s)", ratio[n], us(prod[n]), us(ref[n])), target(ratio[n], 1.2))
  n = "save, 13 items, worst: text alone"
  row("the results file'"'"'s text alone", "the bench'"'"'s own byte-table encoder", sprintf("%.2f (%s / %s)", ratio[n], us(prod[n]), us(ref[n])), target(ratio[n], 1))
  split("worst typical", order2, " ")
  for (i = 1; i <= 2; i++) {
    n = "Solve click work, 13 items, " order2[i]
    row("Solve handler'"'"'s work up to the animation, 13 items, " (order2[i] == "worst" ? "worst case" : "typical table") " (xcb, warm)", "limit reference", sprintf("%.1f (%s / %s)", ratio[n], us(prod[n]), us(ref[n])), target(ratio[n], 5))
  }
  for (i = 1; i <= 2; i++) {
    n = "Solve click work, 13 items, " order2[i]
    row(sprintf("the animation'"'"'s twenty steps (%.0f ms), 13 items, %s (xcb)", span[n], order2[i] == "worst" ? "worst case" : "typical table"), "processor time", sprintf("%.1f ms", anim[n]), target(anim[n], "3 ms"))
  }
  row(sprintf("Delay(1) twenty times (%.0f ms)", delaySpan), "twenty bare sleeps of the kernel to the same ticks", sprintf("%.2f (%.2f ms / %.2f ms)", delayRatio, delay, sleeps), "")
  r = drawn["chooser", 1] / drawn["chooser", 0]
  row("start-up to the chooser drawn", "Qt Widgets hello-world", sprintf("%.2f (%s / %s)", r, ms(drawn["chooser", 1]), ms(drawn["chooser", 0])), target(r, 1.2))
  row("start-up to the chooser mapped", "Qt Widgets hello-world", sprintf("%.2f (%s / %s)", mapped["chooser", 1] / mapped["chooser", 0], ms(mapped["chooser", 1]), ms(mapped["chooser", 0])), "")
  r = rss["chooser", 1] / rss["chooser", 0]
  row("idle memory at the chooser (RSS)", "Qt Widgets hello-world", sprintf("%.2f (%.1f MB / %.1f MB)", r, rss["chooser", 1], rss["chooser", 0]), target(r, 1.25))
  r = mapped["file", 1] / mapped["file", 0]
  row("`selvarin FILE` (13 items) to the entry window mapped", "Qt Widgets hello-world", sprintf("%.2f (%s / %s)", r, ms(mapped["file", 1]), ms(mapped["file", 0])), target(r, 1.2))
  row("`selvarin FILE` (13 items) to the entry window drawn", "Qt Widgets hello-world", sprintf("%.2f (%s / %s)", drawn["file", 1] / drawn["file", 0], ms(drawn["file", 1]), ms(drawn["file", 0])), "")
  r = solveMs[1] / solveMs[0]
  row("`selvarin --solve`, 13 items, worst case, into a results file (tmpfs)", "Qt Core hello-world", sprintf("%.2f (%.2f ms / %.2f ms)", r, solveMs[1], solveMs[0]), target(r, 1.5))
  if (wine != "") {
    row("Windows build under Wine: start-up to the chooser drawn", "the hello-world built the same way, under Wine", sprintf("%.2f (%.0f ms / %.0f ms)", drawn["wine", 1] / drawn["wine", 0], drawn["wine", 1], drawn["wine", 0]), "")
    row("Windows build under Wine: start-up to the chooser mapped", "the hello-world built the same way, under Wine", sprintf("%.2f (%.0f ms / %.0f ms)", mapped["wine", 1] / mapped["wine", 0], mapped["wine", 1], mapped["wine", 0]), "")
  }
  row("the chart window'"'"'s first paint, 13 items (8,192 points), xcb", "a bare QWidget painting the same points with `QPainter::drawPoints`", sprintf("%.2f (%.1f ms / %.1f ms)", chartRatio, chartUs / 1000, bareUs / 1000), "")
  row("«График» to the chart'"'"'s first paint, 13 items, the window made on first use, xcb", "", sprintf("%.1f ms", commandUs / 1000), "")
  row("PDF report, 13 items, worst case (8,191 rows, 156 pages)", "a bare QPdfWriter writing the same rows with the same text calls, fonts made once", sprintf("%.2f (%.0f ms / %.0f ms)", reportRatio, reportMs, bareMs), target(reportRatio, 1.2))
  print ""
  print "The solve run against the limit reference at every item count, from the same run:"
  print ""
  printf "| items |"; for (k = 4; k <= 13; k++) printf " %d |", k; print ""
  printf "|---|"; for (k = 4; k <= 13; k++) printf "---|"; print ""
  for (i = 1; i <= 3; i++) {
    printf "| %s |", order[i] == "worst" ? "worst case" : order[i] == "typical" ? "typical table" : "large values"
    for (k = 4; k <= 13; k++) printf " %.2f |", ratio[sprintf("solve run, %s, %2d items", order[i], k)]
    print ""
  }
  printf "\nProcessor %d; medians of alternating rounds, pinned (scripts/speed-table.sh).\n", cpu
}' "$out/solve" "$out/chart" "$out/report" "$out/startup" "$out/command" "$out/wine"
