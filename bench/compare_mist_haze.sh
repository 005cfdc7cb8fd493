#!/usr/bin/env bash
# The default mist (full selection) and the default haze (five protect strokes) over the test picture,
# one thread and all, beside GEGL's simplex noise, GEGL's perlin noise under a gaussian blur and G'MIC's
# turbulence at the same size, all in this run; prints the ratios.
# Usage: bench/compare_mist_haze.sh [build folder] [width height]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
width=${2:-4000}
height=${3:-3000}
bench="$build/bench/bench_effects_mist_haze"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
# shellcheck source=compare_support.sh
. "$root/bench/compare_support.sh"
need_tools gegl gmic
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ORVELLE_TEST_PICTURE_SCRIPT="$root/scripts/make_test_picture.py"

mist1=$(ms_of "Mist/w:$width/h:$height/selected:1/threads:1/")
mistN=$(ms_of "Mist/w:$width/h:$height/selected:1/threads:0/")
haze1=$(ms_of "Haze/w:$width/h:$height/threads:1/")
hazeN=$(ms_of "Haze/w:$width/h:$height/threads:0/")

simplex=$(time_of gegl -o "$work/simplex.png" -- simplex-noise crop width="$width" height="$height")
perlin=$(time_of gegl -o "$work/perlin.png" -- perlin-noise crop width="$width" height="$height" \
    gaussian-blur std-dev-x=20 std-dev-y=20)
turbulence=$(time_of gmic "$width,$height,1,1" turbulence 128 -o "$work/turbulence.png")

python3 - "$mist1" "$mistN" "$haze1" "$hazeN" "$simplex" "$perlin" "$turbulence" "$width" "$height" <<'PY'
import sys
mist1, mistN, haze1, hazeN, simplex, perlin, turb = map(float, sys.argv[1:8])
print(f"{sys.argv[8]}x{sys.argv[9]}")
print(f"  mist (full selection), 1 thread:  {mist1:9.1f} ms")
print(f"  mist (full selection), all:       {mistN:9.1f} ms")
print(f"  haze (5 protect strokes), 1:      {haze1:9.1f} ms")
print(f"  haze (5 protect strokes), all:    {hazeN:9.1f} ms")
for name, t in (("gegl simplex-noise", simplex), ("gegl perlin-noise + gaussian-blur", perlin),
                ("gmic turbulence", turb)):
    print(f"  {name:34s} {t:9.1f} ms   mist/peer {mistN / t:5.2f}   haze/peer {hazeN / t:5.2f} (all threads)")
print("  (peer times include starting the tool and writing the PNG)")
PY
