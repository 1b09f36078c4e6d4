#!/usr/bin/env bash
# Regenerates the flat sprites in content/Parking, content/CarSkinIcon and content/Sprites.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -I/usr/include/stb -o "$out/make_sprites" "$top/tools/sprites/make_sprites.cpp"
mkdir -p "$top/content/Parking" "$top/content/CarSkinIcon" "$top/content/Sprites"
"$out/make_sprites" "$top/content"
