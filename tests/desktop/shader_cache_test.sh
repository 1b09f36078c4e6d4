#!/bin/sh
# The compiled shaders kept between runs (the GL driver's cache): a run on a warm cache finds every
# program it builds there, and a cache whose entries are all damaged is compiled again, drawing the same
# pictures. Run through the splash into the main scene, so that every program of both is built.
#   shader_cache_test.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "shader_cache_test: $*" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DIR="$work/cache"
unset MESA_SHADER_CACHE_DISABLE MESA_GLSL_CACHE_DISABLE
# Leaks are not looked for in the sanitizer build: the GL driver unloaded at exit leaves allocations
# of its own.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

shot() {
  rm -rf "$work/data"
  "$program" --data-dir "$work/data" --screenshot "$work/$1.png" --frames 40 >"$work/$1.log" 2>&1 ||
    { cat "$work/$1.log"; fail "the $1 run failed"; }
  grep -q "first frame of Main shown" "$work/$1.log" || { cat "$work/$1.log"; fail "the $1 run did not reach the main scene"; }
}
entries() { find "$work/cache" -type f ! -name index | sort; }

shot fresh
# The driver writes its entries on a thread of its own, and the last of a run may not be written
# before it exits: a second run writes those.
shot warm
first=$(entries)
[ -n "$first" ] || fail "nothing was kept in the cache"
shot cached
[ "$(entries)" = "$first" ] || fail "the second run compiled programs the first had kept: $(entries | wc -l) entries, $(echo "$first" | wc -l) before"
cmp -s "$work/fresh.png" "$work/cached.png" || fail "the picture drawn from the cache differs"

# Every entry damaged, its length kept: the driver finds them unusable and compiles again.
for f in $first; do
  size=$(wc -c <"$f")
  head -c "$size" /dev/urandom >"$f"
done
shot damaged
cmp -s "$work/fresh.png" "$work/damaged.png" || fail "the picture drawn over a damaged cache differs"
exit 0
