#!/usr/bin/env bash
# The default mottled background (three textures, one ellipse) and the hilite with three strokes at
# "Ghosting" 0 over the test picture, one thread and all, beside G'MIC's plasma with texturize_paper,
# GEGL's plasma with texturize-canvas and GEGL's box blur under an svg:overlay on the same picture, all in
# this run; prints the ratios.   Usage: bench/compare_mottled_hilite.sh [build folder] [width height]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
width=${2:-4000}
height=${3:-3000}
bench="$build/bench/bench_effects_mottled_hilite"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
# shellcheck source=compare_support.sh
. "$root/bench/compare_support.sh"
need_tools gegl gmic
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ORVELLE_TEST_PICTURE_SCRIPT="$root/scripts/make_test_picture.py" ORVELLE_SOURCE_ROOT="$root"
python3 "$root/scripts/make_test_picture.py" "$width" "$height" "$work/picture.png"

mottled1=$(ms_of "Mottled/w:$width/h:$height/layers:3/threads:1/")
mottledN=$(ms_of "Mottled/w:$width/h:$height/layers:3/threads:0/")
hilite1=$(ms_of "Hilite/w:$width/h:$height/ghosting:0/threads:1/")
hiliteN=$(ms_of "Hilite/w:$width/h:$height/ghosting:0/threads:0/")

gmicpaper=$(time_of gmic "$width,$height,1,3" plasma texturize_paper -o "$work/gmic.png")
geglcanvas=$(time_of gegl -o "$work/canvas.png" -- plasma crop width="$width" height="$height" texturize-canvas)
geglblur=$(time_of gegl "$work/picture.png" -o "$work/blur.png" -- box-blur radius=20 \
    svg:overlay aux=[ load path="$work/picture.png" ])

python3 - "$mottled1" "$mottledN" "$hilite1" "$hiliteN" "$gmicpaper" "$geglcanvas" "$geglblur" \
    "$width" "$height" <<'PY'
import sys
m1, mN, h1, hN, gp, gc, gb = map(float, sys.argv[1:8])
print(f"{sys.argv[8]}x{sys.argv[9]}")
print(f"  mottled background, 1 thread:     {m1:9.1f} ms")
print(f"  mottled background, all threads:  {mN:9.1f} ms")
print(f"  hilite (3 strokes), 1 thread:     {h1:9.1f} ms")
print(f"  hilite (3 strokes), all threads:  {hN:9.1f} ms")
print(f"  gmic plasma + texturize_paper     {gp:9.1f} ms   mottled/peer {mN / gp:5.2f} (all threads)")
print(f"  gegl plasma + texturize-canvas    {gc:9.1f} ms   mottled/peer {mN / gc:5.2f} (all threads)")
print(f"  gegl box-blur + svg:overlay       {gb:9.1f} ms   hilite/peer  {hN / gb:5.2f} (all threads)")
print("  (peer times include starting the tool and reading and writing the PNGs)")
PY
