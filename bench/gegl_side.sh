# Sourced by the light effects' comparison scripts after "build" and "here" are set: checks for GEGL's
# introspection and ImageMagick (bench/setup.sh installs them), makes the mid-grey 2000 x 2000 picture
# both sides work on ($tmp/grey.png), the folder renders are written to ($out) and the thread count ($all), and gives
# ours PROGRAM FILTER (our milliseconds from the benchmark's CSV) and peer THREADS CHAIN (GEGL timed
# inside one process by gegl_time.py, "-" when it fails or times out).
/usr/bin/python3 -c 'import gi; gi.require_version("Gegl", "0.4")' 2>/dev/null ||
    { echo "GEGL's introspection is missing: run bench/setup.sh first"; exit 1; }
command -v convert >/dev/null || { echo "ImageMagick is missing: run bench/setup.sh first"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
out=${VO_BENCH_DUMP_DIR:-$build/bench_renders}
mkdir -p "$out"
convert -size 2000x2000 xc:'rgb(128,128,128)' "$tmp/grey.png"
all=$(nproc)

ours() {
    "$build/bench/$1" --benchmark_filter="$2" --benchmark_format=csv 2>/dev/null |
        awk -F, 'NR > 1 && /iterations/ {printf "%.0f", $3}'
}
peer() { timeout 300 /usr/bin/python3 "$here/gegl_time.py" "$tmp/grey.png" "$1" "$2" 2>/dev/null || echo "-"; }
