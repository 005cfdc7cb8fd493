#!/usr/bin/env bash
# Times the interface tint of a 12-megapixel RGBA tile here (one thread and all threads) and a round trip
# of the same pixels through HSV with vips (sRGB -> HSV -> sRGB, the nearest vips has to the tint's
# HSL turn), in the same run, and prints the figures and their ratio.
# Usage: bench/compare_skin_tint_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bench="$build/bench/bench_ui_skins_text"
command -v vips >/dev/null || { echo "vips is not installed (Debian package libvips-tools)"; exit 1; }
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && VO_BENCH_DUMP_DIR="$work" "$bench" --benchmark_filter='TintLargeTile' --benchmark_format=json \
    --benchmark_min_time=1 > "$work/ours.json")

vips rawload "$work/tint.raw" "$work/tint.v" 4000 3000 4
vips copy "$work/tint.v" "$work/tint_srgb.v" --interpretation srgb
runs=3
start=$(date +%s%N)
for _ in $(seq $runs); do
    vips colourspace "$work/tint_srgb.v" "$work/hsv.v" hsv
    vips colourspace "$work/hsv.v" "$work/back.v" srgb
done
end=$(date +%s%N)
vipsms=$(python3 -c "print(($end - $start) / 1e6 / $runs)")

python3 - "$work/ours.json" "$vipsms" <<'PY'
import json, sys
scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}
ours = {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in json.load(open(sys.argv[1]))["benchmarks"]}
vips = float(sys.argv[2])
print(f"vips colourspace srgb -> hsv -> srgb (processes included): {vips:.1f} ms")
for name, label in (("TintLargeTile/1/real_time", "1 thread"), ("TintLargeTile/0/real_time", "all threads")):
    print(f"orvelle interface tint, {label:11s} {ours[name]:8.1f} ms   ratio to vips: {ours[name] / vips:.2f}")
PY
