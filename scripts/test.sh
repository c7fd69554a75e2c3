#!/usr/bin/env bash
# Sets up the machine, builds and runs the whole suite. `scripts/test.sh asan` runs it under the
# address and undefined-behaviour sanitizers instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
./scripts/setup.sh
./scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
