#!/usr/bin/env bash
# A 50 MB download from a server on 127.0.0.1, as the update run makes it (into a new file on tmpfs,
# with and without the SHA-256 check), beside the curl command-line tool fetching the same address from
# the same server in the same run, to the null device (the goal: within 10 %) and to a file. Medians of
# five repetitions; the tool's times include its own process start.
# Usage: bench/compare_update_download.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_app_update_download"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
command -v curl >/dev/null || apt-get install -y curl >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$bench" --benchmark_format=json --benchmark_repetitions=5 --benchmark_report_aggregates_only=true > "$out"
python3 - "$out" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b["name"].endswith("_median")}
null = runs["BM_CurlToolToNull"]
for name, label in (("BM_UpdateDownload", "ours, into a file"), ("BM_UpdateDownloadAndDigest", "ours + SHA-256"),
                    ("BM_CurlToolToNull", "curl -o /dev/null"), ("BM_CurlToolToFile", "curl -o file")):
    print(f"{label:18s} {runs[name]:7.1f} ms   ratio to curl -o /dev/null {runs[name] / null:4.2f}")
PY
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
