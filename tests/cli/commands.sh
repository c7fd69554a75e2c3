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
*)
  fail "unknown case"
  ;;
esac
echo "ok ($case_name)"
