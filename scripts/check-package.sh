#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Builds the .deb from the install rules of a build folder, unpacks it into a scratch root and
# checks it as Debian and the software centres do:
# - it holds the program, its help, desktop entry, icons at every size, AppStream metadata,
#   manual pages in Russian and English, copyright file, changelog and lintian's overrides;
#   its dependencies were computed and xdg-utils is recommended;
# - the program is built with Debian's hardening flags (stack protector, _FORTIFY_SOURCE, full
#   RELRO with BIND_NOW, PIE) and carries no .comment section;
# - lintian --pedantic -I -E shows no tag at all, and every override gives its reason;
# - the AppStream metadata validates and `appstreamcli compose` puts the component into its
#   catalogue; the desktop entry validates;
# - the packaged program starts and keeps running; under Xvfb, F1 in its entry window hands the
#   opener (a recording xdg-open on the PATH) the help page of the package's data folder;
# - packing again gives the same bytes, and so does a fresh build of the same source in another
#   folder beside this one under umask 077, but for the modes of the .deb's three members (see
#   below).
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
root=$(mktemp -d)
xvfb= app= sibling=
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  [ -z "$sibling" ] || rm -rf "$sibling"
  rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "package check: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$root/out" >/dev/null)
deb=$(ls "$root"/out/selvarin_*.deb)
dpkg-deb -x "$deb" "$root/fs"
fs=$root/fs

# Contents and control fields.
metainfo=usr/share/metainfo/org.example.selvarin.metainfo.xml
icons=(usr/share/icons/hicolor/scalable/apps/selvarin.svg)
for size in 16 22 24 32 48 64 128 256; do
  icons+=("usr/share/icons/hicolor/${size}x${size}/apps/selvarin.png")
  read -r _ _ geometry _ < <(identify "$fs/${icons[-1]}")
  [ "$geometry" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $geometry"
done
for f in usr/bin/selvarin usr/share/selvarin/help/index.html usr/share/applications/selvarin.desktop \
         "${icons[@]}" $metainfo usr/share/man/man1/selvarin.1.gz usr/share/man/ru/man1/selvarin.1.gz \
         usr/share/doc/selvarin/copyright usr/share/doc/selvarin/changelog.gz \
         usr/share/lintian/overrides/selvarin; do
  [ -s "$fs/$f" ] || fail "missing from the package: $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libc6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n; do
  grep -qE "(^|, )$d( |,|$)" <<<"$depends" || fail "no dependency on $d: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qE "(^|, )xdg-utils( |,|$)" <<<"$recommends" || fail "xdg-utils is not recommended: $recommends"
version=$(dpkg-deb -f "$deb" Version)
changelog=$(gzip -dc "$fs/usr/share/doc/selvarin/changelog.gz" | head -n 1)
[[ $changelog == "selvarin ($version) "* ]] || fail "the changelog is not for $version: $changelog"

# Hardening. The link's results show in the program itself; _FORTIFY_SOURCE changes only calls
# whose buffer sizes the compiler knows, so it is read from the compile commands of the build.
program=$fs/usr/bin/selvarin
grep -qE "Type: +DYN" <<<"$(readelf -hW "$program")" || fail "the program is not position-independent"
grep -qE "FLAGS_1.* PIE" <<<"$(readelf -dW "$program")" || fail "the program is not a PIE"
grep -q GNU_RELRO <<<"$(readelf -lW "$program")" || fail "the program has no RELRO segment"
grep -qE "\(FLAGS\).*BIND_NOW|\(FLAGS_1\).* NOW" <<<"$(readelf -dW "$program")" || fail "the program is not linked with BIND_NOW"
grep -q " __stack_chk_fail" <<<"$(nm -D --undefined-only "$program")" || fail "the program has no stack protector"
! grep -q "\.comment" <<<"$(readelf -SW "$program")" || fail "the program has a .comment section"
commands=$build/compile_commands.json
[ -s "$commands" ] || fail "no compile commands in $build"
compiled=$(grep -cE '"command": .*/src/[A-Za-z0-9_/]+\.cpp' "$commands")
[ "$compiled" -gt 0 ] || fail "no compile command of the program's sources in $commands"
for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2 "-O[1-3s]" -Werror=format-security; do
  with=$(grep -E '"command": .*/src/[A-Za-z0-9_/]+\.cpp' "$commands" | grep -cE -- " $flag( |\")" || true)
  [ "$with" -eq "$compiled" ] || fail "$((compiled - with)) of the program's $compiled sources are compiled without $flag"
done

# Debian's own checks: every tag shown fails, overridden ones are not shown; an override needs
# the comment that says why, and one that no longer matches is itself a tag.
tags=$(lintian --pedantic -I -E --tag-display-limit 0 "$deb" 2>&1 | grep -E "^[EWIPX]: " || true)
[ -z "$tags" ] || fail "lintian: $tags"
awk '/^#/ { reason = 1; next } /^$/ { reason = 0; next } !reason { print; bad = 1 } END { exit bad }' \
  "$fs/usr/share/lintian/overrides/selvarin" >/dev/null ||
  fail "lintian overrides without a reason: $(awk '/^#/ {r = 1; next} /^$/ {r = 0; next} !r' "$fs/usr/share/lintian/overrides/selvarin")"

# The software centres' view: valid metadata, a desktop entry with one main category, and a
# catalogue that holds the component with its icons.
appstreamcli validate --no-net --pedantic "$fs/$metainfo" >"$root/validate" 2>&1 ||
  fail "the AppStream metadata is not valid: $(cat "$root/validate")"
desktop=$(desktop-file-validate "$fs/usr/share/applications/selvarin.desktop" 2>&1) || true
[ -z "$desktop" ] || fail "desktop-file-validate: $desktop"
appstreamcli compose --no-net --no-color --origin=selvarin --result-root="$root/compose" "$fs" \
  >"$root/compose.log" 2>&1 || fail "appstreamcli compose failed: $(cat "$root/compose.log")"
catalogue=$(gzip -dc "$root/compose/usr/share/swcatalog/xml/selvarin.xml.gz")
grep -q "<id>org.example.selvarin</id>" <<<"$catalogue" || fail "the catalogue holds no component: $(cat "$root/compose.log")"
grep -qE '<icon type="cached" width="128"' <<<"$catalogue" || fail "the catalogue has no 128 px icon"

# The manual pages: English in man1, Russian in ru/man1, both without groff's warnings.
for page in man1:DESCRIPTION ru/man1:ОПИСАНИЕ; do
  IFS=: read -r folder heading <<<"$page"
  file=$fs/usr/share/man/$folder/selvarin.1.gz
  manual=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$manual" ] || fail "the manual page $folder has faults: $manual"
  grep -q "$heading" <<<"$(LC_ALL=C.UTF-8 man -l "$file" 2>/dev/null)" || fail "the manual page $folder does not render"
done

# The packaged program starts and runs until it is stopped.
mkdir -p "$root/home" "$root/runtime" "$root/bin"
chmod 700 "$root/runtime"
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

# Reproducible: the package's times are the last commit's, its order and modes fixed. Packing the
# same build again gives the same bytes.
(cd "$build" && cpack -G DEB -B "$root/again" >/dev/null)
cmp "$deb" "$root"/again/selvarin_*.deb || fail "packing the same build twice gave different packages"
# A fresh build of the same source with the same settings, in another folder beside this one and
# under umask 077, gives the same members. Beside it, because moc's files reach the sources by
# relative paths, which the debug information and so the build ID keep. CPack writes the .deb's
# own three member headers with the modes of the files it made, which follow the umask: those
# are compared apart.
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build/CMakeCache.txt")
settings=()
while IFS= read -r line; do
  settings+=("-D$line")
done < <(grep -E "^(CMAKE_BUILD_TYPE|CMAKE_CXX_COMPILER|CMAKE_C_COMPILER|CMAKE_(CXX|EXE_LINKER)_FLAGS[A-Z_]*|CMAKE_PREFIX_PATH|SELVARIN_(WEB_ADDRESS|EMAIL|DEBIAN_FLAGS)):" "$build/CMakeCache.txt")
jobs=$(nproc); [ "$jobs" -le 6 ] || jobs=6
sibling=$(mktemp -d "$build.reproduce.XXXXXX")
(
  umask 077
  cmake -S "$source" -B "$sibling" -G "$generator" "${settings[@]}" -DSELVARIN_BUILD_TESTS=OFF \
    -DSELVARIN_BUILD_BENCH=OFF >"$root/fresh.log" 2>&1 &&
    cmake --build "$sibling" -j"$jobs" >>"$root/fresh.log" 2>&1 &&
    cd "$sibling" && cpack -G DEB -B "$root/fresh" >>"$root/fresh.log" 2>&1
) || fail "the fresh build failed: $(tail -n 20 "$root/fresh.log")"
fresh=$(ls "$root"/fresh/selvarin_*.deb)
[ "$(ar t "$deb")" = "$(ar t "$fresh")" ] || fail "the fresh package has other members: $(ar t "$fresh" | tr '\n' ' ')"
for member in $(ar t "$deb"); do
  cmp <(ar p "$deb" "$member") <(ar p "$fresh" "$member") ||
    fail "$member differs in a fresh build of the same source"
done
[ "$(ar tv "$deb" | cut -c 10-)" = "$(ar tv "$fresh" | cut -c 10-)" ] ||
  fail "the members' sizes, owners or times differ in a fresh build: $(ar tv "$fresh")"
dirs=$(ar p "$fresh" data.tar.gz | tar tvzf - | grep "^d" | grep -v "^drwxr-xr-x" || true)
[ -z "$dirs" ] || fail "folders not rwxr-xr-x in a package made under umask 077: $dirs"
echo "package ok: $(basename "$deb")"
