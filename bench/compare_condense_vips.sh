#!/usr/bin/env bash
# Condensing the visible layers (a picture and three procedural effects, 2000 x 2000 and 4000 x 3000, in a
# 1600 x 1000 view) beside the document's own render of the same layers (the ratio should stay within
# about 1.2) and beside "vips composite" of the same four layer pictures, pre-rendered and read from
# vips's own format (so vips's figure is the blending plus starting the process). One thread and all
# threads, in one run; the group saves as PNG and JPEG are listed after.
# Usage: bench/compare_condense_vips.sh [build folder]   (needs the libvips-tools package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_app_condense"
. "$root/bench/compare_support.sh"
need_tools vips
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$root" && VO_BENCH_DUMP_DIR="$work" "$bench" --benchmark_format=json > "$work/ours.json")

peer_ms() {  # width, threads (0: all)
    local w=$1 threads=$2 inputs="" runs=3
    for i in 0 1 2 3; do
        vips copy "$work/layer${w}_$i.png" "$work/layer${w}_$i.v"
        inputs="$inputs $work/layer${w}_$i.v"
    done
    local conc=""
    [ "$threads" = 1 ] && conc="VIPS_CONCURRENCY=1"
    local start end
    start=$(date +%s%N)
    for _ in $(seq $runs); do env $conc vips composite "${inputs# }" "$work/out.v" "2 2 2"; done
    end=$(date +%s%N)
    python3 -c "print(($end - $start) / 1e6 / $runs)"
}

declare -A peer
for w in 2000 4000; do
    for t in 1 0; do peer[$w/$t]=$(peer_ms $w $t); done
done

python3 - "$work/ours.json" "${peer[2000/1]}" "${peer[2000/0]}" "${peer[4000/1]}" "${peer[4000/0]}" <<'PY'
import json, sys
scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}
ours = {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in json.load(open(sys.argv[1]))["benchmarks"]}
peer = {(2000, 1): float(sys.argv[2]), (2000, 0): float(sys.argv[3]), (4000, 1): float(sys.argv[4]),
        (4000, 0): float(sys.argv[5])}
def get(prefix):
    return next(v for k, v in ours.items() if k.startswith(prefix))
for w, h in ((2000, 2000), (4000, 3000)):
    for threads, label in ((1, "1 thread"), (0, "all threads")):
        args = f"/w:{w}/h:{h}/threads:{threads}"
        c = get("BM_CondenseVisibleLayers" + args)
        r = get("BM_DocumentRenderComposite" + args)
        p = peer[(w, threads)]
        print(f"{w} x {h} {label:11s} condense {c:9.1f} ms  document render {r:9.1f} ms  ratio {c / r:5.2f}"
              f"   vips composite {p:8.1f} ms  ratio {c / p:6.2f}")
print(f"group save 4000 x 3000: PNG {get('BM_GroupSave/jpeg:0'):8.1f} ms  JPEG {get('BM_GroupSave/jpeg:1'):8.1f} ms")
PY
