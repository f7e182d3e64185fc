#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT

# Builds the parts of Qt that Selvarin needs for 64-bit Windows (MinGW-w64), from Debian's own
# qt6-base source package and then Qt SVG (Debian's qt6-svg where apt can fetch it, otherwise the
# upstream release of the same version kept in ../shared/third-party, checked against its SHA256SUMS),
# into a cache folder outside the checkout keyed by version and target; beside them it keeps
# the source of the shipped translation (Debian's qt6-translations).
# A finished build is reused: the script then only prints the folder. Prints the folder on its last line.
#   SELVARIN_QT_WINDOWS  install folder (default: ${XDG_CACHE_HOME:-$HOME/.cache}/selvarin/qt-<version>-<target>-<layout>)
#   SELVARIN_QT_JOBS     parallel build jobs (default: the number of processors)
#   SELVARIN_THIRD_PARTY the folder of sources kept beside the checkout (default: <checkout>/../shared/third-party)
# Beside Qt itself the install folder keeps what handing the libraries on requires (selvarin/ in it):
# the source package exactly as fetched, the configure options, the build tools' versions, what
# each installed library was built from (the compiler's own list of the files it read, from
# Ninja's deps log, and the files embedded as resources), and Qt's attribution files with the
# licence files they name.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
version=6.4.2
target=x86_64-w64-mingw32
layout=4   # raised whenever what the install folder holds changes, so that an older cache is not taken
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
# The same bytes from the same source: compiled-in source paths (__FILE__ in Qt's warnings and
# asserts) name the source and build folders by fixed names, and time stamps Qt's build writes
# (the gzip header of the embedded MIME database, written by CMake's file(ARCHIVE_CREATE), which
# leaves the time out under SOURCE_DATE_EPOCH) are those of the source package's changelog.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
prefix_map() {  # source folder, build folder, their fixed names
  echo "-ffile-prefix-map=$1=$3 -ffile-prefix-map=$2=$4"
}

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
  -DCMAKE_C_FLAGS="$(prefix_map "$source_dir" "$work/build" qt6-base build)"
  -DCMAKE_CXX_FLAGS="$(prefix_map "$source_dir" "$work/build" qt6-base build)"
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
# A build folder of an interrupted run goes on where it stopped, if it was configured alike
# and to the end. Configured once only: Qt's configure run again on its own build folder
# records the install folders differently in Qt6Core.dll ("bin" for "./bin"), and the same
# source would not give the same bytes.
printf '%s\n' "${options[@]}" >"$work/options"
cmp -s "$work/options" "$work/build/selvarin-options" 2>/dev/null && [ -f "$work/build/build.ninja" ] ||
  rm -rf "$work/build"
if [ ! -d "$work/build" ]; then
  mkdir -p "$work/build"
  cmake -G Ninja -S "$source_dir" -B "$work/build" "${options[@]}" >&2
  cp "$work/options" "$work/build/selvarin-options"
fi
cmake --build "$work/build" -j"$jobs" >&2
cmake --install "$work/build" >&2

# Qt SVG, for the chart's vector image: Debian's source package where the machine's apt serves its
# tarballs (its .dsc alone is not enough), otherwise the upstream release of the same version.
mkdir -p "$work/svg-src"
if [ ! -f "$work/svg-src/unpacked" ]; then
  find "$work/svg-src" -mindepth 1 -delete
  if (cd "$work/svg-src" && apt-get "${apt_options[@]}" source -qq "qt6-svg" >&2) &&
     svg_dir=$(find "$work/svg-src" -mindepth 1 -maxdepth 1 -type d -name "qt6-svg-$version*" | head -n 1) &&
     [ -n "$svg_dir" ]; then
    echo "Qt SVG: Debian's qt6-svg source package" >&2
    echo debian >"$work/svg-src/origin"
  else
    find "$work/svg-src" -mindepth 1 -delete
    third_party=${SELVARIN_THIRD_PARTY:-$repo/../shared/third-party}
    tarball=qtsvg-everywhere-src-$version.tar.xz
    [ -f "$third_party/$tarball" ] || {
      echo "Qt SVG: apt could not fetch qt6-svg's source and $third_party/$tarball is missing" >&2; exit 1; }
    (cd "$third_party" && grep " $tarball\$" SHA256SUMS | sha256sum --check --strict --quiet) || {
      echo "Qt SVG: $third_party/$tarball does not match its SHA256SUMS" >&2; exit 1; }
    cp -p "$third_party/$tarball" "$third_party/SHA256SUMS" "$work/svg-src/"
    [ ! -f "$third_party/README.md" ] || cp -p "$third_party/README.md" "$work/svg-src/README-third-party.md"
    tar -xJf "$work/svg-src/$tarball" -C "$work/svg-src"
    echo "Qt SVG: apt could not fetch Debian's qt6-svg source; built from $tarball of $third_party (checksum verified)" >&2
    echo upstream >"$work/svg-src/origin"
  fi
  touch "$work/svg-src/unpacked"
fi
# The source of the shipped translation (Debian's qt6-translations-l10n installs qtbase_ru.qm,
# which the package ships as it is): Debian's qt6-translations source package of the installed
# version, as fetched, for the source archive.
translations_version=$(dpkg-query -W -f='${source:Version}' qt6-translations-l10n)
mkdir -p "$work/translations"
find "$work/translations" -mindepth 1 -delete
(cd "$work/translations" &&
  apt-get "${apt_options[@]}" source -qq --download-only "qt6-translations=$translations_version" >&2) || {
  echo "Debian's qt6-translations $translations_version source could not be fetched" >&2; exit 1; }
svg_dir=$(find "$work/svg-src" -mindepth 1 -maxdepth 1 -type d \( -name "qt6-svg-*" -o -name "qtsvg-everywhere-src-*" \) | head -n 1)
[ -n "$svg_dir" ] || { echo "Qt SVG source not found" >&2; exit 1; }
svg_options=(
  -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake"
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp -DCMAKE_MODULE_LINKER_FLAGS=-Wl,--no-insert-timestamp
  -DCMAKE_C_FLAGS="$(prefix_map "$svg_dir" "$work/build-svg" qtsvg build-svg)"
  -DCMAKE_CXX_FLAGS="$(prefix_map "$svg_dir" "$work/build-svg" qtsvg build-svg)"
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
)
printf '%s\n' "${svg_options[@]}" >"$work/svg-options"
cmp -s "$work/svg-options" "$work/build-svg/selvarin-options" 2>/dev/null && [ -f "$work/build-svg/build.ninja" ] ||
  rm -rf "$work/build-svg"
if [ ! -d "$work/build-svg" ]; then
  mkdir -p "$work/build-svg"
  cmake -G Ninja -S "$svg_dir" -B "$work/build-svg" "${svg_options[@]}" >&2
  cp "$work/svg-options" "$work/build-svg/selvarin-options"
fi
cmake --build "$work/build-svg" -j"$jobs" >&2
cmake --install "$work/build-svg" >&2

# What the notices and the source offer of the Windows package are made from.
keep="$prefix/selvarin"
mkdir -p "$keep/source"
find "$work/src" -mindepth 1 -maxdepth 1 -type f ! -name unpacked -exec cp -p {} "$keep/source/" \;
cp -p "$0" "$keep/build-qt-windows.sh"
cp -p "$repo/cmake/mingw-w64-x86_64.cmake" "$keep/"
printf '%s\n' "cmake -G Ninja -S <qt6-base source> -B <build>" "${options[@]}" \
  | sed -e "s|$source_dir|<qt6-base source>|g" -e "s|$work/build|<build>|g" \
        -e "s|$prefix|<prefix>|g" -e "s|$repo|<selvarin>|g" >"$keep/configure-options.txt"
# What each installed library was built from, taken from the build; the versions of the tools.
cp -p "$repo/scripts/qt-built-from.py" "$keep/"
/usr/bin/python3 "$repo/scripts/qt-built-from.py" --build "$work/build" --source "$source_dir" \
  --prefix "$prefix" --name qt6-base --out "$keep/built-from.json.xz" --deps-out "$keep/ninja-deps.txt.xz"
dpkg-query -W -f='${Package} ${Version}\n' cmake ninja-build dpkg-dev xz-utils qt6-base-dev qt6-base-dev-tools \
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix-runtime binutils-mingw-w64-x86-64 \
  mingw-w64-x86-64-dev mingw-w64-common >"$keep/build-packages.txt"
# Every attribution file of a source with the licence files it names, in the source's layout.
keep_attribution() {  # source folder, destination
  (cd "$1" && find . -name qt_attribution.json -not -path './tests/*' -not -path './examples/*') |
  while read -r json; do
    dir=$(dirname "$json")
    mkdir -p "$2/$dir"
    cp -p "$1/$json" "$2/$json"
    /usr/bin/python3 - "$1/$json" <<'PY' | while read -r f; do
import json, sys
data = json.load(open(sys.argv[1]), strict=False)
for entry in data if isinstance(data, list) else [data]:
    names = entry.get("LicenseFiles") or ([entry["LicenseFile"]] if entry.get("LicenseFile") else [])
    for name in names:
        print(name)
PY
      [ -f "$1/$dir/$f" ] && { mkdir -p "$(dirname "$2/$dir/$f")"; cp -p "$1/$dir/$f" "$2/$dir/$f"; }
    done
  done
  mkdir -p "$2/LICENSES" && cp -p "$1"/LICENSES/* "$2/LICENSES/" 2>/dev/null || true
}
keep_attribution "$source_dir" "$keep/attribution"
# Qt SVG's part kept alike, in a folder of its own: its source as it was had (and which one), its
# options, what its libraries were built from, its attribution files.
mkdir -p "$keep/qtsvg/source"
find "$work/svg-src" -mindepth 1 -maxdepth 1 -type f ! -name unpacked ! -name origin -exec cp -p {} "$keep/qtsvg/source/" \;
cp -p "$work/svg-src/origin" "$keep/qtsvg/origin"
printf '%s\n' "cmake -G Ninja -S <qtsvg source> -B <build-svg>" "${svg_options[@]}" \
  | sed -e "s|$svg_dir|<qtsvg source>|g" -e "s|$work/build-svg|<build-svg>|g" \
        -e "s|$prefix|<prefix>|g" -e "s|$repo|<selvarin>|g" >"$keep/qtsvg/configure-options.txt"
/usr/bin/python3 "$repo/scripts/qt-built-from.py" --build "$work/build-svg" --source "$svg_dir" \
  --prefix "$prefix" --name qtsvg --out "$keep/qtsvg/built-from.json.xz" --deps-out "$keep/qtsvg/ninja-deps.txt.xz"
keep_attribution "$svg_dir" "$keep/qtsvg/attribution"
mkdir -p "$keep/translations/source"
cp -p "$work/translations"/* "$keep/translations/source/"

touch "$prefix/.selvarin-complete"
rm -rf "$work"
echo "$prefix"
