#!/usr/bin/env bash
# Times the 12-megapixel RGBA "over" composite in this project and in vips (composite2) on the same
# pixels, in the same run, and prints both figures and their ratio.
# Usage: bench/compare_composite_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_image_composites"
command -v vips >/dev/null || { echo "vips is not installed (Debian package libvips-tools)"; exit 1; }
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ours=$(VO_BENCH_DUMP_DIR="$work" "$bench" --benchmark_filter='CompositeRgba/Opaque' \
    --benchmark_format=json --benchmark_min_time=1 | python3 -c \
    'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"] * {"ms":1,"us":1e-3,"ns":1e-6}[b["time_unit"]])')

vips rawload "$work/source.raw" "$work/source.v" 4000 3000 4
vips rawload "$work/dest.raw" "$work/dest.v" 4000 3000 4
vips copy "$work/source.v" "$work/source_srgb.v" --interpretation srgb
vips copy "$work/dest.v" "$work/dest_srgb.v" --interpretation srgb
runs=5
start=$(date +%s%N)
for _ in $(seq $runs); do
    vips composite2 "$work/dest_srgb.v" "$work/source_srgb.v" "$work/out.v" over
done
end=$(date +%s%N)
theirs=$(python3 -c "print(($end - $start) / 1e6 / $runs)")

python3 - "$ours" "$theirs" <<'PY'
import sys
ours, theirs = float(sys.argv[1]), float(sys.argv[2])
print(f"orvelle CompositeRectFrom (RGBA over RGBA, opacity 1): {ours:.1f} ms")
print(f"vips composite2 over (process included):               {theirs:.1f} ms")
print(f"ratio orvelle / vips: {ours / theirs:.2f}")
PY
