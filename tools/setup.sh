#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the benchmarks and the fuzz targets need.
# Safe to run again: it asks apt only for what is missing, and does nothing when all is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libbullet-dev libpng-dev
  libcurl4-openssl-dev libnotify-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev
  fonts-dejavu-core
  sox  # tools/make_sounds.sh makes the sounds and the music
  libgl1-mesa-dri libegl-mesa0
  python3  # the content generator and its check, and the command-line tests
  desktop-file-utils appstream  # the install tests validate the desktop entry and its metainfo
  xvfb  # bench/startup.sh times the start on a virtual X display when there is none
  clang libclang-rt-dev  # the fuzz targets (libFuzzer)
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
