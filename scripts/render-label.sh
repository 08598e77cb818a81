#!/usr/bin/env bash
# Shows a recorded box's label as a picture, without a printer.
#
#   scripts/render-label.sh DATABASE USER BOX [RESOLUTION] [OUT.png]
#
# Renders the box's main layout with `estacao-label render` (the station's own
# code path; RESOLUTION 1 = 203 dpi (default), 2 = 300 dpi, 3 = 600 dpi) and turns the ZPL into OUT.png (default label-BOX-RESOLUTION.png)
# with the npm package zpl-renderer-js, which it installs under
# build/zpl-renderer on first use (Node.js and npm needed). The password comes
# from ESTACAO_DB_PASSWORD, else it is asked on the terminal. Not used by the
# tests.
#
#   ESTACAO_DB_PASSWORD=orvek scripts/render-label.sh build/demo.db ORVEK 000000101 2
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
[ $# -ge 3 ] || { sed -n '2,14p' "$0" >&2; exit 2; }
DATABASE=$1 USER_NAME=$2 BOX=$3 RESOLUTION=${4:-1} OUT=${5:-}

command -v node >/dev/null && command -v npm >/dev/null || { echo "render-label: Node.js and npm are needed" >&2; exit 1; }
[ -x "$BUILD/bin/estacao-label" ] || { echo "render-label: $BUILD/bin/estacao-label is not built (make build)" >&2; exit 1; }

RENDERER=$BUILD/zpl-renderer
if [ ! -d "$RENDERER/node_modules/zpl-renderer-js" ]; then
  mkdir -p "$RENDERER"
  npm install --silent --no-audit --no-fund --prefix "$RENDERER" zpl-renderer-js >&2
fi

ARGS=(render "$DATABASE" --user "$USER_NAME" --box "$BOX" --resolution "$RESOLUTION")
case "$RESOLUTION" in
  1) DPMM=8 ;;
  2) DPMM=12 ;;
  3) DPMM=24 ;;
  *) echo "render-label: RESOLUTION is 1, 2 or 3" >&2; exit 2 ;;
esac
OUT=${OUT:-label-$BOX-$RESOLUTION.png}

ZPL=$(mktemp)
trap 'rm -f "$ZPL"' EXIT
"$BUILD/bin/estacao-label" "${ARGS[@]}" > "$ZPL"
ZPL_RENDERER_DIR=$RENDERER node "$ROOT/scripts/render-zpl.cjs" "$OUT" --dpmm "$DPMM" < "$ZPL"
