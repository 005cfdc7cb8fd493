#!/usr/bin/env bash
# Sets the tint adorner over a 4000 x 3000 offscreen (four 256-entry tables: red tint 0.5, green lift
# 0.1, blue tint -0.5, alpha unchanged) beside vips maplut of a 12-megapixel four-band picture through
# the same tables, in the same run; prints the figures, one thread and all, and their ratios.
# Usage: bench/compare_tint_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bench="$build/bench/bench_ui_events"
if ! command -v vips >/dev/null; then
    sudo apt-get install -y libvips-tools >/dev/null 2>&1 || { echo "vips is not installed (Debian package libvips-tools)"; exit 1; }
fi
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && "$bench" --benchmark_filter='TintAdorner/4000|CopyRect/4000' \
    --benchmark_format=json --benchmark_min_time=1 > "$work/ours.json")

# The tables as one 256 x 1 four-band image (not timed): trunc(lift x 255 + i x (tint + 1)), held to 0..255.
vips identity "$work/i.v"
vips linear "$work/i.v" "$work/r.v" 1.5 0 --uchar
vips linear "$work/i.v" "$work/g.v" 1 25.5 --uchar
vips linear "$work/i.v" "$work/b.v" 0.5 0 --uchar
vips linear "$work/i.v" "$work/a.v" 1 0 --uchar
vips bandjoin "$work/r.v $work/g.v $work/b.v $work/a.v" "$work/lut.v"
vips black "$work/z.v" 4000 3000 --bands 4
vips linear "$work/z.v" "$work/in.v" "1 1 1 1" "117 156 195 234" --uchar
runs=5
start=$(date +%s%N)
for _ in $(seq $runs); do
    vips maplut "$work/in.v" "$work/out.v" "$work/lut.v"
done
end=$(date +%s%N)
vipsms=$(python3 -c "print(($end - $start) / 1e6 / $runs)")

python3 - "$work/ours.json" "$vipsms" <<'PY'
import json, sys
scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}
ours = {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in json.load(open(sys.argv[1]))["benchmarks"]}
vips = float(sys.argv[2])
print(f"vips maplut of a 4000 x 3000 four-band picture (process included): {vips:.1f} ms")
rows = (("TintAdorner/4000/3000/1/real_time", "tint adorner over 4000 x 3000, 1 thread"),
        ("TintAdorner/4000/3000/0/real_time", "tint adorner over 4000 x 3000, all threads"),
        ("CopyRect/4000/3000/1/real_time", "CopyRectFrom of 4000 x 3000, 1 thread"),
        ("CopyRect/4000/3000/0/real_time", "CopyRectFrom of 4000 x 3000, all threads"))
for name, label in rows:
    print(f"orvelle {label:44s} {ours[name]:8.1f} ms   ratio to vips: {ours[name] / vips:.2f}")
PY
