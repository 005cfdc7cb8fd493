#!/usr/bin/env bash
# The host-mode exchange file in one run: a 6000 x 4000 RGBA picture with its mask written and read
# through the program's codec beside a plain write and read of the same bytes (the goal: at most twice
# the plain time), one thread and all threads, on /dev/shm (ORVELLE_BENCH_DIR chooses another folder).
# Usage: bench/compare_host_exchange.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_app_host_exchange"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$bench" --benchmark_format=json --benchmark_repetitions=3 --benchmark_report_aggregates_only=true > "$out"
python3 - "$out" <<'PY'
import json, sys
runs = {b["name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"] if b["name"].endswith("_median")}
for threads, label in (("1", "1 thread"), ("0", "all threads")):
    ours = runs[f"BM_HostExchangeWriteRead/threads:{threads}/real_time_median"]
    raw = runs[f"BM_RawWriteRead/threads:{threads}/real_time_median"]
    print(f"{label:11s} exchange file {ours:8.1f} ms   plain bytes {raw:8.1f} ms   ratio {ours / raw:4.2f}")
PY
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
