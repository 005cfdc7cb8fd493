#!/usr/bin/env bash
# Times decoding plus encoding of a 12-megapixel PNG and JPEG in this project and "vips copy" of the same
# files (decode plus encode) in the same run, and prints the figures and the ratios.
# Usage: bench/compare_pngjpeg_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_formats_pngjpeg"
command -v vips >/dev/null || { echo "vips is not installed (Debian package libvips-tools)"; exit 1; }
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

VO_BENCH_DUMP_DIR="$work" "$bench" --benchmark_format=json --benchmark_min_time=1 > "$work/ours.json"

vips_ms() {
    local runs=3 start end
    start=$(date +%s%N)
    for _ in $(seq $runs); do vips copy "$1" "$2"; done
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6 / $runs)"
}
png=$(vips_ms "$work/picture.png" "$work/out.png")
jpg=$(vips_ms "$work/picture.jpg" "$work/out.jpg[Q=90]")

python3 - "$work/ours.json" "$png" "$jpg" <<'PY'
import json, sys
b = {x["name"]: x["real_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6}[x["time_unit"]]
     for x in json.load(open(sys.argv[1]))["benchmarks"]}
for kind, theirs in (("Png", float(sys.argv[2])), ("Jpeg", float(sys.argv[3]))):
    ours = b[kind + "Decode12Mp"] + b[kind + "Encode12Mp"]
    print(f"orvelle {kind} decode {b[kind + 'Decode12Mp']:.1f} ms + encode {b[kind + 'Encode12Mp']:.1f} ms = {ours:.1f} ms")
    print(f"vips copy {kind} (process included): {theirs:.1f} ms; ratio orvelle / vips: {ours / theirs:.2f}")
PY
