#!/usr/bin/env bash
# The perspective light's default placement (2000 x 2000 mid-grey picture, a window texture, with and
# without a tilted perspective) beside GEGL's perspective transform of the same picture, in the same
# run, one thread and all threads: bench/compare_perspective_light.sh <build folder>
# GEGL is timed inside one process (bench/gegl_time.py), start-up and PNG coding left out as ours are.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
install() { sudo apt-get install -y "$@" >/dev/null 2>&1 || apt-get install -y "$@" >/dev/null; }
/usr/bin/python3 -c 'import gi; gi.require_version("Gegl", "0.4")' 2>/dev/null || install python3-gi gir1.2-gegl-0.4
command -v convert >/dev/null || install imagemagick
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
out=${VO_BENCH_DUMP_DIR:-$build/bench_renders}
mkdir -p "$out"
convert -size 2000x2000 xc:'rgb(128,128,128)' "$tmp/grey.png"
all=$(nproc)

ours() {  # threads (0 all), tilted, scale
    "$build/bench/bench_effects_pers_light" \
        --benchmark_filter="RenderPersLight/w:2000/h:2000/threads:$1/tilted:$2/scale:$3/" \
        --benchmark_format=csv 2>/dev/null | awk -F, '/RenderPersLight/ {printf "%.0f", $3}'
}
peer() { timeout 300 /usr/bin/python3 "$here/gegl_time.py" "$tmp/grey.png" "$1" perspective 2>/dev/null || echo "-"; }

VO_BENCH_DUMP_DIR=$out ours 0 0 1 >/dev/null
VO_BENCH_DUMP_DIR=$out ours 0 1 1 >/dev/null
p1=$(ours 1 0 1) pN=$(ours 0 0 1) t1=$(ours 1 1 1) tN=$(ours 0 1 1) x1=$(ours 1 0 20) xN=$(ours 0 0 20)
g1=$(peer 1) gN=$(peer "$all")

echo "2000 x 2000, ms                  1 thread   $all threads"
printf "perspective light, default       %8s   %8s\n" "$p1" "$pN"
printf "perspective light, tilted        %8s   %8s\n" "$t1" "$tN"
printf "perspective light, frame x20     %8s   %8s\n" "$x1" "$xN"
printf "gegl transform (perspective)     %8s   %8s\n" "$g1" "$gN"
awk -v a="$p1" -v b="$pN" -v c="$t1" -v d="$tN" -v g="$g1" -v G="$gN" 'BEGIN {
    printf "default / gegl transform         %8.2f   %8.2f\n", a / g, b / G
    printf "tilted / gegl transform          %8.2f   %8.2f\n", c / g, d / G
}'
echo "default renders: $out/PerspectiveLight.png, $out/PerspectiveLightTilted.png"
