#!/usr/bin/env bash
# Refreshes i18n/etiquetas_es.ts and i18n/etiquetas_en.ts from the station's
# sources (lupdate). New texts arrive unfinished; translate them in Qt Linguist
# (or by hand) and mark them finished. The build only runs lrelease, never this.
#
#   scripts/update-translations.sh            refresh both files
#   LUPDATE=/path/to/lupdate scripts/update-translations.sh
#
# Some units translate through a small file-local helper,
#   QString trOrvek(const char *text) { return QCoreApplication::translate("U_ORVEK", text); }
# which lupdate cannot follow. The sources are therefore copied to a scratch
# tree where each call of such a helper with a literal is spelled out as
# QCoreApplication::translate("CONTEXT", "..."), on the same line, so the
# contexts and the line numbers in the .ts files are those of the real sources.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
LUPDATE=${LUPDATE:-}
if [[ -z "$LUPDATE" ]]; then
  for c in /usr/lib/qt6/bin/lupdate "$(command -v lupdate6 || true)" "$(command -v lupdate || true)"; do
    if [[ -n "$c" && -x "$c" ]]; then LUPDATE=$c; break; fi
  done
fi
[[ -n "$LUPDATE" ]] || { echo "lupdate (Qt 6 Linguist tools) not found; set LUPDATE" >&2; exit 1; }

FOLDERS=(session dialogs host devices login station labels apps)

SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

present=()
for f in "${FOLDERS[@]}"; do
  if [[ -d "$ROOT/$f" ]]; then
    mkdir -p "$SCRATCH/$(dirname "$f")"
    cp -r "$ROOT/$f" "$SCRATCH/$f"
    present+=("$f")
  fi
done
mkdir -p "$SCRATCH/i18n"
cp "$ROOT"/i18n/etiquetas_*.ts "$SCRATCH/i18n/" 2>/dev/null || true

python3 - "$SCRATCH" "${present[@]}" <<'EOF'
import pathlib, re, sys

root = pathlib.Path(sys.argv[1])
helper = re.compile(
    r'QString\s+(\w+)\s*\(\s*const\s+char\s*\*\s*(\w+)\s*\)\s*\{\s*'
    r'return\s+QCoreApplication::translate\(\s*"([^"]+)"\s*,\s*\2\s*\)\s*;\s*\}')
files = [p for f in sys.argv[2:] for p in sorted((root / f).rglob('*'))
         if p.suffix in ('.cpp', '.h') and p.is_file()]
local, contexts = {}, {}
for path in files:
    local[path] = {m.group(1): m.group(3) for m in helper.finditer(path.read_text(encoding='utf-8'))}
    for name, context in local[path].items():
        contexts.setdefault(name, set()).add(context)
# A helper declared in a header serves the files that include it; "tr", and a
# name that means different contexts in different files, stay with their file.
shared = {n: next(iter(c)) for n, c in contexts.items() if len(c) == 1 and n != 'tr'}
for path in files:
    helpers = {**shared, **local[path]}
    text = original = path.read_text(encoding='utf-8')
    for name, context in helpers.items():
        # Only calls of the free helper with a literal: not members (a.tr,
        # p->tr, Class::tr) and not the helper's own definition.
        call = re.compile(r'(?<![\w:.>])' + re.escape(name) + r'\(\s*(?=")')
        text = call.sub('QCoreApplication::translate("%s", ' % context, text)
    if text != original:
        path.write_text(text, encoding='utf-8')
EOF

cd "$SCRATCH"
for lang in es en; do
  "$LUPDATE" -silent -I "$SCRATCH" -I "$ROOT" -no-obsolete -locations relative \
    -source-language pt_BR -target-language "$lang" \
    "${present[@]}" -ts "i18n/etiquetas_$lang.ts"
  cp "i18n/etiquetas_$lang.ts" "$ROOT/i18n/etiquetas_$lang.ts"
done

for lang in es en; do
  left=$(grep -c 'type="unfinished"' "$ROOT/i18n/etiquetas_$lang.ts" || true)
  echo "i18n/etiquetas_$lang.ts: $left message(s) to translate"
done
