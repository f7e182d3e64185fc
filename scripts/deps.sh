#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, running and testing Selvarin need, if missing.
# With the argument "windows": what the Windows build needs instead (the MinGW-w64 cross compilers,
# Wine to run its tests, the help compiler, the installer maker, Qt's sources).
set -euo pipefail
if [ "${1:-}" = windows ]; then
  packages=(cmake ninja-build perl dpkg-dev xz-utils qt6-base-dev qt6-base-dev-tools
            g++-mingw-w64-x86-64-posix wine64 wine fp-utils nsis python3 icoutils librsvg2-bin)
else
  packages=(cmake make g++ qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libbenchmark-dev
            fonts-liberation2 fonts-dejavu-core clang libclang-rt-14-dev
            xvfb xauth xdotool x11-utils openbox imagemagick dpkg-dev lintian appstream man-db reuse
            libx11-dev libxdamage-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # Another package manager holding the lock is waited for, not failed on.
  lock=(-o DPkg::Lock::Timeout=900)
  $sudo apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
