#!/usr/bin/env bash
# Draws every picture of docs/screenshots again, each from the command in the table below, so that
# the docs show what the game draws now. Usage: tools/make_screenshots.sh [BUILD_DIR] [NAME...]
# (default build; NAME is a picture's name without .png, to draw only those). Each game run gets a
# fresh profile folder; nothing needs a display. A picture in the folder that the table does not
# know, or a command that fails, stops the script with the picture's name.
# tools/make_screenshots.sh --check only checks that the table and the folder name the same
# pictures (the suite runs it, so that a new picture cannot go without its command).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build"
check=false
if [[ "${1:-}" == --check ]]; then check=true; shift; fi
if [[ $# -gt 0 && -d "$1" ]]; then build="$(cd "$1" && pwd)"; shift; fi
shots="$top/docs/screenshots"
game="$build/vandrel"
tests="$build/tests/desktop_tests"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# picture | how it is made:
#   level N PREFS      a fresh profile with PREFS played one frame headless, then 90 frames drawn
#   start N            a fresh profile started with --level N, 90 frames drawn
#   fresh FRAMES       a fresh profile started as a player starts it, FRAMES frames drawn
#   script FRAMES JSON a fresh profile playing the script JSON, then FRAMES frames drawn
#   test VAR FILTER    the desktop tests of FILTER, writing the picture to the variable VAR
#   adtest             the house ads' render test, which draws the banner and both cards
#   cars               tools/make_car_pictures.sh (which also draws the shop's icons into content/)
#   kept WHY           not drawn by a command (WHY says what it is); left as it is
read -r -d '' table <<'EOT' || true
level_01 level 1 {"LevelNum": 1}
level_06 level 6 {"LevelNum": 6}
level_11 level 11 {"LevelNum": 11}
bays_turned_level_08 level 8 {"LevelNum": 8}
colour_marks_level_03 level 3 {"LevelNum": 3, "ColorMarks": 1}
colour_marks_level_13 level 13 {"LevelNum": 13, "ColorMarks": 1}
level_24 start 24
level_54 start 54
level_57 start 57
level_76 start 76
level_88 start 88
level_95 start 95
route_hint_level_11 test VANDREL_RENDER_TEST_OUT EffectsRender*Lane*
confetti_level_11 test VANDREL_RENDER_TEST_OUT EffectsRender*Confetti*
ui_art test VANDREL_UI_ART_OUT UiArt*
ad_banner adtest
ad_interstitial adtest
ad_rewarded adtest
car_bodies cars
splash fresh 3
hall_settings script 3 {"steps": [{"call": "ShowHallUI"}, {"run": 2}, {"click": "SettingButton"}, {"run": 30}, {"click": "SoundButton"}]}
tutorial_level1 script 3 {"steps": [{"run": 50}]}
hud_settings script 3 {"steps": [{"click": "HudSettingButton"}, {"run": 30}]}
hud_settings_marks script 3 {"prefs": {"LevelNum": 13}, "steps": [{"click": "HudSettingButton"}, {"run": 30}, {"click": "HudColorMarksButton"}, {"run": 2}]}
tutorial_overlay script 3 {"prefs": {"LevelNum": 2}, "steps": [{"call": "ShowGuideScreen"}, {"run": 60}]}
screens_play script 2 {"prefs": {"LevelNum": 6}, "steps": [{"runSeconds": 4}]}
screens_success script 2 {"steps": [{"run": 30}, {"call": "GameSuccess"}, {"runSeconds": 2.5}]}
screens_fail script 2 {"prefs": {"LevelNum": 4}, "steps": [{"run": 30}, {"call": "GameFail"}, {"runSeconds": 2.5}]}
screens_pause script 2 {"prefs": {"LevelNum": 4}, "steps": [{"run": 30}, {"key": "Escape"}, {"runSeconds": 1}]}
shop_page1 script 2 {"prefs": {"LevelNum": 3, "Coins": 40, "UnlockedSkin": "3|5"}, "steps": [{"run": 30}, {"click": "SkinButton"}, {"run": 30}]}
shop_page2 script 2 {"prefs": {"LevelNum": 3, "Coins": 40, "CurrentSkinId": 14, "UnlockedSkin": "3|5|7|8|11|14"}, "steps": [{"run": 30}, {"click": "SkinButton"}, {"run": 30}]}
shop_draw script 2 {"prefs": {"LevelNum": 3, "Coins": 40, "UnlockedSkin": "3|5"}, "steps": [{"run": 30}, {"click": "SkinButton"}, {"run": 30}, {"click": "BtnBuy1"}, {"runSeconds": 0.9}]}
reward_coins script 2 {"prefs": {"LevelNum": 3, "Coins": 12}, "steps": [{"run": 30}, {"call": "GameSuccess"}, {"runSeconds": 3.5}]}
reward_coins_burst script 2 {"prefs": {"LevelNum": 3, "Coins": 12}, "steps": [{"run": 30}, {"call": "GameSuccess"}, {"runSeconds": 3.5}, {"click": "BtnGet"}, {"runSeconds": 5.2}, {"click": "HouseAdClose"}, {"runSeconds": 0.5}]}
reward_parking script 2 {"prefs": {"LevelNum": 1, "Points": 95, "CurrentParking": 1}, "steps": [{"run": 30}, {"call": "GameSuccess"}, {"runSeconds": 2.5}]}
antialiasing kept a side-by-side of the renderer without smoothing, with 4x multisampling and with edge smoothing
soft_shadows kept a side-by-side of level 1's car shadow with one filtered tap and with four
EOT

declare -A how
while read -r name rest; do how[$name]="$rest"; done <<<"$table"

for file in "$shots"/*.png; do
  name="$(basename "$file" .png)"
  [[ -v "how[$name]" ]] || { echo "make_screenshots: docs/screenshots/$name.png: no command for it in tools/make_screenshots.sh" >&2; exit 1; }
done
for name in "${!how[@]}"; do
  [[ -f "$shots/$name.png" ]] || { echo "make_screenshots: $name: in the table but not in docs/screenshots" >&2; exit 1; }
done
$check && exit 0

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs in the condition of an ||, where set -e does not hold: each kind chains its commands with &&.
draw() {  # name kind args...
  local name="$1" kind="$2" out="$shots/$1.png" profile
  shift 2
  profile="$(mktemp -d "$work/profile.XXXX")"
  case "$kind" in
    level)
      printf '{"prefs": %s, "steps": [{"run": 1}]}' "${*:2}" >"$profile/level.json" &&
        "$game" --headless --data-dir "$profile" --script "$profile/level.json" >/dev/null &&
        "$game" --data-dir "$profile" --screenshot "$out" --frames 90 ;;
    start) "$game" --data-dir "$profile" --level "$1" --screenshot "$out" --frames 90 ;;
    fresh) "$game" --data-dir "$profile" --screenshot "$out" --frames "$1" ;;
    script)
      printf '%s' "${*:2}" >"$profile/script.json" &&
        "$game" --data-dir "$profile" --script "$profile/script.json" --screenshot "$out" --frames "$1" ;;
    test) env "$1=$out" "$tests" --gtest_filter="$2" ;;
    adtest) VANDREL_AD_SHOTS="$profile" "$tests" --gtest_filter='HouseAdRender*' && cp "$profile/$name.png" "$out" ;;
    cars) "$top/tools/make_car_pictures.sh" "$build" ;;
    kept) echo "make_screenshots: $name.png is kept as it is: $*" ;;
    *) echo "make_screenshots: $name: unknown kind \"$kind\" in the table" >&2; return 1 ;;
  esac
}

names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
  while read -r name _; do names+=("$name"); done <<<"$table"
fi
for name in "${names[@]}"; do
  name="${name%.png}"
  [[ -v "how[$name]" ]] || { echo "make_screenshots: $name: no such picture in the table" >&2; exit 1; }
  read -r -a args <<<"${how[$name]}"
  echo "make_screenshots: $name.png"
  draw "$name" "${args[@]}" >"$work/log" 2>&1 || {
    cat "$work/log" >&2
    echo "make_screenshots: docs/screenshots/$name.png: its command failed" >&2
    exit 1
  }
  [[ -s "$shots/$name.png" ]] || { echo "make_screenshots: docs/screenshots/$name.png: its command wrote no picture" >&2; exit 1; }
done
