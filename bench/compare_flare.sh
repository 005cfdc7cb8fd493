#!/usr/bin/env bash
# One default flare over the test picture (ellipse mode) in this project, one thread and all, with the
# memory the render takes beside the picture and layer (the benchmark's render without flares),
# beside GEGL's lens-flare and supernova on the same picture, all in this run and timed without the
# tools' start-up or file I/O; prints the ratios. bench/setup.sh installs the peers.
# Usage: bench/compare_flare.sh [build folder] [width height]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
width=${2:-4000}
height=${3:-3000}
bench="$build/bench/bench_effects_flare"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
# shellcheck source=compare_support.sh
. "$root/bench/compare_support.sh"
need_tools gegl
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ORVELLE_TEST_PICTURE_SCRIPT="$root/scripts/make_test_picture.py"
python3 "$ORVELLE_TEST_PICTURE_SCRIPT" "$width" "$height" "$work/picture.png"

# The peak memory of a run of one benchmark, in megabytes.
peak_of() {
    "$bench" --benchmark_filter="$1" --benchmark_format=json 2>/dev/null | python3 -c \
        'import json,sys; print(json.load(sys.stdin)["benchmarks"][0]["peak_MB"])'
}
ours1=$(ms_of "EllipseMode/$width/$height/1/1/")
oursN=$(ms_of "EllipseMode/$width/$height/1/0/")
peak=$(peak_of "EllipseMode/$width/$height/1/1/")
base=$(peak_of "EllipseMode/$width/$height/0/1/")
lens1=$(gegl_ms 1 lens-flare "$work/picture.png")
lensN=$(gegl_ms 0 lens-flare "$work/picture.png")
nova1=$(gegl_ms 1 supernova "$work/picture.png")
novaN=$(gegl_ms 0 supernova "$work/picture.png")

python3 - "$ours1" "$oursN" "$peak" "$base" "$lens1" "$lensN" "$nova1" "$novaN" "$width" "$height" <<'PY'
import sys
o1, oN, peak, base, l1, lN, n1, nN = map(float, sys.argv[1:9])
w, h = int(sys.argv[9]), int(sys.argv[10])
picture = w * h * 4 / 2**20
print(f"{w}x{h}, one default flare")
print(f"  ours, 1 thread {o1:8.1f} ms, all {oN:8.1f} ms; memory beyond picture and layer"
      f" {peak - base:6.1f} MB ({(peak - base) / picture:4.2f} x the picture)")
print(f"  gegl lens-flare, 1 thread {l1:8.1f} ms, all {lN:8.1f} ms   ours/peer {oN / lN:5.2f} (all threads)")
print(f"  gegl supernova,  1 thread {n1:8.1f} ms, all {nN:8.1f} ms   ours/peer {oN / nN:5.2f} (all threads)")
print("  (peers timed inside GEGL through its library; no start-up, no files)")
PY
