#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Builds the Windows installer from the install rules and checks it under Wine, in a Wine folder
# of its own: a silent install puts the program, its libraries, plugins and help at the top of
# its folder with a Start-menu entry; the installed program shows its chooser (windows platform
# on Xvfb); F1 in its entry window starts the help viewer from the Windows folder on the
# installed help.chm (the viewer replaced by a stand-in that records its command line); a
# silent uninstall removes it all.
set -euo pipefail
build=${1:?build folder}
recorder=${2:?stand-in for the help viewer}
work=$(mktemp -d)
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
xvfb=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "installer check: $*" >&2; exit 1; }

(cd "$build" && cpack -G NSIS -B "$work/out" >/dev/null)
installer=$(ls "$work"/out/selvarin-*-win64.exe)
wineboot --init >/dev/null 2>&1
wineserver -w

wine "$installer" /S >/dev/null 2>&1
wineserver -w
dir="$WINEPREFIX/drive_c/Program Files/Selvarin"
for f in selvarin.exe help.chm Uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
         libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll imageformats/qjpeg.dll; do
  [ -s "$dir/$f" ] || fail "not installed: $f"
done
[ ! -e "$dir/usr" ] && [ ! -e "$dir/bin" ] || fail "the program is not at the top of its folder"
[ "$(head -c 4 "$dir/help.chm")" = ITSF ] || fail "help.chm is not compiled help"
links=$(find "$WINEPREFIX/drive_c" -path "*/Start Menu/Programs/*" -name Selvarin.lnk)
[ -n "$links" ] || fail "no Start-menu entry Selvarin"

# The installed program on the windows platform, on a screen of its own.
display=:$((70 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
cp "$recorder" "$WINEPREFIX/drive_c/windows/hh.exe"
rm -f "$WINEPREFIX/drive_c/windows/hh.exe.txt"
(cd "$work" && wine "C:\\Program Files\\Selvarin\\selvarin.exe" >/dev/null 2>&1 &)
window() {  # the visible window titled exactly $1: sets X, Y, WIDTH, HEIGHT, WINDOW
  local id
  id=$(timeout 120 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || true
  [ -n "$id" ] || fail "no window titled '$1'"
  eval "$(xdotool getwindowgeometry --shell "$id")"
}
window "Выберите:"
xdotool mousemove $((X + 85)) $((Y + 121)) click 1       # "4 элемента"
xdotool mousemove $((X + 125)) $((Y + 372)) click 1      # "Далее"
window Selvarin
xdotool windowfocus --sync "$WINDOW" key F1
record="$WINEPREFIX/drive_c/windows/hh.exe.txt"
for _ in $(seq 600); do [ -s "$record" ] && break; sleep 0.1; done
[ -s "$record" ] || fail "F1 started no help viewer"
started=$(iconv -f UTF-16LE -t UTF-8 "$record" | tr -s " ")  # one space between the parts
expected='C:\windows\hh.exe "C:\Program Files\Selvarin\help.chm"'
[ "${started,,}" = "${expected,,}" ] || fail "F1 started: $started (expected: $expected)"
wineserver -k >/dev/null 2>&1 || true
wineserver -w

wine "C:\\Program Files\\Selvarin\\Uninstall.exe" /S >/dev/null 2>&1
wineserver -w
[ ! -e "$dir" ] || fail "left after uninstalling: $(cd "$dir" && find . | head -n 5 | tr '\n' ' ')"
[ -z "$(find "$WINEPREFIX/drive_c" -path "*/Start Menu/Programs/*" -name Selvarin.lnk)" ] ||
  fail "Start-menu entry left after uninstalling"
if wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Selvarin' >/dev/null 2>&1; then
  fail "uninstall entry left in the registry"
fi
echo "installer ok: $(basename "$installer")"
