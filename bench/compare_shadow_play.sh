#!/usr/bin/env bash
# Shadow play (2000 x 2000 mid-grey picture: three door shadows of scale 1500 with a perspective, Softness
# 3, EndSoftness 10, compose 502; its three passes apart; the first render's default placement) beside
# GEGL's dropshadow, long-shadow and perspective transform and gmic's drop_shadow of the same picture, in
# the same run, one thread and all threads: bench/compare_shadow_play.sh <build folder>
# GEGL is timed inside one process (bench/gegl_time.py), gmic by its own tic and toc, so start-up and
# PNG coding are left out as ours are.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/gegl_side.sh"
for tool in gmic; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run bench/setup.sh first"; exit 1; }
done

play() { ours bench_effects_shadow_play "RenderShadowPlay/w:2000/h:2000/threads:$1/"; }
plain() { ours bench_effects_shadow_play "RenderShadowPlayDefault/w:2000/h:2000/threads:$1/"; }
pass() { ours bench_effects_shadow_play "ShadowPlayPass/w:2000/h:2000/threads:$1/pass:$2/"; }
gmic_ms() {
    OMP_NUM_THREADS=$1 timeout 300 gmic -input "$tmp/grey.png" tic drop_shadow 20,20,3 toc 2>&1 |
        awk '/Elapsed time/ {for (i = 1; i <= NF; i++) if ($i ~ /^[0-9.]+$/) {printf "%.0f", $i * 1000; exit}}' || echo "-"
}

VO_BENCH_DUMP_DIR=$out play 0 >/dev/null
VO_BENCH_DUMP_DIR=$out plain 0 >/dev/null
s1=$(play 1) sN=$(play 0) d1=$(plain 1) dN=$(plain 0)
a1=$(pass 1 0) aN=$(pass 0 0) b1=$(pass 1 1) bN=$(pass 0 1) c1=$(pass 1 2) cN=$(pass 0 2)
g1=$(peer 1 dropshadow) gN=$(peer "$all" dropshadow)
l1=$(peer 1 long-shadow) lN=$(peer "$all" long-shadow)
t1=$(peer 1 perspective) tN=$(peer "$all" perspective)
m1=$(gmic_ms 1) mN=$(gmic_ms "$all")

echo "2000 x 2000, ms                          1 thread   $all threads"
printf "shadow play, 3 placements of 1500        %8s   %8s\n" "$s1" "$sN"
printf "  texture through the frame (one)        %8s   %8s\n" "$a1" "$aN"
printf "  perspective warp (one)                 %8s   %8s\n" "$b1" "$bN"
printf "  fading softness (one)                  %8s   %8s\n" "$c1" "$cN"
printf "shadow play, default placement           %8s   %8s\n" "$d1" "$dN"
printf "gegl dropshadow                          %8s   %8s\n" "$g1" "$gN"
printf "gegl long-shadow                         %8s   %8s\n" "$l1" "$lN"
printf "gegl transform (perspective)             %8s   %8s\n" "$t1" "$tN"
printf "gmic drop_shadow                         %8s   %8s\n" "$m1" "$mN"
awk -v d1="$d1" -v dN="$dN" -v g1="$g1" -v gN="$gN" -v l1="$l1" -v lN="$lN" -v m1="$m1" -v mN="$mN" \
    -v b1="$b1" -v bN="$bN" -v t1="$t1" -v tN="$tN" 'function r(a, b) { return (b + 0 > 0) ? sprintf("%8.2f", a / b) : "       -" }
BEGIN {
    printf "default / gegl dropshadow                %s   %s\n", r(d1, g1), r(dN, gN)
    printf "default / gegl long-shadow               %s   %s\n", r(d1, l1), r(dN, lN)
    printf "default / gmic drop_shadow               %s   %s\n", r(d1, m1), r(dN, mN)
    printf "warp / gegl transform                    %s   %s\n", r(b1, t1), r(bN, tN)
}'
echo "renders: $out/ShadowPlay.png, $out/ShadowPlayDefault.png"
