#!/usr/bin/env bash
# Times the adjustment layer (every amount set, no selection) on the shared test picture at 2000x2000
# and 4000x3000, on one thread and on all, beside ImageMagick's "convert -modulate" and GEGL's
# "gegl:hue-chroma" on the same picture in the same run, and prints the figures and their ratios. The
# selection replay's cost per stroke kind is printed too. Leaves the adjusted pictures and the
# selection masks as PNGs in the output folder for a person to look at.
# Usage: bench/compare_adjustment.sh [build folder] [output folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$(mktemp -d)}
bench="$build/bench/bench_effects_special_layers"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
for tool in convert gegl; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run bench/setup.sh first"; exit 1; }
done
mkdir -p "$out"
for size in 2000x2000 4000x3000; do
    [ -f "$out/test_$size.png" ] || python3 "$root/scripts/make_test_picture.py" "${size%x*}" "${size#*x}" "$out/test_$size.png"
done

json=$(VO_BENCH_PICTURE_DIR="$out" VO_BENCH_DUMP_DIR="$out" "$bench" \
    --benchmark_filter='AdjustmentRender/size:[01]/selection:0|AdjustmentPixelLoop|SelectionReplay' \
    --benchmark_format=json --benchmark_min_time=0.5)

source "$root/bench/bench_timing.sh"

i=0
for size in 2000x2000 4000x3000; do
    in="$out/test_$size.png"
    # Reading and writing the picture is part of both tools' runs; a plain copy measures it.
    copy=$(timed convert "$in" "$out/magick_copy.png")
    magick=$(timed convert "$in" -modulate 110,125,108 "$out/magick_modulate_$size.png")
    gcopy=$(timed gegl "$in" -o "$out/gegl_copy.png")
    gegl_t=$(timed gegl "$in" -o "$out/gegl_hue_chroma_$size.png" -- gegl:hue-chroma hue=30 chroma=10 lightness=5)
    python3 - "$size" "$i" "$magick" "$copy" "$gegl_t" "$gcopy" <<PY
import json, sys
size, i, magick, copy, gegl, gcopy = sys.argv[1], int(sys.argv[2]), *map(float, sys.argv[3:])
unit = {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}
runs = json.loads('''$json''')["benchmarks"]
def ms(prefix):
    for b in runs:
        if b["name"].startswith(prefix):
            return b["real_time"] * unit[b["time_unit"]]
one = ms(f"AdjustmentRender/size:{i}/selection:0/threads:1")
every = ms(f"AdjustmentRender/size:{i}/selection:0/threads:0")
check = ms(f"AdjustmentPixelLoop/size:{i}/abortcheck:1/threads:0")
free = ms(f"AdjustmentPixelLoop/size:{i}/abortcheck:0/threads:0")
m, g = magick - copy, gegl - gcopy
print(f"{size}: orvelle adjustment {one:.1f} ms (1 thread), {every:.1f} ms (all threads)")
print(f"  convert -modulate {m:.1f} ms beyond its read and write ({magick:.1f} in all): ours/theirs "
      f"{one / m:.2f} (1 thread), {every / m:.2f} (all)")
print(f"  gegl:hue-chroma {g:.1f} ms beyond its read and write ({gegl:.1f} in all): ours/theirs "
      f"{one / g:.2f} (1 thread), {every / g:.2f} (all)")
print(f"  pixel loop with the per-pixel abort check {check:.1f} ms, without {free:.1f} ms: "
      f"{(check / free - 1) * 100:.1f}% for the check")
PY
    i=$((i + 1))
done
python3 - <<PY
import json
unit = {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}
names = {3: "wand", 5: "lasso", 7: "grow/shrink"}
for b in json.loads('''$json''')["benchmarks"]:
    if b["name"].startswith("SelectionReplay"):
        kind = int(b["name"].split("kind:")[1].split("/")[0])
        threads = b["name"].split("threads:")[1].split("/")[0]
        print(f"replay of {names[kind]} strokes on 2000x1500 ({'all' if threads == '0' else threads} threads): "
              f"{b['real_time'] * unit[b['time_unit']]:.1f} ms, {b['real_time'] * unit[b['time_unit']] / b['strokes']:.2f} ms per stroke")
PY
echo "pictures in $out"
