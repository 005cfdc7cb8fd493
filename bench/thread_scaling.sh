#!/usr/bin/env bash
# One thread against all threads for every effect at 12 MP (4000 x 3000), at a steady state: each case
# renders many times in one process (some 3 s of renders at one thread, 9 to 40 of them) and the median
# and the least of the last two thirds are kept. A process's first renders may run while the machine
# still speeds its cores up (here the first 0.4 s of a one-thread run took half as long again), which
# the five renders of compare_effects.sh do not always get past. Each row gives the machine's load
# (uptime's one-minute figure) when it was timed. For a set number of cores: taskset -c 0-7 ...
# A host whose load drifts from minute to minute moves a one-thread figure taken a minute before the
# all-thread one: each row takes ROUNDS (3) rounds of both in turn, one process each, the one-thread run
# first in odd rounds and last in even ones, and the median and the least are of every round's steady
# renders together.
# The first two rows are the machine's own: the parallel loop with arithmetic alone and with a copy alone.
# Usage: [ROUNDS=n] [MP=48] bench/thread_scaling.sh <build folder>   ONLY="light radial" limits the rows by
# their first words.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
w=4000 h=3000
# MP=48: the rows at 8000 x 6000, those whose benchmark has that size.
if [ "${MP:-12}" = 48 ]; then w=8000 h=6000; fi
python3 "$root/scripts/make_test_picture.py" "$w" "$h" "$work/test_${w}x${h}.png"
export ORVELLE_TEST_PICTURE_SCRIPT="$root/scripts/make_test_picture.py" ORVELLE_SOURCE_ROOT="$root"
export VO_BENCH_PICTURE_DIR="$work" VO_BENCH_PICTURE="$work/test_${w}x${h}.png"
export VO_BENCH_TEXTURE="$root/resources/Orvelle/LightCasts/Noise1.jpg"
# shellcheck source=compare_support.sh
. "$root/bench/compare_support.sh"
# shellcheck source=effect_rows.sh
. "$root/bench/effect_rows.sh"
# What the machine gives the threads at the time, the effects' rows read beside it: arithmetic alone (no
# memory shared) and a 48 MB copy (memory alone), each through the parallel loop.
reference_rows=(
    "the loop alone, arithmetic|bench_core_parallel|MachineReference/threads:T/copy:0"
    "the loop alone, a 48 MB copy|bench_core_parallel|MachineReference/threads:T/copy:1"
)
rounds=${ROUNDS:-3}
# "MEDIAN LEAST" ms: program, filter, renders.
steady() { steady_of "$build/bench/$1" "$2" "$3"; }

echo "$w x $h, wall ms, $(nproc) cores, $rounds rounds; median / least of the steady renders; ratio of the medians (of the least)"
printf "%-34s %19s %19s %7s %8s %6s\n" effect "1 thread" "all threads" ratio "(least)" load
for row in "${reference_rows[@]}" "${rows[@]}" "${atmosphere_rows[@]}"; do
    IFS='|' read -r name program filter _ <<<"$row"
    if [ -n "${ONLY:-}" ]; then
        keep=0
        for word in $ONLY; do [[ "$name" == "$word"* ]] && keep=1; done
        [ $keep = 1 ] || continue
    fi
    [ -x "$build/bench/$program" ] || { printf "%-34s (no %s)\n" "$name" "$program"; continue; }
    # At 48 MP a filter that names no size is a fixed 12 MP case, not one of this size.
    { [ "$w" = 4000 ] || [[ "$filter" == *"$w"* ]]; } &&
        [ -n "$("$build/bench/$program" --benchmark_list_tests --benchmark_filter="${filter//T/1}" 2>/dev/null)" ] ||
        { printf "%-34s (no %s x %s case)\n" "$name" "$w" "$h"; continue; }
    load=$(cut -d' ' -f1 /proc/loadavg)
    read -r probe _ <<<"$(steady "$program" "${filter//T/1}" 3)"
    reps=$(awk -v m="$probe" -v n="$rounds" 'BEGIN { r = int(3000 / m / n); print (r < 6 ? 6 : (r > 40 ? 40 : r)) }')
    : >"$work/one"
    : >"$work/all"
    for ((round = 1; round <= rounds; ++round)); do
        order="1 0"
        [ $((round % 2)) = 1 ] || order="0 1"
        for threads in $order; do
            steady_runs_of "$build/bench/$program" "${filter//T/$threads}" "$reps" \
                >>"$work/$([ "$threads" = 1 ] && echo one || echo all)"
        done
    done
    read -r m1 l1 <<<"$(median_least "$work/one")"
    read -r mN lN <<<"$(median_least "$work/all")"
    printf "%-34s %9s / %7s %9s / %7s %6.1fx %7.1fx %6s\n" "$name" "$m1" "$l1" "$mN" "$lN" \
        "$(awk -v a="$m1" -v b="$mN" 'BEGIN { print a / b }')" "$(awk -v a="$l1" -v b="$lN" 'BEGIN { print a / b }')" "$load"
done
