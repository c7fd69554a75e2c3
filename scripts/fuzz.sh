#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, address and undefined-behaviour sanitizers;
# the function-type check is off: clang 14 cannot emit it beside the fuzzer's coverage)
# and runs each for SECONDS (default 60) from its corpus in tests/fuzz/corpus/NAME; what a run finds is
# kept in build/fuzz/findings/NAME. `scripts/fuzz.sh 0` only builds and replays each corpus once.
#   scripts/fuzz.sh [SECONDS [NAME...]]
# Needs clang and libclang-rt-14-dev: VELMORA_FUZZ_TOOLS=1 scripts/setup.sh installs them.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift $(($# > 0 ? 1 : 0))
VELMORA_FUZZ_TOOLS=1 ./scripts/setup.sh
./scripts/build.sh fuzz fuzzers
names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
  for corpus in tests/fuzz/corpus/*/; do names+=("$(basename "$corpus")"); done
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for name in "${names[@]}"; do
  findings=build/fuzz/findings/$name
  mkdir -p "$findings"
  fuzzer=build/fuzz/tests/fuzz/fuzz_$name
  if [[ $seconds -eq 0 ]]; then
    # One pass over the committed inputs, nothing new tried.
    "$fuzzer" -runs=0 tests/fuzz/corpus/"$name" 2>"$findings/log.txt" || { status=1; tail -20 "$findings/log.txt"; }
  else
    # New inputs go to the findings folder, the committed corpus stays as it is.
    "$fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 -artifact_prefix="$findings/" \
      -print_final_stats=1 "$findings" tests/fuzz/corpus/"$name" 2>"$findings/log.txt" ||
      { status=1; tail -20 "$findings/log.txt"; }
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$findings/log.txt" | grep -o '[0-9]*$' || true)
  crashes=$(find "$findings" -maxdepth 1 -type f -regex '.*/\(crash\|leak\|oom\|timeout\)-.*' | wc -l)
  echo "fuzz $name: ${runs:-replayed} executions, $crashes findings"
done
exit $status
