#!/usr/bin/env bash
# make run: the station on the demo plant.
#   scripts/run-demo.sh [BUILD] [DEMO_DB] [SCALE_PORT] [PRINTER_PORT]
# Creates the demo database when it is missing, writes the demo installation
# file (it holds the demo role password; owner-only), starts the scale
# simulator and the label-printer simulator (the demo workstation prints to
# 127.0.0.1:9100; the jobs land in BUILD/printer-jobs) when they are built,
# and opens the station through estacao as the demo ERP user. Extra options for estacao can be given in ESTACAO_ARGS
# (for example ESTACAO_ARGS="--language 3").
set -euo pipefail

BUILD=${1:-build}
DEMO_DB=${2:-$BUILD/demo.db}
SCALE_PORT=${3:-5001}
PRINTER_PORT=${4:-9100}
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
PRINTER_PID=""
stop_simulators() {
  for pid in $SCALE_PID $PRINTER_PID; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_simulators EXIT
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

# A port already taken is another simulator (or a real printer service): the
# station then prints there.
port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}
if [ ! -x "$BIN/estacao-printer" ]; then
  echo "No printer simulator built ($BIN/estacao-printer): labels will fail to print"
elif port_in_use "$PRINTER_PORT"; then
  echo "127.0.0.1:$PRINTER_PORT is already taken: labels go to whatever listens there"
else
  "$BIN/estacao-printer" --dir "$BUILD/printer-jobs" --listen "127.0.0.1:$PRINTER_PORT" &
  PRINTER_PID=$!
  echo "Printer simulator on 127.0.0.1:$PRINTER_PORT, jobs in $BUILD/printer-jobs"
fi

read -r ERP_USER ERP_PASSWORD < <("$BIN/estacao-demo-config" erp-login)
# shellcheck disable=SC2086 # ESTACAO_ARGS holds several options on purpose
ESTACAO_DB_PASSWORD="$ERP_PASSWORD" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
  "$BIN/estacao" --database "$DEMO_DB" --user "$ERP_USER" ${ESTACAO_ARGS:-}
