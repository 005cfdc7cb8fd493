#!/usr/bin/env bash
# The surface light's default render beside GEGL's vignette and radial gradient composed over the same
# mid-grey picture, in the same run: bench/compare_surface_light.sh <build folder>
set -euo pipefail
build=${1:-build}
command -v gegl >/dev/null || { sudo apt-get install -y gegl >/dev/null 2>&1 || apt-get install -y gegl >/dev/null; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert -size 2000x2000 xc:'rgb(128,128,128)' "$tmp/grey.png"
ours() { "$build/bench/bench_effects_surface_light" --benchmark_filter="w:2000/h:2000/threads:$1/vectors:1/texture:0/shader:0/soft:0" \
    --benchmark_format=csv 2>/dev/null | awk -F, '/RenderSpotLight/ {print $3}'; }
peer() { local s e; s=$(date +%s%N); gegl "$tmp/grey.png" -o "$tmp/out.png" -- "$@" >/dev/null 2>&1; e=$(date +%s%N); echo $(( (e - s) / 1000000 )); }
one=$(ours 1); all=$(ours 0)
vig=$(peer vignette); rad=$(peer over aux=[ radial-gradient ])
echo "surface light 2000x2000: 1 thread ${one} ms, all threads ${all} ms"
echo "gegl vignette ${vig} ms, gegl radial-gradient over ${rad} ms"
awk -v a="$all" -v v="$vig" -v r="$rad" 'BEGIN { printf "ratio ours/vignette %.2f, ours/radial %.2f\n", a / v, a / r }'
