#!/usr/bin/env bash
# The soak: a scripted visitor's round once a simulated minute (download and delete a download, place,
# answer a prompt, browse, edit, clear away) for MINUTES simulated minutes (default 60: 216,000 frames at
# 60 fps) under the address and undefined-behaviour sanitizers. Prints the resident memory at every
# minute, the log's error lines and the sanitizers' report (leaks included), and fails unless the run
# passed with none of them and the memory at the last minute is within 5 % of that at minute 10.
#   scripts/soak.sh [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
if ((minutes < 11)); then
  echo "soak.sh: MINUTES must be at least 11 (memory is compared from minute 10)" >&2
  exit 2
fi
./scripts/build.sh asan velmora
work=build/asan/soak
rm -rf "$work"
mkdir -p "$work"
python3 tools/soak/soak_scenario.py "$minutes" "$work/soak.json"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
  python3 tools/soak/run_soak.py build/asan/apps/velmora/velmora "$work/soak.json" "$work/out" "$minutes"
