#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Installs the Debian packages that Selvarin needs, if missing. Without an argument: what building
# and running it need (scripts/run.sh). With "test": that and what the tests need besides (the
# benchmarks' library, the sanitizer and fuzzing compiler, the X server and window manager of the
# GUI tests, the Debian package's build and its checks, the spreadsheet with its Python bridge
# and xclip for the tests of copying to and from it). With "windows": what the Windows build
# needs instead (the MinGW-w64 cross compilers, Wine to run its tests, the help compiler, the
# installer maker, the icon tools, Qt's sources). The tests' Russian locale (ru_RU.UTF-8), and
# for the Windows build the English one (en_US.UTF-8), are generated with localedef when the
# machine lacks them.
set -euo pipefail
build_run=(cmake make g++ qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-svg-dev qt6-translations-l10n libgl-dev
           fonts-liberation2 fonts-dejavu-core librsvg2-bin scdoc dpkg-dev)
case "${1:-}" in
  "")
    packages=("${build_run[@]}") ;;
  test)
    packages=("${build_run[@]}" libbenchmark-dev clang libclang-rt-14-dev
              xvfb xauth xdotool x11-utils openbox imagemagick libx11-dev libxdamage-dev
              dpkg-dev debhelper fakeroot lintian appstream appstream-compose man-db reuse
              desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl git python3
              libreoffice-calc python3-uno xclip qt6-base-private-dev poppler-utils locales
              python3-jsonschema libglib2.0-bin bash-completion) ;;
  windows)
    packages=(cmake ninja-build perl dpkg-dev xz-utils qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n
              g++-mingw-w64-x86-64-posix wine64 wine fp-utils nsis python3 icoutils librsvg2-bin locales) ;;
  *)
    echo "usage: $0 [test|windows]" >&2
    exit 64 ;;
esac
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  # Another package manager holding a lock is waited for, not failed on, for up to 15 minutes.
  # apt waits by itself only for dpkg's lock (DPkg::Lock::Timeout); the package lists' lock that
  # `update` takes and the download folder's lock fail at once, so those runs are tried again.
  lock=(-o DPkg::Lock::Timeout=900)
  apt_waiting() {
    local out start=$SECONDS
    while ! out=$($sudo env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" "$@" 2>&1 >/dev/null); do
      if ! grep -q "Could not get lock" <<<"$out" || ((SECONDS - start >= 900)); then
        echo "$out" >&2
        return 1
      fi
      echo "Waiting for another package manager: $(grep -m 1 "Could not get lock" <<<"$out")" >&2
      sleep 5
    done
    [ -z "$out" ] || echo "$out" >&2
  }
  apt_waiting update -qq
  apt_waiting install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ "${1:-}" = test ] && ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  echo "Generating the locale ru_RU.UTF-8"
  $sudo localedef -i ru_RU -c -f UTF-8 -A /usr/share/locale/locale.alias ru_RU.UTF-8
fi
# Wine takes its display language from the locale, which must exist: the Windows suites' English
# run and the installer's English check need en_US.UTF-8.
if [ "${1:-}" = windows ] && ! locale -a 2>/dev/null | grep -qix 'en_US\.utf-\?8'; then
  echo "Generating the locale en_US.UTF-8"
  $sudo localedef -i en_US -c -f UTF-8 -A /usr/share/locale/locale.alias en_US.UTF-8
fi
