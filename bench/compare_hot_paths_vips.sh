#!/usr/bin/env bash
# The hot paths at 12 megapixels (4000 x 3000) in one run: each of ours at 1 thread and at all threads
# (ORVELLE_THREADS), beside a peer operation of vips on the same size (process start, load and save
# included, best of three), with the ratio of our all-threads time to the peer's.
# Usage: bench/compare_hot_paths_vips.sh [build folder]   (installs libvips-tools when missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if ! command -v vips >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get install -y -qq --no-install-recommends libvips-tools >/dev/null
fi
for b in bench_image_composites bench_render_primitives; do
    [ -x "$build/bench/$b" ] || { echo "build $build/bench/$b first"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ms of one benchmark (by exact name) at the given thread count; "all" leaves the default.
ours() {
    local bench=$1 name=$2 threads=$3
    local env=()
    [ "$threads" != all ] && env=(ORVELLE_THREADS="$threads")
    env "${env[@]}" VO_BENCH_DUMP_DIR="$work" "$build/bench/$bench" --benchmark_filter="^$name\$" \
        --benchmark_format=json --benchmark_min_time=0.5 2>/dev/null | python3 -c '
import json, sys
b = json.load(sys.stdin)["benchmarks"][0]
print(b["real_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]])'
}

# Best of three runs of a vips command, in ms.
peer() {
    local best=""
    for _ in 1 2 3; do
        local start end
        start=$(date +%s%N)
        vips "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        best=$(python3 -c "print(min(float('${best:-1e18}'), ($end - $start) / 1e6))")
    done
    echo "$best"
}

# Our composite benchmark writes its inputs, which the peers read.
ours bench_image_composites CompositeRgba/Opaque 1 >/dev/null
vips rawload "$work/source.raw" "$work/source.v" 4000 3000 4
vips rawload "$work/dest.raw" "$work/dest.v" 4000 3000 4
vips copy "$work/source.v" "$work/src.v" --interpretation srgb
vips copy "$work/dest.v" "$work/dst.v" --interpretation srgb
vips extract_band "$work/src.v" "$work/band.v" 3
vips relational_const "$work/band.v" "$work/mask.v" more 250
# The streak of direction (3, 0) averages each pixel with the three before it: a 4 x 1 mask.
printf '4 1 4 0\n1 1 1 1\n' >"$work/streak.mat"

rows=(
    "RGBA over RGBA composite|bench_image_composites|CompositeRgba/Opaque|composite2 $work/dst.v $work/src.v $work/out.v over|vips composite2|12"
    "box blur r 10|bench_render_primitives|BM_BoxBlurRgba8/1/10|gaussblur $work/src.v $work/out.v 10|vips gaussblur 10|30"
    "box blur r 100|bench_render_primitives|BM_BoxBlurRgba8/1/100|gaussblur $work/src.v $work/out.v 10|vips gaussblur 10|30"
    "streak blur (3, 0)|bench_render_primitives|BM_StreakBlurRgba8/1/0|conv $work/src.v $work/out.v $work/streak.mat|vips conv 4x1|1e9"
    "streak blur (40, 25)|bench_render_primitives|BM_StreakBlurRgba8/1/1|conv $work/src.v $work/out.v $work/streak.mat|vips conv 4x1|1e9"
    "mask spread r 20|bench_render_primitives|BM_SpreadMaskGray8/1/20|fill_nearest $work/mask.v $work/out.v --distance $work/dist.v|vips fill_nearest|300"
    "mask spread r 60|bench_render_primitives|BM_SpreadMaskGray8/1/60|fill_nearest $work/mask.v $work/out.v --distance $work/dist.v|vips fill_nearest|1500"
    "value noise, 6 oct, rows|bench_render_primitives|BM_FractalRows/1/6|perlin 4000 3000 $work/out.v --cell-size 20|vips perlin|150"
    "value noise, 6 oct, points|bench_render_primitives|BM_Fractal/1/6|perlin 4000 3000 $work/out.v --cell-size 20|vips perlin|150"
)
printf "%-26s %12s %12s %10s  %-18s %10s %8s\n" "work at 12 MP" "ours 1 thr" "ours all" "speed-up" "peer" "peer ms" "all/peer"
threads=$(nproc)
for row in "${rows[@]}"; do
    IFS='|' read -r title bench name command peerName goal <<<"$row"
    one=$(ours "$bench" "$name" 1)
    all=$(ours "$bench" "$name" all)
    # shellcheck disable=SC2086
    theirs=$(peer $command)
    python3 - "$title" "$one" "$all" "$peerName" "$theirs" "$goal" <<'PY'
import sys
title, one, all_, peer, theirs, goal = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), sys.argv[4], float(sys.argv[5]), float(sys.argv[6])
mark = "no goal" if goal >= 1e9 else "goal met" if all_ < goal else f"goal {goal:.0f} ms"
print(f"{title:<26} {one:10.1f}ms {all_:10.1f}ms {one / all_:9.2f}x  {peer:<18} {theirs:8.1f}ms {all_ / theirs:8.2f}  ({mark})")
PY
done
echo "(all threads: $threads cores; ORVELLE_THREADS caps them)"
