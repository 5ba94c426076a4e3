#!/usr/bin/env bash
# Runs inside a virtual display: starts a window manager, then for each step 1..$STEPS starts
# $LAUNCH_i the way a file manager would, waits for the window titled $TITLE_i, types $KEYS_i
# (xdotool key names, "type:" for text) and waits until the window is gone.
set -u
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null' EXIT
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.05; done
wmctrl -m >/dev/null 2>&1 || { echo "no window manager"; exit 3; }
for i in $(seq "$STEPS"); do
  launch="LAUNCH_$i" title="TITLE_$i" keys="KEYS_$i"
  eval "${!launch}" &
  launcher=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name "^${!title}\$" | head -n 1)
  if [ -z "$win" ]; then echo "step $i: no window \"${!title}\""; exit 4; fi
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  sleep 0.3
  for k in ${!keys}; do
    case "$k" in
      type:*) xdotool type --delay 15 "${k#type:}" ;;
      *) xdotool key "$k" ;;
    esac
  done
  for _ in $(seq 600); do
    xdotool search --onlyvisible --name "^${!title}\$" >/dev/null 2>&1 || break
    sleep 0.1
  done
  wait "$launcher"
  echo "step $i: done"
done
