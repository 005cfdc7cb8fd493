#!/usr/bin/env bash
# Photographs, on a virtual display, a document with placements, the selected one outlined with its
# handles, and a lasso held mid-drag. Writes app_placement_tools.png into the working folder.
# Usage: bench/screenshot_placement.sh [build folder]   (needs xvfb and ImageMagick's import)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_app_placement_tools"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
command -v xvfb-run >/dev/null && command -v import >/dev/null || apt-get install -y xvfb imagemagick >/dev/null
out=$(pwd)/app_placement_tools.png
xvfb-run -a -s "-screen 0 800x600x24" sh -c \
    "ORVELLE_DISPLAY=sdl '$bench' --show 4 & p=\$!; sleep 3; import -window root '$out'; wait \$p"
echo "wrote $out"
