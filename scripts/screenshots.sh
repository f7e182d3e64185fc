#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Takes the README's screenshots from the real program: starts it under Xvfb (no window
# manager, so the program alone places its windows), plays a user with xdotool and crops
# each window out of a screenshot of the screen; the report's first page is drawn from its PDF. Windows are found by their titles; the
# positions are the program's own. The desktop is a Russian one, so Qt's own dialogs speak
# Russian. Writes docs/*.png. The program is built in build-test (the test command's normal
# build, the same settings), the Windows build in build-win. With SELVARIN_SCREENSHOTS=en the
# English windows instead (the program started with --language en): docs/*-en.png, Linux only.
set -euo pipefail
export LC_ALL=C.UTF-8  # xdotool reads the windows' UTF-8 titles only in a UTF-8 locale
cd "$(dirname "$0")/.."
scripts/deps.sh test  # Xvfb, xdotool, ImageMagick and pdftoppm among the tests' tools
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$(nproc)" --target selvarin >/dev/null
mkdir -p docs
# The desktop's language and the user's folders, the windows' titles in that language, and the
# names' suffix.
if [ "${SELVARIN_SCREENSHOTS:-ru}" = en ]; then
  language=(--language en) locale=C.UTF-8 documents=Documents problems=Problems earlier="earlier result.txt"
  suffix=-en
  chooser="Choose:" results="Solution" about="About" save_as="Save As" chart="Chart of the selections"
else
  language=() suffix= locale=ru_RU.UTF-8 documents=Документы problems=Задачи earlier="прошлый результат.txt"
  chooser="Выберите:" results="Решение" about="О программе" save_as="Сохранить как" chart="График вариантов"
fi

work=$(mktemp -d)
xvfb= app=
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A display of its own: Xvfb takes a free number and writes it once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" &
xvfb=$!
for _ in $(seq 100); do
  grep -q . "$work/display" && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
grep -q . "$work/display" || { echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
# The Windows Qt stays where the user's own cache holds it, not in the private home below.
qt_cache=${XDG_CACHE_HOME:-$HOME/.cache}
export XDG_CONFIG_HOME=$work XDG_RUNTIME_DIR=$work HOME=$work
# The save dialog opens in the program's working folder: an earlier result and a folder in it.
docs_folder="$work/user/$documents"
mkdir -p "$docs_folder/$problems"
printf 'x\r\n' >"$docs_folder/$earlier"
(cd "$docs_folder" && HOME="$work/user" LC_ALL=$locale exec "$OLDPWD/build-test/src/selvarin" "${language[@]}" >"$work/log" 2>&1) &
app=$!

menu=21  # height of a window's menu bar
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.05; }
# The visible window titled exactly $1, if there is one. Titles are compared here: xdotool's
# own pattern misses Cyrillic ones.
window_id() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
    [ "$(xdotool getwindowname "$w")" = "$1" ] && { echo "$w"; return; }
  done
  return 0  # none yet: find_window tries again
}
# Sets X, Y, WIDTH and HEIGHT to the visible window titled exactly $1, waiting up to 10 s
# for it to appear.
find_window() {
  local id= tries=0
  while [ -z "$id" ] && [ $((tries++)) -lt 50 ]; do
    id=$(window_id "$1")
    [ -n "$id" ] || sleep 0.2
  done
  [ -n "$id" ] || { echo "no window titled '$1'" >&2; cat "$work/log" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$id")"
}
shot() {  # name: the window found last
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "docs/$1$suffix.png"
}

# The chooser.
find_window "$chooser"
click $((X + 85)) $((Y + 328 + 8))  # "13 элементов"
xdotool mousemove $((X + 10)) $((Y + 10)); sleep 0.3
shot chooser
click $((X + 125)) $((Y + 372))     # "Далее"
sleep 0.5

# The entry window: thirteen items and the volume.
find_window Selvarin
ex=$X; ey=$((Y + menu))
for item in "3 5" "2 5" "4 6" "7 2" "1 1" "9 3" "2 8" "6 4" "5 5" "3 3" "8 1" "2 2" "4 4"; do
  set -- $item
  click $((ex + 300)) $((ey + 58)); xdotool type "$1"
  click $((ex + 400)) $((ey + 58)); xdotool type "$2"
  click $((ex + 500)) $((ey + 60))
done
click $((ex + 300)) $((ey + 122)); xdotool type 20
click $((ex + 390)) $((ey + 124))
xdotool mousemove $((ex + 400)) $((ey + 200)); sleep 0.3
shot entry13
click $((ex + 400)) $((ey + 200))       # "Решение"
sleep 1

# The results window, then the About window over it.
find_window "$results"
shot results13
xdotool key ctrl+F1
sleep 0.5
find_window "$about"
shot about
xdotool key Return
sleep 0.3

# The save dialog over the results window.
find_window "$results"
click $((X + 328 + 140)) $((Y + menu + 376 + 16))  # "Сохранить результаты"
sleep 1
find_window "$save_as"
shot save
xdotool key Escape
sleep 0.3

# The chart window of the results.
find_window "$results"
click $((X + 400)) $((Y + menu + 60))  # beside the best variant's lines
xdotool key ctrl+g
sleep 1
find_window "$chart"
shot chart
xdotool key Escape
sleep 0.3

# The report's first page: saved through the results window's «Файл» menu (its second item)
# and drawn as poppler draws it.
find_window "$results"
click $((X + 20)) $((Y + 10))
xdotool key Down Down Return
sleep 1
find_window "$save_as"
xdotool key ctrl+a
xdotool type "$work/report.pdf"
xdotool key Return
for _ in $(seq 50); do
  [ -s "$work/report.pdf" ] && break
  sleep 0.2
done
pdftoppm -r 70 -f 1 -singlefile -png "$work/report.pdf" "docs/report$suffix"

# The chooser as the Windows build shows it under Wine, framed by Wine's own desktop: the
# desktop's plain background is trimmed away, which leaves the window with its frame.
# SELVARIN_SKIP_WINDOWS=1 leaves it out (the first Windows build makes Qt for Windows).
if [ "${SELVARIN_SKIP_WINDOWS:-0}" != 1 ] && [ -z "$suffix" ]; then
  kill "$app" 2>/dev/null || true
  scripts/deps.sh windows
  qt=$(XDG_CACHE_HOME=$qt_cache scripts/build-qt-windows.sh | tail -n 1)
  cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_PREFIX_PATH="$qt" >/dev/null
  cmake --build build-win -j"$(nproc)" --target selvarin >/dev/null
  exe="Z:$(pwd | tr / '\\')\\build-win\\src\\selvarin.exe"
  build-win/wine-run explorer /desktop=Selvarin,1024x768 "$exe" >/dev/null 2>&1 &
  app=$!
  for _ in $(seq 300); do
    [ -n "$(window_id "Выберите:")" ] && break
    sleep 0.2
  done
  sleep 1
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop 1024x768+0+0 +repage -fuzz 3% -trim +repage docs/chooser-windows.png
  WINEPREFIX=$(pwd)/build-win/wine wineserver -k 2>/dev/null || true
fi
