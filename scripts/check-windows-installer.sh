#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Builds the Windows installer from the install rules and checks it under Wine, in a Wine folder
# of its own:
# - cpack writes the installer and, beside it, the archive of Qt's corresponding source;
# - on Windows 7 (the new Wine folder's version) the installer refuses to install; the folder
#   is then made Windows 10;
# - a silent install (with the desktop shortcut asked for) puts the program, its libraries,
#   plugins, Qt's Russian translation, help, notices and the example problems at the top of its
#   folder, only stripped binaries, at most 30 MB, with a Start-menu and a desktop shortcut and a
#   Start-menu shortcut «Selvarin (English)» that starts it with --language en, the
#   uninstall entry's values and the problem file type (opened by selvarin.exe: `start` on a
#   problem file starts it with the file, seen through a stand-in recorder);
# - both programs carry version information of their own in Russian and English, and so does the
#   installer;
# - the installed program (windows platform on Xvfb) shows its chooser; F1 in its entry window
#   starts the help viewer from the Windows folder on the installed help.chm (the viewer
#   replaced by a stand-in that records its command line); a whole problem typed in is solved
#   and saved through the system's save dialog, with the expected bytes, the whole file; the
#   program started by `start` on a problem file opens that problem, and solved it saves the same;
# - a second copy started while the first runs opens its entry window a cascade step (30, 30)
#   down and right of the first's;
# - while the program runs, the registered quiet uninstall (run as a package manager runs it,
#   waited for) and a silent install fail and change nothing;
# - an install started again and cancelled on its first page leaves the installed copy as it
#   was; over a newer version the installer asks (silent: refuses with 1638) and changes
#   nothing; an install through its pages ends on the finish page, whose ticked «Запустить
#   Selvarin» starts the program; a silent re-install replaces it and keeps the desktop shortcut;
# - the registered quiet uninstall returns 0 and leaves nothing, with no restart; installed again:
# - a silent uninstall while another program holds help.chm open removes the rest, schedules
#   help.chm and the folder for the next restart, and a restart of Wine takes them away; the
#   folder of an interrupted save's backups in the user's temporary folder stays;
# - nothing is left, and the registry holds no key that the installer, the program or Qt
#   made: its keys are compared with those before the install;
# - on an English Windows (Wine's display language English), in a Wine folder of its own, the
#   installer speaks English: the licence page's introduction, the finish page's «Run Selvarin»
#   (which starts the program, in English), the question over a newer version; the second
#   shortcut is «Selvarin (по-русски)» with --language ru, the file type «Selvarin problem»; the
#   registered quiet uninstall fails while the program runs and otherwise leaves nothing.
# The Russian part runs in the Russian locale, which gives Wine its Russian display language.
set -euo pipefail
build=${1:?build folder}
recorder=${2:?stand-in for the help viewer}
holder=${3:?a program that holds a file open}
quiet_uninstall=${4:?a program that runs the registered quiet uninstall and returns its status}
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
export LC_ALL=ru_RU.UTF-8  # Wine's display language; xdotool reads UTF-8 titles only in a UTF-8 locale

(cd "$build" && cpack -G NSIS -B "$work/out" >/dev/null)
installer=$(ls "$work"/out/selvarin-*-win64.exe)
version=$(basename "$installer" | sed 's/^selvarin-\(.*\)-win64\.exe$/\1/')
archives=("$work"/out/*qt*source*.tar)
[ -s "${archives[0]}" ] || fail "no Qt source archive beside the installer"
archive=$(basename "${archives[0]}")
listing=$(tar -tf "${archives[0]}")
for f in '\.dsc$' '\.orig\.tar\.' '\.debian\.tar\.' '/build-qt-windows\.sh$' '/configure-options\.txt$' \
         '/README\.txt$' '/build\.sh$' '/build-packages\.txt$' '/qtsvg/configure-options\.txt$' \
         '/qtsvg/\(qt6-svg_.*\.dsc\|qtsvg-everywhere-src-.*\.tar\.xz\)$' \
         '/qt6-translations/qt6-translations_.*\.dsc$' '/qt6-translations/qt6-translations_.*\.orig\.tar\.'; do
  grep -q "$f" <<<"$listing" || fail "the Qt source archive holds no $f"
done
# Its README gives the steps: unpacking, the configure line with every option Qt was built with.
readme=$(tar -xOf "${archives[0]}" --wildcards '*/README.txt')
grep -q 'dpkg-source -x \.\./qt6-base_.*\.dsc' <<<"$readme" || fail "the Qt source archive's README does not say how to unpack"
while IFS= read -r option; do
  option=${option/<selvarin>\/cmake\//\$PWD/}
  # The source and build folders as the README lays them out.
  option=${option//<qt6-base source>/\$PWD\/src\/qt6-base-}
  option=${option%%qt6-base-*}
  grep -qF -- "$option" <<<"$readme" || fail "the Qt source archive's README lacks $option"
done < <(tar -xOf "${archives[0]}" --wildcards --no-wildcards-match-slash '*/configure-options.txt' | tail -n +2)
# Qt SVG's source: Debian's package, or the upstream tarball with the checksum it is checked by.
if ! grep -q '/qtsvg/qt6-svg_.*\.dsc$' <<<"$listing"; then
  tar -xf "${archives[0]}" -C "$work" --wildcards '*/qtsvg/*'
  (cd "$work"/*/qtsvg && sha256sum --check --strict --quiet SHA256SUMS) ||
    fail "Qt SVG's tarball in the Qt source archive does not match its SHA256SUMS"
fi
grep -q 'cmake --build build-svg' <<<"$readme" || fail "the Qt source archive's README does not say how to build Qt SVG"
grep -q 'lrelease .*qtbase_ru\.ts' <<<"$readme" || fail "the Qt source archive's README does not say how qtbase_ru.qm is made"

wineboot --init >/dev/null 2>&1
wineserver -w
dir="$WINEPREFIX/drive_c/Program Files/Selvarin"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Selvarin'
# A fresh Wine folder calls itself Windows 7, on which Qt 6.4 does not run: refused.
[[ $(wine cmd /c ver 2>/dev/null | tr -d '\r') == *" 6.1."* ]] || fail "the fresh Wine folder is not Windows 7"
status=0
wine "$installer" /S >/dev/null 2>&1 || status=$?
wineserver -w
[ "$status" -ne 0 ] || fail "the installer installed on Windows 7"
[ ! -e "$dir" ] || fail "the installer refused Windows 7 but left $dir"
wine winecfg -v win10 >/dev/null 2>&1
wineserver -w
# The registry's keys, from Wine's registry files (written when the Wine server ends).
keys() { cat "$WINEPREFIX"/system.reg "$WINEPREFIX"/user.reg | sed -n 's/^\[\(.*\)\] [0-9]*$/\1/p' | sort -u; }
keys >"$work/keys-before"

wine "$installer" /S /DESKTOP >/dev/null 2>&1
wineserver -w
# The snapshot sees the installer's key, so that the comparison after uninstalling can fail.
keys >"$work/keys-installed"  # (grep -q on a pipe could end its writer: no pipes into grep -q)
grep -q 'Uninstall\\\\Selvarin$' "$work/keys-installed" || fail "the registry's keys do not show the uninstall entry"
for f in selvarin.exe selvarin-cli.exe help.chm Uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll Qt6Svg.dll libstdc++-6.dll \
         libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll platforms/qoffscreen.dll imageformats/qjpeg.dll \
         notices/README.txt notices/Selvarin-MIT.txt notices/LGPL-3.0.txt notices/GPL-3.0.txt \
         notices/Qt-third-party.txt notices/MinGW-w64-runtime.txt translations/qtbase_ru.qm notices/Qt-translations.txt; do
  [ -s "$dir/$f" ] || fail "not installed: $f"
done
[ ! -e "$dir/usr" ] && [ ! -e "$dir/bin" ] || fail "the program is not at the top of its folder"
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cmp -s "$dir/translations/qtbase_ru.qm" /usr/share/qt6/translations/qtbase_ru.qm ||
  fail "translations/qtbase_ru.qm is not Qt's Russian translation"
grep -q "GPL" "$dir/notices/Qt-translations.txt" || fail "no notice of Qt's translations"
for f in "$source_dir"/examples/*.selvarin; do
  [ -e "$f" ] || continue
  cmp -s "$f" "$dir/examples/$(basename "$f")" || fail "example not installed as it is: $(basename "$f")"
done
[ "$(head -c 4 "$dir/help.chm")" = ITSF ] || fail "help.chm is not compiled help"
# The help has its contents and index, and a window that shows both (the names of the files
# inside are stored as they are).
for f in /help.hhc /help.hhk /#WINDOWS; do
  grep -qaF "$f" "$dir/help.chm" || fail "help.chm holds no $f"
done
# The notices: MIT, Qt under the LGPL with the archive named, the bundled code's notices.
grep -q "Permission is hereby granted" "$dir/notices/Selvarin-MIT.txt" || fail "no MIT text"
# The installer's licence pages: the MIT text as the repository has it (its holder filled in),
# under an introduction in each language.
mit=$(sed 's/^Copyright (c) <year> <copyright holders>$/Copyright (c) The Selvarin developers/' "$source_dir/LICENSES/MIT.txt")
for page in "$build/license-page.txt|свободная программа" "$build/license-page-en.txt|is free software"; do
  text=$(sed '1s/^\xef\xbb\xbf//' "${page%%|*}" | tr -d '\r')
  [[ $text == *"${page#*|}"*"$mit"* ]] || fail "${page%%|*} is not the MIT text under its introduction"
done
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$dir/notices/LGPL-3.0.txt" || fail "no LGPL text"
grep -q "GNU GENERAL PUBLIC LICENSE" "$dir/notices/GPL-3.0.txt" || fail "no GPL text"
grep -qF "$archive" "$dir/notices/README.txt" || fail "the notice does not name $archive"
# The notice in both languages, each naming the source archive.
for heading in "лицензии и уведомления" "licences and notices"; do
  sed -n "/$heading/,/^=====/p" "$dir/notices/README.txt" | grep -qF "$archive" ||
    fail "the notice's part «$heading» does not name $archive"
done
for component in zlib PCRE2 double-conversion libpng FreeType HarfBuzz libjpeg-turbo WebGradients \
                 'OpenGL Headers' 'sRGB color profile' XSVG; do
  grep -qi "$component" "$dir/notices/Qt-third-party.txt" || fail "no notice of $component"
done
# Every component Qt's build put into the installed Qt libraries (from what Qt's folder recorded
# for each of them and for the entry point linked into the program) has its notice.
qt_prefix=$(sed -n 's/^Qt6Core_DIR:PATH=//p' "$build/CMakeCache.txt")
qt_prefix=$(cd "$qt_prefix/../../.." && pwd)
shipped=(--shipped lib/libQt6EntryPoint.a)
while IFS= read -r -d '' f; do
  rel=${f#"$dir"/}
  for qt_file in "bin/$rel" "plugins/$rel"; do
    [ -f "$qt_prefix/$qt_file" ] && shipped+=(--shipped "$qt_file")
  done
done < <(find "$dir" -iname '*.dll' -print0)
[ "${#shipped[@]}" -gt 10 ] || fail "no Qt library of $qt_prefix installed"
components=$(/usr/bin/python3 "$source_dir/packaging/windows/notices.py" --qt-selvarin "$qt_prefix/selvarin" \
  --work "$build/notices-work" --list-components "${shipped[@]}") || fail "the Qt build's components could not be listed"
[ -n "$components" ] || fail "the Qt build records no component in the installed libraries"
third_party=$(tr -d '\r' <"$dir/notices/Qt-third-party.txt")
while IFS= read -r component; do
  grep -qxF "$component" <<<"$third_party" ||
    fail "Qt-third-party.txt has no notice of $component, which the installed Qt libraries hold"
done <<<"$components"
grep -q "GCC RUNTIME LIBRARY EXCEPTION" "$dir/notices/MinGW-w64-runtime.txt" &&
  grep -q "winpthreads" "$dir/notices/MinGW-w64-runtime.txt" || fail "no runtime notices"
# The program file as Windows shows it: version information with the package's version, a
# manifest, and an icon with 16 to 256 px images whose 32 px one is the 16-colour image.
resources=$(wrestool -l "$dir/selvarin.exe")
grep -q -- '--type=24 ' <<<"$resources" || fail "selvarin.exe has no manifest"
manifest=$(wrestool -x --raw -t 24 "$dir/selvarin.exe")
grep -q 'PerMonitorV2' <<<"$manifest" || fail "the manifest sets no per-monitor DPI awareness"
# Each program's version information, as Windows reads it, in Russian and in English (0x0419
# and 0x0409, both Unicode, Russian first): the package's version, its own name and description
# in each language, one publisher.
versioninfo() { wrestool -x --raw -t 16 "$1" | /usr/bin/python3 "$source_dir/tests/windows/versioninfo.py"; }
for program in selvarin selvarin-cli; do
  info=$(versioninfo "$dir/$program.exe") || fail "$program.exe: no version information"
  for block in 041904B0 040904B0; do
    if [ "$program" = selvarin ]; then
      description=Selvarin
    elif [ "$block" = 041904B0 ]; then
      description="Selvarin: командная строка"
    else
      description="Selvarin: command line"
    fi
    for want in "ProductVersion	$version" "FileVersion	$version" "FileDescription	$description" \
                "OriginalFilename	$program.exe" "InternalName	$program" "ProductName	Selvarin" \
                "CompanyName	The Selvarin developers"; do
      grep -qxF "$block	$want" <<<"$info" || fail "$program.exe: no $block '$want' in its version information: $info"
    done
  done
  grep -qxF "Translation	0419 04B0 0409 04B0" <<<"$info" ||
    fail "$program.exe: the translations are not Russian and English, Unicode: $(grep Translation <<<"$info")"
done
# The installer's own, in both languages: NSIS writes a version resource for each (Windows reads
# the one of its display language).
info=$(for language in 1049 1033; do
         wrestool -x --raw -t 16 -L "$language" "$installer" | /usr/bin/python3 "$source_dir/tests/windows/versioninfo.py"
       done) || fail "the installer has no version information"
for want in "041904B0	FileDescription	Установка Selvarin $version" "040904B0	FileDescription	Selvarin $version Setup" \
            "041904B0	ProductVersion	$version" "040904B0	ProductVersion	$version"; do
  grep -qxF "$want" <<<"$info" || fail "the installer's version information has no '$want': $info"
done
grep -q '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' <<<"$manifest" && [ "$(grep -c supportedOS <<<"$manifest")" = 1 ] ||
  fail "the manifest names other systems than Windows 10 and 11"
wrestool -x -t 14 -o "$work/selvarin.ico" "$dir/selvarin.exe"
icons=$(icotool -l "$work/selvarin.ico")
for size in 16 24 32 48 64 256; do
  grep -q -- "--width=$size --height=$size" <<<"$icons" || fail "the icon has no $size px image"
done
grep -q -- '--width=32 --height=32 --bit-depth=4' <<<"$icons" || fail "the 32 px image is not 16-colour"
# ... and pixel for pixel the program's own icon.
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
# The Start-menu shortcut $1 (a file name) starts the program with the arguments $2 (held in the
# shortcut in UTF-16).
shortcut_starts() {
  local link
  link=$(find "$WINEPREFIX/drive_c" -path "*/Start Menu/Programs/*" -name "$1" | head -n 1)
  [ -n "$link" ] || fail "no Start-menu entry $1: $(find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/*' -iname 'Selvarin*' | tr '\n' ' ')"
  /usr/bin/python3 -c 'import sys; d = open(sys.argv[1], "rb").read()
sys.exit(0 if all(a.encode("utf-16-le") in d for a in sys.argv[2:]) else 1)' "$link" 'selvarin.exe' "$2" ||
    fail "the Start-menu entry $1 does not start selvarin.exe $2"
}
shortcut_starts 'Selvarin (English).lnk' '--language en'
[ -z "$(find "$WINEPREFIX/drive_c" -path "*/Start Menu/Programs/*" -name 'Selvarin (по-русски).lnk')" ] ||
  fail "a Russian installation made the shortcut «Selvarin (по-русски)»"
[ -n "$(find "$WINEPREFIX/drive_c/users" -path '*/Desktop/Selvarin.lnk')" ] ||
  fail "no desktop shortcut although /DESKTOP asked for it"

# The uninstall entry.
entry() {  # "REG_TYPE data" of value $1 of the uninstall entry
  wine reg query "$uninstall" /v "$1" 2>/dev/null | tr -d '\r' | LC_ALL=C sed -nE "s/^ +$1 +(REG_[A-Z_]+) +/\1 /p"
}
value() { entry "$1" | cut -d ' ' -f 2-; }
web=$(sed -n 's/^SELVARIN_WEB_ADDRESS:STRING=//p' "$build/CMakeCache.txt")
[ "$(value DisplayName)" = Selvarin ] || fail "DisplayName: $(value DisplayName)"
[ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion: $(value DisplayVersion)"
[ "$(value Publisher)" = "The Selvarin developers" ] || fail "Publisher: $(value Publisher)"
[ "$(value DisplayIcon)" = 'C:\Program Files\Selvarin\selvarin.exe,0' ] || fail "DisplayIcon: $(value DisplayIcon)"
[ "$(value URLInfoAbout)" = "$web" ] || fail "URLInfoAbout: $(value URLInfoAbout) (expected $web)"
[ "$(value HelpLink)" = "$web" ] || fail "HelpLink: $(value HelpLink) (expected $web)"
[ "$(value QuietUninstallString)" = '"C:\Program Files\Selvarin\Uninstall.exe" /S /REMOVESELF _?=C:\Program Files\Selvarin' ] ||
  fail "QuietUninstallString: $(value QuietUninstallString)"
read -r type estimated <<<"$(entry EstimatedSize)" || true
[ "${type:-}" = REG_DWORD ] || fail "EstimatedSize is ${type:-missing}, not a DWORD"
[ $((estimated)) -ge $((size * 9 / 10)) ] && [ $((estimated)) -le $((size * 11 / 10)) ] ||
  fail "EstimatedSize $((estimated)) KiB for $size KiB installed"
# The problem file type: the program's icon, opened by selvarin.exe with the file; the console
# program is no handler.
# (The default value's name is in the display language, «(Default)» or «(По умолчанию)» in the
# console's code page.)
default() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | LC_ALL=C sed -nE 's/^ +\([^)]*\) +REG_[A-Z_]+ +//p'; }
[ "$(default 'HKCR\.selvarin')" = Selvarin.Problem ] || fail ".selvarin is registered as '$(default 'HKCR\.selvarin')'"
[ "$(default 'HKCR\Selvarin.Problem\DefaultIcon')" = 'C:\Program Files\Selvarin\selvarin.exe,0' ] ||
  fail "the problem type's icon: $(default 'HKCR\Selvarin.Problem\DefaultIcon')"
[ "$(default 'HKCR\Selvarin.Problem\shell\open\command')" = '"C:\Program Files\Selvarin\selvarin.exe" "%1"' ] ||
  fail "the problem type opens with: $(default 'HKCR\Selvarin.Problem\shell\open\command')"
handlers=$(wine reg query 'HKCR' /s /f selvarin-cli.exe /d 2>/dev/null | tr -d '\r' | grep -i 'selvarin-cli' || true)
[ -z "$handlers" ] || fail "selvarin-cli.exe is a handler: $handlers"
# `start` on a problem file starts selvarin.exe with that file: the program replaced for a moment
# by the recorder, which writes the command line it was given.
mkdir -p "$work/problems"
printf '# Selvarin %s: задача о рюкзаке\r\nпредметов 4\r\n3\t5\r\n2\t5\r\n4\t6\r\n0\t0\r\nобъем 5\r\n' "$version" \
  >"$work/problems/задача.selvarin"
mv "$dir/selvarin.exe" "$work/selvarin.exe"
cp "$recorder" "$dir/selvarin.exe"
(cd "$work/problems" && wine start задача.selvarin >/dev/null 2>&1)
for _ in $(seq 300); do [ -s "$dir/selvarin.exe.txt" ] && break; sleep 0.1; done
[ -s "$dir/selvarin.exe.txt" ] || fail "start on a problem file started no selvarin.exe"
started=$(iconv -f UTF-16LE -t UTF-8 "$dir/selvarin.exe.txt")
problem_path="Z:${work//\//\\}\\problems\\задача.selvarin"
[ "${started,,}" = "\"c:\\program files\\selvarin\\selvarin.exe\" \"${problem_path,,}\"" ] ||
  fail "start on a problem file ran: $started"
wineserver -w
rm "$dir/selvarin.exe" "$dir/selvarin.exe.txt"
mv "$work/selvarin.exe" "$dir/selvarin.exe"
wineserver -w

# The installed program on the windows platform, on a screen of its own.
start_display() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb gave no display"
  export DISPLAY=:$(head -n 1 "$work/display")
}
start_display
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
# Ends the program as a user does: Alt+F4 on the results window, «No» to saving the changes.
# Under load Wine may not yet have given the window the keyboard when the key comes (after
# another copy's window went): then the window is clicked (on its description text) and the
# key sent again, until the question shows.
close_results() {
  local asked=
  for _ in 1 2 3 4 5; do
    window "Решение"
    click $((X + 467)) $((Y + 254))
    xdotool windowfocus --sync "$WINDOW" key alt+F4
    for _ in $(seq 100); do
      asked=$(xdotool search --onlyvisible --name '^Warning$' 2>/dev/null | head -n 1 || true)
      [ -n "$asked" ] && break 2
      sleep 0.1
    done
  done
  [ -n "$asked" ] || fail "Alt+F4 on the results window asked nothing"
  xdotool windowfocus --sync "$asked" key n
}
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
# The problem saved through the windows with the name offered (Ctrl+S, Enter): under Wine the
# dialog is Qt's own, with the program's caption (Wine's own crashes on the Cyrillic name), and
# opens in the folder the program was started in.
xdotool windowfocus --sync "$WINDOW" key ctrl+s
window "Сохранить задачу"
xdotool windowfocus --sync "$WINDOW" key Return
for _ in $(seq 300); do [ -s "$work/задача.selvarin" ] && break; sleep 0.1; done
[ -s "$work/задача.selvarin" ] ||
  fail "the problem was not saved as задача.selvarin where the program started: $(find "$WINEPREFIX/drive_c" -name 'задача*' | head -n 3)"
# The three items typed, in the program's UTF-8 problem file with CR LF line ends.
printf '# Selvarin %s: задача о рюкзаке\r\nпредметов 4\r\n3\t5\r\n2\t5\r\n4\t6\r\nобъем 5\r\n' "$version" \
  >"$work/expected-problem"
cmp -s "$work/задача.selvarin" "$work/expected-problem" ||
  fail "the saved problem differs: $(cmp "$work/задача.selvarin" "$work/expected-problem" 2>&1 | head -n 1)"
window Selvarin
click $((ex + 400)) $((ey + 200))    # "Решение"
# Saves the shown results window's results to $1 through the file dialog (Qt's own under Wine).
save_results() {
  local shown dialog= w
  window "Решение"
  shown=$(xdotool search --onlyvisible --name "" 2>/dev/null || true)
  click $((X + 468)) $((Y + menu + 392))  # "Сохранить результаты"
  # The save dialog: a new visible window of a dialog's size.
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
  xdotool type "Z:${1//\//\\}"
  xdotool key Return
  for _ in $(seq 300); do [ -s "$1" ] && break; sleep 0.1; done
  [ -s "$1" ] || fail "the results were not saved"
}
saved="$work/saved.txt"
save_results "$saved"
# The whole file, in Windows-1251 with CR LF line ends, as the suites expect it.
{
  printf 'Оптимальное решение:\r\n\r\nВектор - 1100\r\nОстаточная длина - 0\r\nПриоритет - 10\r\n\r\n%s\r\n\r\n' \
    "$(printf '~%.0s' $(seq 40))"
  for row in "1100 0 10" "1101 0 10" "0010 1 6" "0011 1 6" "1000 2 5" "1001 2 5" "0100 3 5" "0101 3 5" \
             "0001 5 0" "0000 5 0"; do
    set -- $row
    printf 'Вектор - %s  Остаточная длина - %s  Приоритет - %s\r\n' "$1" "$2" "$3"
  done
} | iconv -f UTF-8 -t CP1251 >"$work/expected"
cmp -s "$saved" "$work/expected" ||
  fail "the saved results differ from the expected file: $(cmp "$saved" "$work/expected" 2>&1 | head -n 1)"
# A second copy started while the first runs (`start` on the problem file) opens its entry
# window a cascade step (30, 30) down and right of the first's; it ends by its close box's
# Alt+F4, the problem unchanged.
first=$(xdotool search --onlyvisible --name '^Selvarin$' | head -n 1)
[ -n "$first" ] || fail "the first copy shows no entry window"
eval "$(xdotool getwindowgeometry --shell "$first" | sed 's/^/F_/')"
(cd "$work/problems" && wine start задача.selvarin >/dev/null 2>&1)
# (Found where it stays: a window that Wine makes and replaces, or maps and then moves, while
# the copy starts under load is passed over until a minute has gone.)
second=
for _ in $(seq 600); do
  for w in $(xdotool search --onlyvisible --name '^Selvarin$' 2>/dev/null | grep -vx "$first" || true); do
    geometry=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null) || continue
    eval "$(sed 's/^/S_/' <<<"$geometry")"
    second=$w
    [ $((S_X - F_X)) = 30 ] && [ $((S_Y - F_Y)) = 30 ] && break 2
  done
  sleep 0.1
done
[ -n "$second" ] || fail "a second copy started by start on a problem file showed no entry window"
[ $((S_X - F_X)) = 30 ] && [ $((S_Y - F_Y)) = 30 ] ||
  fail "the second copy's entry window is at $S_X,$S_Y, the first's at $F_X,$F_Y: not a cascade step apart"
# Alt+F4 again while the window stays: under load Wine may not yet have given it the keyboard.
gone() { ! xdotool search --onlyvisible --name '^Selvarin$' | grep -qx "$second"; }
for _ in 1 2 3; do
  xdotool windowfocus --sync "$second" key alt+F4 2>/dev/null || true
  for _ in $(seq 100); do gone && break 2; sleep 0.1; done
done
gone || fail "the second copy did not end after Alt+F4"
# The running program has left no key of Qt's in the user's registry (asked here: the
# uninstaller takes away the empty keys that earlier versions left, which would hide it later).
grep -q 'QtProject' "$work/keys-before" ||
  if wine reg query 'HKCU\Software\QtProject' >/dev/null 2>&1; then
    fail "the program left HKCU\Software\QtProject: $(wine reg query 'HKCU\Software\QtProject' /s 2>/dev/null | tr -d '\r' | tr '\n' ' ')"
  fi
# While the program runs, neither the uninstaller nor the installer goes on: silent, both fail
# and the installed copy stays as it is; the uninstaller as the registered quiet uninstall runs
# it, waited for as a package manager waits for it.
ls -lR --time-style=+%s "$dir" >"$work/files-before"
status=0
wine "$quiet_uninstall" Selvarin >/dev/null 2>&1 || status=$?
[ "$status" -ne 255 ] || fail "the registered quiet uninstall could not be run: $(value QuietUninstallString)"
[ "$status" -ne 0 ] || fail "the registered quiet uninstall returned 0 while the program ran"
status=0
wine "$installer" /S >/dev/null 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "the installer went on while the program ran"
ls -lR --time-style=+%s "$dir" >"$work/files-after"
cmp -s "$work/files-before" "$work/files-after" || fail "the installed files changed while the program ran"
[ "$(value DisplayName)" = Selvarin ] || fail "the uninstall entry went while the program ran"
# The program ends as a user ends it (the close box's Alt+F4 on the results window, "No" to
# saving the changes), so that the Wine server ends normally and writes the registry that the
# comparison below reads.
close_results
timeout 60 wineserver -w || fail "the program did not end after Alt+F4 and No"
# The real program started by `start` on the problem file: it opens at the entry window with the
# file's rows and volume, and solving it saves the same results as the problem typed in above.
(cd "$work/problems" && wine start задача.selvarin >/dev/null 2>&1)
window Selvarin
[ -z "$(xdotool search --onlyvisible --name '^Выберите:$' 2>/dev/null || true)" ] ||
  fail "start on a problem file showed the chooser, not the problem"
click $((X + 400)) $((Y + menu + 200))  # "Решение"
save_results "$work/saved-from-file.txt"
cmp -s "$work/saved-from-file.txt" "$work/expected" ||
  fail "the problem opened by start saved other results: $(cmp "$work/saved-from-file.txt" "$work/expected" 2>&1 | head -n 1)"
close_results
timeout 60 wineserver -w || fail "the program started on a problem file did not end after Alt+F4 and No"

# Installing again and cancelling on the first page (Escape, then «Да» to the question) leaves
# the installed copy as it was.
ls -lR --time-style=+%s "$dir" >"$work/files-before"
wine "$installer" >/dev/null 2>&1 &
disown $!
window "Установка Selvarin $version"
xdotool windowfocus --sync "$WINDOW" key Escape
sleep 1
xdotool key Return
timeout 60 wineserver -w || fail "the cancelled installer did not end"
ls -lR --time-style=+%s "$dir" >"$work/files-after"
cmp -s "$work/files-before" "$work/files-after" || fail "a cancelled install changed the installed files"
[ "$(value DisplayName)" = Selvarin ] || fail "a cancelled install removed the uninstall entry"
# Over a newer version the installer asks first, «Нет» being the default: a silent install, and
# Enter to the question, refuse with the status of their own (1638, seen by Unix as its low
# byte) and change nothing.
wine reg add "$uninstall" /v DisplayVersion /d 99.0.0 /f >/dev/null 2>&1
wineserver -w
ls -lR --time-style=+%s "$dir" >"$work/files-before"
status=0
wine "$installer" /S >/dev/null 2>&1 || status=$?
[ "$status" -eq $((1638 & 255)) ] || fail "a silent install over a newer version ended with $status, not 1638"
wine "$installer" >/dev/null 2>&1 &
asking=$!
window "Установка Selvarin $version"
xdotool windowfocus --sync "$WINDOW" key Return
status=0
wait "$asking" || status=$?
[ "$status" -eq $((1638 & 255)) ] || fail "«Нет» to installing over a newer version ended with $status, not 1638"
wineserver -w
ls -lR --time-style=+%s "$dir" >"$work/files-after"
cmp -s "$work/files-before" "$work/files-after" || fail "an install refused over a newer version changed the installed files"
wine reg add "$uninstall" /v DisplayVersion /d "$version" /f >/dev/null 2>&1
# Through its pages (Enter on each), the install ends on the finish page, whose «Запустить
# Selvarin» is ticked: Enter there starts the program.
touch "$work/stamp"
wine "$installer" >/dev/null 2>&1 &
disown $!
window "Установка Selvarin $version"
# Through the pages (SELVARIN_CHECK_SHOTS names a folder for a picture of each, named after $1).
through_pages() {
  local installer_window=$WINDOW page
  for page in 1 2 3 4; do
    [ -z "${SELVARIN_CHECK_SHOTS:-}" ] || import -window root "$SELVARIN_CHECK_SHOTS/$1-page-$page.png"
    xdotool windowfocus --sync "$installer_window" key Return
    sleep 1
  done
  for _ in $(seq 600); do [ "$dir/Uninstall.exe" -nt "$work/stamp" ] && break; sleep 0.1; done
  [ "$dir/Uninstall.exe" -nt "$work/stamp" ] || fail "the install through its pages did not install"
  sleep 2
  [ -z "${SELVARIN_CHECK_SHOTS:-}" ] || import -window root "$SELVARIN_CHECK_SHOTS/$1-page-finish.png"
  xdotool windowfocus --sync "$installer_window" key Return
}
through_pages ru
window "Выберите:"
xdotool windowfocus --sync "$WINDOW" key alt+F4
timeout 60 wineserver -w || fail "the program started from the finish page did not end after Alt+F4"
kill "$xvfb" 2>/dev/null || true
xvfb=
# A silent install over it replaces it and keeps the desktop shortcut chosen before.
wine "$installer" /S >/dev/null 2>&1 || fail "the re-install failed"
wineserver -w
[ -s "$dir/selvarin.exe" ] && [ -s "$dir/Uninstall.exe" ] || fail "the re-install left no program"
[ -n "$(find "$WINEPREFIX/drive_c/users" -path '*/Desktop/Selvarin.lnk')" ] ||
  fail "the re-install dropped the desktop shortcut"

# The registered quiet uninstall, waited for: 0, and nothing is left once it has ended (its own
# file and folder go through its copy that waits for it), with no restart.
quiet_uninstall_leaves_nothing() {
  local status=0
  wine "$quiet_uninstall" Selvarin >/dev/null 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "the registered quiet uninstall returned $status: $(value QuietUninstallString)"
  for _ in $(seq 300); do [ -e "$dir" ] || break; sleep 0.1; done
  [ ! -e "$dir" ] || fail "left after the registered quiet uninstall: $(cd "$dir" && find . | tr '\n' ' ')"
  ! wine reg query "$uninstall" >/dev/null 2>&1 || fail "the uninstall entry stayed after the registered quiet uninstall"
  local pending
  pending=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations 2>/dev/null | tr -d '\r')
  ! grep -qiF 'Program Files\Selvarin' <<<"$pending" || fail "the registered quiet uninstall left work for a restart: $pending"
  # Its copy in the temporary folder goes at the next restart, as NSIS's own copy does.
  local temp_dir leftover
  temp_dir=$(winepath -u "$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')" 2>/dev/null)
  while IFS= read -r -d '' leftover; do
    grep -qiF "$(basename "$leftover")" <<<"$pending" ||
      fail "left in the temporary folder, not scheduled for the next restart: $(basename "$leftover")"
  done < <(find "$temp_dir" -maxdepth 1 -type f -iname '*.tmp' -print0)
  [ -z "$(find "$WINEPREFIX/drive_c" -iname 'Selvarin*.lnk')" ] || fail "a shortcut left after the registered quiet uninstall"
  wineserver -w
}
quiet_started=$SECONDS
quiet_uninstall_leaves_nothing
wine "$installer" /S /DESKTOP >/dev/null 2>&1 || fail "the install after the quiet uninstall failed"
wineserver -w
quiet_took=$((SECONDS - quiet_started))

# Uninstalling while another program has help.chm open: the rest goes, help.chm and the folder
# at the next restart, and the uninstall entry goes as they are scheduled.
wine "$holder" 'C:\Program Files\Selvarin\help.chm' >/dev/null 2>&1 &
disown $!
held="${holder%.exe}.exe.held"
for _ in $(seq 300); do [ -e "$held" ] && break; sleep 0.1; done
[ -e "$held" ] || fail "the holder did not open help.chm"
rm -f "$held"
# A backup that an interrupted save left in the user's temporary folder: the uninstaller leaves
# its folder as it is.
temp=$(winepath -u "$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')" 2>/dev/null)
[ -d "$temp" ] || fail "no temporary folder of the Wine user: $temp"
mkdir -p "$temp/selvarin-backups"
printf 'earlier' >"$temp/selvarin-backups/result.txt.0-0.selvarin-backup"
# And a record of one in the user's state folder: kept too.
state=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')" 2>/dev/null)/Selvarin
mkdir -p "$state"
printf 'selvarin interrupted save 2\n' >"$state/result.txt.abcdefgh.selvarin-record"
wine "C:\\Program Files\\Selvarin\\Uninstall.exe" /S >/dev/null 2>&1
for _ in $(seq 300); do [ "$(find "$dir" | wc -l)" -le 2 ] && break; sleep 0.1; done
[ "$(cd "$dir" && find . -mindepth 1)" = ./help.chm ] || fail "left besides help.chm: $(cd "$dir" && find . | tr '\n' ' ')"
pending=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations 2>/dev/null | tr -d '\r')
grep -qF 'C:\Program Files\Selvarin\help.chm' <<<"$pending" || fail "help.chm is not scheduled for removal: $pending"
for _ in $(seq 300); do wine reg query "$uninstall" >/dev/null 2>&1 || break; sleep 0.1; done
! wine reg query "$uninstall" >/dev/null 2>&1 || fail "the uninstall entry stayed although the rest is scheduled"
wineserver -k
wineboot -r >/dev/null 2>&1
wineserver -w
[ ! -e "$dir" ] || fail "left after uninstalling and a restart: $(cd "$dir" && find . | head -n 5 | tr '\n' ' ')"
[ "$(cat "$temp/selvarin-backups/result.txt.0-0.selvarin-backup" 2>/dev/null)" = earlier ] ||
  fail "uninstalling removed the backup of an interrupted save"
rm -rf "$temp/selvarin-backups"
[ -s "$state/result.txt.abcdefgh.selvarin-record" ] || fail "uninstalling removed the record of an interrupted save"
rm -rf "$state"
# Installed and uninstalled once more with the state folder empty: the uninstaller removes it
# (run in place, so that it ends before the check; it then leaves itself and its folder).
wine "$installer" /S >/dev/null 2>&1 || fail "the silent install after the uninstall failed"
mkdir -p "$state"
wine "C:\\Program Files\\Selvarin\\Uninstall.exe" /S '_?=C:\PROGRA~1\Selvarin' >/dev/null 2>&1 ||
  fail "the second uninstall failed"
[ ! -e "$state" ] || fail "uninstalling left the empty state folder"
rm -rf "$dir"
[ -z "$(find "$WINEPREFIX/drive_c" -iname 'Selvarin*.lnk')" ] || fail "a shortcut left after uninstalling"

# The registry: no key made since the install by the installer, the program or Qt. Wine makes
# keys of its own on a program's first run (its window, font and dialog settings); those are
# listed, not failed.
keys >"$work/keys-after"
comm -13 "$work/keys-before" "$work/keys-after" >"$work/keys-new"
ours=$(grep -iE 'selvarin|qtproject|\\\\qt[0-9]*(\\\\|$)|Uninstall\\\\Selvarin' "$work/keys-new" || true)
[ -z "$ours" ] || fail "registry keys left after uninstalling: $(tr '\n' ' ' <<<"$ours")"
russian_done=$SECONDS

# On an English Windows: a Wine folder of its own, whose display language is English.
wineserver -k >/dev/null 2>&1 || true
export WINEPREFIX=$work/wine-en LC_ALL=en_US.UTF-8
dir="$WINEPREFIX/drive_c/Program Files/Selvarin"
wineboot --init >/dev/null 2>&1
wineserver -w
wine winecfg -v win10 >/dev/null 2>&1
wineserver -w
wine "$installer" /S >/dev/null 2>&1 || fail "the silent install on an English Windows failed"
wineserver -w
[ -s "$dir/selvarin.exe" ] && [ -s "$dir/Uninstall.exe" ] || fail "the install on an English Windows left no program"
shortcut_starts 'Selvarin.lnk' 'selvarin.exe'
shortcut_starts 'Selvarin (по-русски).lnk' '--language ru'
[ -z "$(find "$WINEPREFIX/drive_c" -path "*/Start Menu/Programs/*" -name 'Selvarin (English).lnk')" ] ||
  fail "an English installation made the shortcut «Selvarin (English)»"
[ "$(default 'HKCR\Selvarin.Problem')" = "Selvarin problem" ] ||
  fail "the problem type's name on an English Windows: $(default 'HKCR\Selvarin.Problem')"
# Through the English pages; the finish page's «Run Selvarin» starts the program, in English.
start_display
touch "$work/stamp"
wine "$installer" >/dev/null 2>&1 &
disown $!
window "Selvarin $version Setup"
through_pages en
window "Choose:"
# While it runs, the registered quiet uninstall fails and changes nothing.
ls -lR --time-style=+%s "$dir" >"$work/files-before"
status=0
wine "$quiet_uninstall" Selvarin >/dev/null 2>&1 || status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 255 ] ||
  fail "the registered quiet uninstall returned $status on an English Windows while the program ran"
ls -lR --time-style=+%s "$dir" >"$work/files-after"
cmp -s "$work/files-before" "$work/files-after" || fail "the installed files changed while the program ran"
window "Choose:"
xdotool windowfocus --sync "$WINDOW" key alt+F4
timeout 60 wineserver -w || fail "the English program did not end after Alt+F4"
# Over a newer version the question is English, and «No» (Enter) refuses with 1638.
wine reg add "$uninstall" /v DisplayVersion /d 99.0.0 /f >/dev/null 2>&1
wineserver -w
wine "$installer" >/dev/null 2>&1 &
asking=$!
window "Selvarin $version Setup"
[ -z "${SELVARIN_CHECK_SHOTS:-}" ] || import -window root "$SELVARIN_CHECK_SHOTS/en-newer.png"
xdotool windowfocus --sync "$WINDOW" key Return
status=0
wait "$asking" || status=$?
[ "$status" -eq $((1638 & 255)) ] || fail "No to installing over a newer version ended with $status, not 1638"
wineserver -w
wine reg add "$uninstall" /v DisplayVersion /d "$version" /f >/dev/null 2>&1
kill "$xvfb" 2>/dev/null || true
xvfb=
quiet_uninstall_leaves_nothing
echo "installer ok: $(basename "$installer") and $archive; $size KiB installed;" \
     "$(wc -l <"$work/keys-new") keys Wine made itself: $(head -n 8 "$work/keys-new" | tr '\n' ' ')"
echo "the quiet uninstall and installing again: $quiet_took s; the installer on an English Windows: $((SECONDS - russian_done)) s"
