#!/bin/sh
# Runs a command on SDL's X11 driver, on a virtual display of its own, so window tests see what an
# X11 desktop shows. Exits 77 (skipped) where there is no Xvfb.
command -v Xvfb > /dev/null || { echo "with_xvfb.sh: no Xvfb" >&2; exit 77; }
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
xvfb=$!
trap 'kill "$xvfb"; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "with_xvfb.sh: Xvfb did not start" >&2; exit 1; }
# Under the leak checker, D-Bus's own allocations at exit are left out (x11_leaks.supp), the game's not.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/x11_leaks.supp" \
DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@"
