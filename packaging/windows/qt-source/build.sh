#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Builds the Qt libraries of the Windows package from the files of this archive alone, without
# network: unpacks Debian's source package (dpkg-source checks the tarballs against the .dsc),
# configures it with the options of configure-options.txt and installs into the folder given.
#   build.sh INSTALL-FOLDER [JOBS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(realpath -m "${1:?usage: build.sh INSTALL-FOLDER [JOBS]}")
jobs=${2:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dsc=("$here"/qt6-base_*.dsc)
dpkg-source -x "${dsc[0]}" "$work/qt6-base" >&2
# The first line is the command itself; the rest are its options, one a line.
mapfile -t options < <(tail -n +2 "$here/configure-options.txt" |
  sed -e "s|<prefix>|$prefix|g" -e "s|<selvarin>/cmake/mingw-w64-x86_64.cmake|$here/mingw-w64-x86_64.cmake|g")
cmake -G Ninja -S "$work/qt6-base" -B "$work/build" "${options[@]}"
cmake --build "$work/build" -j"$jobs"
cmake --install "$work/build"
echo "$prefix"
