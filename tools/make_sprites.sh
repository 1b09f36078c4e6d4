#!/usr/bin/env bash
# Regenerates the flat sprites in content/Parking, content/Sprites and the interface's art in
# content/Sprites/UI (the shop's icons are renders of the car bodies: tools/make_car_pictures.sh).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -isystem /usr/include/stb -o "$out/make_sprites" "$top"/tools/sprites/*.cpp
mkdir -p "$top/content/Parking" "$top/content/Sprites/UI"
"$out/make_sprites" "$top/content"
