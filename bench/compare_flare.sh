#!/usr/bin/env bash
# Times one default flare over the test picture in this project (ellipse mode, 1 thread and all) and
# gegl's lens-flare and supernova on the same picture, in the same run, and prints the ratios.
# Usage: bench/compare_flare.sh [build folder] [width height]   (needs the gegl package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
width=${2:-2000}
height=${3:-2000}
bench="$build/bench/bench_effects_flare"
command -v gegl >/dev/null || { echo "gegl is not installed (Debian package gegl)"; exit 1; }
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/scripts/make_test_picture.py" "$width" "$height" "$work/picture.png"

ms_of() {
    ORVELLE_TEST_PICTURE_SCRIPT="$root/scripts/make_test_picture.py" "$bench" \
        --benchmark_filter="EllipseMode/$width/$height/1/$1/" --benchmark_format=json | python3 -c \
        'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"] * {"ms":1,"us":1e-3,"ns":1e-6}[b["time_unit"]])'
}
ours1=$(ms_of 1)
oursN=$(ms_of 0)

time_gegl() {
    local start end
    start=$(date +%s%N)
    gegl "$work/picture.png" -o "$work/out.png" -- "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6)"
}
lens=$(time_gegl lens-flare)
nova=$(time_gegl supernova center-x=0.5 center-y=0.5 radius=75 spokes-count=100)

python3 - "$ours1" "$oursN" "$lens" "$nova" "$width" "$height" <<'PY'
import sys
ours1, oursN, lens, nova = map(float, sys.argv[1:5])
w, h = sys.argv[5], sys.argv[6]
print(f"{w}x{h}, one default flare")
print(f"  ours, 1 thread:       {ours1:9.1f} ms")
print(f"  ours, all threads:    {oursN:9.1f} ms")
print(f"  gegl lens-flare:      {lens:9.1f} ms   ours/gegl {oursN / lens:5.2f} (all threads)")
print(f"  gegl supernova:       {nova:9.1f} ms   ours/gegl {oursN / nova:5.2f} (all threads)")
print("  (gegl times include reading and writing the PNG)")
PY
