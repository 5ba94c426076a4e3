#!/usr/bin/env bash
# Runs accessibility_tree.py against the built program on a virtual display with a session bus
# of its own (the accessibility bus starts from it), in a fresh home.
# Usage: run-accessibility-test.sh PROGRAM. Exit 77: skipped (the reason is printed).
set -euo pipefail
program=$1
for tool in Xvfb dbus-run-session xclip /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is not installed: skipped"; exit 77; }
work=$(mktemp -d)
xvfb=''
cleanup() {
  [ -z "$xvfb" ] || { kill "$xvfb"; wait "$xvfb"; } 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
mkdir "$work/home"
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY \
  HOME="$work/home" DISPLAY=":$(head -n 1 "$work/display")" QUARDA_TEST_FAST_KDF=1 \
  dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/accessibility_tree.py" "$program"
