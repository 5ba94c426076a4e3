#!/usr/bin/env bash
# Runs on the desktop of DISPLAY (a window manager already on it): for each step 1..$STEPS starts
# $LAUNCH_i the way a file manager would, waits for the window titled $TITLE_i, types $KEYS_i
# (xdotool key names, "type:" for text), waits until that window is gone and its program ended.
set -u
# A search dies (BadWindow) when a window it looks at goes meanwhile: that is no answer, so it is
# tried again.
find_window() {
  for _ in $(seq 300); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
# Asked of the one window itself, so a window that is destroyed counts as gone.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# A launcher such as "gio launch" ends at once and leaves the program to another parent, which
# may never reap it: a zombie has ended too.
alive() { [ -r "/proc/$1/stat" ] && ! sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | grep -q '^Z'; }
for i in $(seq "$STEPS"); do
  launch="LAUNCH_$i" title="TITLE_$i" keys="KEYS_$i"
  eval "${!launch}" &
  launcher=$!
  win=$(find_window "^${!title}\$")
  if [ -z "$win" ]; then echo "step $i: no window \"${!title}\""; exit 4; fi
  pid=$(xdotool getwindowpid "$win" 2>/dev/null)
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  sleep 0.3
  for k in ${!keys}; do
    case "$k" in
      type:*) xdotool type --delay 15 "${k#type:}" ;;
      *) xdotool key "$k" ;;
    esac
  done
  for _ in $(seq 600); do
    viewable "$win" || break
    sleep 0.1
  done
  if viewable "$win"; then echo "step $i: window \"${!title}\" stayed"; exit 5; fi
  wait "$launcher"
  if [ -n "$pid" ]; then
    for _ in $(seq 600); do
      alive "$pid" || break
      sleep 0.1
    done
    if alive "$pid"; then echo "step $i: the program did not end"; exit 6; fi
  fi
  echo "step $i: done"
done
