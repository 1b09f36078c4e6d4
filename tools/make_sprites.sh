#!/usr/bin/env bash
# Regenerates the flat sprites in content/Parking and content/CarSkinIcon.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -I/usr/include/stb -o "$out/make_sprites" "$top/tools/sprites/make_sprites.cpp"
mkdir -p "$top/content/Parking" "$top/content/CarSkinIcon"
"$out/make_sprites" "$top/content"
