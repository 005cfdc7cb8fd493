#!/usr/bin/env bash
# The peak memory of a document of one picture and three effects over it (the fairy dust with sprites,
# the mottled background, the surface light; BM_PictureAndThreeEffects of bench_effects_glow_dust) at
# 12 MP (4000 x 3000) and 48 MP (8000 x 6000), one thread and all threads, each case in a process of its
# own since the peak is the process's: the peak resident memory, that over the picture's RGBA bytes, and
# the mean of a first render and one after it, with the growth from 12 to 48 MP beside the area's 4x.
# Each row gives the machine's load (uptime's one-minute figure). Then, on all threads, the peak of the
# picture alone and with the first one and two of the effects (BM_PictureAndEffects): what each layer adds;
# last the peak of a drag's steps of the top layer after a whole render (BM_PictureAndThreeEffectsStep).
# For a set number of cores: taskset -c 0-7 ...
# Usage: bench/document_memory.sh <build folder>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
bin="$build/bench/bench_effects_glow_dust"
[ -x "$bin" ] || { echo "build $bin first"; exit 1; }
export ORVELLE_SOURCE_ROOT="$root"
# "MS PEAK_MB TIMES" of one case: width, height, threads, and the benchmark (the three effects by default).
run() {
    "$bin" --benchmark_filter="${4:-BM_PictureAndThreeEffects/$1/$2/$3/}" --benchmark_format=json 2>/dev/null |
        python3 -c '
import json, sys
b = [x for x in json.load(sys.stdin)["benchmarks"] if x.get("run_type", "iteration") == "iteration"][0]
ms = b["real_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]]
print("%.0f %.0f %.1f" % (ms, b["peak_MB"], b["picture_x"]))'
}
printf "%-10s %-8s %10s %10s %14s %10s\n" picture threads "ms" "peak MB" "x picture" load
declare -A ms
for threads in 1 0; do
    for size in "4000 3000" "8000 6000"; do
        read -r w h <<<"$size"
        load=$(cut -d' ' -f1 /proc/loadavg)
        read -r t peak times <<<"$(run "$w" "$h" "$threads")"
        ms[$w,$threads]=$t
        printf "%-10s %-8s %10s %10s %14s %10s\n" "${w}x$h" "$([ "$threads" = 0 ] && echo all || echo 1)" "$t" "$peak" "$times" "$load"
    done
    echo "  12 -> 48 MP, $([ "$threads" = 0 ] && echo all threads || echo 1 thread): time x$(awk -v a="${ms[4000,$threads]}" -v b="${ms[8000,$threads]}" 'BEGIN { printf "%.2f", b / a }') for 4x the pixels"
done
printf "%-10s %-36s %10s %14s %10s\n" picture "layers (all threads)" "peak MB" "x picture" "adds MB"
for size in "4000 3000" "8000 6000"; do
    read -r w h <<<"$size"
    before=0
    n=0
    for layers in "picture" "+ mottled background" "+ surface light" "+ fairy dust"; do
        if [ "$n" = 3 ]; then
            read -r t peak times <<<"$(run "$w" "$h" 0)"
        else
            read -r t peak times <<<"$(run "$w" "$h" 0 "BM_PictureAndEffects/$w/$h/0/$n/")"
        fi
        printf "%-10s %-36s %10s %14s %10s\n" "${w}x$h" "$layers" "$peak" "$times" "$((peak - before))"
        before=$peak
        n=$((n + 1))
    done
done
# A drag: seed steps of the dust, the layer edited, after a whole render (BM_PictureAndThreeEffectsStep).
printf "%-10s %-36s %10s %14s\n" picture "steps of the top layer (all threads)" "peak MB" "x picture"
for size in "4000 3000" "8000 6000"; do
    read -r w h <<<"$size"
    read -r t peak times <<<"$(run "$w" "$h" 0 "BM_PictureAndThreeEffectsStep/$w/$h/0/")"
    printf "%-10s %-36s %10s %14s\n" "${w}x$h" "three effects, the dust stepped" "$peak" "$times"
done
echo "goal: peak under 2.5 x the picture's RGBA bytes; $(nproc) cores"
