#!/usr/bin/env bash
# The inner glow (InnerGlow 25 over an ellipse selection of 80 %) and the fairy dust (10 curves, the
# installed sprite sets) over the test picture, one thread and all, beside GEGL's distance transform under
# a gaussian blur and G'MIC's fx_stars at the same size, all in this run and timed without the tools'
# start-up or file I/O; prints the ratios. bench/setup.sh installs the peers.
# Usage: bench/compare_glow_dust.sh [build folder] [width height]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
width=${2:-4000}
height=${3:-3000}
bench="$build/bench/bench_effects_glow_dust"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
# shellcheck source=compare_support.sh
. "$root/bench/compare_support.sh"
need_tools gegl gmic
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ORVELLE_TEST_PICTURE_SCRIPT="$root/scripts/make_test_picture.py"
python3 "$ORVELLE_TEST_PICTURE_SCRIPT" "$width" "$height" "$work/picture.png"

glow1=$(ms_of "BM_InnerGlow/$width/$height/25/0/1/")
glowN=$(ms_of "BM_InnerGlow/$width/$height/25/0/0/")
dust1=$(ms_of "BM_FairyDust/$width/$height/1/2/1/")
dustN=$(ms_of "BM_FairyDust/$width/$height/1/2/0/")
distance1=$(gegl_ms 1 distance-blur "$work/picture.png")
distanceN=$(gegl_ms 0 distance-blur "$work/picture.png")
stars=(to_rgb fx_stars 10,0,32,5,0.38,0,0,0,255,255,255,255,0,0)
stars1=$(gmic_ms 1 "$work/picture.png" "${stars[@]}")
starsN=$(gmic_ms 0 "$work/picture.png" "${stars[@]}")

python3 - "$glow1" "$glowN" "$dust1" "$dustN" "$distance1" "$distanceN" "$stars1" "$starsN" "$width" \
    "$height" <<'PY'
import sys
g1, gN, d1, dN, t1, tN, s1, sN = map(float, sys.argv[1:9])
print(f"{sys.argv[9]}x{sys.argv[10]}")
print(f"  inner glow, 1 thread {g1:8.1f} ms, all {gN:8.1f} ms")
print(f"  gegl distance-transform + gaussian, 1 thread {t1:8.1f} ms, all {tN:8.1f} ms   ours/peer {gN / tN:5.2f}")
print(f"  fairy dust, 1 thread {d1:8.1f} ms, all {dN:8.1f} ms")
print(f"  gmic fx_stars, 1 thread {s1:8.1f} ms, all {sN:8.1f} ms   ours/peer {dN / sN:5.2f}")
print("  (peers timed inside the tool: GEGL through its library, G'MIC with tic/toc; no start-up, no files)")
PY
