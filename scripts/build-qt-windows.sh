#!/usr/bin/env bash
# Builds the parts of Qt that Selvarin needs for 64-bit Windows (MinGW-w64), from Debian's own
# qt6-base source package, into a cache folder outside the checkout keyed by version and target.
# A finished build is reused: the script then only prints the folder. Prints the folder on its last line.
#   SELVARIN_QT_WINDOWS  install folder (default: ${XDG_CACHE_HOME:-$HOME/.cache}/selvarin/qt-<version>-<target>)
#   SELVARIN_QT_JOBS     parallel build jobs (default: the number of processors)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
version=6.4.2
target=x86_64-w64-mingw32
cache=${XDG_CACHE_HOME:-$HOME/.cache}/selvarin
prefix=${SELVARIN_QT_WINDOWS:-$cache/qt-$version-$target}
jobs=${SELVARIN_QT_JOBS:-$(nproc)}

if [ -f "$prefix/.selvarin-complete" ]; then
  echo "$prefix"
  exit 0
fi
"$repo/scripts/deps.sh" windows >&2

work="$prefix.work"
rm -rf "$work/build" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/src"

# A private apt configuration with one source entry: the machine's own sources stay as they are.
cat >"$work/apt/sources.list" <<SOURCES
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
SOURCES
apt_options=(-o "Dir::Etc::sourcelist=$work/apt/sources.list" -o "Dir::Etc::sourceparts=-"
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
  rm -rf "$work/src" && mkdir -p "$work/src"
  apt-get "${apt_options[@]}" update -qq >&2
  (cd "$work/src" && apt-get "${apt_options[@]}" source -qq "qt6-base=$debian_version" >&2)
  touch "$work/src/unpacked"
fi
source_dir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "qt6-base-*" | head -n 1)
[ -n "$source_dir" ] || { echo "qt6-base source not found" >&2; exit 1; }

# Only what the program and its tests use: Core, Gui, Widgets, Test, the windows and offscreen
# platforms, the JPEG reader. The Debian tarball has no wintab sources, hence no tablet events;
# OpenGL stays (dynamic) because the windows platform of this version does not build without it;
# without Direct2D the DirectWrite 3 font database must go too (the default GDI one is used anyway).
cmake -G Ninja -S "$source_dir" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_testlib_selfcover=OFF -DFEATURE_gif=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF \
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF \
  -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=OFF -DFEATURE_system_zlib=OFF \
  -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF >&2
cmake --build "$work/build" -j"$jobs" >&2
cmake --install "$work/build" >&2
touch "$prefix/.selvarin-complete"
rm -rf "$work"
echo "$prefix"
