#!/usr/bin/env bash
# Times the rainbow along one segment's arc in this project (1 thread and all) beside gmic's fx_rainbow
# and gegl's radial-gradient laid over the same picture, in the same run, and prints the ratios.
# Usage: bench/compare_rainbow.sh [build folder] [width height]   (bench/setup.sh installs gmic and gegl)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
width=${2:-2000}
height=${3:-2000}
bench="$build/bench/bench_effects_rainbow"
for tool in gmic gegl; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run bench/setup.sh first"; exit 1; }
done
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/scripts/make_test_picture.py" "$width" "$height" "$work/picture.png"

ms_of() {
    VO_BENCH_PICTURE="$work/picture.png" "$bench" --benchmark_filter="BM_Rainbow/$width/$height/0/$1/" \
        --benchmark_format=json 2>/dev/null | python3 -c \
        'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"] * {"ms":1,"us":1e-3,"ns":1e-6}[b["time_unit"]])'
}
ours1=$(ms_of 1)
oursN=$(ms_of 0)

elapsed() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6)"
}
gmic_ms=$(elapsed gmic -input "$work/picture.png" to_rgb fx_rainbow 70,70,150,150,2.5,80,0 -output "$work/gmic.png")
# The gradient is unbounded: cropped to the picture, or the composite never ends.
gegl_ms=$(elapsed gegl "$work/picture.png" -o "$work/gegl.png" -- over aux=[ radial-gradient \
    start-x=$((width / 2)) start-y=$((height / 2)) end-x=$((width / 2 + width / 4)) end-y=$((height / 2)) \
    end-color=transparent crop x=0 y=0 width="$width" height="$height" ])

python3 - "$ours1" "$oursN" "$gmic_ms" "$gegl_ms" "$width" "$height" <<'PY'
import sys
ours1, oursN, g, r = map(float, sys.argv[1:5])
print(f"{sys.argv[5]}x{sys.argv[6]}, one default rainbow along a segment's arc")
print(f"  ours, 1 thread:            {ours1:9.1f} ms")
print(f"  ours, all threads:         {oursN:9.1f} ms")
print(f"  gmic fx_rainbow:           {g:9.1f} ms   ours/gmic {oursN / g:5.2f} (all threads)")
print(f"  gegl radial-gradient over: {r:9.1f} ms   ours/gegl {oursN / r:5.2f} (all threads)")
print("  (the peers' times include starting the tool and reading and writing the PNG)")
PY
