#!/usr/bin/env bash
# Photographs the browser window (styles/TextureBrowser.iqu) on a virtual display: opened by a start item
# on a folder of category sub-folders, the path tree on Textures with its pictures in the file list and
# the thumbnail grid, slate.png chosen, and four earlier choices in the history. The pictures are made
# below the benchmark's work folder. Writes browser_window.png into the working folder.
# Usage: bench/screenshot_browser_window.sh [build folder] [output png]   (needs xvfb and ImageMagick)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bench="$build/bench/bench_app_browser_window"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
out=${2:-$(pwd)/browser_window.png}
xvfb-run -a -s "-screen 0 1100x760x24" sh -c \
    "cd '$build' && ORVELLE_DISPLAY=sdl '$bench' --show-panel 12 & p=\$!; sleep 9; import -window root '$out'; wait \$p"
echo "wrote $out"
