#!/usr/bin/env bash
# Photographs the sliders test panel (tests/ui/data/SlidersPanel.iqu) on a virtual display: a multi-thumb
# slider, a colour range with five stops, a locked range slider, the light sphere and the ring with their
# spots, the colour wheel with its tracker and a colour slice. Writes ui_sliders_panel.png into the
# working folder.
# Usage: bench/screenshot_sliders.sh [build folder]   (needs xvfb and ImageMagick's import)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$root/bench/photograph_panel.sh" "$build/bench/bench_ui_sliders" "$(pwd)/ui_sliders_panel.png"
