#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The lower layers' includes go one way. The platform layer (src/platform): a file may include
# only the layer's files listed after it here (its own header aside), and nothing of the
# program above the layer. The widget-free core (src/core): its own files and the platform's
# QtCore part (SysUtils, Files), nothing of the windows. Prints each include that breaks this
# and fails on any. With --refuses-backward-include it proves that it fails: on a copy of the
# two layers with includes added against the direction (one in each chain of the platform, one
# in the core).
set -euo pipefail
if [[ ${1:-} == --refuses-backward-include ]]; then
  copy=$(mktemp -d)
  trap 'rm -rf "$copy"' EXIT
  mkdir "$copy/platform" "$copy/core"
  cp "$2"/platform/*.h "$2"/platform/*.cpp "$copy/platform"
  cp "$2"/core/*.h "$2"/core/*.cpp "$copy/core"
  echo '#include "Forms.h"' >>"$copy/platform/Dialogs.cpp"
  echo '#include "Grids.h"' >>"$copy/platform/GridAccessible.cpp"
  echo '#include "platform/Grids.h"' >>"$copy/core/Solver.cpp"
  status=0
  out=$("$0" "$copy") || status=$?
  echo "$out"
  [[ $status == 1 && $out == *"platform/Dialogs.cpp includes Forms.h against the layer's direction"* &&
     $out == *"platform/GridAccessible.cpp includes Grids.h against the layer's direction"* &&
     $out == *"core/Solver.cpp includes platform/Grids.h from outside the core's part of the platform"* ]]
  exit
fi
src=${1:-$(dirname "$0")/../src}
# Two chains, each going one way: the windows' base down to the conversions, and the grid down
# to its screen-reader table and its cells (which know nothing of the grid or of each other).
orders=("Forms Application Dialogs SysUtils" "Grids GridAccessible GridModel")
in_order() {  # order file included
  local seen=0 name
  for name in $1; do
    [[ $name == "$3" && $seen == 1 ]] && return 0
    [[ $name == "$2" ]] && seen=1
  done
  return 1
}
allowed() {  # file included
  case $1 in
    GridAccessible | GridModel | StdCtrls | Shell) return 1 ;;
    Files) [[ $2 == SysUtils ]] ;;
    *)
      local order
      for order in "${orders[@]}"; do
        in_order "$order" "$1" "$2" && return 0
      done
      return 1
      ;;
  esac
}
includes() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }
status=0
dir=$src/platform
for file in "$dir"/*.h "$dir"/*.cpp; do
  base=$(basename "${file%.*}")
  while IFS= read -r header; do
    included=${header%.h}
    [[ $included == "$base" ]] && continue
    if [[ $header == */* || ! -f $dir/$header ]]; then
      echo "platform/$(basename "$file") includes $header from outside the layer"
      status=1
    elif ! allowed "$base" "$included"; then
      echo "platform/$(basename "$file") includes $header against the layer's direction"
      status=1
    fi
  done < <(includes "$file")
done
for file in "$src"/core/*.h "$src"/core/*.cpp; do
  while IFS= read -r header; do
    case $header in
      platform/SysUtils.h | platform/Files.h) ;;
      */*)
        echo "core/$(basename "$file") includes $header from outside the core's part of the platform"
        status=1
        ;;
      *)
        if [[ ! -f $src/core/$header ]]; then
          echo "core/$(basename "$file") includes $header from outside the core"
          status=1
        fi
        ;;
    esac
  done < <(includes "$file")
done
exit $status
