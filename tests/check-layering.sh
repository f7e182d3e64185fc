#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The platform layer's files include one another in one direction only: a file may include
# only the layer's files listed after it here (its own header aside), and nothing of the
# program above the layer. Prints each include that breaks this and fails on any. With --refuses-backward-include it proves that
# it fails: on a copy of the layer with one include added against the direction.
set -euo pipefail
if [[ ${1:-} == --refuses-backward-include ]]; then
  copy=$(mktemp -d)
  trap 'rm -rf "$copy"' EXIT
  cp "$2"/* "$copy"
  echo '#include "Forms.h"' >>"$copy/Dialogs.cpp"
  status=0
  out=$("$0" "$copy") || status=$?
  echo "$out"
  [[ $status == 1 && $out == "Dialogs.cpp includes Forms.h against the layer's direction" ]]
  exit
fi
dir=${1:-$(dirname "$0")/../src/platform}
order=(Forms Application Dialogs SysUtils)
allowed() {  # file included
  case $1 in
    Grids | StdCtrls | Shell) return 1 ;;
    Files) [[ $2 == SysUtils ]] ;;
    *)
      local seen=0
      for name in "${order[@]}"; do
        [[ $name == "$2" && $seen == 1 ]] && return 0
        [[ $name == "$1" ]] && seen=1
      done
      return 1
      ;;
  esac
}
status=0
for file in "$dir"/*.h "$dir"/*.cpp; do
  base=$(basename "${file%.*}")
  while IFS= read -r header; do
    included=${header%.h}
    [[ $included == "$base" ]] && continue
    if [[ $header == */* || ! -f $dir/$header ]]; then
      echo "$(basename "$file") includes $header from outside the layer"
      status=1
    elif ! allowed "$base" "$included"; then
      echo "$(basename "$file") includes $header against the layer's direction"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done
exit $status
