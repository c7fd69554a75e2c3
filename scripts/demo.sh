#!/usr/bin/env bash
# Sets up the machine, builds, and runs the main job on the embedded defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# Only what the demo runs: the velmora program, not the tests and benchmarks.
./scripts/build.sh default velmora
exec ./build/default/apps/velmora/velmora demo "$@"
