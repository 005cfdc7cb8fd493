#!/usr/bin/env bash
# Times the tool-tip window's layer preview of a 2000 x 2000 and a 4000 x 3000 picture (fitted into
# 150 x 150 and drawn, one thread and all threads) and "vips thumbnail" of the same pictures to 150 pixels,
# in the same run, and prints the figures and their ratios. vips's figure includes starting the process
# and reading the file, and it shrinks over every source pixel where the preview samples the picture.
# The previews and a short and a long text tip are left as PNGs in the folder given as second argument.
# Usage: bench/compare_tooltip_preview_vips.sh [build folder] [folder for the PNGs]
#        (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)  # absolute: the benchmark runs from a work folder
bench="$build/bench/bench_ui_tooltip"
command -v vips >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y libvips-tools >/dev/null
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${2:-$work}
mkdir -p "$out"

(cd "$work" && VO_BENCH_DUMP_DIR="$work" "$bench" --benchmark_format=json > "$work/ours.json")
cp "$work"/tip_*.png "$out"/ 2>/dev/null || true

runs=5
peers=()
for size in 2000x2000 4000x3000; do
    w=${size%x*}
    h=${size#*x}
    vips rawload "$work/tip_preview_$size.raw" "$work/p$size.v" "$w" "$h" 4
    start=$(date +%s%N)
    for _ in $(seq $runs); do vips thumbnail "$work/p$size.v" "$work/t$size.v" 150 --height 150; done
    end=$(date +%s%N)
    peers+=("$(python3 -c "print(($end - $start) / 1e6 / $runs)")")
done

python3 - "$work/ours.json" "${peers[@]}" <<'PY'
import json, sys
scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}
ours = {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in json.load(open(sys.argv[1]))["benchmarks"]}
for (w, h), peer in zip(((2000, 2000), (4000, 3000)), map(float, sys.argv[2:])):
    print(f"{w} x {h}: vips thumbnail to 150 px {peer:8.3f} ms")
    for threads, label in ((1, "1 thread"), (0, "all threads")):
        t = ours[f"TipPreview/{w}/{h}/{threads}/real_time"]
        print(f"  preview, {label:11s} {t:8.3f} ms   ratio to vips: {t / peer:.4f}")
for kind, label in ((1, "short"), (2, "long, wrapped")):
    t = ours[f"TextTip/{kind}/real_time"]
    print(f"text tip, {label:13s} {t:8.3f} ms   (one 60 Hz frame: 16.7 ms)")
PY
