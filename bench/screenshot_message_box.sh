#!/usr/bin/env bash
# Photographs the program's own message box in every shipped language, on a virtual display: writes
# message_box_<kind>_<language>.png into the output folder (default: the working folder), kind 0 the
# layers palette's box for a layer without a picture, kind 1 a long message that wraps over paragraphs.
# Usage: bench/screenshot_message_box.sh [output folder] [build folder]   (needs xvfb and ImageMagick's import)
set -euo pipefail
out=${1:-$(pwd)}
bench=${2:-$(dirname "$0")/../build}/bench/bench_ui_edit_text
if [ ! -x "$bench" ]; then echo "build $bench first"; exit 1; fi
for tool in xvfb-run import; do command -v $tool >/dev/null || apt-get install -y xvfb imagemagick >/dev/null; done
mkdir -p "$out"
for shot in 0_0 0_1 0_2 0_3 0_4 1_0 1_1 1_2 1_3 1_4; do
  png="$out/message_box_$shot.png"
  xvfb-run -a -s "-screen 0 800x500x24" sh -c \
    "ORVELLE_DISPLAY=sdl '$bench' --show-message 4 ${shot#*_} ${shot%_*} & p=\$!; sleep 3; import -window root '$png'; wait \$p"
  echo "wrote $png"
done
