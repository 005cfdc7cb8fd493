#!/usr/bin/env bash
# The export path beside the peer tools, in one run: this project's full-size render while the proxy
# works on a reduced copy (1 thread and all threads), its JPEG q100, PNG, TIFF and PSD writes of a
# 2000 x 2000 and a 12-megapixel picture beside "vips copy" and ImageMagick "convert" writing the same
# picture in the same formats, the mask of an opened 6000 x 4000 picture, and the open dialog's preview
# of a 24-megapixel JPEG beside "vips thumbnail". Prints every figure and the ratios.
# Usage: bench/compare_export_vips.sh [build folder]   (installs libvips-tools and imagemagick if missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_app_export"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
command -v vips >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y libvips-tools >/dev/null
command -v convert >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y imagemagick >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VO_BENCH_DUMP_DIR="$work"
python3 "$root/scripts/make_test_picture.py" 2000 2000 "$work/test_2000x2000.png" >/dev/null
python3 "$root/scripts/make_test_picture.py" 4000 3000 "$work/test_4000x3000.png" >/dev/null
# The 6000 x 4000 picture is the benchmark's own gradient (the test picture stops at 12 megapixels).
export VO_BENCH_PICTURE_DIR="$work"
"$bench" --benchmark_format=json >"$work/ours.json" 2>"$work/ours.log"

# Wall time in ms of a command, the best of three.
best_of_three() {
    python3 - "$@" <<'PY'
import subprocess, sys, time
best = None
for _ in range(3):
    start = time.perf_counter()
    subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    took = (time.perf_counter() - start) * 1000
    best = took if best is None else min(best, took)
print(f"{best:.1f}")
PY
}
: > "$work/peers.txt"
for size in 2000x2000 4000x3000; do
    src="$work/export_$size.png"
    [ -s "$src" ] || src="$work/test_$size.png"
    for ext in jpg png tif psd; do
        case $ext in
            jpg) vout="$work/v.jpg[Q=100]"; mout="$work/m.jpg"; mopt="-quality 100" ;;
            png) vout="$work/v.png"; mout="$work/m.png"; mopt="" ;;
            tif) vout="$work/v.tif[compression=lzw]"; mout="$work/m.tif"; mopt="-compress lzw" ;;
            psd) vout=""; mout="$work/m.psd"; mopt="" ;;
        esac
        v=-
        [ -n "$vout" ] && v=$(best_of_three vips copy "$src" "$vout")
        # shellcheck disable=SC2086
        m=$(best_of_three convert "$src" $mopt "$mout")
        echo "$size $ext $v $m" >> "$work/peers.txt"
    done
done
thumb=$(best_of_three vips thumbnail "$work/preview_6000x4000.jpg" "$work/thumb.jpg" 160)
echo "thumb $thumb" >> "$work/peers.txt"

python3 - "$work/ours.json" "$work/peers.txt" <<'PY'
import json, sys
unit = {"ms": 1, "us": 1e-3, "ns": 1e-6}
runs = {r["name"]: r["real_time"] * unit[r["time_unit"]] for r in json.load(open(sys.argv[1]))["benchmarks"]}
for name, ms in runs.items():
    print(f"orvelle {name}: {ms:.1f} ms")
ext_index = {"jpg": 0, "png": 1, "tif": 2, "psd": 3}
print()
print("size       format  orvelle ms   vips ms  convert ms  orvelle/vips  orvelle/convert")
for line in open(sys.argv[2]):
    parts = line.split()
    if parts[0] == "thumb":
        ours = runs.get("BM_OpenDialogPreview24MP/0/real_time")
        print(f"\npreview of a 24 MP JPEG: orvelle {ours:.1f} ms (all threads), vips thumbnail {float(parts[1]):.1f} ms,"
              f" ratio {ours / float(parts[1]):.2f}")
        continue
    size, ext, v, m = parts
    w, h = size.split("x")
    ours = runs.get(f"BM_ExportWrite/{ext_index[ext]}/{w}/{h}/iterations:3/real_time")
    vr = f"{ours / float(v):.2f}" if v != "-" else "-"
    print(f"{size:10} {ext:6} {ours:10.1f} {v:>9} {float(m):10.1f} {vr:>13} {ours / float(m):16.2f}")
PY
echo "(machine load: $(uptime | sed 's/.*load average: //'))"
