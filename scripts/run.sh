#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Selvarin in build/ and starts it. A build/ that is already
# configured keeps its build type; a new one is RelWithDebInfo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
type=()
[ -f build/CMakeCache.txt ] || type=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
cmake -S . -B build "${type[@]}" >/dev/null
cmake --build build -j"$(nproc)" --target selvarin
exec build/src/selvarin
