#!/usr/bin/env bash
# Times painting a 2000-point stroke of diameter 50 into an alpha mask here and drawing the same
# polyline with a 50-pixel round stroke in ImageMagick (convert -draw polyline) on the same size, in the
# same run, and prints both figures and their ratio. Leaves the painted mask (ours) and ImageMagick's
# drawing as PNGs in the output folder for a person to compare.
# Usage: bench/compare_strokes_magick.sh [build folder] [output folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$(mktemp -d)}
bench="$build/bench/bench_render_brush_strokes"
command -v convert >/dev/null || { echo "ImageMagick is not installed (Debian package imagemagick)"; exit 1; }
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
mkdir -p "$out"

ours=$(VO_BENCH_DUMP_DIR="$out" "$bench" --benchmark_filter='StrokeAlpha/size:[01]/progress:0' \
    --benchmark_format=json --benchmark_min_time=1 | python3 -c '
import json, sys
unit = {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}
for b in json.load(sys.stdin)["benchmarks"]:
    print(b["real_time"] * unit[b["time_unit"]], int(b["dabs"]))')

runs=3
magick() {  # size, draw file, destination
    local start end
    start=$(date +%s%N)
    for _ in $(seq $runs); do
        convert -size "$1" xc:black -draw "$(cat "$2")" "$3"
    done
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6 / $runs)"
}
blank() {
    local start end
    start=$(date +%s%N)
    for _ in $(seq $runs); do convert -size "$1" xc:black null:; done
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6 / $runs)"
}

i=0
for size in 2000x2000 4000x3000; do
    i=$((i + 1))
    read -r ms dabs <<<"$(sed -n "${i}p" <<<"$ours")"
    theirs=$(magick "$size" "$out/stroke_$size.mvg" null:)
    base=$(blank "$size")
    python3 - "$size" "$ms" "$dabs" "$theirs" "$base" <<'PY'
import sys
size, ours, dabs, theirs, base = sys.argv[1], float(sys.argv[2]), sys.argv[3], float(sys.argv[4]), float(sys.argv[5])
print(f"{size}: orvelle PaintBrushSegment stroke ({dabs} dabs): {ours:.1f} ms")
print(f"{size}: ImageMagick -draw polyline, width 50, round:   {theirs:.1f} ms "
      f"(process and a blank canvas alone: {base:.1f} ms)")
print(f"{size}: ratio orvelle / ImageMagick: {ours / theirs:.3f} (without the blank canvas: {ours / max(theirs - base, 1e-3):.3f})")
PY
done
convert -size 2000x2000 xc:black -draw "$(cat "$out/stroke_2000x2000.mvg")" "$out/stroke_magick.png"
echo "pictures: $out/stroke_mask.png (ours), $out/stroke_magick.png (ImageMagick)"
