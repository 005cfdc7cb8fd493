#!/usr/bin/env bash
# Times the reverie caster's soft spread and smear over the test picture in this project (1 thread and
# all) beside gegl's bloom, softglow and motion-blur-linear and gmic's glow on the same picture, in the
# same run, and prints the ratios. Usage: bench/compare_reverie_caster.sh [build folder] [width height]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
width=${2:-2000}
height=${3:-2000}
bench="$build/bench/bench_effects_reverie_caster"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
for tool in gmic gegl; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run bench/setup.sh first"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/scripts/make_test_picture.py" "$width" "$height" "$work/picture.png"

ms_of() {
    "$bench" --benchmark_filter="BM_ReverieCaster/w:$width/h:$height/threads:$1/cast:$2/ghosting:0/" \
        --benchmark_format=json 2>/dev/null | python3 -c \
        'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"] * {"ms":1,"us":1e-3,"ns":1e-6}[b["time_unit"]])'
}
soft1=$(ms_of 1 16); softN=$(ms_of 0 16)
smear1=$(ms_of 1 17); smearN=$(ms_of 0 17)

time_of() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6)"
}
bloom=$(time_of gegl "$work/picture.png" -o "$work/o1.png" -- bloom)
softglow=$(time_of gegl "$work/picture.png" -o "$work/o2.png" -- softglow)
motion=$(time_of gegl "$work/picture.png" -o "$work/o3.png" -- motion-blur-linear length=30 angle=36)
glow=$(time_of gmic "$work/picture.png" glow 1% -o "$work/o4.png")

python3 - "$soft1" "$softN" "$smear1" "$smearN" "$bloom" "$softglow" "$motion" "$glow" "$width" "$height" <<'PY'
import sys
s1, sN, m1, mN, bloom, softglow, motion, glow = map(float, sys.argv[1:9])
print(f"{sys.argv[9]}x{sys.argv[10]}, one ellipse over the picture, Ghosting 0")
print(f"  ours soft spread (16), 1 thread / all: {s1:9.1f} / {sN:9.1f} ms")
print(f"  ours smear (17), 1 thread / all:       {m1:9.1f} / {mN:9.1f} ms")
print(f"  gegl bloom:              {bloom:9.1f} ms   ours 16 / bloom    {sN / bloom:5.2f}")
print(f"  gegl softglow:           {softglow:9.1f} ms   ours 16 / softglow {sN / softglow:5.2f}")
print(f"  gegl motion-blur-linear: {motion:9.1f} ms   ours 17 / motion   {mN / motion:5.2f}")
print(f"  gmic glow:               {glow:9.1f} ms   ours 16 / glow     {sN / glow:5.2f}")
print("  (peer times include starting the tool and reading and writing the PNG)")
PY
