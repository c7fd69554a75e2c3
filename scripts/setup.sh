#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velmora need.
# Idempotent: packages already present are left alone. Uses sudo only when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git clang-format
  libglm-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libpq-dev postgresql
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libtinygltf-dev libstb-dev libpng-dev
  libsdl2-dev libegl-dev libgl-dev libgles-dev libgl1-mesa-dri
  libvorbis-dev libsndfile1-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev ffmpeg
  libfreetype-dev libharfbuzz-dev fonts-dejavu-core fonts-inter
  xvfb xauth
)
# Fuzzing tools: only needed by scripts/fuzz.sh (the fuzz preset), not to build or test.
if [[ "${VELMORA_FUZZ_TOOLS:-0}" == 1 ]]; then
  packages+=(clang libclang-rt-14-dev)
fi
# Content tools: only needed to rebuild content/ (tools/build-content), not to build or test.
if [[ "${VELMORA_CONTENT_TOOLS:-0}" == 1 ]]; then
  packages+=(espeak-ng sox vorbis-tools qrencode zbar-tools imagemagick python3)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
