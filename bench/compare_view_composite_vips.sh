#!/usr/bin/env bash
# Sets the view tree's 12-megapixel figures (a full refresh of 300 views composed into a 4000 x 3000
# window, and one 12-megapixel layer composited over another at opacity 0.8) beside vips composite2 of two
# 12-megapixel layers, the upper one's alpha at 0.8, in the same run; prints the figures and their ratios.
# Usage: bench/compare_view_composite_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bench="$build/bench/bench_ui_views"
if ! command -v vips >/dev/null; then
    sudo apt-get install -y libvips-tools >/dev/null 2>&1 || { echo "vips is not installed (Debian package libvips-tools)"; exit 1; }
fi
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && "$bench" --benchmark_filter='RefreshTree/4000|CompositeLayer12MP|MemcpyWindow/4000' \
    --benchmark_format=json --benchmark_min_time=1 > "$work/ours.json")

# Two flat layers as vips images; the upper one's alpha scaled to 0.8 beforehand (not timed).
vips black "$work/b.v" 4000 3000 --bands 4
vips linear "$work/b.v" "$work/base.v" "1 1 1 1" "40 80 120 255" --uchar
vips linear "$work/b.v" "$work/over.v" "1 1 1 1" "235 157 78 156" --uchar
vips copy "$work/base.v" "$work/base_srgb.v" --interpretation srgb
vips copy "$work/over.v" "$work/over_srgb.v" --interpretation srgb
runs=5
start=$(date +%s%N)
for _ in $(seq $runs); do
    vips composite2 "$work/base_srgb.v" "$work/over_srgb.v" "$work/out.v" over
done
end=$(date +%s%N)
vipsms=$(python3 -c "print(($end - $start) / 1e6 / $runs)")

python3 - "$work/ours.json" "$vipsms" <<'PY'
import json, sys
scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}
ours = {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in json.load(open(sys.argv[1]))["benchmarks"]}
vips = float(sys.argv[2])
print(f"vips composite2 of two 4000 x 3000 layers, over at 0.8 (process included): {vips:.1f} ms")
rows = (("CompositeLayer12MP/1/real_time", "one layer over another at 0.8, 1 thread"),
        ("CompositeLayer12MP/0/real_time", "one layer over another at 0.8, all threads"),
        ("RefreshTree/4000/3000/1/real_time", "Refresh(true) of 300 views, composed, 1 thread"),
        ("RefreshTree/4000/3000/0/real_time", "Refresh(true) of 300 views, composed, all threads"),
        ("MemcpyWindow/4000/3000/real_time", "one memcpy of the 4000 x 3000 window"))
for name, label in rows:
    print(f"orvelle {label:52s} {ours[name]:8.1f} ms   ratio to vips: {ours[name] / vips:.2f}")
PY
