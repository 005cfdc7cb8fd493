#!/usr/bin/env bash
# Times the light caster's default render over the test picture in this project (1 thread and all) beside
# gmic's lightrays and gegl's motion-blur-zoom on the same picture, in the same run, and prints the ratios.
# Usage: bench/compare_light_caster.sh [build folder] [width height]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
width=${2:-2000}
height=${3:-2000}
bench="$build/bench/bench_effects_light_caster"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
for tool in gmic gegl; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run bench/setup.sh first"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/scripts/make_test_picture.py" "$width" "$height" "$work/picture.png"

ms_of() {
    VO_BENCH_PICTURE="$work/picture.png" VO_BENCH_TEXTURE="$root/resources/Orvelle/LightCasts/Noise1.jpg" "$bench" \
        --benchmark_filter="BM_LightCaster/w:$width/h:$height/threads:$1/compose:501/smoke:0/glow:0/fades:0/abort:1" \
        --benchmark_format=json 2>/dev/null | python3 -c \
        'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"] * {"ms":1,"us":1e-3,"ns":1e-6}[b["time_unit"]])'
}
ours1=$(ms_of 1)
oursN=$(ms_of 0)

time_of() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6)"
}
# lightrays gives the rays alone, black elsewhere: they are laid over the picture, as a light caster lights it.
rays=$(time_of gmic "$work/picture.png" +lightrays 50,50%,50%,0.9,0.5 blend screen -o "$work/rays.png")
zoom=$(time_of gegl "$work/picture.png" -o "$work/zoom.png" -- motion-blur-zoom factor=0.3)

python3 - "$ours1" "$oursN" "$rays" "$zoom" "$width" "$height" <<'PY'
import sys
ours1, oursN, rays, zoom = map(float, sys.argv[1:5])
w, h = sys.argv[5], sys.argv[6]
print(f"{w}x{h}, the default light vector, compose 501")
print(f"  ours, 1 thread:          {ours1:9.1f} ms")
print(f"  ours, all threads:       {oursN:9.1f} ms")
print(f"  gmic lightrays, screen:  {rays:9.1f} ms   ours/gmic {oursN / rays:5.2f} (all threads)")
print(f"  gegl motion-blur-zoom:   {zoom:9.1f} ms   ours/gegl {oursN / zoom:5.2f} (all threads)")
print("  (peer times include starting the tool and reading and writing the PNG)")
PY
