#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# The CMake route's uninstall target takes back what `cmake --install` put into a prefix:
# check-uninstall.sh BUILD installs the build into a scratch prefix that already holds a folder
# of the installation's with a file of someone else's, runs the uninstall target, and finds
# nothing left of the installation, not one folder it made, and the other file and its folders
# as they were. The build folder's own manifest and record of an earlier installation are kept
# aside meanwhile and put back.
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
kept=$(mktemp -d)
for f in install_manifest.txt install_folders.txt; do
  [ ! -e "$build/$f" ] || mv "$build/$f" "$kept/"
done
restore() {
  rm -f "$build/install_manifest.txt" "$build/install_folders.txt"
  for f in "$kept"/*; do [ ! -e "$f" ] || mv "$f" "$build/"; done
  rm -rf "$scratch" "$kept"
}
trap restore EXIT
fail() { echo "uninstall: $*" >&2; exit 1; }
prefix=$scratch/prefix
mkdir -p "$prefix/share/applications"
echo other >"$prefix/share/applications/other.desktop"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || fail "install failed: $(cat "$scratch/install.log")"
[ -x "$prefix/bin/selvarin" ] || fail "the installation holds no bin/selvarin"
files=$(find "$prefix" -type f | wc -l)
[ "$files" -gt 20 ] || fail "only $files files installed"
cmake --build "$build" --target uninstall >"$scratch/uninstall.log" || fail "the uninstall target failed: $(cat "$scratch/uninstall.log")"
left=$(cd "$prefix" && find . -mindepth 1 | sort)
expected=$(printf '%s\n' ./share ./share/applications ./share/applications/other.desktop)
[ "$left" = "$expected" ] || fail "left in the prefix: $(comm -23 <(echo "$left") <(echo "$expected") | head -n 20)"
[ "$(cat "$prefix/share/applications/other.desktop")" = other ] || fail "the other file changed"
echo "uninstall ok: $files files and their new folders removed"
