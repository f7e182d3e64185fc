#!/usr/bin/env bash
# Takes the README's screenshots from the real program: starts it under Xvfb (no window
# manager, so every window sits at its designed position), plays a user with xdotool and
# crops each window out of a screenshot of the screen. Writes docs/*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target selvarin >/dev/null
mkdir -p docs

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work XDG_RUNTIME_DIR=$work HOME=$work
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
build/src/selvarin >/dev/null 2>&1 &
app=$!
sleep 1.5

menu=21  # height of a window's menu bar
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.05; }
shot() {  # name x y width height
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$4x$5+$2+$3" +repage "docs/$1.png"
}

# The chooser at 390,281.
click $((390 + 85)) $((281 + 328 + 8))  # "13 элементов"
shot chooser 390 281 249 394
click $((390 + 125)) $((281 + 372))     # "Далее"
sleep 0.5

# The entry window at 242,327: thirteen items and the volume.
ex=242; ey=$((327 + menu))
for item in "3 5" "2 5" "4 6" "7 2" "1 1" "9 3" "2 8" "6 4" "5 5" "3 3" "8 1" "2 2" "4 4"; do
  set -- $item
  click $((ex + 300)) $((ey + 58)); xdotool type "$1"
  click $((ex + 400)) $((ey + 58)); xdotool type "$2"
  click $((ex + 500)) $((ey + 60))
done
click $((ex + 300)) $((ey + 122)); xdotool type 20
click $((ex + 390)) $((ey + 124))
xdotool mousemove $((ex + 400)) $((ey + 200)); sleep 0.3
shot entry13 242 327 551 465
click $((ex + 400)) $((ey + 200))       # "Решение"
sleep 1

# The results window at 421,214, then the About window over it.
shot results13 421 214 611 $((416 + menu))
xdotool key ctrl+F1
sleep 0.5
shot about $(( (1280 - 282) / 2 )) $(( (1024 - 220) / 2 )) 282 220
xdotool key Return
