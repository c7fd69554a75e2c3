#!/bin/sh
# Runs a scenario with its bundles fetched over HTTP from `velmora serve-content` on loopback: a
# scenario cannot start a server itself.
# Usage: run-with-content-server.sh VELMORA SCENARIO OUT
set -u
velmora=$1
scenario=$2
out=$3

server_log=$(mktemp)
"$velmora" serve-content --port 0 >"$server_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$server_log"' EXIT

base=""
tries=0
while [ -z "$base" ] && [ "$tries" -lt 200 ]; do
  base=$(sed -n 's/^Serving content from .* at \(http:\/\/127\.0\.0\.1:[0-9]*\)$/\1/p' "$server_log")
  [ -n "$base" ] || sleep 0.05
  tries=$((tries + 1))
done
if [ -z "$base" ]; then
  echo "velmora serve-content did not start:" >&2
  cat "$server_log" >&2
  exit 2
fi

VELMORA_CONTENT_BASE_URL="$base" "$velmora" run "$scenario" --out "$out"
status=$?
if [ "$status" -eq 0 ] && ! grep -q "content_base_url = $base" "$out/log.jsonl"; then
  echo "the run did not use the content server at $base" >&2
  exit 1
fi
exit "$status"
