#!/usr/bin/env bash
# make run: the station on the demo plant.
#   scripts/run-demo.sh [BUILD] [DEMO_DB] [SCALE_PORT] [PRINTER_PORT]
# Creates the demo database when it is missing, writes the demo installation
# file (it holds the demo role password; owner-only), starts the scale
# simulators and the label-printer simulator (the jobs land in
# BUILD/printer-jobs, or in PRINTER_DIR) when they are built, points the demo
# workstation's default scale and printer at them, and opens the station
# through estacao as the demo ERP user. A port that another program already
# listens on (another demo on this machine) is left alone: the next free one
# is used instead.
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
# PORT, or the first free one after it.
free_port() {
  local port=$1
  while port_in_use "$port"; do
    port=$((port + 1))
    [ "$port" -lt $(($1 + 100)) ] || fail "no free port from $1 to $port"
  done
  echo "$port"
}
# A statement on the demo plant as its administrator (the ERP user).
demo_sql() {
  local out
  out=$(ESTACAO_DB_PASSWORD="$ERP_PASSWORD" "$BIN/estacao-db" sql "$DEMO_DB" "$ERP_USER" "$@" 2>&1) ||
    fail "$out"
}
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
  # The workstation's default scale (generic) weighs boxes of the demo's 20 kg
  # products (101, 102: 14.56 to 35.36 kg net pass the weight check), each box
  # 6 s on the platform after 3 s empty, time enough to confirm it by hand; one
  # scale of each model for its items 3 to 6 (chosen in the station's scale
  # chooser).
  SCALE_PORT=$(free_port "$SCALE_PORT")
  demo_sql "UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :P, DESCRICAO_BALANCA = :D WHERE ID_PARAMETRO_BALANCA_ITEM = 1" \
    "P=$SCALE_PORT" "D=BALANCA TCP 127.0.0.1:$SCALE_PORT"
  start_scale "$SCALE_PORT" --range 19:23 --empty 3 --hold 6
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
else
  PRINTER_PORT=$(free_port "$PRINTER_PORT")
  demo_sql "UPDATE ORVEK_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = :P WHERE ESTACAO = 'ESTACAO01'" \
    "P=127.0.0.1:$PRINTER_PORT"
  "$BIN/estacao-printer" --dir "$PRINTER_DIR" --listen "127.0.0.1:$PRINTER_PORT" &
  SIMULATOR_PIDS+=("$!")
  echo "Printer simulator on 127.0.0.1:$PRINTER_PORT (the printer port of ESTACAO01), jobs in $PRINTER_DIR"
fi

# shellcheck disable=SC2086 # ESTACAO_ARGS holds several options on purpose
ESTACAO_DB_PASSWORD="$ERP_PASSWORD" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
  "$BIN/estacao" --database "$DEMO_DB" --user "$ERP_USER" ${ESTACAO_ARGS:-}
