#!/usr/bin/env bash
# The default mottled background (three textures, one ellipse) and the hilite with three strokes at
# "Ghosting" 0 over the test picture, one thread and all, beside G'MIC's plasma with texturize_paper,
# GEGL's plasma with texturize-canvas and GEGL's box blur under an svg:soft-light (its overlay turns a
# grey picture black) on the same picture, all in this run and timed without the tools' start-up or file
# I/O; prints the ratios. bench/setup.sh installs the peers.
# Usage: bench/compare_mottled_hilite.sh [build folder] [width height]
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

read -r mottled1 mottledAgain1 <<<"$(first_again_of "$bench" "Mottled/w:$width/h:$height/layers:3/threads:1/")"
read -r mottledN mottledAgainN <<<"$(first_again_of "$bench" "Mottled/w:$width/h:$height/layers:3/threads:0/")"
read -r hilite1 hiliteAgain1 <<<"$(first_again_of "$bench" "Hilite/w:$width/h:$height/ghosting:0/threads:1/")"
read -r hiliteN hiliteAgainN <<<"$(first_again_of "$bench" "Hilite/w:$width/h:$height/ghosting:0/threads:0/")"

gmicpaper1=$(gmic_ms 1 "$width,$height,1,3" plasma texturize_paper)
gmicpaperN=$(gmic_ms 0 "$width,$height,1,3" plasma texturize_paper)
geglcanvas1=$(gegl_ms 1 plasma-canvas "$work/picture.png")
geglcanvasN=$(gegl_ms 0 plasma-canvas "$work/picture.png")
geglblur1=$(gegl_ms 1 boxblur-softlight "$work/picture.png")
geglblurN=$(gegl_ms 0 boxblur-softlight "$work/picture.png")

python3 - "$mottled1" "$mottledN" "$hilite1" "$hiliteN" "$gmicpaper1" "$gmicpaperN" "$geglcanvas1" \
    "$geglcanvasN" "$geglblur1" "$geglblurN" "$width" "$height" "$mottledAgain1" "$mottledAgainN" "$hiliteAgain1" "$hiliteAgainN" <<'PY'
import sys
m1, mN, h1, hN, gp1, gpN, gc1, gcN, gb1, gbN = map(float, sys.argv[1:11])
print(f"{sys.argv[11]}x{sys.argv[12]}")
print(f"  mottled background, 1 thread:     {m1:9.1f} ms")
print(f"  mottled background, all threads:  {mN:9.1f} ms")
print(f"  hilite (3 strokes), 1 thread:     {h1:9.1f} ms")
print(f"  hilite (3 strokes), all threads:  {hN:9.1f} ms")
for name, one, all_, ours, what in (("gmic plasma + texturize_paper", gp1, gpN, mN, "mottled"),
                                    ("gegl plasma + texturize-canvas", gc1, gcN, mN, "mottled"),
                                    ("gegl box-blur + svg:soft-light", gb1, gbN, hN, "hilite")):
    print(f"  {name:31s} 1 thread {one:8.1f} ms, all {all_:8.1f} ms   {what}/peer {ours / all_:5.2f}"
          " (all threads)")
print("  (first: a first render in a fresh process; again: the best of four after it, with the blocks the")
print("   renders before freed kept, as a re-render after an edit finds them)")
print(f"  mottled background, again, 1 / all threads: {float(sys.argv[13]):7.1f} / {float(sys.argv[14]):.1f} ms ({float(sys.argv[13]) / float(sys.argv[14]):.1f}x)")
print(f"  hilite (3 strokes), again, 1 / all threads: {float(sys.argv[15]):7.1f} / {float(sys.argv[16]):.1f} ms ({float(sys.argv[15]) / float(sys.argv[16]):.1f}x)")
print("  (peers timed inside the tool: GEGL through its library with the GPL3 licence its plasma needs,")
print("   G'MIC with tic/toc; no start-up, no files)")
PY
