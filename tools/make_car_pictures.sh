#!/usr/bin/env bash
# Renders the car bodies of content/cars with the game's own renderer into the shop's icons
# (content/CarSkinIcon/skin_NN.png) and the skin reward's pictures
# (content/Skin/PeopleSkinUI/SkinNN.png), and their montage docs/screenshots/car_bodies.png, so
# that icon and car always match. Run it after changing tools/content/car_bodies.py (and running
# tools/content/make_content.py); it needs the build: tools/make_car_pictures.sh [BUILD_DIR] (default build).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build}"
VANDREL_CAR_PICTURES_OUT="$top/content" VANDREL_CAR_MONTAGE_OUT="$top/docs/screenshots/car_bodies.png" \
  "$build/tests/desktop_tests" --gtest_filter='CarBodiesTest.*'
