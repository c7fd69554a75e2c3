#!/usr/bin/env bash
# Configures and builds one preset (default: "default"), all of it or only the targets named after it:
#   scripts/build.sh [PRESET [TARGET...]]
# Used by the demo and test commands. VELMORA_JOBS sets the number of parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift $(($# > 0 ? 1 : 0))
targets=()
[[ $# -gt 0 ]] && targets=(--target "$@")
export CCACHE_DIR=${CCACHE_DIR:-/var/cache/velmora-ccache}
mkdir -p "$CCACHE_DIR" 2>/dev/null || export CCACHE_DIR="$HOME/.cache/velmora-ccache"
# Clones in other folders share the cache: paths below the clone's root are hashed relative to it.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${VELMORA_JOBS:-$(nproc)}" "${targets[@]}"
