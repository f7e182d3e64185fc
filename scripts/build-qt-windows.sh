#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT

# Builds the parts of Qt that Selvarin needs for 64-bit Windows (MinGW-w64), from Debian's own
# qt6-base source package, into a cache folder outside the checkout keyed by version and target.
# A finished build is reused: the script then only prints the folder. Prints the folder on its last line.
#   SELVARIN_QT_WINDOWS  install folder (default: ${XDG_CACHE_HOME:-$HOME/.cache}/selvarin/qt-<version>-<target>-<layout>)
#   SELVARIN_QT_JOBS     parallel build jobs (default: the number of processors)
# Beside Qt itself the install folder keeps what handing the libraries on requires (selvarin/ in it):
# the source package exactly as fetched, the configure options, the build tools' versions, what
# each installed library was built from (the compiler's own list of the files it read, from
# Ninja's deps log, and the files embedded as resources), and Qt's attribution files with the
# licence files they name.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
version=6.4.2
target=x86_64-w64-mingw32
layout=3   # raised whenever what the install folder holds changes, so that an older cache is not taken
cache=${XDG_CACHE_HOME:-$HOME/.cache}/selvarin
prefix=${SELVARIN_QT_WINDOWS:-$cache/qt-$version-$target-$layout}
jobs=${SELVARIN_QT_JOBS:-$(nproc)}
ours=.selvarin-qt-build   # marks a folder this script made, the only kind it ever empties

if [ -f "$prefix/.selvarin-complete" ]; then
  echo "$prefix"
  exit 0
fi
"$repo/scripts/deps.sh" windows >&2

# Refuses to touch a folder that exists, is not empty and was not made by this script: pointed at
# an existing Qt or any other folder by mistake, the script stops instead of deleting it.
claim() {
  if [ -e "$1" ] && [ ! -f "$1/$ours" ] && [ -n "$(ls -A "$1" 2>/dev/null)" ]; then
    echo "$1 exists and was not made by $(basename "$0"); choose another folder or remove it yourself" >&2
    exit 1
  fi
  mkdir -p "$1" && touch "$1/$ours"
}
work="$prefix.work"
claim "$prefix"
claim "$work"
find "$prefix" -mindepth 1 -maxdepth 1 ! -name "$ours" -exec rm -rf {} +
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/apt/sources.list.d" "$work/src"

# A private apt configuration whose source entries are the machine's own package entries of this
# release, turned into source entries: the machine's configuration stays as it is, and no host is
# named here. Entries of other suites (third-party repositories) are left out.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || { echo "no VERSION_CODENAME in /etc/os-release" >&2; exit 1; }
/usr/bin/python3 "$repo/scripts/apt-source-entries.py" "$codename" >"$work/apt/sources.list.d/machine.sources"
grep -q '^Types: deb-src' "$work/apt/sources.list.d/machine.sources" || {
  echo "the machine's apt configuration has no entry for $codename" >&2; exit 1; }
apt_options=(-o "Dir::Etc::sourcelist=/dev/null" -o "Dir::Etc::sourceparts=$work/apt/sources.list.d"
             -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache::Archives=$work/apt/archives"
             -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")
# The sources of exactly the Qt whose host tools (moc, rcc, uic) build it.
debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
case "$debian_version" in
  "$version"+*) ;;
  *) echo "Debian's Qt is $debian_version, not $version" >&2; exit 1 ;;
esac
# An unpacked source from an interrupted run is used again.
if [ ! -f "$work/src/unpacked" ]; then
  find "$work/src" -mindepth 1 -delete
  apt-get "${apt_options[@]}" update -qq >&2
  (cd "$work/src" && apt-get "${apt_options[@]}" source -qq "qt6-base=$debian_version" >&2)
  touch "$work/src/unpacked"
fi
source_dir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "qt6-base-*" | head -n 1)
[ -n "$source_dir" ] || { echo "qt6-base source not found" >&2; exit 1; }
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

# Only what the program and its tests use: Core, Gui, Widgets, Print Support (its Windows
# printing is inside the library), Test, the windows and offscreen platforms, the JPEG reader. The Debian tarball has no wintab sources, hence no tablet events;
# OpenGL stays (dynamic) because the windows platform of this version does not build without it;
# without Direct2D the DirectWrite 3 font database must go too (the default GDI one is used anyway),
# and DirectWrite altogether: its font engine is built only with Direct2D, and Print Support's
# Windows print engine, which reaches for that engine when DirectWrite is on, would not link.
options=(
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake"
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake"
  -DBUILD_SHARED_LIBS=ON
  -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp -DCMAKE_MODULE_LINKER_FLAGS=-Wl,--no-insert-timestamp
  -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_testlib_selfcover=OFF -DFEATURE_gif=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite=OFF
  -DFEATURE_directwrite3=OFF
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=OFF -DFEATURE_system_zlib=OFF
  -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
)
# A build folder of an interrupted run goes on where it stopped, if it was configured alike.
printf '%s\n' "${options[@]}" >"$work/options"
cmp -s "$work/options" "$work/build/selvarin-options" 2>/dev/null || rm -rf "$work/build"
mkdir -p "$work/build" && cp "$work/options" "$work/build/selvarin-options"
cmake -G Ninja -S "$source_dir" -B "$work/build" "${options[@]}" >&2
cmake --build "$work/build" -j"$jobs" >&2
cmake --install "$work/build" >&2

# What the notices and the source offer of the Windows package are made from.
keep="$prefix/selvarin"
mkdir -p "$keep/source"
find "$work/src" -mindepth 1 -maxdepth 1 -type f ! -name unpacked -exec cp -p {} "$keep/source/" \;
cp -p "$0" "$keep/build-qt-windows.sh"
cp -p "$repo/cmake/mingw-w64-x86_64.cmake" "$keep/"
printf '%s\n' "cmake -G Ninja -S <qt6-base source> -B <build>" "${options[@]}" \
  | sed -e "s|$prefix|<prefix>|g" -e "s|$repo|<selvarin>|g" >"$keep/configure-options.txt"
# What each installed library was built from, taken from the build; the versions of the tools.
cp -p "$repo/scripts/qt-built-from.py" "$keep/"
/usr/bin/python3 "$repo/scripts/qt-built-from.py" --build "$work/build" --source "$source_dir" \
  --prefix "$prefix" --name qt6-base --out "$keep/built-from.json.xz" --deps-out "$keep/ninja-deps.txt.xz"
dpkg-query -W -f='${Package} ${Version}\n' cmake ninja-build dpkg-dev xz-utils qt6-base-dev qt6-base-dev-tools \
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix-runtime binutils-mingw-w64-x86-64 \
  mingw-w64-x86-64-dev mingw-w64-common >"$keep/build-packages.txt"
# Every attribution file of the source with the licence files it names, in the source's layout.
(cd "$source_dir" && find . -name qt_attribution.json -not -path './tests/*' -not -path './examples/*') |
while read -r json; do
  dir=$(dirname "$json")
  mkdir -p "$keep/attribution/$dir"
  cp -p "$source_dir/$json" "$keep/attribution/$json"
  /usr/bin/python3 - "$source_dir/$json" <<'PY' | while read -r f; do
import json, sys
data = json.load(open(sys.argv[1]), strict=False)
for entry in data if isinstance(data, list) else [data]:
    names = entry.get("LicenseFiles") or ([entry["LicenseFile"]] if entry.get("LicenseFile") else [])
    for name in names:
        print(name)
PY
    [ -f "$source_dir/$dir/$f" ] && { mkdir -p "$(dirname "$keep/attribution/$dir/$f")"; cp -p "$source_dir/$dir/$f" "$keep/attribution/$dir/$f"; }
  done
done
mkdir -p "$keep/attribution/LICENSES" && cp -p "$source_dir"/LICENSES/* "$keep/attribution/LICENSES/" 2>/dev/null || true

touch "$prefix/.selvarin-complete"
rm -rf "$work"
echo "$prefix"
