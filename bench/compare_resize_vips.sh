#!/usr/bin/env bash
# Times shrinking a 12-megapixel RGBA image to a quarter on each axis, here (the bilinear stretched copy,
# the box average and the rescaling resize) and with "vips resize" on the same pixels, in the same run, and
# prints the figures and their ratio.
# Usage: bench/compare_resize_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_image_stretch"
command -v vips >/dev/null || { echo "vips is not installed (Debian package libvips-tools)"; exit 1; }
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

VO_BENCH_DUMP_DIR="$work" "$bench" --benchmark_filter='Stretch|Resize' --benchmark_format=json \
    --benchmark_min_time=1 > "$work/ours.json"

vips rawload "$work/source.raw" "$work/source.v" 4000 3000 4
vips copy "$work/source.v" "$work/source_srgb.v" --interpretation srgb
time_vips() {
    local runs=3 start end
    start=$(date +%s%N)
    for _ in $(seq $runs); do vips resize "$work/source_srgb.v" "$work/out.v" 0.25 --kernel "$1"; done
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6 / $runs)"
}
linear=$(time_vips linear)
nearest=$(time_vips nearest)

python3 - "$work/ours.json" "$linear" "$nearest" <<'PY'
import json, sys
scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}
ours = {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in json.load(open(sys.argv[1]))["benchmarks"]}
linear, nearest = float(sys.argv[2]), float(sys.argv[3])
print(f"vips resize 0.25 linear (process included):  {linear:.1f} ms")
print(f"vips resize 0.25 nearest (process included): {nearest:.1f} ms")
for name in ("StretchBilinear", "StretchBox", "ResizeBilinear"):
    print(f"orvelle {name:16s} {ours[name]:8.1f} ms   ratio to vips linear: {ours[name] / linear:.2f}")
PY
