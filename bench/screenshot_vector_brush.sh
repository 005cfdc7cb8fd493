#!/usr/bin/env bash
# Photographs, on a virtual display, a light caster over a picture with its fade vectors and the
# selected one's markers, and a brush outline at zoom 4. Writes app_vectors.png and app_brush.png
# into the working folder.
# Usage: bench/screenshot_vector_brush.sh [build folder]   (needs xvfb and ImageMagick's import)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_app_vector_brush_tools"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
command -v xvfb-run >/dev/null && command -v import >/dev/null || apt-get install -y xvfb imagemagick >/dev/null
for what in vectors brush; do
    out=$(pwd)/app_$what.png
    xvfb-run -a -s "-screen 0 800x600x24" sh -c \
        "ORVELLE_DISPLAY=sdl '$bench' --show-$what 5 & p=\$!; sleep 4; import -window root '$out'; wait \$p"
    echo "wrote $out"
done
