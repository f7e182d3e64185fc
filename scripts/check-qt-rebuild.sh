#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Checks that the Qt source archive beside the Windows installer rebuilds the shipped Qt
# libraries byte for byte: unpacks the archive, runs its build.sh without network (unshare -n,
# as root) for the given qt6-base targets alone (Core and Widgets by default: the MIME
# database's gzip header and the compiled-in source paths are in those), and compares each DLL
# with the Qt cache's and, stripped as the package strips it, with the build's installed copy.
# Not part of the test command (a rebuild takes minutes); run it by hand after cpack:
#   scripts/check-qt-rebuild.sh BUILD-WIN [TARGET...]
set -euo pipefail
build=$(realpath "${1:?usage: check-qt-rebuild.sh BUILD-WIN [TARGET...]}")
shift
if [ $# -gt 0 ]; then targets=("$@"); else targets=(Core Widgets); fi
archive=$(ls "$build"/selvarin-*-qt-*-source.tar 2>/dev/null | head -n 1)
[ -n "$archive" ] || { echo "no Qt source archive in $build: run cpack there first" >&2; exit 1; }
qt=$(sed -n 's/^Qt6Core_DIR:PATH=//p' "$build/CMakeCache.txt")
qt=$(cd "$qt/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xf "$archive" -C "$work"
top=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
offline=(unshare -n --)
"${offline[@]}" true 2>/dev/null || { echo "unshare -n is not allowed here: rebuilding with network" >&2; offline=(); }
start=$SECONDS
SELVARIN_QT_TARGETS="${targets[*]}" "${offline[@]}" "$top/build.sh" "$work/rebuilt" "${SELVARIN_QT_JOBS:-8}" \
  >"$work/build.log" 2>&1 || { tail -n 30 "$work/build.log" >&2; exit 1; }
echo "rebuilt ${targets[*]} from $(basename "$archive") in $((SECONDS - start)) s"
status=0
for t in "${targets[@]}"; do
  dll=Qt6$t.dll
  if cmp "$qt/bin/$dll" "$work/rebuilt/bin/$dll"; then
    echo "$dll: identical to the Qt cache's ($(sha256sum <"$qt/bin/$dll" | cut -c1-16))"
  else
    status=1
  fi
  SOURCE_DATE_EPOCH=0 x86_64-w64-mingw32-strip --strip-unneeded -o "$work/$dll" "$work/rebuilt/bin/$dll"
  if cmp "$build/stripped/$dll" "$work/$dll"; then
    echo "$dll: stripped, identical to the package's ($(sha256sum <"$work/$dll" | cut -c1-16))"
  else
    status=1
  fi
done
exit "$status"
