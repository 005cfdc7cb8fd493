#!/usr/bin/env bash
# The surface light's and the shader's default render beside GEGL's vignette and a radial gradient
# composed over the same mid-grey 2000 x 2000 picture, in the same run, one thread and all threads:
#   bench/compare_surface_light.sh <build folder>
# GEGL is timed inside one process (bench/gegl_time.py), so its start-up and the PNG coding are left
# out as ours are. An earlier form of this script, which ran the gegl command line, never ended: the
# radial gradient is a source without bounds, so "over" with it gave an infinite picture that gegl kept
# rendering tile after tile. The gradient is now cropped to the picture and every run is limited by
# timeout.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/gegl_side.sh"

light() { ours bench_effects_surface_light "RenderSpotLight/w:2000/h:2000/threads:$1/vectors:1/texture:0/shader:$2/soft:0/"; }  # threads (0 all), shader

VO_BENCH_DUMP_DIR=$out light 0 0 >/dev/null
VO_BENCH_DUMP_DIR=$out light 0 1 >/dev/null
light1=$(light 1 0) lightN=$(light 0 0) shade1=$(light 1 1) shadeN=$(light 0 1)
vig1=$(peer 1 vignette) vigN=$(peer "$all" vignette)
rad1=$(peer 1 radial-over) radN=$(peer "$all" radial-over)

echo "2000 x 2000, ms               1 thread   $all threads"
printf "surface light                 %8s   %8s\n" "$light1" "$lightN"
printf "shader                        %8s   %8s\n" "$shade1" "$shadeN"
printf "gegl vignette                 %8s   %8s\n" "$vig1" "$vigN"
printf "gegl radial gradient over     %8s   %8s\n" "$rad1" "$radN"
awk -v l1="$light1" -v lN="$lightN" -v v1="$vig1" -v vN="$vigN" -v r1="$rad1" -v rN="$radN" 'BEGIN {
    printf "surface light / vignette      %8.2f   %8.2f\n", l1 / v1, lN / vN
    printf "surface light / radial over   %8.2f   %8.2f\n", l1 / r1, lN / rN
}'
echo "default renders: $out/SurfaceLight.png, $out/Shader.png"
