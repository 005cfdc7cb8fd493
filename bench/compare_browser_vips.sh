#!/usr/bin/env bash
# The browser's views beside "vips thumbnail": one opening of the path tree at a folder of 1,000
# subfolders (probe included), the image list's first listing of 100 JPEGs of 4000 x 3000 without
# thumbnails (decoded, fitted and written as ".thm"; one thread and all threads) against vips making the
# same 349 x 262 thumbnails of the same files, and the second listing, which reads only the thumbnails.
# vips's figure includes starting the process once per file, as a listing opens each file anew.
# Usage: bench/compare_browser_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bench="$build/bench/bench_app_browser"
. "$root/bench/compare_support.sh"
need_tools vips
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export BROWSER_BENCH_DIR="$work"

(cd "$build" && "$bench" --benchmark_format=json > "$work/ours.json")

mkdir -p "$work/vips"
start=$(date +%s%N)
for f in "$work"/pictures/p*.jpg; do
    vips thumbnail "$f" "$work/vips/$(basename "$f" .jpg).jpg[Q=90]" 349 --height 262
done
end=$(date +%s%N)
peer=$(python3 -c "print(($end - $start) / 1e9)")

python3 - "$work/ours.json" "$peer" <<'PY'
import json, sys
scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1}
runs = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
seconds = lambda name: runs[name]["real_time"] * scale[runs[name]["time_unit"]]
peer = float(sys.argv[2])
tree = seconds("BM_PathTreeOpensAFolderOfAThousand/iterations:3/real_time")
print(f"path tree, 1,000 subfolders with the probe: {tree:.3f} s (goal under 0.5 s)")
print(f"first listing of 100 JPEGs 4000x3000: vips thumbnail {peer:.2f} s ({peer / 100:.4f} s per item)")
for arg, label in (("1", "1 thread"), ("0", "all threads")):
    t = seconds(f"BM_ImageListFirstListing/{arg}/iterations:1/real_time")
    print(f"    orvelle {label:11s} {t:7.2f} s ({t / 100:.4f} s per item)   ratio to vips: {t / peer:.3f}")
second = seconds("BM_ImageListSecondListing/iterations:3/real_time")
print(f"second listing of 100 (thumbnails only): {second:.3f} s (goal under 1 s)")
PY
