#!/usr/bin/env bash
# The layer check passes on the tree and fails, naming the file, on each
# planted include against the layers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
check="$root/tools/check_layers"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$check" "$root/src" || { echo "FAIL: the tree itself breaks the layers"; exit 1; }

# One copy of the tree; each plant is taken out again before the next one.
cp -r "$root/src" "$work/src"
plant() {  # file (below src/), line to add, text the report must hold
  mkdir -p "$(dirname "$work/src/$1")"
  local saved="$work/saved" existed=0
  if [ -f "$work/src/$1" ]; then cp "$work/src/$1" "$saved"; existed=1; fi
  printf '%s\n' "$2" >> "$work/src/$1"
  local out rc=0
  out="$("$check" "$work/src" 2>&1)" || rc=$?
  if [ "$existed" = 1 ]; then mv "$saved" "$work/src/$1"; else rm "$work/src/$1"; fi
  if [ "$rc" -ne 1 ] || ! grep -qF "$3" <<<"$out"; then
    echo "FAIL: '$2' in $1 was not caught (exit $rc): $out"; exit 1
  fi
}
plant core/helpers.cpp '#include "model/clsProjekt.h"' 'core/helpers.cpp'
plant core/helpers.h '#include <QString>' 'includes a Qt header: QString'
plant model/clsCall.cpp '#include "analysis/reports.h"' 'model includes analysis'
plant analysis/resolve.cpp '#include "views/anything.h"' 'analysis includes views/graph/charts'
plant views/planted.cpp '#include "app/frmMain.h"' 'views/graph/charts includes app (Qt)'
plant graph/planted.cpp '#include <QtWidgets/QWidget>' 'includes a Qt header'
plant charts/planted.cpp '#include "graph/qt/canvas.h"' 'views/graph/charts includes app (Qt)'

# Includes that keep to the layers pass.
mkdir -p "$work/src/views/qt"
printf '#include <QTreeView>\n#include "views/tree.h"\n#include "app/frmMain.h"\n' > "$work/src/views/qt/ok.cpp"
printf '#include "analysis/reports.h"\n#include <vector>\n' > "$work/src/views/ok.cpp"
"$check" "$work/src" || { echo "FAIL: allowed includes were refused"; exit 1; }
echo "check_layers: all cases pass"
