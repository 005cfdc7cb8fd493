#!/usr/bin/env bash
# Times reading and writing a 12-megapixel LZW TIFF in this project and "vips copy" of the same file
# (read plus LZW write) in the same run, and prints the figures and the ratio.
# Usage: bench/compare_tiff_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_formats_tiff"
command -v vips >/dev/null || { echo "vips is not installed (Debian package libvips-tools)"; exit 1; }
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

VO_BENCH_DUMP_DIR="$work" "$bench" --benchmark_format=json --benchmark_min_time=1 >"$work/ours.json"

runs=5
start=$(date +%s%N)
for _ in $(seq $runs); do
    vips copy "$work/picture.tif" "$work/out.tif[compression=lzw]" 2>>"$work/vips.log"
done
end=$(date +%s%N)
theirs=$(python3 -c "print(($end - $start) / 1e6 / $runs)")

python3 - "$work/ours.json" "$theirs" <<'PY'
import json, sys
unit = {"ms": 1, "us": 1e-3, "ns": 1e-6}
runs = json.load(open(sys.argv[1]))["benchmarks"]
for run in runs:
    print(f"orvelle {run['name']}: {run['real_time'] * unit[run['time_unit']]:.1f} ms"
          f" (cpu {run['cpu_time'] * unit[run['time_unit']]:.1f} ms)")
ours = sum(run["real_time"] * unit[run["time_unit"]] for run in runs)
theirs = float(sys.argv[2])
print(f"orvelle TIFF read + LZW write, 4000x3000 RGBA: {ours:.1f} ms")
print(f"vips copy to LZW TIFF (process included):      {theirs:.1f} ms")
print(f"ratio orvelle / vips: {ours / theirs:.2f}")
PY
# The same warning comes from every run; show it once.
[ -s "$work/vips.log" ] && echo "vips said: $(grep -m1 . "$work/vips.log")"
exit 0
