#!/usr/bin/env bash
# Photographs the chips test panel (tests/ui/data/ChipsPanel.iqu) on a virtual display, once with each
# kind of tip: a short one beside the first colour chip, a long one beside the picker button and a layer
# preview. Writes ui_tip_short.png, ui_tip_long.png and ui_tip_preview.png into the working folder.
# Usage: bench/screenshot_tooltips.sh [build folder]   (needs xvfb and ImageMagick's import)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
for kind in short long preview; do
    VO_TIP_KIND=$kind "$root/bench/photograph_panel.sh" "$build/bench/bench_ui_tooltip" "$(pwd)/ui_tip_$kind.png"
done
