#!/usr/bin/env bash
# Photographs, on a virtual display, the shape tools at work over a picture: wide light vectors with
# their width markers, a perspective quadrilateral with a corner held mid-drag over its reference frame,
# and a selection rectangle held mid-drag. Writes shapes-vectors.png, shapes-perspective.png and
# shapes-selection.png into the working folder.
# Usage: bench/screenshot_shapes.sh [build folder]   (needs xvfb and ImageMagick's import)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_app_shape_tools"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
command -v xvfb-run >/dev/null && command -v import >/dev/null || apt-get install -y xvfb imagemagick >/dev/null
for kind in vectors perspective selection; do
  out=$(pwd)/shapes-$kind.png
  xvfb-run -a -s "-screen 0 800x600x24" sh -c \
      "ORVELLE_DISPLAY=sdl '$bench' --show $kind 4 & p=\$!; sleep 3; import -window root '$out'; wait \$p"
  echo "wrote $out"
done
