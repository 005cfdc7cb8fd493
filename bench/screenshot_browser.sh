#!/usr/bin/env bash
# Photographs the browser views' test window (tests/app/data/BrowserViews.iqu) on a virtual display: the
# path tree opened at a folder of generated pictures with its Skies folder preselected by a second path,
# the file list of Skies and the thumbnail grid with dusk.png chosen by name, a damaged picture and a
# preset without a thumbnail showing the placeholder. The pictures are made below the build folder.
# Writes browser_views.png into the working folder.
# Usage: bench/screenshot_browser.sh [build folder]   (needs xvfb and ImageMagick's import)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_app_browser"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
out=$(pwd)/browser_views.png
xvfb-run -a -s "-screen 0 1024x700x24" sh -c \
    "cd '$build' && ORVELLE_DISPLAY=sdl '$bench' --show-panel 12 & p=\$!; sleep 9; import -window root '$out'; wait \$p"
echo "wrote $out"
