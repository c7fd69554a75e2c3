#!/usr/bin/env bash
# A throwaway PostgreSQL server on 127.0.0.1 for tests and CI; never touches the machine's own clusters.
#   pg-test-server.sh start DIR    create the cluster in DIR on first use, start it, print its address
#   pg-test-server.sh stop DIR     stop it (fast shutdown); DIR stays, so start brings back the same data
#   pg-test-server.sh remove DIR   stop it and delete DIR
# The server trusts local connections and listens on loopback only, on a free port kept in DIR/port.
# Set PG_BINDIR to choose the server binaries; otherwise the newest installed version is used.
set -euo pipefail

usage() { echo "usage: $0 start|stop|remove DIR" >&2; exit 64; }
[[ $# -eq 2 ]] || usage
action=$1
dir=$2

find_bindir() {
  local candidate
  if [[ -n "${PG_BINDIR:-}" ]]; then
    candidate=$PG_BINDIR
  else
    candidate=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
    [[ -z "$candidate" ]] && command -v initdb >/dev/null 2>&1 && candidate=$(dirname "$(command -v initdb)")
  fi
  if [[ -n "$candidate" && -x "$candidate/initdb" && -x "$candidate/pg_ctl" ]]; then echo "$candidate"; return; fi
  echo "pg-test-server: PostgreSQL server binaries (initdb, pg_ctl) not found;" \
    "install the 'postgresql' package (scripts/setup.sh does) or set PG_BINDIR" >&2
  exit 2
}

# initdb refuses to run as root: as root the cluster belongs to, and runs as, the postgres user.
as_owner() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

pick_port() {
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + RANDOM % 40000))
    port_in_use "$port" || { echo "$port"; return; }
  done
  echo "pg-test-server: no free port found" >&2
  exit 1
}

start_server() {
  local port=$1
  as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
    -o "-k $dir/sock -p $port -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off" \
    start >/dev/null
}

case "$action" in
start)
  bindir=$(find_bindir)
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  if [[ ! -d "$dir/data" ]]; then
    mkdir -p "$dir/sock"
    [[ $(id -u) -eq 0 ]] && chown -R postgres: "$dir"
    as_owner "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --no-locale -N >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
  fi
  if [[ -f "$dir/port" ]]; then
    port=$(cat "$dir/port")
    as_owner "$bindir/pg_ctl" -D "$dir/data" status >/dev/null 2>&1 ||
      start_server "$port" || { tail -n 20 "$dir/server.log" >&2; exit 1; }
  else
    # Another program may take the port between the check and the start: try a few.
    started=0
    for _ in 1 2 3 4 5; do
      port=$(pick_port)
      if start_server "$port"; then started=1; break; fi
    done
    [[ $started -eq 1 ]] || { tail -n 20 "$dir/server.log" >&2; exit 1; }
    echo "$port" >"$dir/port"
  fi
  echo "postgresql://postgres@127.0.0.1:$port/postgres"
  ;;
stop | remove)
  if [[ -d "$dir/data" ]]; then
    bindir=$(find_bindir)
    if as_owner "$bindir/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
      as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
    fi
  fi
  [[ "$action" == remove ]] && rm -rf "$dir"
  exit 0
  ;;
*) usage ;;
esac
