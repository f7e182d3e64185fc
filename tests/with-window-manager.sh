#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Selvarin developers
# SPDX-License-Identifier: MIT
# Runs a command on a screen of its own with a window manager that frames the windows, as a
# desktop does: Xvfb and openbox. Exits with the command's status.
set -euo pipefail
# The server picks a free display itself and writes its number once it takes connections.
number=$(mktemp)
manager=
xvfb=
trap 'kill $manager $xvfb 2>/dev/null || true; rm -f "$number"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s $number ]] && break; sleep 0.1; done
[[ -s $number ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(tr -d '[:space:]' <"$number")
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
# The manager has taken the screen once it announces itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start" >&2; exit 1; }
status=0
"$@" || status=$?
exit $status
