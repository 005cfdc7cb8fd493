#!/usr/bin/env bash
# Times the document view's blit of the shared test picture into a 1920 x 1080 view (100 %, the
# first-fit zoom and 200 %, one thread and all threads) beside "vips resize" and ImageMagick's
# "convert -sample" of the same picture to the same sizes, and prints the ratios; then the selection
# outline of a disc in the 1920 x 1080 view beside a 3 x 3 erosion by "vips morph" and ImageMagick's
# "-morphology EdgeIn" of the same view-sized mask, one marching step and the transparency scan.
# Usage: bench/compare_docview_vips.sh [build folder]   (installs libvips-tools and imagemagick if missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_app_docview"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
if ! command -v vips >/dev/null || ! command -v convert >/dev/null; then
  apt-get install -y libvips-tools imagemagick >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 2000x2000 4000x3000; do
  python3 "$root/scripts/make_test_picture.py" "${size%x*}" "${size#*x}" "$work/test_$size.png"
done
VO_BENCH_PICTURE_DIR="$work" "$bench" --benchmark_format=json --benchmark_min_time=0.5 > "$work/ours.json"

time_ms() {  # command... : mean wall time of three runs, process start included
  local start end
  start=$(date +%s%N)
  for _ in 1 2 3; do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  python3 -c "print(($end - $start) / 3e6)"
}
peers=()
for size in 2000x2000 4000x3000; do
  w=${size%x*}; h=${size#*x}
  vips copy "$work/test_$size.png" "$work/test_$size.v"
  for zoom in 100 0 200; do
    z=$(python3 -c "w,h=$w,$h; r=max(w/1920,h/1080); print(1/(r+0.99) if $zoom==0 else $zoom/100)")
    pw=$(python3 -c "print(int($w*$z))"); ph=$(python3 -c "print(int($h*$z))")
    v=$(time_ms vips resize "$work/test_$size.v" "$work/out.v" "$z" --kernel nearest)
    m=$(time_ms convert "$work/test_$size.png" -sample "${pw}x${ph}!" "$work/out.ppm")
    peers+=("$w $h $zoom $v $m")
  done
done
# A view-sized mask for the peers: a disc of radius 600 in the middle (the 3 x 3 work per pixel does not
# depend on the shape).
python3 - "$work/disc.pgm" <<'PY'
import sys
w, h = 1920, 1080
rows = bytearray()
for y in range(h):
    for x in range(w):
        rows.append(255 if (x - 960) ** 2 + (y - 540) ** 2 < 1200 ** 2 // 4 else 0)
open(sys.argv[1], "wb").write(b"P5 1920 1080 255\n" + bytes(rows))
PY
printf '3 3\n255 255 255\n255 255 255\n255 255 255\n' > "$work/square.mat"
vips copy "$work/disc.pgm" "$work/disc.v"
erode=$(time_ms vips morph "$work/disc.v" "$work/eroded.v" "$work/square.mat" erode)
edgein=$(time_ms convert "$work/disc.pgm" -morphology EdgeIn Square:1 "$work/edge.pgm")
python3 - "$work/ours.json" "$erode" "$edgein" <<'PY'
import json, sys
scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}
ours = {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in json.load(open(sys.argv[1]))["benchmarks"]}
erode, edgein = float(sys.argv[2]), float(sys.argv[3])
for zoom in ("100", "50"):
    one = ours[f"BM_SelectionOutlineBuild/{zoom}/1/real_time"]
    every = ours[f"BM_SelectionOutlineBuild/{zoom}/0/real_time"]
    plain = ours[f"BM_SelectionMaskPlainPass/{zoom}/real_time"]
    print(f"outline at {zoom}%: 1 thread {one:.2f} ms, all {every:.2f} ms, plain mask pass {plain:.2f} ms")
print(f"vips morph erode (process included) {erode:.1f} ms, convert -morphology EdgeIn {edgein:.1f} ms")
print(f"one marching step: 1 thread {ours['BM_MarchingAntsStep/1/real_time'] * 1000:.0f} us, "
      f"all {ours['BM_MarchingAntsStep/0/real_time'] * 1000:.0f} us")
print(f"transparency scan of 12 MP: 1 thread {ours['BM_TransparencyMaskScan/1/real_time']:.1f} ms, "
      f"all {ours['BM_TransparencyMaskScan/0/real_time']:.1f} ms")
PY
python3 - "$work/ours.json" "${peers[@]}" <<'PY'
import json, sys
scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}
ours = {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in json.load(open(sys.argv[1]))["benchmarks"]}
print(f"memcpy of the view: {ours['BM_ViewMemcpy/real_time']:.2f} ms; one 60 Hz frame: 16.7 ms")
print(f"{'picture':>10} {'zoom':>5} {'ours 1 thr':>10} {'ours all':>9} {'vips':>8} {'convert':>8} {'all/vips':>8}")
for row in sys.argv[2:]:
    w, h, zoom, v, m = row.split()
    one = ours[f"BM_DocumentViewBlit/{w}/{h}/{zoom}/0/1/real_time"]
    every = ours[f"BM_DocumentViewBlit/{w}/{h}/{zoom}/0/0/real_time"]
    label = "fit" if zoom == "0" else zoom + "%"
    print(f"{w + 'x' + h:>10} {label:>5} {one:10.2f} {every:9.2f} {float(v):8.1f} {float(m):8.1f} {every / float(v):8.3f}")
PY
