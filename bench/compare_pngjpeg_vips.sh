#!/usr/bin/env bash
# Times this project's PNG and JPEG coding of a 12-megapixel RGB picture beside vips on the same files in
# the same run, and prints the figures, the ratios and the PNG sizes:
#   PNG encode          ours  vs  "vips pngsave" of the raw picture (a .v file, nothing to decode)
#   PNG decode+encode   ours  vs  "vips copy" png to png
#   JPEG decode+encode  ours  vs  "vips copy" jpeg to jpeg at quality 90
# Each figure is the best of a few runs (the machine is shared); the vips figures include its start-up.
# vips runs at its default thread count and with one thread (VIPS_CONCURRENCY=1); both coders of ours are
# sequential, so the thread cap (ORVELLE_THREADS) does not change them.
# Usage: bench/compare_pngjpeg_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_formats_pngjpeg"
command -v vips >/dev/null || { echo "vips is not installed (Debian package libvips-tools)"; exit 1; }
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

VO_BENCH_DUMP_DIR="$work" "$bench" --benchmark_format=json --benchmark_min_time=1 \
    --benchmark_repetitions=3 > "$work/ours.json"
vips copy "$work/picture.png" "$work/raw.v"

# Best of three runs, in milliseconds.
best_ms() {
    local best="" start end ms
    for _ in 1 2 3; do
        start=$(date +%s%N)
        "$@"
        end=$(date +%s%N)
        ms=$(((end - start) / 1000000))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}
declare -A vips
for threads in default 1; do
    env=()
    [ "$threads" = 1 ] && env=(VIPS_CONCURRENCY=1)
    vips[pngsave,$threads]=$(best_ms env "${env[@]}" vips pngsave "$work/raw.v" "$work/vips.png")
    vips[pngcopy,$threads]=$(best_ms env "${env[@]}" vips copy "$work/picture.png" "$work/copy.png")
    vips[jpegcopy,$threads]=$(best_ms env "${env[@]}" vips copy "$work/picture.jpg" "$work/copy.jpg[Q=90]")
done

python3 - "$work" "${vips[pngsave,default]}" "${vips[pngsave,1]}" "${vips[pngcopy,default]}" \
    "${vips[pngcopy,1]}" "${vips[jpegcopy,default]}" "${vips[jpegcopy,1]}" <<'PY'
import json, os, sys
work = sys.argv[1]
v = [float(x) for x in sys.argv[2:]]
unit = {"ms": 1, "us": 1e-3, "ns": 1e-6}
b = {}
for x in json.load(open(os.path.join(work, "ours.json")))["benchmarks"]:
    if x.get("run_type") == "aggregate":
        continue
    name = x["run_name"] if "run_name" in x else x["name"]
    ms = x["real_time"] * unit[x["time_unit"]]
    b[name] = min(ms, b.get(name, ms))
ours_size = os.path.getsize(os.path.join(work, "picture.png"))
vips_size = os.path.getsize(os.path.join(work, "vips.png"))
rows = [
    ("PNG encode", b["PngEncode12Mp"], "vips pngsave", v[0], v[1]),
    ("PNG decode+encode", b["PngDecode12Mp"] + b["PngEncode12Mp"], "vips copy png", v[2], v[3]),
    ("JPEG decode+encode", b["JpegDecode12Mp"] + b["JpegEncode12Mp"], "vips copy jpeg", v[4], v[5]),
]
print(f"{'work (4000x3000 RGB)':22} {'ours ms':>9} {'peer':>16} {'peer ms':>9} {'ratio':>6}"
      f" {'peer 1 thr ms':>14} {'ratio':>6}")
for name, ours, peer, theirs, theirs1 in rows:
    print(f"{name:22} {ours:9.1f} {peer:>16} {theirs:9.1f} {ours / theirs:6.2f} {theirs1:14.1f}"
          f" {ours / theirs1:6.2f}")
print(f"  PNG decode {b['PngDecode12Mp']:.1f} ms, encode {b['PngEncode12Mp']:.1f} ms; "
      f"JPEG decode {b['JpegDecode12Mp']:.1f} ms, encode {b['JpegEncode12Mp']:.1f} ms")
print(f"PNG size: ours {ours_size / 1e6:.2f} MB, vips pngsave {vips_size / 1e6:.2f} MB, "
      f"ratio {ours_size / vips_size:.2f}")
PY
