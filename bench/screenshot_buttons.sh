#!/usr/bin/env bash
# Photographs the buttons test panel (tests/ui/data/ButtonsPanel.iqu) on a virtual display: every button
# kind, check boxes on, off and hovered, a radio group, a link, a frame strip with one frame selected and
# both picture views. Writes ui_buttons_panel.png into the working folder.
# Usage: bench/screenshot_buttons.sh [build folder]   (needs xvfb and ImageMagick's import)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$root/bench/photograph_panel.sh" "$build/bench/bench_ui_buttons" "$(pwd)/ui_buttons_panel.png"
