#!/usr/bin/env bash
# Start-up of the desktop game: from the process's start to the first frame of the main scene on
# screen, as the game logs it ("first frame of Main shown N ms after start"), in the real-time
# loop with silent sound and a fresh profile each run, on the X display given in DISPLAY or, without
# one, on a virtual one (Xvfb) that the script starts (the offscreen driver shows no window, so the
# game refuses it outside --screenshot). The shipped
# game is timed against the same program on a copy of the content whose launch skips its wait
# (the splash's waitSeconds set to 0); the two take turns, ROUNDS runs each, and the medians and
# their difference and ratio are printed.
#
#   bench/startup.sh [BUILD_DIR] [ROUNDS]      (default: build 10)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build}"
rounds="${2:-10}"
program="$build/vandrel"
[ -x "$program" ] || { echo "startup.sh: no program at $program (build first)" >&2; exit 2; }

work="$(mktemp -d)"
xvfb=""
trap 'rm -rf "$work"; [ -z "$xvfb" ] || kill "$xvfb"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb > /dev/null || { echo "startup.sh: no DISPLAY and no Xvfb to make one" >&2; exit 2; }
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
  xvfb=$!
  for _ in $(seq 500); do [ -s "$work/display" ] && break; sleep 0.01; done
  [ -s "$work/display" ] || { echo "startup.sh: Xvfb did not start" >&2; exit 2; }
  export DISPLAY=":$(cat "$work/display")"
fi
cp -r "$top/content" "$work/no_wait"
python3 - "$work/no_wait/Scenes/Launch.json" <<'PY'
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
launches = [c for root in scene["roots"] for c in root.get("components", []) if c["type"] == "Launch"]
if len(launches) != 1:
    sys.exit("startup.sh: the launch scene has %d Launch components, not one" % len(launches))
launches[0].setdefault("fields", {})["waitSeconds"] = 0
json.dump(scene, open(path, "w"))
PY

# One run: prints the milliseconds the game logged, or fails after 20 s.
run() {
  local data log pid ms=""
  data="$(mktemp -d -p "$work")"
  log="$data/log"
  SDL_AUDIODRIVER=dummy "$program" --data-dir "$data" "$@" 2> "$log" > /dev/null &
  pid=$!
  for _ in $(seq 2000); do
    ms="$(sed -n 's/^first frame of Main shown \([0-9]*\) ms after start$/\1/p' "$log")"
    [ -n "$ms" ] && break
    sleep 0.01
  done
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  [ -n "$ms" ] || { echo "startup.sh: no first frame of Main within 20 s; the log:" >&2; cat "$log" >&2; exit 1; }
  echo "$ms"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

shipped=()
skipped=()
for _ in $(seq "$rounds"); do
  shipped+=("$(run)")
  skipped+=("$(run --content "$work/no_wait")")
done
with="$(printf '%s\n' "${shipped[@]}" | median)"
without="$(printf '%s\n' "${skipped[@]}" | median)"
echo "shipped (0.5 s launch wait): ${shipped[*]} ms; median $with ms"
echo "launch wait skipped:         ${skipped[*]} ms; median $without ms"
awk -v a="$with" -v b="$without" 'BEGIN { printf "difference %.0f ms, ratio %.2f\n", a - b, a / b }'
