#!/usr/bin/env bash
# The perspective light's default placement (2000 x 2000 mid-grey picture, a window texture, with and
# without a tilted perspective) beside GEGL's perspective transform of the same picture, in the same
# run, one thread and all threads: bench/compare_perspective_light.sh <build folder>
# GEGL is timed inside one process (bench/gegl_time.py), start-up and PNG coding left out as ours are.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/gegl_side.sh"

light() { ours bench_effects_pers_light "RenderPersLight/w:2000/h:2000/threads:$1/tilted:$2/scale:$3/"; }  # threads (0 all), tilted, scale

VO_BENCH_DUMP_DIR=$out light 0 0 1 >/dev/null
VO_BENCH_DUMP_DIR=$out light 0 1 1 >/dev/null
p1=$(light 1 0 1) pN=$(light 0 0 1) t1=$(light 1 1 1) tN=$(light 0 1 1) x1=$(light 1 0 20) xN=$(light 0 0 20)
g1=$(peer 1 perspective) gN=$(peer "$all" perspective)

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
