#!/usr/bin/env bash
# One table of the light effects at 12 MP (4000 x 3000), one thread and all threads, each beside its peer
# operation timed in the same run inside the peer tool (GEGL through its library with the GPL3 licence,
# G'MIC by its own tic and toc), so no side pays for start-up or file I/O. With a second build folder the
# two builds' renders are timed interleaved, case by case, so both see the same load. Each row gives the
# machine's load (uptime's one-minute figure) when it was timed.
# Usage: bench/compare_effects.sh <build folder> [older build folder]   (bench/setup.sh installs the peers)
#   ONLY="fairy shadow" limits the rows to those whose name starts with a word given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
new=${1:?build folder}
old=${2:-}
# shellcheck source=compare_support.sh
. "$root/bench/compare_support.sh"
need_tools gmic
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
w=4000 h=3000
python3 "$root/scripts/make_test_picture.py" "$w" "$h" "$work/test_${w}x${h}.png"
picture="$work/test_${w}x${h}.png"
export ORVELLE_TEST_PICTURE_SCRIPT="$root/scripts/make_test_picture.py" ORVELLE_SOURCE_ROOT="$root"
export VO_BENCH_PICTURE_DIR="$work" VO_BENCH_PICTURE="$picture"
export VO_BENCH_TEXTURE="$root/resources/Orvelle/LightCasts/Noise1.jpg"

# Our milliseconds, "FIRST AGAIN": build folder, program, filter with T for the thread count (1, or 0
# for all). FIRST is a first render in a fresh process; AGAIN a render after it, once the blocks the first
# one freed are kept, as every edit's re-render in the program finds them.
ours() {
    local bin="$1/bench/$2" filter=${3//T/$4}
    [ -x "$bin" ] || { echo "- -"; return; }
    first_again_of "$bin" "$filter"
}
# The peer's milliseconds: "gegl CHAIN" or "gmic COMMAND...", threads (0 all).
peer() {
    local kind=$1 threads=$2
    shift 2
    if [ "$kind" = gegl ]; then gegl_ms "$threads" "$1" "$picture" || echo "-"; else
        gmic_ms "$threads" "$picture" to_rgb "$@" 2>/dev/null | xargs printf "%.0f" || echo "-"
    fi
}
load() { cut -d' ' -f1 /proc/loadavg; }

# shellcheck source=effect_rows.sh
. "$root/bench/effect_rows.sh"

cpus=$(nproc)
echo "$w x $h, wall ms; 1 thread / all $cpus threads; first: a first render in a fresh process; again: a"
echo "render after it, with the blocks the first one freed kept; ratios of all threads (again) and 1t / all"
echo "(again); load = 1-minute load average when timed"
if [ -n "$old" ]; then
    printf "%-34s %13s %13s %13s %13s %15s %8s %6s %10s\n" effect "old first" "old again" "new first" \
        "new again" "peer 1 / all" new/peer 1t/all load
else
    printf "%-34s %13s %13s %15s %8s %6s %10s\n" effect "first 1 / all" "again 1 / all" "peer 1 / all" \
        ours/peer 1t/all load
fi
for row in "${rows[@]}"; do
    IFS='|' read -r name program filter kind args <<<"$row"
    if [ -n "${ONLY:-}" ]; then
        keep=0
        for word in $ONLY; do [[ "$name" == "$word"* ]] && keep=1; done
        [ $keep = 1 ] || continue
    fi
    l0=$(load)
    o1="- -" oN="- -"
    [ -n "$old" ] && o1=$(ours "$old" "$program" "$filter" 1)
    n1=$(ours "$new" "$program" "$filter" 1)
    [ -n "$old" ] && oN=$(ours "$old" "$program" "$filter" 0)
    nN=$(ours "$new" "$program" "$filter" 0)
    read -r of1 oa1 <<<"$o1"
    read -r ofN oaN <<<"$oN"
    read -r nf1 na1 <<<"$n1"
    read -r nfN naN <<<"$nN"
    # shellcheck disable=SC2086
    p1=$(peer "$kind" 1 $args) pN=$(peer "$kind" 0 $args)
    l1=$(load)
    ratio=$(awk -v a="$naN" -v b="$pN" 'BEGIN { if (b + 0 > 0 && a + 0 > 0) printf "%.2f", a / b; else print "-" }')
    scale=$(awk -v a="$na1" -v b="$naN" 'BEGIN { if (b + 0 > 0 && a + 0 > 0) printf "%.1f", a / b; else print "-" }')
    if [ -n "$old" ]; then
        printf "%-34s %13s %13s %13s %13s %15s %8s %6s %10s\n" "$name" "$of1 / $ofN" "$oa1 / $oaN" \
            "$nf1 / $nfN" "$na1 / $naN" "$p1 / $pN" "$ratio" "$scale" "$l0-$l1"
    else
        printf "%-34s %13s %13s %15s %8s %6s %10s\n" "$name" "$nf1 / $nfN" "$na1 / $naN" "$p1 / $pN" \
            "$ratio" "$scale" "$l0-$l1"
    fi
done
echo "peers: $(printf '%s\n' "${rows[@]}" | awk -F'|' '{printf "%s%s %s", sep, $4, $5; sep = "; "}')"
