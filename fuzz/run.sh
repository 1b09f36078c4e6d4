#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (in build-fuzz/) and runs each for a while.
#
#   fuzz/run.sh [SECONDS [TARGET...]]     SECONDS per target (default 60); targets: level_file
#                                         hierarchy script game (default all)
#
# Seeds come from content/ (the game's: scripts made from the levels' reference solutions by
# fuzz/game_seeds.py) and tests/fixtures/; what a target learns is kept in
# build-fuzz/corpus/<target>/ for the next run. An input that crashes, leaks or hangs is written to
# build-fuzz/findings/<target>/; the run goes on with the other targets and exits 1 at the end.
# Replay one with build-fuzz/fuzz/fuzz_<target> FILE; once mended, keep it in
# tests/fixtures/fuzz/<target>/ and list it in tests/fuzz/findings_test.cpp.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level_file hierarchy script game)

declare -A seeds=(
  [level_file]="content/levels tests/fixtures/levels"
  [hierarchy]="content/Entities content/Effects content/Theme content/Scenes content/Settings content/cars"
  [script]="tests/fixtures/scripts"
  [game]="tests/fixtures/scripts build-fuzz/seeds/game"
)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVANDREL_FUZZ=ON -DVANDREL_BENCHMARKS=OFF >/dev/null || exit 1
if ! cmake --build build-fuzz -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}") > build-fuzz/build.log 2>&1; then
  tail -n 40 build-fuzz/build.log
  exit 1
fi
# The game is seeded with the shipped levels played by their reference solutions.
python3 fuzz/game_seeds.py content/levels build-fuzz/seeds/game || exit 1

failed=()
for t in "${targets[@]}"; do
  [ -n "${seeds[$t]:-}" ] || { echo "fuzz: no target $t" >&2; exit 2; }
  corpus=build-fuzz/corpus/$t
  kept=tests/fixtures/fuzz/$t  # what was found before seeds the search again
  [ -d "$kept" ] && seeds[$t]+=" $kept"
  findings=build-fuzz/findings/$t
  mkdir -p "$corpus" "$findings"
  echo "fuzz: $t for ${seconds}s"
  # shellcheck disable=SC2086
  if ! build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=16384 \
      -dict=fuzz/json.dict -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" ${seeds[$t]} \
      > "build-fuzz/$t.log" 2>&1; then
    failed+=("$t")
    tail -n 40 "build-fuzz/$t.log"
  else
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "build-fuzz/$t.log" | sed "s/^/fuzz: $t: /"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (see build-fuzz/findings/)" >&2
  exit 1
fi
