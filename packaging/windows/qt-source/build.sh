#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Builds the Qt libraries of the Windows package from the files of this archive alone, without
# network: unpacks Debian's qt6-base source package (dpkg-source checks the tarballs against the
# .dsc), configures it with the options of configure-options.txt and installs into the folder
# given; then Qt SVG from qtsvg/ alike (its tarball checked against the checksums beside it).
#   build.sh INSTALL-FOLDER [JOBS]
# With SELVARIN_QT_TARGETS (qt6-base's targets, as "Core Widgets") it builds those alone and
# copies their DLLs into INSTALL-FOLDER/bin, to compare them with the shipped ones.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(realpath -m "${1:?usage: build.sh INSTALL-FOLDER [JOBS]}")
jobs=${2:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The folders laid out as where the libraries were built (src/<package>-<version> beside build,
# svg-src/<Qt SVG's folder> beside build-svg): the paths the compiler records are the same.
mkdir "$work/src" "$work/svg-src"
dsc=("$here"/qt6-base_*.dsc)
(cd "$work/src" && dpkg-source -x "${dsc[0]}" >&2)
source_dir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "qt6-base-*")
# The time Qt's build writes where it writes one (the MIME database's gzip header leaves it out
# under SOURCE_DATE_EPOCH), as the libraries were built.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
# The first line is the command itself; the rest are its options, one a line. The source and
# build folders stand for themselves in the options that map them to fixed names.
mapfile -t options < <(tail -n +2 "$here/configure-options.txt" |
  sed -e "s|<prefix>|$prefix|g" -e "s|<selvarin>/cmake/mingw-w64-x86_64.cmake|$here/mingw-w64-x86_64.cmake|g" \
      -e "s|<qt6-base source>|$source_dir|g" -e "s|<build>|$work/build|g")
cmake -G Ninja -S "$source_dir" -B "$work/build" "${options[@]}"
if [ -n "${SELVARIN_QT_TARGETS:-}" ]; then
  read -r -a targets <<<"$SELVARIN_QT_TARGETS"
  cmake --build "$work/build" -j"$jobs" --target "${targets[@]}"
  mkdir -p "$prefix/bin"
  for t in "${targets[@]}"; do cp "$work/build/bin/Qt6$t.dll" "$prefix/bin/"; done
  echo "$prefix"
  exit 0
fi
cmake --build "$work/build" -j"$jobs"
cmake --install "$work/build"

svg=("$here"/qtsvg/qt6-svg_*.dsc)
if [ -f "${svg[0]}" ]; then
  (cd "$work/svg-src" && dpkg-source -x "${svg[0]}" >&2)
else
  (cd "$here/qtsvg" && sha256sum --check --strict SHA256SUMS) >&2
  tarball=("$here"/qtsvg/qtsvg-everywhere-src-*.tar.xz)
  tar -xJf "${tarball[0]}" -C "$work/svg-src"
fi
svg_dir=$(find "$work/svg-src" -mindepth 1 -maxdepth 1 -type d)
mapfile -t options < <(tail -n +2 "$here/qtsvg/configure-options.txt" |
  sed -e "s|<prefix>|$prefix|g" -e "s|<qtsvg source>|$svg_dir|g" -e "s|<build-svg>|$work/build-svg|g")
cmake -G Ninja -S "$svg_dir" -B "$work/build-svg" "${options[@]}"
cmake --build "$work/build-svg" -j"$jobs"
cmake --install "$work/build-svg"
echo "$prefix"
