#!/usr/bin/env bash
# One engine in the process: libetiquetas.so and the host program both load
# the shared libestacao_db.so, and the library carries no code of the engine or
# the access layer of its own: none of the functions libestacao_db.so defines
# (strong symbols; inline functions and templates excluded) is defined again
# in the library.
#
#   one_engine.sh NM READELF LIBRARY HOST ENGINE
set -euo pipefail
nm=$1 readelf=$2 library=$3 host=$4 engine=$5
engine_name=$(basename "$engine")

for binary in "$library" "$host"; do
  # grep reads everything (no -q): with pipefail, an early exit would fail the pipe.
  if ! "$readelf" -d "$binary" | grep "NEEDED.*\[$engine_name\]" > /dev/null; then
    echo "$binary does not load $engine_name" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$nm" -C -D --defined-only "$engine" | awk '$2 == "T" { $1 = ""; $2 = ""; sub(/^  /, ""); print }' | sort -u > "$work/engine"
"$nm" -C --defined-only "$library" | awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' | sort -u > "$work/library"
if [ ! -s "$work/engine" ]; then
  echo "$engine exports no functions" >&2
  exit 1
fi
copies=$(comm -12 "$work/engine" "$work/library")
if [ -n "$copies" ]; then
  echo "$library defines $(echo "$copies" | wc -l) function(s) of $engine_name again, e.g.:" >&2
  echo "$copies" | head -5 >&2
  exit 1
fi
if ! "$nm" -C -D --undefined-only "$library" | grep "db::Connection::" > /dev/null; then
  echo "$library does not use the access layer of $engine_name" >&2
  exit 1
fi
echo "one engine: $engine_name, loaded by the library and by the host program"
