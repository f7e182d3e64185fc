#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Prints the number of the processor that was idlest over half a second, for the start-up
# benchmarks to pin their runs to.
set -euo pipefail
a=$(grep -E '^cpu[0-9]' /proc/stat)
sleep 0.5
b=$(grep -E '^cpu[0-9]' /proc/stat)
paste <(echo "$a") <(echo "$b") | awk '{
  n = NF / 2; idle = ($(n + 5) + $(n + 6)) - ($5 + $6); total = 0
  for (i = 2; i <= n; i++) total += $(n + i) - $i
  printf "%s %f\n", substr($1, 4), total ? idle / total : 1 }' | sort -k2 -gr | head -n 1 | cut -d" " -f1
