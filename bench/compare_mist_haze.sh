#!/usr/bin/env bash
# The default mist (full selection) and the default haze (five protect strokes) over the test picture,
# one thread and all, beside GEGL's simplex noise, GEGL's perlin noise under a gaussian blur screened over
# a picture and G'MIC's turbulence at the same size, all in this run and timed without the tools' start-up
# or file I/O; prints the ratios. bench/setup.sh installs the peers.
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

read -r mist1 mistAgain1 <<<"$(first_again_of "$bench" "Mist/w:$width/h:$height/selected:1/threads:1/")"
read -r mistN mistAgainN <<<"$(first_again_of "$bench" "Mist/w:$width/h:$height/selected:1/threads:0/")"
read -r haze1 hazeAgain1 <<<"$(first_again_of "$bench" "Haze/w:$width/h:$height/threads:1/")"
read -r hazeN hazeAgainN <<<"$(first_again_of "$bench" "Haze/w:$width/h:$height/threads:0/")"

convert -size "${width}x$height" xc:'rgb(128,128,128)' "$work/grey.png"
simplex1=$(gegl_ms 1 simplex "$work/grey.png")
simplexN=$(gegl_ms 0 simplex "$work/grey.png")
perlin1=$(gegl_ms 1 perlin-blur-screen "$work/grey.png")
perlinN=$(gegl_ms 0 perlin-blur-screen "$work/grey.png")
turbulence1=$(gmic_ms 1 "$width,$height,1,1" turbulence 128)
turbulenceN=$(gmic_ms 0 "$width,$height,1,1" turbulence 128)

python3 - "$mist1" "$mistN" "$haze1" "$hazeN" "$simplex1" "$simplexN" "$perlin1" "$perlinN" "$turbulence1" \
    "$turbulenceN" "$width" "$height" "$mistAgain1" "$mistAgainN" "$hazeAgain1" "$hazeAgainN" <<'PY'
import sys
mist1, mistN, haze1, hazeN, s1, sN, p1, pN, t1, tN = map(float, sys.argv[1:11])
print(f"{sys.argv[11]}x{sys.argv[12]}")
print(f"  mist (full selection), 1 thread:  {mist1:9.1f} ms")
print(f"  mist (full selection), all:       {mistN:9.1f} ms")
print(f"  haze (5 protect strokes), 1:      {haze1:9.1f} ms")
print(f"  haze (5 protect strokes), all:    {hazeN:9.1f} ms")
for name, one, all_ in (("gegl simplex-noise", s1, sN), ("gegl perlin + gaussian + screen", p1, pN),
                        ("gmic turbulence", t1, tN)):
    print(f"  {name:32s} 1 thread {one:8.1f} ms, all {all_:8.1f} ms   mist/peer {mistN / all_:5.2f}"
          f"   haze/peer {hazeN / all_:5.2f} (all threads)")
print("  (first: a first render in a fresh process; again: the best of four after it, with the blocks the")
print("   renders before freed kept, as a re-render after an edit finds them)")
print(f"  mist (full selection), again, 1 / all threads: {float(sys.argv[13]):7.1f} / {float(sys.argv[14]):.1f} ms ({float(sys.argv[13]) / float(sys.argv[14]):.1f}x)")
print(f"  haze (5 protect strokes), again, 1 / all threads: {float(sys.argv[15]):7.1f} / {float(sys.argv[16]):.1f} ms ({float(sys.argv[15]) / float(sys.argv[16]):.1f}x)")
print("  (peers timed inside the tool: GEGL through its library, G'MIC with tic/toc; no start-up, no files)")
PY
