#!/usr/bin/env bash
# Photographs a benchmark program's test panel on a virtual display: runs "<program> --show-panel 4"
# under xvfb-run and takes the screen after three seconds.
# Usage: bench/photograph_panel.sh <program> <output png>   (needs xvfb and ImageMagick's import)
set -euo pipefail
bench=$1
out=$2
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
xvfb-run -a -s "-screen 0 800x600x24" sh -c \
    "ORVELLE_DISPLAY=sdl '$bench' --show-panel 4 & p=\$!; sleep 3; import -window root '$out'; wait \$p"
echo "wrote $out"
