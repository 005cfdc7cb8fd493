#!/usr/bin/env bash
# Times a 64 x 64 brush preview showing a 64, 512 and 2048 pixel tip here (straight from the tip and from
# a clone of it, one thread and all threads) and "vips thumbnail" of the 2048 tip's pixels to 64 x 64, in
# the same run, and prints the figures and their ratios. vips's figure includes starting the process and
# reading the file, and it averages every source pixel where the preview samples the tip.
# Usage: bench/compare_brushpreview_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)  # absolute: the benchmark runs from a work folder
bench="$build/bench/bench_ui_brush"
. "$root/bench/compare_support.sh"
command -v vips >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y libvips-tools >/dev/null
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && VO_BENCH_DUMP_DIR="$work" "$bench" --benchmark_filter='BrushPreviewDraw' \
    --benchmark_format=json > "$work/ours.json")

vips rawload "$work/tip2048.raw" "$work/tip2048.v" 2048 2048 4
runs=5
start=$(date +%s%N)
for _ in $(seq $runs); do vips thumbnail "$work/tip2048.v" "$work/out.v" 64 --height 64; done
end=$(date +%s%N)
peer=$(python3 -c "print(($end - $start) / 1e6 / $runs)")

python3 - "$work/ours.json" "$peer" <<'PY'
import json, sys
scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}
ours = {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in json.load(open(sys.argv[1]))["benchmarks"]}
peer = float(sys.argv[2])
print(f"vips thumbnail of the 2048 x 2048 tip to 64 x 64: {peer:8.3f} ms")
for tip, size in ((0, 64), (1, 512), (2, 2048)):
    for cloned, how in ((0, "straight"), (1, "cloned first")):
        for threads, label in ((1, "1 thread"), (0, "all threads")):
            t = ours[f"BrushPreviewDraw/{tip}/{cloned}/{threads}/real_time"]
            line = f"{size:4d} tip, {how:12s} {label:11s} {t:8.3f} ms"
            if size == 2048:
                line += f"   ratio to vips: {t / peer:.4f}"
            print(line)
PY
