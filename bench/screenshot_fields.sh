#!/usr/bin/env bash
# Photographs the fields test panel (tests/ui/data/FieldsPanel.iqu) on a virtual display: a field showing
# its text selected, a focused field with its caret, integer and decimal fields and a spin controller
# with its arrows. Writes ui_fields_panel.png into the working folder.
# Usage: bench/screenshot_fields.sh [build folder]   (needs xvfb and ImageMagick's import)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$root/bench/photograph_panel.sh" "$build/bench/bench_ui_fields" "$(pwd)/ui_fields_panel.png"
