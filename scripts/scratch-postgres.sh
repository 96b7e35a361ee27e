#!/usr/bin/env bash
# A throwaway PostgreSQL server for tests and benchmarks, in a folder of its own.
#
#   scratch-postgres.sh start [--fast]   starts one; prints its database's URL on the first
#                                        line and the command that stops it on the second
#   scratch-postgres.sh createdb DIR NAME   makes another database there; prints its URL
#   scratch-postgres.sh pause DIR           stops the server, keeping its folder
#   scratch-postgres.sh resume DIR          starts it again on the same port
#   scratch-postgres.sh stop DIR            stops the server and removes its folder
#
# DIR is the server's folder (the URL's host: it holds the unix socket); the server also
# listens on 127.0.0.1 at the URL's port. --fast turns off fsync: for tests, not for figures.
# Run as root, the server runs as the postgres user. Without the server binaries it fails
# (scripts/install-deps.sh installs them); it never quietly does nothing.
set -euo pipefail

MARKER=scratch-postgres.folder
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

die() { echo "scratch-postgres: $*" >&2; exit 1; }

find_bin() {
  local dir
  if [ -n "${PLINKET_PG_BIN:-}" ]; then dir=$PLINKET_PG_BIN
  else dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
  fi
  if [ -n "$dir" ] && [ -x "$dir/initdb" ]; then echo "$dir"; return; fi
  if command -v initdb >/dev/null 2>&1; then dirname "$(command -v initdb)"; return; fi
  die "no PostgreSQL server binaries (initdb, pg_ctl) found; install the postgresql package (scripts/install-deps.sh)"
}

# The server refuses to run as root.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

check_dir() {
  [ -f "$1/$MARKER" ] || die "$1 is not a scratch server's folder"
}

url_for() {  # DIR NAME
  echo "postgresql://postgres@/$2?host=$1&port=$(cat "$1/port")"
}

free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$(( 20000 + RANDOM % 40000 ))
    if ! ss -Htln 2>/dev/null | awk '{print $4}' | grep -q ":$port\$"; then echo "$port"; return; fi
  done
  die "no free port found"
}

run_server() {  # DIR PORT
  as_owner "$(cat "$1/bin")/pg_ctl" -D "$1/data" -l "$1/server.log" -w -t 30 -o \
    "-k $1 -p $2 -c listen_addresses=127.0.0.1 -c max_connections=200 $(cat "$1/options")" \
    start > /dev/null 2>&1
}

pause() {  # DIR [MODE]: a fast stop writes out what --fast left unwritten
  check_dir "$1"
  as_owner "$(cat "$1/bin")/pg_ctl" -D "$1/data" -m "${2:-fast}" -w stop > /dev/null 2>&1
}

start() {
  local fast=()
  if [ "${1:-}" = "--fast" ]; then fast=(-c fsync=off -c synchronous_commit=off -c full_page_writes=off); fi
  local bin dir port
  bin=$(find_bin)
  dir=$(mktemp -d /tmp/plinket-pg-XXXXXX)
  touch "$dir/$MARKER"
  echo "$bin" > "$dir/bin"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir"; fi
  chmod 700 "$dir"
  if ! as_owner "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C --no-sync \
      > "$dir/initdb.log" 2>&1; then
    cat "$dir/initdb.log" >&2
    rm -rf "$dir"
    die "initdb failed"
  fi
  echo "${fast[*]}" > "$dir/options"
  for attempt in 1 2 3 4 5; do
    port=$(free_port)
    if run_server "$dir" "$port"; then
      echo "$port" > "$dir/port"
      break
    fi
    if [ "$attempt" -eq 5 ]; then
      cat "$dir/server.log" >&2 || true
      rm -rf "$dir"
      die "the server did not start"
    fi
  done
  "$bin/createdb" -h "$dir" -p "$port" -U postgres plinket || { stop "$dir"; die "createdb failed"; }
  url_for "$dir" plinket
  echo "bash $HERE/scratch-postgres.sh stop $dir"
}

make_database() {  # DIR NAME
  check_dir "$1"
  [[ "$2" =~ ^[a-z_][a-z0-9_]{0,62}$ ]] || die "a database name is lower-case letters, digits and _"
  "$(cat "$1/bin")/createdb" -h "$1" -p "$(cat "$1/port")" -U postgres "$2"
  url_for "$1" "$2"
}

stop() {  # DIR
  check_dir "$1"
  if [ -f "$1/port" ]; then pause "$1" immediate || true; fi
  rm -rf "$1"
}

case "${1:-}" in
  start) shift; start "$@" ;;
  createdb) [ $# -eq 3 ] || die "usage: createdb DIR NAME"; make_database "$2" "$3" ;;
  pause) [ $# -eq 2 ] || die "usage: pause DIR"; pause "$2" ;;
  resume) [ $# -eq 2 ] || die "usage: resume DIR"; check_dir "$2"; run_server "$2" "$(cat "$2/port")" || die "the server did not start again" ;;
  stop) [ $# -eq 2 ] || die "usage: stop DIR"; stop "$2" ;;
  *) die "usage: scratch-postgres.sh start [--fast] | createdb DIR NAME | pause DIR | resume DIR | stop DIR" ;;
esac
