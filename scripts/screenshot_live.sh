#!/bin/sh
# Photographs the live-view test window (controls in their three states, four justifications, an active
# and an inactive skinned window) under a virtual display, through the SDL display of the OS layer.
# Usage: scripts/screenshot_live.sh [build folder] [picture]
set -e
build=${1:-build}
shot=${2:-live_views.png}
for tool in xvfb-run import; do
    command -v $tool >/dev/null || { echo "$tool is not installed (apt-get install xvfb imagemagick)"; exit 1; }
done
cd "$build"
xvfb-run -a -s "-screen 0 1024x600x24" sh -c \
    "ORVELLE_DISPLAY=sdl bench/bench_ui_live --show 6 & p=\$!; sleep 4; import -window root '$shot'; wait \$p"
echo "wrote $build/$shot"
