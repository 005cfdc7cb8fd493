#!/usr/bin/env bash
# The surface light's and the shader's default render beside GEGL's vignette and a radial gradient
# composed over the same mid-grey 2000 x 2000 picture, in the same run, one thread and all threads:
#   bench/compare_surface_light.sh <build folder>
# GEGL has no in-process timer here, so each of its runs is timed whole and a run that only loads and
# saves the picture is subtracted. An earlier form of this script never ended: the radial gradient is
# a source without bounds, so "over" with it gave an infinite picture, which gegl kept rendering tile
# after tile (its warnings went to /dev/null). The gradient is now cropped to the picture, standard
# input is empty and every gegl run is limited by timeout.
set -euo pipefail
build=${1:-build}
command -v gegl >/dev/null || { sudo apt-get install -y gegl >/dev/null 2>&1 || apt-get install -y gegl >/dev/null; }
command -v convert >/dev/null || { sudo apt-get install -y imagemagick >/dev/null 2>&1 || apt-get install -y imagemagick >/dev/null; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
out=${ORVELLE_SAVE_RENDERS:-$build/bench_renders}
mkdir -p "$out"
convert -size 2000x2000 xc:'rgb(128,128,128)' "$tmp/grey.png"
all=$(nproc)

ours() {  # threads (0 all), shader
    "$build/bench/bench_effects_surface_light" \
        --benchmark_filter="RenderSpotLight/w:2000/h:2000/threads:$1/vectors:1/texture:0/shader:$2/soft:0/" \
        --benchmark_format=csv 2>/dev/null | awk -F, '/RenderSpotLight/ {printf "%.0f", $3}'
}
gegl_ms() {  # threads, gegl operations...
    local threads=$1 s e
    shift
    s=$(date +%s%N)
    GEGL_THREADS=$threads timeout 300 gegl -i "$tmp/grey.png" -o "$tmp/out.png" -- "$@" </dev/null >/dev/null 2>&1 ||
        { echo "timeout"; return; }
    e=$(date +%s%N)
    echo $(((e - s) / 1000000))
}
gradient=(over aux=[ radial-gradient start-x=1000 start-y=1000 end-x=1300 end-y=1000 start-color=white
    end-color=transparent crop x=0 y=0 width=2000 height=2000 ])

ORVELLE_SAVE_RENDERS=$out ours 0 0 >/dev/null
ORVELLE_SAVE_RENDERS=$out ours 0 1 >/dev/null
light1=$(ours 1 0) lightN=$(ours 0 0) shade1=$(ours 1 1) shadeN=$(ours 0 1)
base1=$(gegl_ms 1 nop) baseN=$(gegl_ms "$all" nop)
vig1=$(gegl_ms 1 vignette) vigN=$(gegl_ms "$all" vignette)
rad1=$(gegl_ms 1 "${gradient[@]}") radN=$(gegl_ms "$all" "${gradient[@]}")

echo "2000 x 2000, ms             1 thread   $all threads"
printf "surface light (render)      %8s   %8s\n" "$light1" "$lightN"
printf "shader (render)             %8s   %8s\n" "$shade1" "$shadeN"
printf "gegl load + save only       %8s   %8s\n" "$base1" "$baseN"
printf "gegl vignette, whole run    %8s   %8s\n" "$vig1" "$vigN"
printf "gegl radial over, whole run %8s   %8s\n" "$rad1" "$radN"
awk -v l1="$light1" -v lN="$lightN" -v b1="$base1" -v bN="$baseN" -v v1="$vig1" -v vN="$vigN" \
    -v r1="$rad1" -v rN="$radN" 'BEGIN {
    v1 -= b1; vN -= bN; r1 -= b1; rN -= bN
    if (v1 < 1) v1 = 1; if (vN < 1) vN = 1; if (r1 < 1) r1 = 1; if (rN < 1) rN = 1
    printf "gegl vignette (less load + save)   %6d   %6d\n", v1, vN
    printf "gegl radial over (less load + save) %5d   %6d\n", r1, rN
    printf "ratio surface light / vignette     %6.2f   %6.2f\n", l1 / v1, lN / vN
    printf "ratio surface light / radial over  %6.2f   %6.2f\n", l1 / r1, lN / rN
}'
echo "default renders: $out/SurfaceLight.png, $out/Shader.png"
