#!/usr/bin/env bash
# The shipped library and host program answer no window from a script: they
# hold no scripted answers (neither the code nor the names of its variables),
# and the library takes its modal service from the shared libestacao_modal.so
# without a copy of its own, so only code of the process that loads it can
# install another service there (the tests' own host program does).
#
#   no_scripted_answers.sh NM READELF LIBRARY HOST MODAL
set -euo pipefail
nm=$1 readelf=$2 library=$3 host=$4 modal=$5
modal_name=$(basename "$modal")

# grep reads everything (no -q): with pipefail, an early exit would fail the pipe.
if ! "$readelf" -d "$library" | grep "NEEDED.*\[$modal_name\]" > /dev/null; then
  echo "$library does not load $modal_name" >&2
  exit 1
fi
if "$nm" -C --defined-only "$library" | grep "dialogs::ModalService::install" > /dev/null; then
  echo "$library installs modal services in a copy of its own, out of the host's reach" >&2
  exit 1
fi
if ! "$nm" -C -D --undefined-only "$library" | grep "dialogs::ModalService::install" > /dev/null; then
  echo "$library does not take its modal service from $modal_name" >&2
  exit 1
fi
for binary in "$library" "$host"; do
  # Its symbols and its text: a variable's name or the script's class would show.
  found=$( { "$nm" -C "$binary" || true; LC_ALL=C grep -a -o -i -E "[a-z_]*(modal_script|modal_log|roteir)[a-z_]*" "$binary" || true; } \
           | { grep -i -E "modal_script|modal_log|roteir" || true; } | sort -u | head -5)
  if [ -n "$found" ]; then
    echo "$binary holds scripted answers to its windows:" >&2
    echo "$found" >&2
    exit 1
  fi
done
echo "no scripted answers: $(basename "$library") and $(basename "$host") show their windows; the service is $modal_name's"
