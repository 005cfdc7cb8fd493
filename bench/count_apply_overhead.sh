#!/usr/bin/env bash
# The re-application's own cost beside an ordinary document render of the same three layers, counted in
# instructions by callgrind (one call each, 2000 x 2000, one thread), so that the figure holds on a busy
# machine where the wall-clock times of bench/compare_presets_vips.sh swing by more than the overhead.
# Usage: bench/count_apply_overhead.sh [build folder]   (needs valgrind)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bench="$build/bench/bench_app_presets"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
command -v valgrind >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y valgrind >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count() {  # name, function whose calls are counted
  (cd "$work" && valgrind --tool=callgrind --callgrind-out-file="$work/$1.out" --toggle-collect="$2" \
    "$bench" --benchmark_filter="BM_$1/w:2000/h:2000/threads:1" > "$work/$1.log" 2>&1)
  grep -o "Collected : [0-9]*" "$work/$1.log" | grep -o "[0-9]*$"
}
apply=$(count ApplyStoredEffects 'ApplyStoredEffects*')
ordinary=$(count OrdinaryDocument 'VoDocument::RenderComposite*')
python3 -c "
a, d = $apply, $ordinary
print(f'ApplyStoredEffects {a:,} instructions, ordinary document render {d:,}: overhead {100 * (a - d) / d:+.4f} %')"
