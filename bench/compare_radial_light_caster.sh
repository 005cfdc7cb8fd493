#!/usr/bin/env bash
# Times the radial light caster (one ellipse of radius 500, no fades, no smoke, and five with three fades
# and smoke; bounded ray loop; 1 thread and all) beside gegl's supernova and gmic's lightrays on the same
# test picture, in the same run, and prints the ratios. Also writes the default render as a PNG.
# Usage: bench/compare_radial_light_caster.sh [build folder] [width height] [png folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
width=${2:-2000}
height=${3:-2000}
pngs=${4:-}
bench="$build/bench/bench_effects_radial_caster"
for tool in gegl gmic; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run bench/setup.sh first"; exit 1; }
done
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/scripts/make_test_picture.py" "$width" "$height" "$work/picture.png"
export ORVELLE_TEST_PICTURE_SCRIPT="$root/scripts/make_test_picture.py" ORVELLE_SOURCE_ROOT="$root"
[ -n "$pngs" ] && mkdir -p "$pngs" && "$bench" --radial-png="$pngs"

# ms of one case: ellipses, fades, smoke, bounded, threads.
ms_of() {
    "$bench" --benchmark_filter="Radial/w:$width/h:$height/ellipses:$1/fades:$2/smoke:$3/bounded:$4/threads:$5/iterations:1\$" \
        --benchmark_format=json | python3 -c \
        'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"] * {"ms":1,"us":1e-3,"ns":1e-6}[b["time_unit"]])'
}
one1=$(ms_of 1 0 0 1 1)
oneN=$(ms_of 1 0 0 1 0)
oneFull=$(ms_of 1 0 0 0 0)
five1=$(ms_of 5 3 1 1 1)
fiveN=$(ms_of 5 3 1 1 0)

time_it() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6)"
}
# Picture read and write alone, to subtract from the peers' times.
io=$(time_it gegl "$work/picture.png" -o "$work/copy.png")
nova=$(time_it gegl "$work/picture.png" -o "$work/nova.png" -- supernova center-x=0.5 center-y=0.5 radius=500 \
    spokes-count=100)
# lightrays gives the rays alone, black elsewhere: they are laid over the picture, as the caster lights it.
rays=$(time_it gmic "$work/picture.png" +lightrays 50,50%,50%,0.9,0.5 blend screen -o "$work/rays.png")
gmicio=$(time_it gmic "$work/picture.png" -o "$work/copy2.png")

python3 - "$one1" "$oneN" "$oneFull" "$five1" "$fiveN" "$nova" "$io" "$rays" "$gmicio" "$width" "$height" <<'PY'
import sys
one1, oneN, oneFull, five1, fiveN, nova, io, rays, gmicio = map(float, sys.argv[1:10])
w, h = sys.argv[10], sys.argv[11]
print(f"{w}x{h}")
print(f"  ours, 1 ellipse, 1 thread:                    {one1:9.1f} ms")
print(f"  ours, 1 ellipse, all threads:                 {oneN:9.1f} ms")
print(f"  ours, 1 ellipse, all threads, full-frame rays:{oneFull:9.1f} ms")
print(f"  ours, 5 ellipses, 3 fades, smoke, 1 thread:   {five1:9.1f} ms")
print(f"  ours, 5 ellipses, 3 fades, smoke, all:        {fiveN:9.1f} ms")
print(f"  gegl supernova (radius 500):                  {nova:9.1f} ms  ({nova - io:7.1f} without PNG in/out)")
print(f"  gmic lightrays, screen:                       {rays:9.1f} ms  ({rays - gmicio:7.1f} without PNG in/out)")
print(f"  ratios, 1 ellipse all threads: ours/supernova {oneN / max(nova - io, 1e-3):5.2f}, "
      f"ours/lightrays {oneN / max(rays - gmicio, 1e-3):5.2f}")
PY
