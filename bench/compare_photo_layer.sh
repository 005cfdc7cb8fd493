#!/usr/bin/env bash
# Times the photo layer (a picture of the document's size placed over it, turned by 0.3 radians, with
# contrast 50 and brightness 20) on the shared test picture at 2000x2000 and 4000x3000, on one thread and
# on all, beside "vips similarity" and ImageMagick's "convert -distort SRT" turning the same picture in
# the same run (one thread and all threads each), and prints the figures and their ratios. The peers'
# plain read-and-write of the picture is timed and taken off their figures. Leaves the renders as PNGs
# in the output folder for a person to look at.
# Usage: bench/compare_photo_layer.sh [build folder] [output folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$(mktemp -d)}
bench="$build/bench/bench_effects_photo_layer"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
for tool in convert vips; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run bench/setup.sh first"; exit 1; }
done
mkdir -p "$out"
for size in 2000x2000 4000x3000; do
    [ -f "$out/test_$size.png" ] || python3 "$root/scripts/make_test_picture.py" "${size%x*}" "${size#*x}" "$out/test_$size.png"
done

json=$(VO_BENCH_PICTURE_DIR="$out" VO_BENCH_DUMP_DIR="$out" "$bench" --benchmark_filter='PhotoLayer' \
    --benchmark_format=json --benchmark_min_time=0.5)

source "$root/bench/bench_timing.sh"

# 0.3 radians counter-clockwise on the screen; both peers turn clockwise for a positive angle.
angle=-17.188733853924695
i=0
for size in 2000x2000 4000x3000; do
    in="$out/test_$size.png"
    vcopy1=$(VIPS_CONCURRENCY=1 timed vips copy "$in" "$out/vips_copy.png")
    vips1=$(VIPS_CONCURRENCY=1 timed vips similarity "$in" "$out/vips_similarity_$size.png" --angle "$angle")
    vcopy=$(timed vips copy "$in" "$out/vips_copy.png")
    vips_all=$(timed vips similarity "$in" "$out/vips_similarity_$size.png" --angle "$angle")
    mcopy1=$(timed convert -limit thread 1 "$in" "$out/magick_copy.png")
    magick1=$(timed convert -limit thread 1 "$in" -distort SRT "$angle" "$out/magick_srt_$size.png")
    mcopy=$(timed convert "$in" "$out/magick_copy.png")
    magick_all=$(timed convert "$in" -distort SRT "$angle" "$out/magick_srt_$size.png")
    python3 - "$size" "$i" "$vips1" "$vcopy1" "$vips_all" "$vcopy" "$magick1" "$mcopy1" "$magick_all" "$mcopy" <<PY
import json, sys
size, i = sys.argv[1], int(sys.argv[2])
v1, vc1, va, vca, m1, mc1, ma, mca = map(float, sys.argv[3:])
unit = {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}
runs = json.loads('''$json''')["benchmarks"]
def ms(prefix):
    for b in runs:
        if b["name"].startswith(prefix):
            return b["real_time"] * unit[b["time_unit"]]
one = ms(f"PhotoLayerRender/size:{i}/threads:1")
every = ms(f"PhotoLayerRender/size:{i}/threads:0")
frame1 = ms(f"PhotoLayerFrame/size:{i}/threads:1")
frame = ms(f"PhotoLayerFrame/size:{i}/threads:0")
print(f"{size}: orvelle photo layer {one:.1f} ms (1 thread), {every:.1f} ms (all threads); "
      f"of which copies and composition {frame1:.1f} / {frame:.1f} ms")
for name, t1, c1, ta, ca in (("vips similarity", v1, vc1, va, vca), ("convert -distort SRT", m1, mc1, ma, mca)):
    a, b = max(t1 - c1, 0.1), max(ta - ca, 0.1)
    print(f"  {name}: {a:.1f} ms (1 thread), {b:.1f} ms (all) beyond its read and write "
          f"({t1:.1f} / {ta:.1f} in all); ours/theirs {one / a:.2f} (1 thread), {every / b:.2f} (all)")
PY
    i=$((i + 1))
done
echo "pictures in $out"
