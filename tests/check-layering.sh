#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The lower layers' includes go one way. The platform layer (src/platform): a file may include
# only the layer's files listed after it here (its own header aside), and nothing of the
# program above the layer; the grid's files form a chain of their own (the grid, its screen-reader
# table, its cells). The saving code's parts (File*) have private headers that only the
# saving code includes, each part those after it; any part may include the public Files.h,
# which itself includes only SysUtils. The widget-free core (src/core): its own files and the
# platform's QtCore part (SysUtils, Files), nothing of the windows; nothing outside the layer
# includes a private header of the saving code. Prints each include that breaks this and fails
# on any. With --refuses-backward-include it proves that it fails: on a copy of the two layers
# with one include added against the direction in each and one in the saving code.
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
  echo '#include "FileInPlace.h"' >>"$copy/platform/FileHandle.cpp"
  status=0
  out=$("$0" "$copy") || status=$?
  echo "$out"
  [[ $status == 1 && $out == *"platform/Dialogs.cpp includes Forms.h against the layer's direction"* &&
     $out == *"platform/GridAccessible.cpp includes Grids.h against the layer's direction"* &&
     $out == *"core/Solver.cpp includes platform/Grids.h from outside the core's part of the platform"* &&
     $out == *"platform/FileHandle.cpp includes FileInPlace.h against the layer's direction"* ]]
  exit
fi
src=${1:-$(dirname "$0")/../src}
# Two chains, each going one way: the windows' base down to the conversions (the saving code
# among them), and the grid down to its screen-reader table and its cells.
orders=("Drops Forms Application Shell Dialogs Files FileInPlace FileRename FileWindows FileRecords FileBackups FileHandle
         FileTemporaries FileNames FileErrors SysUtils Wine" "Grids GridAccessible GridModel")
part() { [[ $1 == File[A-Z]* ]]; }  # a part of the saving code with a private header
allowed() {  # file included (base names), file name
  [[ $3 == Files.h ]] && { [[ $2 == SysUtils ]]; return; }
  part "$2" && ! part "$1" && [[ $1 != Files ]] && return 1
  part "$1" && [[ $2 == Files ]] && return 0
  case $1 in
    GridAccessible | GridModel | StdCtrls) return 1 ;;
    *)
      local order name seen
      for order in "${orders[@]}"; do
        seen=0
        for name in $order; do
          [[ $name == "$2" && $seen == 1 ]] && return 0
          [[ $name == "$1" ]] && seen=1
        done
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
    elif ! allowed "$base" "$included" "$(basename "$file")"; then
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
while IFS= read -r file; do
  while IFS= read -r header; do
    if [[ $header == platform/File[A-Z]* ]]; then
      echo "${file#"$src"/} includes $header, a private header of the saving code"
      status=1
    fi
  done < <(includes "$file")
done < <(find "$src" -path "$src/platform" -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print)
exit $status
