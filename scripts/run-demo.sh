#!/usr/bin/env bash
# make run: the station on the demo plant.
#   scripts/run-demo.sh [BUILD] [DEMO_DB] [SCALE_PORT] [PRINTER_PORT]
# Creates the demo database when it is missing, writes the demo installation
# file (it holds the demo role password; owner-only), starts the scale
# simulators and the label-printer simulator (the demo workstation prints to
# 127.0.0.1:9100; the jobs land in BUILD/printer-jobs, or in PRINTER_DIR) when
# they are built, and opens the station through estacao as the demo ERP user.
# Extra options for estacao can be given in ESTACAO_ARGS (for example
# ESTACAO_ARGS="--language 3").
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

read -r ERP_USER ERP_PASSWORD < <("$BIN/estacao-demo-config" erp-login)

SIMULATOR_PIDS=()
stop_simulators() {
  local pid
  for pid in "${SIMULATOR_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_simulators EXIT
# A port somebody already listens on (another demo on this machine, a real
# printer service) is left alone.
port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
start_scale() {   # PORT [ARGS...]
  local port=$1
  shift
  if port_in_use "$port"; then
    echo "Port 127.0.0.1:$port is taken: no scale simulator started there"
    return
  fi
  "$BIN/estacao-scale" simulate --tcp "127.0.0.1:$port" "$@" &
  SIMULATOR_PIDS+=("$!")
  echo "Scale simulator on 127.0.0.1:$port $*"
}
if [ -x "$BIN/estacao-scale" ]; then
  # The workstation's default scale (generic), and one scale of each model for
  # its items 3 to 6 (chosen in the station's scale chooser).
  start_scale "$SCALE_PORT"
  for item in 3 4 5 6; do
    ESTACAO_DB_PASSWORD="$ERP_PASSWORD" start_scale "500$item" \
      --settings "$DEMO_DB" --station ESTACAO01 --item "$item" --user "$ERP_USER"
  done
else
  echo "No scale simulator built ($BIN/estacao-scale): the station runs without one"
fi

# The demo plant's workstation is ESTACAO01 (its scales and printer port);
# another name set on purpose is kept.
export ClientName="${ClientName:-ESTACAO01}"

PRINTER_DIR=${PRINTER_DIR:-$BUILD/printer-jobs}
if [ ! -x "$BIN/estacao-printer" ]; then
  echo "No printer simulator built ($BIN/estacao-printer): labels will fail to print"
elif port_in_use "$PRINTER_PORT"; then
  echo "127.0.0.1:$PRINTER_PORT is already taken: labels go to whatever listens there"
else
  "$BIN/estacao-printer" --dir "$PRINTER_DIR" --listen "127.0.0.1:$PRINTER_PORT" &
  SIMULATOR_PIDS+=("$!")
  echo "Printer simulator on 127.0.0.1:$PRINTER_PORT, jobs in $PRINTER_DIR"
fi

# shellcheck disable=SC2086 # ESTACAO_ARGS holds several options on purpose
ESTACAO_DB_PASSWORD="$ERP_PASSWORD" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
  "$BIN/estacao" --database "$DEMO_DB" --user "$ERP_USER" ${ESTACAO_ARGS:-}
