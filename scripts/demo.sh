#!/usr/bin/env bash
# Sets up the machine, builds, and runs the main job on the embedded defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh default
exec ./build/default/apps/velmora/velmora demo "$@"
