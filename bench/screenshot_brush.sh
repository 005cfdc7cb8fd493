#!/usr/bin/env bash
# Photographs, on a virtual display, the brush panel with its size pop-up open over the cursor window and
# a brush tip in the preview, and an open image chooser listing a document's layers. Writes
# ui_brush_panel.png and ui_brush_chooser.png into the working folder.
# Usage: bench/screenshot_brush.sh [build folder]   (needs xvfb and ImageMagick's import)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_ui_brush"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
for what in panel chooser; do
    out=$(pwd)/ui_brush_$what.png
    xvfb-run -a -s "-screen 0 800x600x24" sh -c \
        "ORVELLE_DISPLAY=sdl '$bench' --show-$what 4 & p=\$!; sleep 3; import -window root '$out'; wait \$p"
    echo "wrote $out"
done
