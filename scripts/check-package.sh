#!/usr/bin/env bash
# Builds the .deb from the install rules, unpacks it into a scratch root and checks that it
# holds the program, its help, desktop entry and icon, and that the packaged program starts
# and keeps running (on the offscreen platform) until it is stopped.
set -euo pipefail
build=${1:?build folder}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
(cd "$build" && cpack -G DEB -B "$root/out" >/dev/null)
deb=$(ls "$root"/out/selvarin_*.deb)
dpkg-deb -x "$deb" "$root/fs"
for f in usr/bin/selvarin usr/share/selvarin/help/index.html usr/share/applications/selvarin.desktop \
         usr/share/icons/hicolor/32x32/apps/selvarin.png; do
  [ -s "$root/fs/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
grep -q '^ *Depends: .*libqt6widgets6' <(dpkg-deb -I "$deb") || { echo "no Qt dependency declared"; exit 1; }
status=0
HOME=$root XDG_CONFIG_HOME=$root XDG_RUNTIME_DIR=$root QT_QPA_PLATFORM=offscreen \
  timeout 3 "$root/fs/usr/bin/selvarin" || status=$?
[ "$status" -eq 124 ] || { echo "the packaged program ended by itself with status $status"; exit 1; }
echo "package ok: $(basename "$deb")"
