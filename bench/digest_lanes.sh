#!/usr/bin/env bash
# Every effect's reference digests run natively and again under valgrind, whose processor reports no
# AVX-512, so the AVX2 lanes and clones picked at run time draw them: a render must be the same bytes on
# every machine, and a machine with AVX-512 runs only its own lanes otherwise. With a second build folder
# (say one whose lane checks were made to answer no) its native digests are compared as well.
#   bench/digest_lanes.sh <build> [<other build>]    (CORES pins the runs, JOBS at once,
#   MODES="shadow_play:--shadow-digest ..." picks some)
set -euo pipefail
build=$(cd "${1:?usage: $0 <build> [<other build>]}" && pwd)
other=${2:+$(cd "$2" && pwd)}
cores=${CORES:-0-3}
jobs=${JOBS:-4}
out=$(mktemp -d /tmp/digest_lanes.XXXXXX)
trap 'rm -rf "$out"' EXIT

modes=${MODES:-"flare:--flare-digest glow_dust:--dust-digest glow_dust:--document-digest glow_dust:--glow-digest
light_caster:--caster-digest mist_haze:--mist-digest mottled_hilite:--mottled-digest
pers_light:--pers-digest radial_caster:--radial-digest rainbow:--rainbow-digest
reverie_caster:--reverie-digest shadow_play:--shadow-digest surface_light:--spot-digest"}

run_one() {  # run_one BUILD MODE NAME [valgrind]: the digests of one mode into $out/NAME
    local bench=$1/bench/bench_effects_${2%%:*} flag=${2#*:}
    if [ -n "${4:-}" ]; then
        taskset -c "$cores" valgrind --tool=none -q "$bench" "$flag" >"$out/$3" 2>"$out/$3.err"
    else
        taskset -c "$cores" "$bench" "$flag" >"$out/$3" 2>"$out/$3.err"
    fi
}
export -f run_one
export out cores

for mode in $modes; do
    name=${mode//[:-]/_}
    echo "$build $mode native.$name"
    echo "$build $mode valgrind.$name valgrind"
    [ -n "$other" ] && echo "$other $mode other.$name"
done | xargs -P "$jobs" -L1 bash -c 'run_one "$@"' _ || true

differ=0
for mode in $modes; do
    name=${mode//[:-]/_}
    for kind in valgrind other; do
        [ -f "$out/$kind.$name" ] || continue
        if [ ! -s "$out/native.$name" ] || ! cmp -s "$out/native.$name" "$out/$kind.$name"; then
            echo "DIFFERS $kind ${mode#*:}"
            diff "$out/native.$name" "$out/$kind.$name" | head -4 || true
            differ=1
        else
            echo "same    $kind ${mode#*:}"
        fi
    done
done
exit $differ
