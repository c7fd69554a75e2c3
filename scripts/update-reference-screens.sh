#!/usr/bin/env bash
# Regenerates the reference pictures of the visual check (tests/visual/reference/*.png) from the visual
# scenarios (tests/visual/scenarios/*.json), for a change of the look that is meant; review them (git
# diff shows which changed) and commit them with the change.
#   scripts/update-reference-screens.sh [PRESET]   (default: "default")
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
./scripts/build.sh "$preset" velmora
cmake -DVELMORA="build/$preset/apps/velmora/velmora" -DUPDATE=1 -DSCENARIOS=tests/visual/scenarios \
  -DREFERENCE=tests/visual/reference -DOUT="build/$preset/visual" -P tests/visual/RunVisual.cmake
