#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Builds the .deb from the install rules, unpacks it into a scratch root and checks that it
# holds the program, its help, desktop entry, icon, AppStream metadata, manual page,
# copyright file and changelog, that lintian finds no error in it, that its dependencies
# were computed, and that the packaged program starts and keeps running (on the offscreen
# platform) until it is stopped.
set -euo pipefail
build=${1:?build folder}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
(cd "$build" && cpack -G DEB -B "$root/out" >/dev/null)
deb=$(ls "$root"/out/selvarin_*.deb)
dpkg-deb -x "$deb" "$root/fs"
metainfo=usr/share/metainfo/org.example.selvarin.metainfo.xml
for f in usr/bin/selvarin usr/share/selvarin/help/index.html usr/share/applications/selvarin.desktop \
         usr/share/icons/hicolor/32x32/apps/selvarin.png $metainfo usr/share/man/man1/selvarin.1.gz \
         usr/share/doc/selvarin/copyright usr/share/doc/selvarin/changelog.gz; do
  [ -s "$root/fs/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libc6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
  grep -qE "(^|, )$d( |,|$)" <<<"$depends" || { echo "no dependency on $d: $depends"; exit 1; }
done
version=$(dpkg-deb -f "$deb" Version)
changelog=$(gzip -dc "$root/fs/usr/share/doc/selvarin/changelog.gz" | head -n 1)
[[ $changelog == "selvarin ($version) "* ]] || { echo "the changelog is not for $version: $changelog"; exit 1; }
# Debian's own checks: any error fails; the warnings are printed.
status=0
lintian --fail-on error --no-tag-display-limit "$deb" || status=$?
[ "$status" -eq 0 ] || { echo "lintian reports errors or did not run (status $status)"; exit 1; }
appstreamcli validate --no-net "$root/fs/$metainfo" || { echo "the AppStream metadata is not valid"; exit 1; }
manual=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/fs/usr/share/man/man1/selvarin.1.gz" 2>&1 >/dev/null)
[ -z "$manual" ] || { echo "the manual page has faults: $manual"; exit 1; }
LC_ALL=C.UTF-8 man -l "$root/fs/usr/share/man/man1/selvarin.1.gz" 2>/dev/null | grep -q "ОПИСАНИЕ" ||
  { echo "the manual page does not render"; exit 1; }
status=0
HOME=$root XDG_CONFIG_HOME=$root XDG_RUNTIME_DIR=$root QT_QPA_PLATFORM=offscreen \
  timeout 3 "$root/fs/usr/bin/selvarin" || status=$?
[ "$status" -eq 124 ] || { echo "the packaged program ended by itself with status $status"; exit 1; }
echo "package ok: $(basename "$deb")"
