#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests labelled "postgres".
#
#   pg-test-cluster.sh start STATE_FILE MODULE_DIR
#   pg-test-cluster.sh stop STATE_FILE
#
# start: initdb in a new temporary folder (as the unprivileged user "nobody"
# when run as root), a free local port on 127.0.0.1, the unix socket in that
# folder; installs the engine's server functions (the extension script run
# against MODULE_DIR/estacao.so) into template1, so every database of the
# cluster has them. Writes STATE_FILE: the folder, port, socket folder and
# superuser, or "unavailable=<reason>" when no server can start here (the
# tests then skip, saying why). Always exits 0: a machine without PostgreSQL
# still passes `make test`.
# stop: stops the cluster of STATE_FILE and removes its folder.
set -uo pipefail

cmd=${1:-}
state=${2:-}
[ -n "$cmd" ] && [ -n "$state" ] || { echo "usage: $0 start|stop STATE_FILE [MODULE_DIR]" >&2; exit 2; }

bindir=""
for d in /usr/lib/postgresql/15/bin /usr/lib/postgresql/*/bin; do
  if [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ]; then bindir=$d; break; fi
done

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

unavailable() {
  echo "unavailable=$1" > "$state"
  echo "PostgreSQL tests will be skipped: $1"
  exit 0
}

case "$cmd" in
start)
  module_dir=${3:-}
  rm -f "$state"
  [ -n "$bindir" ] || unavailable "no PostgreSQL server binaries (initdb, pg_ctl) installed"
  [ -f "$module_dir/estacao.so" ] || unavailable "the estacao extension was not built (postgresql-server-dev-15 missing)"
  dir=$(mktemp -d "${TMPDIR:-/tmp}/estacao-pgtest.XXXXXX") || unavailable "cannot create a temporary folder"
  if [ "$(id -u)" -eq 0 ]; then
    id nobody >/dev/null 2>&1 || unavailable "running as root and no unprivileged user 'nobody' to own the cluster"
    chown nobody "$dir"
  fi
  chmod 700 "$dir"
  # The module and its script, readable by the cluster's owner.
  cp "$module_dir/estacao.so" "$dir/estacao.so"
  sed -e "s|MODULE_PATHNAME|$dir/estacao.so|g" -e '/^\\echo/d' "$module_dir/estacao--0.1.sql" > "$dir/estacao.sql"
  [ "$(id -u)" -eq 0 ] && chown nobody "$dir/estacao.so" "$dir/estacao.sql"
  if ! as_owner "$bindir/initdb" -D "$dir/data" -U estacao_su -A trust -E UTF8 --locale=C.UTF-8 \
       > "$dir/initdb.log" 2>&1; then
    unavailable "initdb failed: $(tail -1 "$dir/initdb.log")"
  fi
  # The harness's superuser reaches the cluster only through the private
  # socket; everybody else logs on with the server's password check.
  cat > "$dir/pg_hba.conf.new" <<EOF
local all estacao_su trust
local all all scram-sha-256
host all all 127.0.0.1/32 scram-sha-256
EOF
  cp "$dir/pg_hba.conf.new" "$dir/data/pg_hba.conf"
  [ "$(id -u)" -eq 0 ] && chown nobody "$dir/data/pg_hba.conf"
  started=""
  for attempt in 1 2 3 4 5 6 7 8; do
    port=$(( 20000 + (RANDOM * 32768 + RANDOM) % 40000 ))
    if ss -ltn 2>/dev/null | awk '{print $4}' | grep -q ":$port\$"; then continue; fi
    if as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
         -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off -c synchronous_commit=off -c max_connections=60" \
         start > /dev/null 2>&1; then
      started=yes; break
    fi
  done
  [ -n "$started" ] || unavailable "the server did not start: $(tail -2 "$dir/server.log" 2>/dev/null | tr '\n' ' ')"
  if ! "$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir" -p "$port" -U estacao_su -d template1 \
       -f "$dir/estacao.sql" > "$dir/install.log" 2>&1; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate stop > /dev/null 2>&1
    unavailable "the engine's server functions did not install: $(grep -m1 ERROR "$dir/install.log")"
  fi
  {
    echo "dir=$dir"
    echo "port=$port"
    echo "socket=$dir"
    echo "superuser=estacao_su"
    echo "bindir=$bindir"
  } > "$state"
  echo "PostgreSQL test cluster on 127.0.0.1:$port ($dir)"
  ;;
stop)
  [ -f "$state" ] || exit 0
  dir=$(sed -n 's/^dir=//p' "$state")
  if [ -n "$dir" ] && [ -d "$dir/data" ] && [ -n "$bindir" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop > /dev/null 2>&1 || true
  fi
  [ -n "$dir" ] && case "$dir" in */estacao-pgtest.*) rm -rf "$dir" ;; esac
  rm -f "$state"
  ;;
*)
  echo "usage: $0 start|stop STATE_FILE [MODULE_DIR]" >&2; exit 2 ;;
esac
exit 0
