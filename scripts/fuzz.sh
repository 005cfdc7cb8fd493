#!/usr/bin/env bash
# A long fuzz campaign by hand, under the sanitizers: every reader kind (or those named) over mutants of
# the seeds the program's own files and writers give, in batches with a time limit each, so a hang shows
# as a batch that ran out of time. Faults and the last mutant read before a crash go to the log folder.
#
#   scripts/fuzz.sh [-n mutants per kind] [-s run seed] [-b batch] [-t seconds per batch] [kind...]
#   scripts/fuzz.sh --kinds       (every kind of outside file, one a line; all of them run by default)
#
# Builds build-fuzz (ASan and UBSan, JOBS at most 3 by default). A mutant is made again from its
# numbers: build-fuzz/orvelle_fuzz_run <kind> <run seed> 1 <n> (FUZZ_WRITE=file keeps its bytes).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
listing=0
if [ "${1:-}" = "--kinds" ]; then listing=1; shift; fi
mutants=100000
seed=$RANDOM
batch=5000
limit=600
while getopts "n:s:b:t:" opt; do
    case $opt in
        n) mutants=$OPTARG ;;
        s) seed=$OPTARG ;;
        b) batch=$OPTARG ;;
        t) limit=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
kinds=("$@")

JOBS=${JOBS:-3} TARGETS=orvelle_fuzz_run "$root/scripts/build.sh" build-fuzz -DORVELLE_TESTS=ON \
    -DORVELLE_SANITIZE=ON >&2 || exit 1
runner="$root/build-fuzz/tests/fuzz/orvelle_fuzz_run"
[ -x "$runner" ] || runner=$(find "$root/build-fuzz" -name orvelle_fuzz_run -type f | head -1)
if [ $listing -eq 1 ]; then exec "$runner" --kinds; fi
[ ${#kinds[@]} -eq 0 ] && mapfile -t kinds < <("$runner" --kinds)
logs="$root/build-fuzz/fuzz-logs/seed-$seed"
mkdir -p "$logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
echo "run seed $seed, $mutants mutants per kind, logs in $logs"
for kind in "${kinds[@]}"; do
    faults=0
    for ((first = 0; first < mutants; first += batch)); do
        n=$((mutants - first < batch ? mutants - first : batch))
        log="$logs/$kind-$first.log"
        if timeout "$limit" "$runner" "$kind" "$seed" "$n" "$first" >"$log.out" 2>"$log"; then
            rm -f "$log"
        else
            faults=$((faults + 1))
            echo "$kind batch $first: failed (exit $?); last mutant: $(grep -v '^=' "$log" | grep "^$kind " | tail -1)"
        fi
        grep -h '^FAULT' "$log.out" || true
    done
    echo "$kind: $mutants mutants, $faults failed batches"
done
