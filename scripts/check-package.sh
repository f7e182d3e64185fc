#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Builds the Debian package as Debian does (dpkg-buildpackage from debian/, the suites left out
# with nocheck, as the test command has run them) from a copy of the checkout given, and checks
# it as Debian and the software centres do:
# - the source package is 3.0 (quilt) with a -1 revision, its upstream tarball the one that
#   scripts/orig-tarball.sh makes (top folder selvarin-VERSION), and nothing of the build folders
#   that the copy holds (a build/ as scripts/run.sh leaves it, a build-test/) is in either of its
#   tarballs; the tarball made again later gives the same bytes;
# - debian/tests, taken from the unpacked source package, pass against the unpacked package;
# - it holds the program, its help, desktop entry, the problem file's type, the example problems,
#   icons at every size, AppStream metadata, manual pages in Russian and English, copyright file,
#   changelog and lintian's overrides; its dependencies were computed, xdg-utils is recommended,
#   the control file names the home page, and a -dbgsym package holds the debug information;
# - the program is built with Debian's hardening flags (stack protector, _FORTIFY_SOURCE, full
#   RELRO with BIND_NOW, PIE) and carries no .comment section;
# - lintian --pedantic -I -E shows no tag at all on the source and the binary packages, every
#   override gives its reason, and the fortify override's names every unchecked function called;
# - the AppStream metadata validates and `appstreamcli compose` puts the component into its
#   catalogue, wholly Russian (ru at 100 %); the desktop entry validates;
# - bash-completion's loader finds the installed completion, which completes the options;
# - installed (the package unpacked into a scratch root and the file type and desktop entry
#   databases made there as dpkg's triggers make them), `xdg-mime` gives a saved problem file
#   and every example the problem type, and the desktop entry as its default application; gio
#   gives them the same type with the type's own icon (a *.txt it takes for text, as the README
#   says);
# - the packaged program starts and keeps running; under Xvfb, F1 in its entry window hands the
#   opener (a recording xdg-open on the PATH) the help page of the package's data folder;
# - a second copy of the checkout, made after the first build (so its files have other times),
#   under a path that holds "src", a space and Cyrillic letters, built under umask 077, gives the
#   same packages byte for byte.
# Copies, not clones: the files of the checkout as they are (committed or not, less what git
# ignores), so that what is checked is what is being changed. SOURCE_DATE_EPOCH is the last
# commit's; without git history, dpkg-buildpackage's (the newest changelog entry).
set -euo pipefail
source=$(cd "${1:?source folder}" && pwd)
root=$(mktemp -d)
xvfb= app=
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "package check: $*" >&2; exit 1; }

if epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null); then
  export SOURCE_DATE_EPOCH=$epoch
fi
jobs=$(nproc); [ "$jobs" -le 8 ] || jobs=8

# The checkout's files into $1/selvarin, each made anew (so with the time of copying), with the
# build folders a developer's checkout has, and the upstream tarball of those files beside it.
copy_source() {
  mkdir -p "$1/selvarin"
  git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || fail "$source is not a git checkout"
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    xargs -0 cp --no-dereference --parents -t "$1/selvarin")
  for folder in build build-test; do
    mkdir -p "$1/selvarin/$folder/src"
    printf 'CMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$source" >"$1/selvarin/$folder/CMakeCache.txt"
    head -c 65536 /dev/urandom >"$1/selvarin/$folder/src/selvarin"
  done
  "$source/scripts/orig-tarball.sh" --worktree "$1" >/dev/null || fail "scripts/orig-tarball.sh failed"
}
# dpkg-buildpackage in $1/selvarin with the options that follow; the packages land in $1.
build_package() {
  (cd "$1/selvarin" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -us -uc "${@:2}") \
    >"$1.log" 2>&1 || fail "dpkg-buildpackage in $1 failed: $(tail -n 30 "$1.log")"
}
# Every compile command of the program's sources (src/**.cpp, relative to the copy $1, so that
# the copy's own path plays no part) holds Debian's hardening and optimisation flags.
check_flags() {
  python3 - "$1/selvarin" "$1/selvarin/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)/compile_commands.json" <<'PYTHON' ||
import json, os, re, sys
top, commands = sys.argv[1], json.load(open(sys.argv[2]))
sources = [c for c in commands
           if re.fullmatch(r"src/[A-Za-z0-9_/]+\.cpp",
                           os.path.relpath(os.path.join(c["directory"], c["file"]), top))]
if not sources:
    sys.exit(f"no compile command of the program's sources in {sys.argv[2]}")
for flag in ("-fstack-protector-strong", "-D_FORTIFY_SOURCE=2", "-O[1-3s]", "-Werror=format-security"):
    without = [c["file"] for c in sources if not re.search(rf"(^| ){flag}( |$)", c["command"])]
    if without:
        sys.exit(f"{len(without)} of the program's {len(sources)} sources are compiled without {flag}")
PYTHON
    fail "in $1: compile flags"
}

first=$root/first
copy_source "$first"
build_package "$first"
version=$(dpkg-parsechangelog -l "$first/selvarin/debian/changelog" -SVersion)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb=$first/selvarin_${version}_${arch}.deb
dbgsym=$first/selvarin-dbgsym_${version}_${arch}.deb
changes=$first/selvarin_${version}_${arch}.changes
upstream=${version%-*}
orig=$first/selvarin_${upstream}.orig.tar.xz
debian_tar=$first/selvarin_${version}.debian.tar.xz
for f in "$deb" "$dbgsym" "$changes" "$first/selvarin_${version}.dsc" "$orig" "$debian_tar"; do
  [ -s "$f" ] || fail "dpkg-buildpackage made no $(basename "$f"): $(ls "$first")"
done
dpkg-deb -x "$deb" "$root/fs"
fs=$root/fs

# The source package: quilt with a Debian revision, the upstream tarball under selvarin-VERSION,
# nothing of the build folders in it.
[[ $version == *-1 ]] || fail "the version $version has no -1 revision"
grep -qx "Format: 3.0 (quilt)" "$first/selvarin_${version}.dsc" || fail "the source package is not 3.0 (quilt)"
tops=$(tar -tJf "$orig" | cut -d / -f 1 | sort -u)
[ "$tops" = "selvarin-$upstream" ] || fail "the upstream tarball's top folders are $tops, not selvarin-$upstream"
for tarball in "$orig" "$debian_tar"; do
  built=$(tar -tJf "$tarball" | grep -E "^[^/]*/(build|build-[^/]*|obj-[^/]*)(/|$)" || true)
  [ -z "$built" ] || fail "$(basename "$tarball") holds build folders: $(head -n 5 <<<"$built")"
done
[ ! -e "$first/selvarin/debian/watch" ] || fail "debian/watch names a download page that the project does not have"

# debian/tests from the unpacked source package, run against the unpacked binary package
# (autopkgtest's null runner would install it onto this machine).
dpkg-source -x "$first/selvarin_${version}.dsc" "$root/unpacked" >/dev/null
grep -qx "Tests: installed-problems" "$root/unpacked/debian/tests/control" || fail "debian/tests/control runs no test of the examples"
mkdir -p "$root/autopkgtest" "$root/autopkgtest-home"
SELVARIN_ROOT=$root/fs AUTOPKGTEST_TMP=$root/autopkgtest HOME=$root/autopkgtest-home \
  "$root/unpacked/debian/tests/installed-problems" >"$root/autopkgtest.log" 2>&1 ||
  fail "debian/tests/installed-problems: $(cat "$root/autopkgtest.log")"

# Contents and control fields.
metainfo=usr/share/metainfo/org.example.selvarin.metainfo.xml
entry=usr/share/applications/org.example.selvarin.desktop
examples=(primer-iz-spravki 13-predmetov zhadnyj-vybor bolshie-chisla)
icons=(usr/share/icons/hicolor/scalable/apps/selvarin.svg)
icons+=(usr/share/icons/hicolor/scalable/mimetypes/application-x-selvarin-problem.svg)
for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/selvarin mimetypes/application-x-selvarin-problem; do
    icons+=("usr/share/icons/hicolor/${size}x${size}/$icon.png")
    read -r _ _ geometry _ < <(identify "$fs/${icons[-1]}")
    [ "$geometry" = "${size}x${size}" ] || fail "the ${size}x${size} icon $icon is $geometry"
  done
done
for f in usr/bin/selvarin usr/share/selvarin/help/index.html $entry "${icons[@]}" $metainfo \
         usr/share/mime/packages/org.example.selvarin.xml usr/share/selvarin/selvarin-results.schema.json \
         usr/share/bash-completion/completions/selvarin \
         "${examples[@]/#/usr/share/selvarin/examples/}" \
         usr/share/man/man1/selvarin.1.gz usr/share/man/ru/man1/selvarin.1.gz \
         usr/share/doc/selvarin/copyright usr/share/doc/selvarin/changelog.Debian.gz \
         usr/share/doc/selvarin/changelog.gz \
         usr/share/lintian/overrides/selvarin; do
  [[ $f != */examples/* ]] || f=$f.selvarin
  [ -s "$fs/$f" ] || fail "missing from the package: $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libc6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
  grep -qE "(^|, )$d( |,|$)" <<<"$depends" || fail "no dependency on $d: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qE "(^|, )xdg-utils( |,|$)" <<<"$recommends" || fail "xdg-utils is not recommended: $recommends"
[ -n "$(dpkg-deb -f "$deb" Homepage)" ] || fail "the control file names no home page"
changelog=$(gzip -dc "$fs/usr/share/doc/selvarin/changelog.Debian.gz" | head -n 1)
[[ $changelog == "selvarin ($version) "* ]] || fail "the changelog is not for $version: $changelog"
build_id=$(readelf -nW "$fs/usr/bin/selvarin" | sed -n 's/.*Build ID: //p')
grep -q "usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" <<<"$(dpkg-deb -c "$dbgsym")" ||
  fail "the -dbgsym package holds no debug information for build ID $build_id"

# Hardening. The link's results show in the program itself; _FORTIFY_SOURCE changes only calls
# whose buffer sizes the compiler knows, so it is read from the compile commands of the build,
# and the program must call at least one checked function (the override's reason says which).
program=$fs/usr/bin/selvarin
grep -qE "Type: +DYN" <<<"$(readelf -hW "$program")" || fail "the program is not position-independent"
grep -qE "FLAGS_1.* PIE" <<<"$(readelf -dW "$program")" || fail "the program is not a PIE"
grep -q GNU_RELRO <<<"$(readelf -lW "$program")" || fail "the program has no RELRO segment"
grep -qE "\(FLAGS\).*BIND_NOW|\(FLAGS_1\).* NOW" <<<"$(readelf -dW "$program")" || fail "the program is not linked with BIND_NOW"
undefined=$(nm -D --undefined-only "$program")
grep -q " __stack_chk_fail" <<<"$undefined" || fail "the program has no stack protector"
grep -q " __memset_chk" <<<"$undefined" || fail "the program calls no checked memset (see the fortify override)"
# The fortify override names every unchecked function of lintian's list that the program calls.
override=$fs/usr/share/lintian/overrides/selvarin
for function in $(grep -v "^#" /usr/share/lintian/data/binaries/hardened-functions); do
  if grep -qE " ${function}(@|$)" <<<"$undefined"; then
    grep -q "${function}()" "$override" || fail "the fortify override's reason does not name ${function}()"
  fi
done
! grep -q "\.comment" <<<"$(readelf -SW "$program")" || fail "the program has a .comment section"
check_flags "$first"

# Debian's own checks on the source, the package and its -dbgsym: every tag shown fails,
# overridden ones are not shown; an override needs the comment that says why, and one that no
# longer matches is itself a tag.
tags=$(lintian --pedantic -I -E --tag-display-limit 0 "$changes" 2>&1 | grep -E "^[EWIPX]: " || true)
[ -z "$tags" ] || fail "lintian: $tags"
for overrides in "$fs/usr/share/lintian/overrides/selvarin" "$first/selvarin/debian/source/lintian-overrides"; do
  bare=$(awk '/^#/ { reason = 1; next } /^$/ { reason = 0; next } !reason' "$overrides")
  [ -z "$bare" ] || fail "lintian overrides without a reason in $(basename "$overrides"): $bare"
done

# The software centres' view: valid metadata, a desktop entry with one main category, and a
# catalogue that holds the component with its icons.
appstreamcli validate --no-net --pedantic "$fs/$metainfo" >"$root/validate" 2>&1 ||
  fail "the AppStream metadata is not valid: $(cat "$root/validate")"
desktop=$(desktop-file-validate "$fs/$entry" 2>&1) || true
[ -z "$desktop" ] || fail "desktop-file-validate: $desktop"
appstreamcli compose --no-net --no-color --origin=selvarin --result-root="$root/compose" "$fs" \
  >"$root/compose.log" 2>&1 || fail "appstreamcli compose failed: $(cat "$root/compose.log")"
catalogue=$(gzip -dc "$root/compose/usr/share/swcatalog/xml/selvarin.xml.gz")
grep -q "<id>org.example.selvarin</id>" <<<"$catalogue" || fail "the catalogue holds no component: $(cat "$root/compose.log")"
grep -qE '<icon type="cached" width="128"' <<<"$catalogue" || fail "the catalogue has no 128 px icon"
grep -q "<mediatype>application/x-selvarin-problem</mediatype>" <<<"$catalogue" ||
  fail "the catalogue does not give the component the problem type"
grep -q '<lang percentage="100">ru</lang>' <<<"$catalogue" && grep -q '<lang percentage="100">en</lang>' <<<"$catalogue" ||
  fail "the catalogue does not show the program as wholly Russian and English: $(grep -o '<lang[^/]*/lang>' <<<"$catalogue")"

# bash-completion's own loader finds the package's completion and completes with it.
"$source/tests/check-completion.sh" "$fs/usr/share/bash-completion/completions/selvarin" "$fs/usr/share" ||
  fail "the installed bash completion does not complete"

# The manual pages: English in man1, Russian in ru/man1, both without groff's warnings.
for page in man1:DESCRIPTION ru/man1:ОПИСАНИЕ; do
  IFS=: read -r folder heading <<<"$page"
  file=$fs/usr/share/man/$folder/selvarin.1.gz
  manual=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$manual" ] || fail "the manual page $folder has faults: $manual"
  grep -q "$heading" <<<"$(LC_ALL=C.UTF-8 man -l "$file" 2>/dev/null)" || fail "the manual page $folder does not render"
done

# The file type as the desktop sees it once the package is installed: dpkg's triggers run
# update-mime-database and update-desktop-database on the folders the package fills, which is
# done here on the scratch root; xdg-mime (its generic path, File::MimeInfo) then reads it.
mkdir -p "$root/home" "$root/runtime" "$root/bin" "$root/files"
chmod 700 "$root/runtime"
update-mime-database "$fs/usr/share/mime" >/dev/null
update-desktop-database "$fs/usr/share/applications"
xdg_mime() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION \
    HOME="$root/home" XDG_CONFIG_HOME="$root/home" XDG_DATA_HOME="$root/home/data" \
    XDG_DATA_DIRS="$fs/usr/share:/usr/share" xdg-mime query "$@"
}
type=application/x-selvarin-problem
printf '# Selvarin %s: задача о рюкзаке\r\nпредметов 4\r\n3\t5\r\n4\t6\r\n2\t3\r\n1\t2\r\nобъем 5\r\n' \
  "$version" >"$root/files/zadacha.selvarin"
sed 1d "$root/files/zadacha.selvarin" >"$root/files/plain"               # no first line, no name
cp "$root/files/zadacha.selvarin" "$root/files/named-otherwise"           # the first line alone
printf '\357\273\277' | cat - "$root/files/zadacha.selvarin" >"$root/files/with-bom"
for f in "$root"/files/{zadacha.selvarin,named-otherwise,with-bom} \
         "${examples[@]/#/$fs/usr/share/selvarin/examples/}"; do
  [[ $f != */examples/* ]] || f=$f.selvarin
  got=$(xdg_mime filetype "$f")
  [ "$got" = "$type" ] || fail "xdg-mime gives $(basename "$f") the type $got, not $type"
done
got=$(xdg_mime filetype "$root/files/plain")
[ "$got" != "$type" ] || fail "xdg-mime takes a file without the first line or the name for a problem"
got=$(xdg_mime default "$type")
[ "$got" = org.example.selvarin.desktop ] || fail "the default application of $type is '$got'"
# GLib (the file managers of GNOME and others) agrees, and finds the type's own icon first; a
# name that says text (*.txt) it takes at its word without reading the file, as the README says.
gio_info() {
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$root/home" XDG_DATA_HOME="$root/home/data" \
    XDG_DATA_DIRS="$fs/usr/share:/usr/share" gio info -a standard::content-type,standard::icon "$1"
}
for f in "$root"/files/{zadacha.selvarin,named-otherwise,with-bom}; do
  info=$(gio_info "$f")
  grep -q "standard::content-type: $type$" <<<"$info" || fail "gio gives $(basename "$f") another type: $info"
  grep -qE "standard::icon: application-x-selvarin-problem(,|$)" <<<"$info" ||
    fail "gio does not give $(basename "$f") the type's icon first: $info"
done
cp "$root/files/zadacha.selvarin" "$root/files/zadacha.txt"
grep -q "standard::content-type: text/plain$" <<<"$(gio_info "$root/files/zadacha.txt")" ||
  fail "gio reads a .txt problem file's content now: the README's note on *.txt is out of date"
[ "$(xdg_mime filetype "$root/files/zadacha.txt")" = "$type" ] ||
  fail "xdg-mime does not give a .txt problem file the problem type: the README's note is out of date"

# The packaged program starts and runs until it is stopped.


status=0
HOME=$root/home XDG_CONFIG_HOME=$root/home XDG_RUNTIME_DIR=$root/runtime QT_QPA_PLATFORM=offscreen \
  timeout 3 "$program" || status=$?
[ "$status" -eq 124 ] || fail "the packaged program ended by itself with status $status"

# F1 in the entry window, on a real X server: the opener must be given the help page under the
# package's data folder (XDG_DATA_DIRS), not one beside the program.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$root/display" 2>"$root/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  grep -q . "$root/display" 2>/dev/null && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$root/xvfb.log")"
  sleep 0.1
done
display=$(head -n 1 "$root/display")
[ -n "$display" ] || fail "Xvfb gave no display: $(cat "$root/xvfb.log")"
record=$root/opened
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$record" >"$root/bin/xdg-open"
chmod +x "$root/bin/xdg-open"
env -u BROWSER -u DEFAULT_BROWSER DISPLAY=":$display" PATH="$root/bin:$PATH" HOME="$root/home" \
  XDG_CONFIG_HOME="$root/home" XDG_DATA_HOME="$root/home/data" XDG_DATA_DIRS="$fs/usr/share" \
  XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$program" >"$root/app.log" 2>&1 &
app=$!
export DISPLAY=:$display LC_ALL=C.UTF-8  # xdotool reads UTF-8 titles only in a UTF-8 locale
# The visible window titled exactly $1 (xdotool's own pattern misses Cyrillic titles), waited
# for up to 20 s: sets X, Y, WIDTH, HEIGHT and WINDOW.
window() {
  local w
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
      if [ "$(xdotool getwindowname "$w")" = "$1" ]; then
        eval "$(xdotool getwindowgeometry --shell "$w")"
        return
      fi
    done
    kill -0 "$app" 2>/dev/null || fail "the program ended: $(cat "$root/app.log")"
    sleep 0.2
  done
  fail "no window titled '$1': $(cat "$root/app.log")"
}
window "Выберите:"
xdotool mousemove $((X + 85)) $((Y + 121)) click 1       # "4 элемента"
xdotool mousemove $((X + 125)) $((Y + 372)) click 1      # "Далее"
window Selvarin
timeout 20 xdotool windowfocus --sync "$WINDOW" key F1 || fail "could not press F1 in the entry window"
for _ in $(seq 100); do [ -s "$record" ] && break; sleep 0.1; done
[ -s "$record" ] || fail "F1 gave the opener nothing: $(cat "$root/app.log")"
opened=$(cat "$record")
[ "$opened" = "file://$fs/usr/share/selvarin/help/index.html" ] ||
  fail "F1 opened $opened, not the package's help page file://$fs/usr/share/selvarin/help/index.html"
kill "$app"; wait "$app" 2>/dev/null || true; app=
kill "$xvfb"; wait "$xvfb" 2>/dev/null || true; xvfb=

# Reproducible: a second copy of the checkout, made now (minutes after the first, so every file
# has another time, which Qt's resource compiler would store without SOURCE_DATE_EPOCH), under a
# path with "src", a space and Cyrillic letters and under umask 077, built with the binary-only
# command, gives the same packages byte for byte; its compile commands are checked too, as the
# path holds "src".
second="$root/src/вторая копия"
copy_source "$second"
[ "$(stat -c %Y "$first/selvarin/CMakeLists.txt")" != "$(stat -c %Y "$second/selvarin/CMakeLists.txt")" ] ||
  fail "the second copy's files have the first one's times"
(umask 077 && build_package "$second" -b)
cmp "$orig" "$second/$(basename "$orig")" || fail "the upstream tarball differs when made again later"
check_flags "$second"
for package in "$deb" "$dbgsym"; do
  cmp "$package" "$second/$(basename "$package")" ||
    fail "$(basename "$package") differs when built from another copy in another place at another time"
done
dirs=$(dpkg-deb -c "$second/$(basename "$deb")" | grep "^d" | grep -v "^drwxr-xr-x" || true)
[ -z "$dirs" ] || fail "folders not rwxr-xr-x in a package made under umask 077: $dirs"
echo "package ok: $(basename "$deb") $(basename "$dbgsym")"
