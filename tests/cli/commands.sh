#!/bin/sh
# One behaviour of the command line a case, as a user would meet it:
#   commands.sh VELMORA CASE WORK_FOLDER
# Each case runs in a fresh WORK_FOLDER and checks exit statuses, messages and files.
set -u
velmora=$1
case_name=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

fail() {
  echo "FAIL ($case_name): $*" >&2
  exit 1
}
# expect STATUS PATTERN COMMAND...: the command exits with STATUS and its output (both streams) holds PATTERN.
expect() {
  want=$1
  pattern=$2
  shift 2
  "$@" >output.txt 2>&1
  got=$?
  cat output.txt
  [ "$got" = "$want" ] || fail "exit status $got, expected $want: $*"
  grep -q -e "$pattern" output.txt || fail "no \"$pattern\" in the output of: $*"
}

case $case_name in
events-workflow)
  # Published into a device folder with the defaults, the event reaches a run on that folder.
  expect 0 "published event ev1" "$velmora" events publish "$here/event.json" --id ev1 --device dev
  expect 0 '"ev1"' "$velmora" events list --device dev
  expect 0 "passed" "$velmora" run "$here/sees-event.json" --device dev --out run
  ;;
events-missing-database)
  expect 1 "no event database at" "$velmora" events list --device nowhere
  expect 1 "no event database at" "$velmora" events answers --db sqlite:missing.db
  [ ! -e nowhere ] && [ ! -e missing.db ] || fail "reading created a database"
  ;;
run-name-escape)
  # A scenario's name chooses the default transcript folder only when it is a plain file name.
  mkdir -p inner/deeper && cd inner/deeper || exit 1
  printf '{"name": "../../escape", "steps": [{"frames": 1}]}' >escape.json
  expect 2 "give --out" "$velmora" run escape.json
  [ ! -e ../../escape ] && [ ! -e velmora-run ] || fail "a transcript was written"
  ;;
demo-foreign-folder)
  # The demo refuses to mix its output into a folder of the user's files, naming one.
  mkdir -p mine && echo "keep me" >mine/notes.txt
  expect 2 "notes.txt" "$velmora" demo --out mine
  [ "$(ls mine)" = "notes.txt" ] || fail "the demo wrote into the folder"
  ;;
unknown-environment-variable)
  # A mistyped settings variable is named once, not ignored without a word.
  expect 1 "VELMORA_EVNT_DB is not a settings key" env VELMORA_EVNT_DB=sqlite:x.db "$velmora" events list --device d
  [ "$(grep -c VELMORA_EVNT_DB output.txt)" = 1 ] || fail "the warning is not given exactly once"
  ;;
messages)
  # A JSON syntax error names its place once, in the words of this program, not the parser's tags.
  printf '{"name": "broken",\n "steps": [ }' >broken.json
  expect 2 "broken.json: JSON syntax error at line 2, column 13: unexpected '}'" "$velmora" run broken.json --out o
  [ "$(grep -c "line 2" output.txt)" = 1 ] && ! grep -q "json.exception" output.txt || fail "the place is not said once"
  printf '{"event_db": }' >settings.json
  expect 2 "JSON syntax error at line 1, column 14" "$velmora" run "$here/sees-event.json" --settings settings.json --out o
  ! grep -q "json.exception" output.txt || fail "the parser's tag is shown"
  expect 2 "JSON syntax error at line 1" "$velmora" events publish settings.json --id ev1
  ! grep -q "json.exception" output.txt || fail "the parser's tag is shown"
  # A content folder that does not exist is named as such.
  expect 2 "content folder nowhere does not exist" "$velmora" --content nowhere run "$here/sees-event.json" --out o
  # A pointer without its "/" stops the scenario before it runs, and says why.
  printf '{"name": "slash", "steps": [{"wait_until": {"app/state": "Home"}, "timeout": 300}]}' >slash.json
  expect 2 'steps\[0\].wait_until.app/state: a pointer starts with "/"' "$velmora" run slash.json --out o
  # Times read as people write them.
  printf '{"name": "waits", "steps": [{"wait_until": {"/app/state": "Never"}, "timeout": 0.5}]}' >waits.json
  expect 1 "timed out after 0.5 s: /app/state" "$velmora" run waits.json --out o
  # The tracking step names the conditions it knows; a failed session does not track again.
  printf '{"name": "dark", "steps": [{"tracking": "dark"}]}' >dark.json
  expect 1 'unknown tracking condition "dark" (tracking, initializing, relocalizing, insufficient_light, insufficient_features, excessive_motion, unsupported, camera_unavailable, or error)' "$velmora" run dark.json --out o
  printf '{"name": "failed", "steps": [{"tracking": "error"}, {"tracking": "tracking"}]}' >failed.json
  expect 1 'the AR session has failed ("error"); only a new launch tracks again' "$velmora" run failed.json --out o
  printf '{"name": "typed", "steps": [{"tracking": false}]}' >typed.json
  expect 2 "steps\[0\].tracking: must be a string" "$velmora" run typed.json --out o
  # The settings are echoed one a line.
  printf '{"name": "one-frame", "steps": [{"frames": 1}]}' >frame.json
  expect 0 "^\[info\] Deployment setting event_db = sqlite:events.db$" "$velmora" run frame.json --out o --verbose
  ! grep -q 'Deployment setting.*\\n' output.txt || fail "a literal \\n in the settings"
  ;;
hostile-input)
  # Input that a user or a server controls is refused with an error, never a crash: numbers too large for
  # a double, nesting too deep to copy, numbers that do not fit their field, and more steps than a run takes.
  printf '{"name": "big", "steps": [{"frames": 1e999}]}' >big.json
  expect 2 "big.json: JSON syntax error.*number overflow" "$velmora" run big.json --out o
  deep=$(head -c 100000 /dev/zero | tr '\0' '[')$(head -c 100000 /dev/zero | tr '\0' ']')
  printf '{"name": "deep", "note": %s, "steps": []}' "$deep" >deep.json
  expect 2 "deep.json: nested deeper than 256 levels" "$velmora" run deep.json --out o
  printf '{"planes": [{"center": [1e999, 0, 0]}]}' >world.json
  printf '{"name": "world", "world": "%s/world.json", "steps": [{"frames": 1}]}' "$PWD" >uses-world.json
  expect 2 "world.json: JSON syntax error.*number overflow" "$velmora" run uses-world.json --out o
  printf '{"event_db": 1e999}' >settings.json
  printf '{"name": "one-frame", "steps": [{"frames": 1}]}' >frame.json
  expect 2 "settings.json: JSON syntax error.*number overflow" "$velmora" run frame.json --settings settings.json --out o
  expect 2 "settings.json: JSON syntax error.*number overflow" "$velmora" events publish settings.json --id ev1
  printf '{"name": "ten thousand and one", "steps": [%s{"frames": 1}]}' "$(yes '{"frames": 1},' | head -n 10000 | tr -d '\n')" >many.json
  expect 2 "steps: 10001 steps, at most 10000 are run" "$velmora" run many.json --out o
  ev='"startDateTime": {"seconds": 1, "nanoseconds": %s}, "endDateTime": {"seconds": 2, "nanoseconds": 0}'
  printf "{$ev}" 4294967297 >nanos.json
  expect 2 'field "startDateTime.nanoseconds": 4294967297 is not an integer' "$velmora" events publish nanos.json --id ev1 --device dev
  printf "{$ev, \"geolocationData\": [{\"id\": 4294967303}]}" 0 >id.json
  expect 2 'field "id": 4294967303 is not an integer' "$velmora" events publish id.json --id ev1 --device dev
  printf "{$ev, \"geolocationData\": [{\"id\": 3.4e9}]}" 0 >float-id.json
  expect 2 'field "id": 3400000000.0 is not an integer' "$velmora" events publish float-id.json --id ev1 --device dev
  expect 1 "no event database at" "$velmora" events list --device dev
  ;;
failed-preferences-write)
  # A run whose preferences could not be written fails, and its result says which write failed.
  mkdir -p dev/prefs.json.tmp
  expect 1 "preferences: .* write(s) failed" "$velmora" run "$here/../scenarios/onboarding.json" --device dev --out o
  grep -q '"failedWrite": "preferences: ' o/result.json || fail "result.json does not record the failed write"
  grep -q '"result": "fail"' o/result.json || fail "result.json says the run passed"
  ;;
killed-and-restarted)
  # The application killed at frames a seeded generator picks, then started again on the same device
  # folder: it always starts, sets nothing aside as corrupted, and no temporary file of a write is left.
  seed=${VELMORA_KILL_SEED:-16}
  kills=0
  printf '{"name": "restart", "steps": [{"frames": 30}]}' >restart.json
  for scenario in gallery-placement live-event-prompts; do
    file=$here/../scenarios/$scenario.json
    expect 0 "passed" "$velmora" run "$file" --device whole --out whole-run
    last=$(sed -n 's/^ *"frame": \([0-9]*\).*/\1/p' whole-run/result.json | tail -n 1)
    [ -n "$last" ] || fail "no frame count in the result of $scenario"
    frames=$(awk -v seed="$seed" -v last="$last" 'BEGIN { srand(seed); for (i = 0; i < 10; i++) printf "%d ", 1 + int(rand() * last * 0.95) }')
    echo "seed $seed, $scenario ($last frames): killed at frames $frames"
    for frame in $frames; do
      rm -rf dev
      "$velmora" run "$file" --device dev --out killed --kill-at-frame "$frame" >killed.txt 2>&1
      status=$?
      # Waits on real work make a run's frame count vary a little: one may end before its frame comes.
      case $status in
      137) kills=$((kills + 1)) ;;
      0) echo "$scenario ended before frame $frame" ;;
      *) fail "$scenario killed at frame $frame: exit status $status, expected 137 (seed $seed)" ;;
      esac
      expect 0 "passed" "$velmora" run restart.json --device dev --out restarted
      ! grep -q "corrupted" restarted/log.jsonl || fail "$scenario killed at frame $frame: a store was set aside (seed $seed)"
      [ -z "$(find dev -name '*.tmp')" ] || fail "$scenario killed at frame $frame: a temporary file remains (seed $seed)"
    done
  done
  [ "$kills" -ge 15 ] || fail "only $kills of 20 runs were killed (seed $seed)"
  ;;
serve-content-refusals)
  expect 1 "does not exist" "$velmora" serve-content --root nowhere --port 0
  "$velmora" serve-content --port 0 >first.txt 2>&1 &
  first=$!
  trap 'kill "$first" 2>/dev/null' EXIT
  for _ in $(seq 100); do grep -q "Serving content" first.txt && break; sleep 0.1; done
  port=$(sed -n 's|.*http://127.0.0.1:\([0-9]*\).*|\1|p' first.txt)
  [ -n "$port" ] || fail "the first server did not start"
  # A second server on the same port ends at once (status 124 from timeout would mean it shared the port).
  expect 1 "already in use" timeout 10 "$velmora" serve-content --port "$port"
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "ok ($case_name)"
