#!/usr/bin/env bash
# Times drawing a 2000 x 2000 and a 4000 x 3000 picture into 150 x 150 and 400 x 300 picture views here
# (one thread and all threads) and "vips thumbnail" of the same pixels to the same boxes, in the same run,
# and prints the figures and their ratios. vips's figure includes starting the process and reading the file,
# and it averages every source pixel where the views sample the picture.
# Usage: bench/compare_imageview_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)  # absolute: the benchmark runs from a work folder
bench="$build/bench/bench_ui_buttons"
. "$root/bench/compare_support.sh"
need_tools vips
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && VO_BENCH_DUMP_DIR="$work" "$bench" --benchmark_filter='Image(Ctrl|View)Draw' \
    --benchmark_format=json > "$work/ours.json")

vips rawload "$work/p2000.raw" "$work/p2000.v" 2000 2000 4
vips rawload "$work/p12mp.raw" "$work/p12mp.v" 4000 3000 4
time_vips() {
    local runs=3 start end
    start=$(date +%s%N)
    for _ in $(seq $runs); do vips thumbnail "$work/$1.v" "$work/out.v" "$2" --height "$3"; done
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6 / $runs)"
}
declare -A peer
for picture in p2000 p12mp; do
    for box in "150 150" "400 300"; do
        set -- $box
        peer["$picture/$1/$2"]=$(time_vips "$picture" "$1" "$2")
    done
done

python3 - "$work/ours.json" "${peer[p2000/150/150]}" "${peer[p2000/400/300]}" "${peer[p12mp/150/150]}" \
    "${peer[p12mp/400/300]}" <<'PY'
import json, sys
scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}
ours = {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in json.load(open(sys.argv[1]))["benchmarks"]}
vips = {(0, 150, 150): float(sys.argv[2]), (0, 400, 300): float(sys.argv[3]),
        (1, 150, 150): float(sys.argv[4]), (1, 400, 300): float(sys.argv[5])}
names = {0: "2000x2000", 1: "4000x3000"}
for (picture, w, h), peer in vips.items():
    print(f"{names[picture]} into {w}x{h}: vips thumbnail {peer:8.2f} ms")
    for kind in ("ImageCtrlDraw", "ImageViewDraw"):
        for threads, label in ((1, "1 thread"), (0, "all threads")):
            t = ours[f"{kind}/{picture}/{w}/{h}/{threads}/real_time"]
            print(f"    orvelle {kind:13s} {label:11s} {t:8.2f} ms   ratio to vips: {t / peer:.4f}")
PY
