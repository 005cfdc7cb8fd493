#!/usr/bin/env bash
# The presets' costs in one run: ApplyStoredEffects of a light caster, a perspective light and a mist
# beside rendering the same layers in an ordinary document (2000 x 2000 and 4000 x 3000; the overhead
# should stay under 2 %), the quick-save preview of a mist over a 4000 x 3000 picture (the render and
# the JPEG write apart, under 300 ms together) beside "vips thumbnail" of the same picture to 160 x 160,
# and the preset menu's rebuild over 300 presets (under 100 ms). One thread and all threads. vips's
# figure includes starting the process and reading the file.
# Usage: bench/compare_presets_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)  # absolute: the benchmark runs from a work folder
bench="$build/bench/bench_app_presets"
. "$root/bench/compare_support.sh"
command -v vips >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y libvips-tools >/dev/null
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && VO_BENCH_DUMP_DIR="$work" "$bench" --benchmark_format=json > "$work/ours.json")

vips copy "$work/picture4000.png" "$work/picture4000.v"
runs=5
start=$(date +%s%N)
for _ in $(seq $runs); do vips thumbnail "$work/picture4000.v" "$work/out.jpg[Q=70]" 160 --height 160; done
end=$(date +%s%N)
peer=$(python3 -c "print(($end - $start) / 1e6 / $runs)")

python3 - "$work/ours.json" "$peer" <<'PY'
import json, sys
scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}
ours = {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in json.load(open(sys.argv[1]))["benchmarks"]}
peer = float(sys.argv[2])
def get(prefix):
    return next(v for k, v in ours.items() if k.startswith(prefix))
for w, h in ((2000, 2000), (4000, 3000)):
    for threads, label in ((1, "1 thread"), (0, "all threads")):
        args = f"/w:{w}/h:{h}/threads:{threads}"
        a = get("BM_ApplyStoredEffects" + args)
        d = get("BM_OrdinaryDocument" + args)
        print(f"{w} x {h} {label:11s} ApplyStoredEffects {a:9.1f} ms  ordinary document {d:9.1f} ms"
              f"  overhead {100 * (a - d) / d:+6.2f} %")
jpeg = get("BM_PreviewJpegWrite")
for threads, label in ((1, "1 thread"), (0, "all threads")):
    r = get(f"BM_PreviewRender/threads:{threads}")
    print(f"quick-save preview, 4000 x 3000, {label:11s}: render {r:7.1f} ms + JPEG write {jpeg:6.1f} ms"
          f" = {r + jpeg:7.1f} ms   ratio to vips thumbnail ({peer:.1f} ms): {(r + jpeg) / peer:.2f}")
print(f"preset menu rebuild, 300 presets in 3 sub-folders: {get('BM_PresetMenuRebuild'):7.1f} ms")
PY
