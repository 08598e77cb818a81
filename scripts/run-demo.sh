#!/usr/bin/env bash
# make run: the station on the demo plant.
#   scripts/run-demo.sh [BUILD] [DEMO_DB] [SCALE_PORT]
# Creates the demo database when it is missing, writes the demo installation
# file (it holds the demo role password; owner-only), starts the scale
# simulator when it is built, and opens the station through estacao as the
# demo ERP user. Extra options for estacao can be given in ESTACAO_ARGS
# (for example ESTACAO_ARGS="--language 3").
set -euo pipefail

BUILD=${1:-build}
DEMO_DB=${2:-$BUILD/demo.db}
SCALE_PORT=${3:-5001}
BIN=$BUILD/bin

fail() { echo "run-demo: $*" >&2; exit 1; }

for tool in estacao estacao-db estacao-demo-config; do
  [ -x "$BIN/$tool" ] || fail "$BIN/$tool is not built (run make build)"
done
[ -f "$BUILD/lib/libetiquetas.so" ] || fail "$BUILD/lib/libetiquetas.so is not built (run make build)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  fail "no display: run it on a desktop, or under xvfb-run -a make run"
fi

if [ ! -f "$DEMO_DB" ]; then
  echo "Creating the demo database $DEMO_DB"
  "$BIN/estacao-db" init "$DEMO_DB" --demo
fi

# The demo's own installation file, never one of a real installation.
export ESTACAO_CONFIG="$BUILD/demo-estacao.ini"
"$BIN/estacao-demo-config" write "$ESTACAO_CONFIG" --database "$DEMO_DB"

SCALE_PID=""
stop_scale() {
  if [ -n "$SCALE_PID" ]; then
    kill "$SCALE_PID" 2>/dev/null || true
    wait "$SCALE_PID" 2>/dev/null || true
  fi
}
trap stop_scale EXIT
if [ -x "$BIN/estacao-scale" ]; then
  "$BIN/estacao-scale" simulate --tcp "127.0.0.1:$SCALE_PORT" &
  SCALE_PID=$!
  echo "Scale simulator on 127.0.0.1:$SCALE_PORT"
else
  echo "No scale simulator built ($BIN/estacao-scale): the station runs without one"
fi

# The demo plant's workstation is ESTACAO01 (its scales and printer port);
# another name set on purpose is kept.
export ClientName="${ClientName:-ESTACAO01}"

read -r ERP_USER ERP_PASSWORD < <("$BIN/estacao-demo-config" erp-login)
# shellcheck disable=SC2086 # ESTACAO_ARGS holds several options on purpose
ESTACAO_DB_PASSWORD="$ERP_PASSWORD" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
  "$BIN/estacao" --database "$DEMO_DB" --user "$ERP_USER" ${ESTACAO_ARGS:-}
