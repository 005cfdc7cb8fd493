#!/usr/bin/env bash
# Photographs the control-menus test panel (tests/ui/data/ControlMenusPanel.iqu) on a virtual display:
# the control menu open with its shortcuts and separator, a check-box menu with an on, an off and a
# disabled row, one row under the pointer, and an expandable window in its long and its short form.
# Writes ui_ctrl_menus_panel.png into the working folder.
# Usage: bench/screenshot_ctrl_menus.sh [build folder]   (needs xvfb and ImageMagick's import)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_ui_ctrl_menus"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
out=$(pwd)/ui_ctrl_menus_panel.png
xvfb-run -a -s "-screen 0 800x600x24" sh -c \
    "ORVELLE_DISPLAY=sdl '$bench' --show-panel 10 & p=\$!; sleep 7; import -window root '$out'; wait \$p"
echo "wrote $out"
