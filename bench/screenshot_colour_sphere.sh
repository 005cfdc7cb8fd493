#!/usr/bin/env bash
# Photographs, on a virtual display, the colour dialog opened over a colour strip in the application
# window, and the lighting panel with three lights on its light sphere (the second selected). Writes
# ui_colour_dialog.png and ui_lighting_panel.png into the working folder. The program is given a few
# seconds to come up on a loaded machine before each photograph.
# Usage: bench/screenshot_colour_sphere.sh [build folder]   (needs xvfb and ImageMagick's import)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench="$build/bench/bench_ui_colour_dialog"
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
command -v xvfb-run >/dev/null && command -v import >/dev/null ||
  apt-get install -y xvfb imagemagick >/dev/null
for shot in dialog lighting; do
  out=$(pwd)/ui_colour_dialog.png
  [ "$shot" = lighting ] && out=$(pwd)/ui_lighting_panel.png
  xvfb-run -a -s "-screen 0 1024x768x24" sh -c \
      "ORVELLE_DISPLAY=sdl '$bench' --show-$shot 9 & p=\$!; sleep 7; import -window root '$out'; wait \$p"
  echo "wrote $out"
done
