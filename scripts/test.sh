#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Selvarin and runs every test: the suites of the normal
# build, then the same suites built with AddressSanitizer and UndefinedBehaviorSanitizer,
# then short fuzzing runs, then the Windows build: the program, the suites and the installer
# cross-built with MinGW-w64 against a Qt built once into a cache (scripts/build-qt-windows.sh),
# the suites and the installer checked under Wine. SELVARIN_SKIP_SANITIZERS=1 skips the
# sanitizer and fuzzing stages, SELVARIN_SKIP_WINDOWS=1 the Windows stage.
# Each stage builds in a folder of its own (build-test, build-asan, build-fuzz, build-win), so a
# build/ of the user's keeps the type it was configured with.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test || exit 1
jobs=$(nproc)
passed=0 failed=0 status=0

# Runs ctest in a build folder and adds its counts to the totals.
run_ctest() {
  local log
  log=$(mktemp)
  ctest --test-dir "$1" --output-on-failure -j"$jobs" "${@:2}" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  local line total bad
  line=$(grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" "$log" | tail -n 1)
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$line")
  if [ -n "$line" ]; then
    passed=$((passed + total - bad)) failed=$((failed + bad))
  else
    failed=$((failed + 1))
  fi
  [ "$rc" -eq 0 ] || status=1
  rm -f "$log"
}

build() {  # folder, cmake options...; warnings are errors in every build of the test command
  cmake -S . -B "$1" -DSELVARIN_WERROR=ON "${@:2}" >/dev/null && cmake --build "$1" -j"$jobs"
}

echo "== normal build"
build build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 1
run_ctest build-test

if [ "${SELVARIN_SKIP_SANITIZERS:-0}" != 1 ]; then
  echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
  build build-asan -DCMAKE_BUILD_TYPE=Debug -DSELVARIN_SANITIZE=ON -DSELVARIN_BUILD_BENCH=OFF || exit 1
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest build-asan
  echo "== fuzzing"
  CC=clang CXX=clang++ build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELVARIN_FUZZ=ON \
    -DSELVARIN_BUILD_BENCH=OFF || exit 1
  run_ctest build-fuzz
fi

if [ "${SELVARIN_SKIP_WINDOWS:-0}" != 1 ]; then
  echo "== Windows: cross-built, suites and installer under Wine"
  scripts/deps.sh windows || exit 1
  qt=$(scripts/build-qt-windows.sh | tail -n 1) || exit 1
  build build-win -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_PREFIX_PATH="$qt" || exit 1
  run_ctest build-win
fi

echo
echo "All: $passed passed, $failed failed"
exit "$status"
