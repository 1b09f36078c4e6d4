#!/usr/bin/env bash
# The game's figures read against the floors of this machine, measured side by side in one run:
#
#   bench/compare.sh [ROUNDS]        (default 5 rounds; BUILD=dir picks the build, default build)
#
# Each round runs, one after the other: the window floor and the game to their first frame on
# screen; the floor's empty frames and a moving frame of the game on the busy lot; the headless
# floor and the runner's start; every shipped level solved as separate processes and in one
# process; the physics and level-load benchmarks. Each figure is then given as min / median / max
# over the rounds, and the ratio of the game's median to its floor's. Absolute times depend on
# the machine and its load; the ratios are what to read.
#
# Figures:
#   first frame      launch to the "first frame shown" line, on a kept profile (the warm-up run
#                    before the rounds fills the caches); the game in screenshot mode, which the
#                    offscreen driver needs, with two frames so that the first is shown
#   frame CPU, wall  the process's CPU time (every thread: the software renderer draws on its
#                    own) and the wall time per frame, the busy lot with a car moving
#   process start    launch to exit: the headless floor, `vandrel --headless --help`
#   solve            every shipped level: one `vandrel --headless --solve` each, against the
#                    same levels played in one process
#   physics step     one step of 32 moving bodies, per body; level load, per entity
# and then, once, the memory of the busy lot (bench/memory): the game's own (the most heap it had in
# use, and its code and libraries resident) apart from the driver's.
set -euo pipefail

rounds=${1:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
game=$build/vandrel
bench=$build/bench/vandrel_bench
window_floor=$build/bench/vandrel_window_floor
headless_floor=$build/bench/vandrel_headless_floor
memory_probe=$build/bench/vandrel_memory_probe
for f in "$game" "$bench" "$window_floor" "$headless_floor" "${memory_probe}_desktop" "${memory_probe}_headless"; do
  [[ -x $f ]] || { echo "compare.sh: $f is not built (cmake --build $build)" >&2; exit 1; }
done
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/profile"
declare -A samples  # measure name -> space-separated values

add() { samples[$1]="${samples[$1]:-} $2"; }
now_us() { local t=$EPOCHREALTIME; echo $((10#${t/./})); }

# Milliseconds from launch to the "first frame shown" line; the program is then asked to close.
first_frame_ms() {
  local start line shown=""
  start=$(now_us)
  coproc RUN { exec "$@" 2>&1 >/dev/null; }
  local pid=$RUN_PID
  while IFS= read -r line <&"${RUN[0]}"; do
    if [[ $line == *"first frame shown"* ]]; then
      shown=$(now_us)
      kill -TERM "$pid" 2>/dev/null || true
      break
    fi
  done
  wait "$pid" 2>/dev/null || true
  [[ -n $shown ]] || { echo "compare.sh: $1 showed no first frame" >&2; exit 1; }
  echo $(((shown - start) / 1000)).$(((shown - start) % 1000 / 100))
}

# Milliseconds per run of a short command, over `n` runs.
per_run_ms() {
  local n=$1 start end
  shift
  start=$(now_us)
  for ((i = 0; i < n; i++)); do "$@" >/dev/null 2>&1; done
  end=$(now_us)
  awk -v t=$((end - start)) -v n="$n" 'BEGIN { printf "%.3f", t / n / 1000 }'
}

# A benchmark's figure: real or cpu time (column 3 or 4 of the CSV) in its own unit.
bench_figure() {
  local filter=$1 column=$2
  "$bench" --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null |
    awk -F, -v c="$column" 'NR > 1 && $1 !~ /^"?name/ { print $c; exit }'
}

solve_processes_ms() {
  local start end level
  start=$(now_us)
  for level in "$root"/content/levels/level_*.json; do
    rm -rf "$work/solve" && mkdir "$work/solve"
    "$game" --headless --data-dir "$work/solve" --solve "$level" >/dev/null 2>&1 ||
      { echo "compare.sh: $level did not solve" >&2; exit 1; }
  done
  end=$(now_us)
  awk -v t=$((end - start)) 'BEGIN { printf "%.1f", t / 1000 }'
}

# Warm-up: caches of the driver and of the game, the profile's first creation.
first_frame_ms "$window_floor" >/dev/null
game_first_frame() { first_frame_ms "$game" --data-dir "$work/profile" --screenshot "$work/shot.png" --frames 2; }
game_first_frame >/dev/null

for ((r = 1; r <= rounds; r++)); do
  echo "round $r of $rounds" >&2
  add floor_first_frame "$(first_frame_ms "$window_floor")"
  add game_first_frame "$(game_first_frame)"

  floor_frame=$("$window_floor" --frames 600)
  add floor_frame_cpu "$(sed 's/.*"frame_cpu_ms": \([0-9.]*\).*/\1/' <<<"$floor_frame")"
  add floor_frame_wall "$(sed 's/.*"frame_wall_ms": \([0-9.]*\).*/\1/' <<<"$floor_frame")"
  frame_csv=$("$bench" --benchmark_filter='^BM_GameFrameBusyLotMoving/' --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR > 1 && $1 !~ /^"?name/ { print $3, $4; exit }')
  add game_frame_wall "${frame_csv% *}"
  add game_frame_cpu "${frame_csv#* }"

  add floor_start "$(per_run_ms 20 "$headless_floor")"
  add game_start "$(per_run_ms 20 "$game" --headless --help)"

  add solve_processes "$(solve_processes_ms)"
  add solve_in_process "$(bench_figure '^BM_SolveAllLevels$' 3)"

  add physics_step_32 "$(bench_figure '^BM_PhysicsStepDriving/32$' 3)"
  add level_load "$(bench_figure '^BM_LoadLevel$' 3)"
done

# "min median max" of a measure.
stats() {
  tr ' ' '\n' <<<"${samples[$1]}" | grep -v '^$' | sort -g |
    awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print v[1], m, v[NR] }'
}
median() { stats "$1" | awk '{ print $2 }'; }
# Three figures that matter, whatever the size.
figure='function f(v) { return v >= 100 ? sprintf("%.0f", v) : v >= 10 ? sprintf("%.1f", v) : sprintf("%.2f", v) }'
range() { stats "$1" | awk -v u="$2" "$figure"' { printf "%s / %s / %s %s", f($1), f($2), f($3), u }'; }
ratio() { awk -v a="$(median "$1")" -v b="$(median "$2")" 'BEGIN { printf "%.2fx", a / b }'; }

entities=$("$bench" --benchmark_filter='^BM_LoadLevel$' --benchmark_format=csv 2>/dev/null |
  awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "\"entities\"") c = i } NR > 1 && c { print $c; exit }')
per() { awk -v a="$(median "$1")" -v n="$2" 'BEGIN { printf "%.2f µs", a / n }'; }

echo
echo "$rounds rounds on $(nproc) cores, $(uptime | sed 's/.*load average: //') load"
echo
echo "| measure | game: min / median / max | floor: min / median / max | game / floor | goal |"
echo "|---|---|---|---|---|"
echo "| first frame | $(range game_first_frame ms) | $(range floor_first_frame ms) | $(ratio game_first_frame floor_first_frame) | ≤ 1.5x |"
echo "| moving frame, CPU | $(range game_frame_cpu ms) | $(range floor_frame_cpu ms) | $(ratio game_frame_cpu floor_frame_cpu) | ≤ 3x |"
echo "| moving frame, wall | $(range game_frame_wall ms) | $(range floor_frame_wall ms) | $(ratio game_frame_wall floor_frame_wall) | ≤ 10 ms idle |"
echo "| headless process start | $(range game_start ms) | $(range floor_start ms) | $(ratio game_start floor_start) | ≤ 2x |"
echo "| solve every level: processes / in one | $(range solve_processes ms) | $(range solve_in_process ms) | $(ratio solve_processes solve_in_process) | ≤ 2x |"
echo "| physics step, 32 moving bodies | $(range physics_step_32 µs) | per body: $(per physics_step_32 32) | | ≤ 1.5 µs a body |"
echo "| level load, ${entities:-?} entities | $(range level_load µs) | per entity: $(per level_load "${entities:-1}") | | ≤ 25 µs an entity |"

# The memory table: a JSON line of the probe per mode.
json() { sed 's/.*"'"$2"'": {[^}]*"'"$3"'": \([0-9.]*\).*/\1/' <<<"$1"; }
top() { sed 's/.*"'"$2"'": \([0-9.]*\).*/\1/' <<<"$1"; }
echo
echo "| memory, MB | peak resident | the game's own: heap peak + code | its heap at the end; code: its program + libraries it loads | C/C++ runtimes | driver: heap peak, code, other | goal |"
echo "|---|---|---|---|---|---|---|"
for mode in desktop headless; do
  m=$("${memory_probe}_$mode")
  own=$(awk -v h="$(json "$m" game heap_peak_mb)" -v c="$(json "$m" game libraries_mb)" 'BEGIN { printf "%.1f", h + c }')
  goal=$([[ $mode == desktop ]] && echo "own ≤ 30" || echo "peak ≤ 25")
  program=$(json "$m" game program_mb)
  others=$(awk -v c="$(json "$m" game libraries_mb)" -v p="$program" 'BEGIN { printf "%.1f", c - p }')
  echo "| $mode, busy lot | $(top "$m" peak_resident_mb) | $own = $(json "$m" game heap_peak_mb) + $(json "$m" game libraries_mb) |" \
    "$(json "$m" game heap_end_mb); $program + $others |" \
    "$(json "$m" runtime heap_peak_mb) + $(json "$m" runtime libraries_mb) |" \
    "$(json "$m" driver heap_peak_mb), $(json "$m" driver libraries_mb), $(top "$m" other_anonymous_mb) | $goal |"
done
