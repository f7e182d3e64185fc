#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Builds the Windows installer from the install rules and checks it under Wine, in a Wine folder
# of its own:
# - cpack writes the installer and, beside it, the archive of Qt's corresponding source;
# - a silent install (with the desktop shortcut asked for) puts the program, its libraries,
#   plugins, help and notices at the top of its folder, only stripped binaries, at most 30 MB,
#   with a Start-menu and a desktop shortcut and the uninstall entry's values;
# - the installed program (windows platform on Xvfb) shows its chooser; F1 in its entry window
#   starts the help viewer from the Windows folder on the installed help.chm (the viewer
#   replaced by a stand-in that records its command line); a whole problem typed in is solved
#   and saved through the system's save dialog, with the expected bytes;
# - a silent uninstall removes every file and shortcut, and the registry holds no key that the
#   installer, the program or Qt made: its keys are compared with those before the install.
set -euo pipefail
build=${1:?build folder}
recorder=${2:?stand-in for the help viewer}
work=$(mktemp -d)
xvfb=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "${work:?}"
}
trap cleanup EXIT
fail() {
  echo "installer check: $*" >&2
  if [ -n "${SELVARIN_CHECK_SHOT:-}" ] && [ -n "${DISPLAY:-}" ]; then import -window root "$SELVARIN_CHECK_SHOT" 2>/dev/null || true; fi
  exit 1
}
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8  # xdotool reads the windows' UTF-8 titles only in a UTF-8 locale

(cd "$build" && cpack -G NSIS -B "$work/out" >/dev/null)
installer=$(ls "$work"/out/selvarin-*-win64.exe)
version=$(basename "$installer" | sed 's/^selvarin-\(.*\)-win64\.exe$/\1/')
archives=("$work"/out/*qt*source*.tar)
[ -s "${archives[0]}" ] || fail "no Qt source archive beside the installer"
archive=$(basename "${archives[0]}")
listing=$(tar -tf "${archives[0]}")
for f in '\.dsc$' '\.orig\.tar\.' '\.debian\.tar\.' '/build-qt-windows\.sh$' '/configure-options\.txt$'; do
  grep -q "$f" <<<"$listing" || fail "the Qt source archive holds no $f"
done

wineboot --init >/dev/null 2>&1
wineserver -w
# The registry's keys, from Wine's registry files (written when the Wine server ends).
keys() { cat "$WINEPREFIX"/system.reg "$WINEPREFIX"/user.reg | sed -n 's/^\[\(.*\)\] [0-9]*$/\1/p' | sort -u; }
keys >"$work/keys-before"

wine "$installer" /S /DESKTOP >/dev/null 2>&1
wineserver -w
# The snapshot sees the installer's key, so that the comparison after uninstalling can fail.
keys >"$work/keys-installed"  # (grep -q on a pipe could end its writer: no pipes into grep -q)
grep -q 'Uninstall\\\\Selvarin$' "$work/keys-installed" || fail "the registry's keys do not show the uninstall entry"
dir="$WINEPREFIX/drive_c/Program Files/Selvarin"
for f in selvarin.exe selvarin-cli.exe help.chm Uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
         libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll imageformats/qjpeg.dll \
         notices/README.txt notices/Selvarin-MIT.txt notices/LGPL-3.0.txt notices/GPL-3.0.txt \
         notices/Qt-third-party.txt notices/MinGW-w64-runtime.txt; do
  [ -s "$dir/$f" ] || fail "not installed: $f"
done
[ ! -e "$dir/usr" ] && [ ! -e "$dir/bin" ] || fail "the program is not at the top of its folder"
[ "$(head -c 4 "$dir/help.chm")" = ITSF ] || fail "help.chm is not compiled help"
# The help has its contents and index, and a window that shows both (the names of the files
# inside are stored as they are).
for f in /help.hhc /help.hhk /#WINDOWS; do
  grep -qaF "$f" "$dir/help.chm" || fail "help.chm holds no $f"
done
# The notices: MIT, Qt under the LGPL with the archive named, the bundled code's notices.
grep -q "Permission is hereby granted" "$dir/notices/Selvarin-MIT.txt" || fail "no MIT text"
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$dir/notices/LGPL-3.0.txt" || fail "no LGPL text"
grep -q "GNU GENERAL PUBLIC LICENSE" "$dir/notices/GPL-3.0.txt" || fail "no GPL text"
grep -qF "$archive" "$dir/notices/README.txt" || fail "the notice does not name $archive"
for component in zlib PCRE2 double-conversion libpng FreeType HarfBuzz libjpeg-turbo; do
  grep -qi "$component" "$dir/notices/Qt-third-party.txt" || fail "no notice of $component"
done
grep -q "GCC RUNTIME LIBRARY EXCEPTION" "$dir/notices/MinGW-w64-runtime.txt" &&
  grep -q "winpthreads" "$dir/notices/MinGW-w64-runtime.txt" || fail "no runtime notices"
# The program file as Windows shows it: version information with the package's version, a
# manifest, and an icon with 16 to 256 px images whose 32 px one is the 16-colour image.
resources=$(wrestool -l "$dir/selvarin.exe")
grep -q -- '--type=24 ' <<<"$resources" || fail "selvarin.exe has no manifest"
manifest=$(wrestool -x --raw -t 24 "$dir/selvarin.exe")
grep -q 'PerMonitorV2' <<<"$manifest" || fail "the manifest sets no per-monitor DPI awareness"
versioninfo=$(wrestool -x --raw -t 16 "$dir/selvarin.exe" | iconv -c -f UTF-16LE -t UTF-8 | tr -c '[:print:]' ' ')
grep -q "ProductVersion *$version" <<<"$versioninfo" || fail "selvarin.exe carries no version information $version"
wrestool -x -t 14 -o "$work/selvarin.ico" "$dir/selvarin.exe"
icons=$(icotool -l "$work/selvarin.ico")
for size in 16 24 32 48 64 256; do
  grep -q -- "--width=$size --height=$size" <<<"$icons" || fail "the icon has no $size px image"
done
grep -q -- '--width=32 --height=32 --bit-depth=4' <<<"$icons" || fail "the 32 px image is not 16-colour"
# ... and pixel for pixel the program's own icon.
source_dir=$(cd "$(dirname "$0")/.." && pwd)
icotool -x -w 32 -o "$work/exe-32.png" "$work/selvarin.ico"
icotool -x -w 32 -o "$work/own-32.png" "$source_dir/res/selvarin.ico" 2>/dev/null
differ=$(compare -metric AE "$work/exe-32.png" "$work/own-32.png" null: 2>&1) || true
[ "$differ" = 0 ] || fail "the 32 px image differs from res/selvarin.ico in $differ pixels"
# Only stripped binaries, and at most 30 MB in all.
while IFS= read -r -d '' f; do
  sections=$(x86_64-w64-mingw32-objdump -h "$f")
  ! grep -q '\.debug_' <<<"$sections" || fail "not stripped: ${f#"$dir"/}"
done < <(find "$dir" -iname '*.exe' -print0 -o -iname '*.dll' -print0)
size=$(du -sk "$dir" | cut -f1)
[ "$size" -le $((30 * 1024)) ] || fail "the installed files take $size KiB, more than 30 MB"
links=$(find "$WINEPREFIX/drive_c" -path "*/Start Menu/Programs/*" -name Selvarin.lnk)
[ -n "$links" ] || fail "no Start-menu entry Selvarin"
[ -n "$(find "$WINEPREFIX/drive_c/users" -path '*/Desktop/Selvarin.lnk')" ] ||
  fail "no desktop shortcut although /DESKTOP asked for it"

# The uninstall entry.
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Selvarin'
entry() {  # "REG_TYPE data" of value $1 of the uninstall entry
  wine reg query "$uninstall" /v "$1" 2>/dev/null | tr -d '\r' | sed -nE "s/^ +$1 +(REG_[A-Z_]+) +/\1 /p"
}
value() { entry "$1" | cut -d ' ' -f 2-; }
web=$(sed -n 's/^SELVARIN_WEB_ADDRESS:STRING=//p' "$build/CMakeCache.txt")
[ "$(value DisplayName)" = Selvarin ] || fail "DisplayName: $(value DisplayName)"
[ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion: $(value DisplayVersion)"
[ -n "$(value Publisher)" ] || fail "no Publisher"
[ "$(value DisplayIcon)" = 'C:\Program Files\Selvarin\selvarin.exe,0' ] || fail "DisplayIcon: $(value DisplayIcon)"
[ "$(value URLInfoAbout)" = "$web" ] || fail "URLInfoAbout: $(value URLInfoAbout) (expected $web)"
[ "$(value HelpLink)" = "$web" ] || fail "HelpLink: $(value HelpLink) (expected $web)"
read -r type estimated <<<"$(entry EstimatedSize)" || true
[ "${type:-}" = REG_DWORD ] || fail "EstimatedSize is ${type:-missing}, not a DWORD"
[ $((estimated)) -ge $((size * 9 / 10)) ] && [ $((estimated)) -le $((size * 11 / 10)) ] ||
  fail "EstimatedSize $((estimated)) KiB for $size KiB installed"
wineserver -w

# The installed program on the windows platform, on a screen of its own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display"
export DISPLAY=:$(head -n 1 "$work/display")
cp "$recorder" "$WINEPREFIX/drive_c/windows/hh.exe"
rm -f "$WINEPREFIX/drive_c/windows/hh.exe.txt"
cd "$work"
wine "C:\\Program Files\\Selvarin\\selvarin.exe" >/dev/null 2>&1 &
disown $!  # ended with the Wine server below, without a job report
cd - >/dev/null
window() {  # the visible window titled exactly $1: sets X, Y, WIDTH, HEIGHT, WINDOW
  local id
  id=$(timeout 120 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || true
  [ -n "$id" ] || fail "no window titled '$1'"
  eval "$(xdotool getwindowgeometry --shell "$id")"
}
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.1; }
window "Выберите:"
click $((X + 85)) $((Y + 121))       # "4 элемента"
click $((X + 125)) $((Y + 372))      # "Далее"
window Selvarin
xdotool windowfocus --sync "$WINDOW" key F1
record="$WINEPREFIX/drive_c/windows/hh.exe.txt"
for _ in $(seq 600); do [ -s "$record" ] && break; sleep 0.1; done
[ -s "$record" ] || fail "F1 started no help viewer"
started=$(iconv -f UTF-16LE -t UTF-8 "$record" | tr -s " ")  # one space between the parts
expected='C:\windows\hh.exe "C:\Program Files\Selvarin\help.chm"'
[ "${started,,}" = "${expected,,}" ] || fail "F1 started: $started (expected: $expected)"

# A whole problem: the worked example (lengths and priorities 3 5, 2 5, 4 6, volume 5), solved
# and saved through the system's dialog.
window Selvarin
menu=${SELVARIN_CHECK_MENU:-20}  # the height of the entry window's menu bar under Wine
ex=$X; ey=$((Y + menu))
for item in "3 5" "2 5" "4 6"; do
  set -- $item
  click $((ex + 300)) $((ey + 58)); xdotool type "$1"
  click $((ex + 400)) $((ey + 58)); xdotool type "$2"
  click $((ex + 500)) $((ey + 60))   # "Добавить"
done
click $((ex + 300)) $((ey + 122)); xdotool type 5
click $((ex + 390)) $((ey + 124))    # the volume's button
click $((ex + 400)) $((ey + 200))    # "Решение"
window "Решение"
shown=$(xdotool search --onlyvisible --name "" 2>/dev/null || true)
click $((X + 468)) $((Y + menu + 392))  # "Сохранить результаты"
saved="$work/saved.txt"
# The system's save dialog: a new visible window of a dialog's size (Wine's has no title).
dialog=
for _ in $(seq 300); do
  for w in $(xdotool search --onlyvisible --name "" 2>/dev/null || true); do
    grep -qx "$w" <<<"$shown" && continue
    eval "$(xdotool getwindowgeometry --shell "$w" | sed 's/^/D_/')"
    [ "$D_WIDTH" -ge 300 ] && [ "$D_HEIGHT" -ge 200 ] && dialog=$w
  done
  [ -n "$dialog" ] && break
  sleep 0.2
done
[ -n "$dialog" ] || fail "no save dialog"
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool key ctrl+a
xdotool type "Z:${saved//\//\\}"
xdotool key Return
for _ in $(seq 300); do [ -s "$saved" ] && break; sleep 0.1; done
[ -s "$saved" ] || fail "the results were not saved"
# The best selection first, in Windows-1251 with CR LF line ends, as the suites expect it.
printf 'Оптимальное решение:\r\n\r\nВектор - 1100\r\nОстаточная длина - 0\r\nПриоритет - 10\r\n' |
  iconv -f UTF-8 -t CP1251 >"$work/expected-head"
cmp -s -n "$(stat -c %s "$work/expected-head")" "$saved" "$work/expected-head" ||
  fail "the saved results begin otherwise: $(head -n 5 "$saved" | iconv -f CP1251 -t UTF-8 | tr '\r\n' '  ')"
# The running program has left no key of Qt's in the user's registry (asked here: the
# uninstaller takes away the empty keys that earlier versions left, which would hide it later).
grep -q 'QtProject' "$work/keys-before" ||
  if wine reg query 'HKCU\Software\QtProject' >/dev/null 2>&1; then
    fail "the program left HKCU\Software\QtProject: $(wine reg query 'HKCU\Software\QtProject' /s 2>/dev/null | tr -d '\r' | tr '\n' ' ')"
  fi
# The program ends as a user ends it (the close box's Alt+F4 on the results window, "No" to
# saving the changes), so that the Wine server ends normally and writes the registry that the
# comparison below reads.
window "Решение"
xdotool windowfocus --sync "$WINDOW" key alt+F4
window Warning
xdotool windowfocus --sync "$WINDOW" key n
timeout 60 wineserver -w || fail "the program did not end after Alt+F4 and No"
kill "$xvfb" 2>/dev/null || true
xvfb=

wine "C:\\Program Files\\Selvarin\\Uninstall.exe" /S >/dev/null 2>&1
wineserver -w
[ ! -e "$dir" ] || fail "left after uninstalling: $(cd "$dir" && find . | head -n 5 | tr '\n' ' ')"
[ -z "$(find "$WINEPREFIX/drive_c" -iname 'Selvarin*.lnk')" ] || fail "a shortcut left after uninstalling"

# The registry: no key made since the install by the installer, the program or Qt. Wine makes
# keys of its own on a program's first run (its window, font and dialog settings); those are
# listed, not failed.
keys >"$work/keys-after"
comm -13 "$work/keys-before" "$work/keys-after" >"$work/keys-new"
ours=$(grep -iE 'selvarin|qtproject|\\\\qt[0-9]*(\\\\|$)|Uninstall\\\\Selvarin' "$work/keys-new" || true)
[ -z "$ours" ] || fail "registry keys left after uninstalling: $(tr '\n' ' ' <<<"$ours")"
echo "installer ok: $(basename "$installer") and $archive; $size KiB installed;" \
     "$(wc -l <"$work/keys-new") keys Wine made itself: $(head -n 8 "$work/keys-new" | tr '\n' ' ')"
