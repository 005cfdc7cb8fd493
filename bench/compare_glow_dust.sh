#!/usr/bin/env bash
# Times the inner glow (InnerGlow 25 over an ellipse selection of 80 %) and the fairy dust (10 curves,
# the installed sprite sets) in this project, 1 thread and all, beside gegl's distance-transform with
# gaussian-blur and softglow and gmic's glow and stars on the same picture, in the same run; prints the
# ratios. Usage: bench/compare_glow_dust.sh [build folder] [width height]   (installs gegl, gmic if missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
width=${2:-2000}
height=${3:-2000}
bench="$build/bench/bench_effects_glow_dust"
for tool in gmic gegl; do
    command -v "$tool" >/dev/null || sudo apt-get install -y "$tool" >/dev/null 2>&1 || apt-get install -y "$tool" >/dev/null
done
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/scripts/make_test_picture.py" "$width" "$height" "$work/picture.png"

ms_of() {
    (cd "$root" && "$bench" --benchmark_filter="$1" --benchmark_format=json 2>/dev/null) | python3 -c \
        'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"] * {"ms":1,"us":1e-3,"ns":1e-6}[b["time_unit"]])'
}
glow1=$(ms_of "BM_InnerGlow/$width/$height/25/0/1/")
glowN=$(ms_of "BM_InnerGlow/$width/$height/25/0/0/")
dust1=$(ms_of "BM_FairyDust/$width/$height/1/2/1/")
dustN=$(ms_of "BM_FairyDust/$width/$height/1/2/0/")

elapsed() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6)"
}
distance=$(elapsed gegl "$work/picture.png" -o "$work/d.png" -- distance-transform gaussian-blur std-dev-x=8 std-dev-y=8)
softglow=$(elapsed gegl "$work/picture.png" -o "$work/s.png" -- softglow)
gglow=$(elapsed gmic -input "$work/picture.png" glow 3 -output "$work/g.png")
stars=$(elapsed gmic -input "$work/picture.png" to_rgb fx_stars 10,0,32,5,0.38,0,0,0,255,255,255,255,0,0 -output "$work/t.png")

python3 - "$glow1" "$glowN" "$dust1" "$dustN" "$distance" "$softglow" "$gglow" "$stars" "$width" "$height" <<'PY'
import sys
g1, gN, d1, dN, dist, soft, gg, st = map(float, sys.argv[1:9])
print(f"{sys.argv[9]}x{sys.argv[10]}")
print(f"  inner glow, 1 thread:                 {g1:9.1f} ms")
print(f"  inner glow, all threads:              {gN:9.1f} ms")
print(f"  gegl distance-transform + blur:       {dist:9.1f} ms   ours/gegl {gN / dist:5.2f}")
print(f"  gegl softglow:                        {soft:9.1f} ms   ours/gegl {gN / soft:5.2f}")
print(f"  gmic glow:                            {gg:9.1f} ms   ours/gmic {gN / gg:5.2f}")
print(f"  fairy dust, 1 thread:                 {d1:9.1f} ms")
print(f"  fairy dust, all threads:              {dN:9.1f} ms")
print(f"  gmic fx_stars:                        {st:9.1f} ms   ours/gmic {dN / st:5.2f}")
print("  (the peers' times include starting the tool and reading and writing the PNG)")
PY
