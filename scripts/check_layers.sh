#!/usr/bin/env bash
# Fails when a source file includes a file of a layer above its own. The
# layers, lowest first:
#   platform < gizmo/geometry < gizmo/runtime < gizmo/sliders < stage, posing, browser < app
# Tools, tests and benchmarks stand above them all and are not checked.
# usage: check_layers.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

files=()
for d in platform gizmo stage posing browser app; do
  [ -d "$d" ] && while IFS= read -r -d '' f; do files+=("$f"); done \
    < <(find "$d" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0)
done
[ ${#files[@]} -eq 0 ] && exit 0

awk '
  function rank(p) {
    if (p ~ /^platform\//) return 0
    if (p ~ /^gizmo\/geometry\//) return 1
    if (p ~ /^gizmo\/runtime\//) return 2
    if (p ~ /^gizmo\/sliders\//) return 3
    if (p ~ /^(stage|posing|browser)\//) return 4
    if (p ~ /^app\//) return 5
    return -1
  }
  FNR == 1 { own = rank(FILENAME) }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*$/, "", target)
    r = rank(target)
    if (r > own) {
      printf "%s:%d: includes \"%s\", a layer above its own\n", FILENAME, FNR, target
      bad++
    }
  }
  END {
    if (bad) {
      printf "%d include(s) against the layer order (platform < gizmo/geometry < gizmo/runtime < gizmo/sliders < stage, posing, browser < app)\n", bad
      exit 1
    }
  }
' "${files[@]}"
