#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The program's includes go one way, folder by folder (src/CMakeLists.txt adds them in the same
# order): platform/system, then platform/files, then platform/widgets; core (the document, the
# reader, the solver) on the QtCore part of the platform; output (what is painted and written from
# the document) on the core; windows on all of these; app (start-up and the command line) on
# everything. Inside the platform the files also keep one chain each way (the windows' base down to
# the conversions, the grid down to its cells), and the saving code's parts (platform/files/File*)
# have private headers that only the saving code includes, each part those after it; anyone may
# include the public Files.h. Prints each include that breaks this and fails on any. With
# --refuses-backward-include SRC it proves that it fails: on a copy of SRC with one include added
# against the direction in every folder and one in the saving code.
set -euo pipefail
if [[ ${1:-} == --refuses-backward-include ]]; then
  copy=$(mktemp -d)
  trap 'rm -rf "$copy"' EXIT
  cp -r "$2"/. "$copy"
  declare -A backward=(
    [platform/system/SysUtils.cpp]=platform/files/Files.h
    [platform/files/FileHandle.cpp]=platform/files/FileInPlace.h
    [platform/widgets/Dialogs.cpp]=platform/widgets/Forms.h
    [platform/widgets/GridAccessible.cpp]=platform/widgets/Grids.h
    [core/Solver.cpp]=platform/widgets/Grids.h
    [output/Report.cpp]=windows/Unit2.h
    [output/ChartPainter.cpp]=platform/widgets/Forms.h
    [windows/Unit3.cpp]=app/Startup.h
  )
  for file in "${!backward[@]}"; do
    echo "#include \"${backward[$file]}\"" >>"$copy/$file"
  done
  status=0
  out=$("$0" "$copy") || status=$?
  echo "$out"
  [[ $status == 1 ]] || exit 1
  for file in "${!backward[@]}"; do
    [[ $out == *"$file includes ${backward[$file]}"* ]] || { echo "not refused: $file"; exit 1; }
  done
  exit 0
fi
src=${1:-$(dirname "$0")/../src}

# What each folder may include besides itself.
declare -A below=(
  [platform/system]=""
  [platform/files]="platform/system"
  [platform/widgets]="platform/system platform/files"
  [core]="platform/system platform/files"
  [output]="core platform/system platform/files"
  [windows]="output core platform/widgets platform/system platform/files"
  [app]="windows output core platform/widgets platform/system platform/files"
)
# Inside the platform, two chains by base name, each going one way.
orders=("Drops Forms Application Shell Language Dialogs Files FileInPlace FileRename FileWindows FileRecords FileRecordText FileBackups FileHandle
         FileTemporaries FileNames FileErrors Translation SysUtils Wine" "Grids GridAccessible GridModel")
part() { [[ $1 == File[A-Z]* ]]; }  # a part of the saving code with a private header
platform_allowed() {  # including base name, included base name
  part "$1" && [[ $2 == Files ]] && return 0
  case $1 in
    GridAccessible | GridModel | StdCtrls) return 1 ;;
  esac
  local order name seen
  for order in "${orders[@]}"; do
    seen=0
    for name in $order; do
      [[ $name == "$2" && $seen == 1 ]] && return 0
      [[ $name == "$1" ]] && seen=1
    done
  done
  return 1
}
includes() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }

status=0
while IFS= read -r file; do
  rel=${file#"$src"/}
  folder=${rel%/*}
  base=$(basename "${file%.*}")
  [[ -v below[$folder] ]] || { echo "$rel is in no folder of the layering"; status=1; continue; }
  while IFS= read -r header; do
    [[ $header == ui_*.h ]] && continue  # a window's own form, made by uic
    hfolder=${header%/*}
    hbase=$(basename "${header%.h}")
    [[ $header == */* ]] || hfolder=.
    if [[ $hfolder == platform/files && $hbase == File[A-Z]* && $folder != platform/files ]]; then
      echo "$rel includes $header, a private header of the saving code"
      status=1
    elif [[ $hfolder == "$folder" ]]; then
      if [[ $folder == platform/* && $hbase != "$base" ]] && ! platform_allowed "$base" "$hbase"; then
        echo "$rel includes $header against the layer's direction"
        status=1
      fi
    elif [[ " ${below[$folder]} " == *" $hfolder "* ]]; then
      if [[ $folder == platform/* ]] && ! platform_allowed "$base" "$hbase"; then
        echo "$rel includes $header against the layer's direction"
        status=1
      fi
    else
      echo "$rel includes $header against the folders' direction"
      status=1
    fi
  done < <(includes "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
exit $status
