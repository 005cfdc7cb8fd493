#!/usr/bin/env bash
# Times the view tools' benchmark (rubber-band step, 50-outline payload, scroll step, render delay) and,
# beside the scroll step, the nearest peer work: vips and ImageMagick cutting the 1920 x 1080 window
# that a scroll shows out of the same pictures. Prints one table.
# Usage: bench/compare_viewtools_vips.sh [build folder]   (installs libvips-tools and imagemagick if missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_app_viewtools"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
if ! command -v vips >/dev/null || ! command -v convert >/dev/null; then
  apt-get install -y libvips-tools imagemagick >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 2000x2000 4000x3000; do
  python3 "$root/scripts/make_test_picture.py" "${size%x*}" "${size#*x}" "$work/test_$size.png"
done
VO_BENCH_PICTURE_DIR="$work" "$bench" --benchmark_format=json --benchmark_min_time=0.3 > "$work/ours.json"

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
  v=$(time_ms vips extract_area "$work/test_$size.v" "$work/out.v" 8 0 1920 1080)
  m=$(time_ms convert "$work/test_$size.png" -crop 1920x1080+8+0 "$work/out.ppm")
  peers+=("$w $h $v $m")
done
python3 - "$work/ours.json" "${peers[@]}" <<'PY'
import json, sys
scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}
runs = json.load(open(sys.argv[1]))["benchmarks"]
ours = {b["name"]: b["real_time"] * scale[b["time_unit"]] for b in runs}
def t(name):
    return ours[name + "/real_time"] if name + "/real_time" in ours else ours[name]
print("one 60 Hz frame: 16.7 ms")
print(f"{'picture':>10} {'band 1 thr':>10} {'band all':>9} {'scroll 1':>9} {'scroll all':>10} {'vips crop':>9} {'convert':>8}")
for row in sys.argv[2:]:
    w, h, v, m = row.split()
    print(f"{w + 'x' + h:>10} {t(f'BM_ZoomRubberBandStep/{w}/{h}/1'):10.3f} {t(f'BM_ZoomRubberBandStep/{w}/{h}/0'):9.3f} "
          f"{t(f'BM_ScrollStep/{w}/{h}/1'):9.2f} {t(f'BM_ScrollStep/{w}/{h}/0'):10.2f} {float(v):9.1f} {float(m):8.1f}")
print(f"50 outlines through the mask: bounds cleared {t('BM_OutlinePayload50/1'):.3f} ms, "
      f"whole mask cleared first {t('BM_OutlinePayload50/0'):.3f} ms")
for b in runs:
    if b["name"].startswith("BM_RenderDelayTicks"):
        print(f"'REND' {b['name'].split('/')[1]}: {b['ticks']:.0f} ticks from the change to its render")
PY
