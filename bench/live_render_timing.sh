#!/usr/bin/env bash
# The running program under a virtual display, on a picture (4000 x 3000 unless PICTURE=WxH) with an
# effect of the Effects menu (the mottled background by default), driven by real input events and
# watched from outside (bench/pixel_watch.c; the driver is bench/live_render_drive.py, which holds a
# case for every entry of the menu):
#   - slider step to repaint: the effect added, its shape drawn with the tool of its tool bar a user would
#     take (a drag on the picture), then a slider of its panel dragged (and back again the next step);
#     from the release to the first changed pixel of the picture on screen, rendering at once ('REND' 0),
#     with the image proxy on (its working copy of the size 'PrxS' names; 0, the shipped value, is the
#     view's size) and off (the whole picture); beside it the program's CPU time over the same span, all
#     threads, which a loaded machine stretches far less than the wall time, and how long its threads
#     were ready to run but waited for a core (summed over them: the load's share of the wall time). The
#     watched pixel is the one a first, untimed step changed most; a case whose slider changes no pixel,
#     or a step that changes none, fails the run;
#   - cancel, proxy off: once a step of the slider timed above (of the mottled background's "Variation")
#     shows the progress bar (the time from the release to the bar is printed), Escape (then a click on
#     the status bar) is sent; the time until the bar goes, and whether the picture on screen stayed as
#     it was until the redo, and that the redo then changed it. The bar shows only for a render that
#     lasts over 0.3 s: on this machine a step on the whole picture of 8000 x 6000 is too short, of
#     16000 x 12000 long enough (PICTURE=16000x12000, which takes some 4 GB); a step that shows no bar
#     fails (a render too short to cancel). With SHOTS, an
#     untimed pass first keeps the bar on screen, the screen just after Escape and after the redo.
#     CANCEL_SLIDER="Colour 1 zoom" cancels a step of that slider instead, CANCEL_AT=ms that many ms
#     after the release (late in the render) instead of 0.1 s after the bar shows; CANCEL=0 leaves the
#     cancel out (for timing the steps on a picture whose renders are too short to show the bar);
#     CANCEL_HOW="click" cancels by a click alone (the first cancelled step goes to a value the effect
#     has not rendered yet, the second back to one it has, which may keep what it made for it);
#   - EFFECTS=panel-switch: the mist and the light caster added, their rows of the layer palette clicked in
#     turn; from the click to the first changed pixel of the panel.
# Medians of the steps (5 by default) are printed with the machine's load. SHOTS=folder keeps a screenshot
# of each case once shaped and once stepped. The timed inputs are sent through one open connection
# (bench/input_send.c), so the times start when the server takes the input. With ORVELLE_LATENCY_TRACE=file
# the program stamps its path from input to screen there (os/LatencyTrace.h) beside the driver's marks;
# bench/latency_breakdown.py prints the stamps of each timed input.
# MOVE="x0 y0 x1 y1 tool" drags the shape between two points of an 800 x 600 picture fitted to the view
# with the tool bar button at window x tool (the flare's Edit: 391) before the steps (with SHOTS, a
# screenshot after).
# Usage: [EFFECTS="mottled haze ..." | EFFECTS=all] [MODES="on off"] [PICTURE=WxH] [MOVE="x0 y0 x1 y1 tool"]
#        [CANCEL_SLIDER=name] [CANCEL_AT=ms] [CANCEL=0] [CANCEL_HOW="Escape click"]
#        bench/live_render_timing.sh [build folder] [steps] [PrxS value] [old build folder]
# With an old build folder, each effect and setting runs on the old program and then on the new one, and
# each line says which ('old', 'new').
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
steps=${2:-5}
size=${3:-0}
old=${4:+$(cd "$4" && pwd)}
picture=${PICTURE:-4000x3000}
case $picture in
  [0-9]*x[0-9]*) width=${picture%x*} height=${picture#*x} ;;
  *) echo "PICTURE=$picture: give the size as WIDTHxHEIGHT"; exit 1 ;;
esac
[ -x "$build/orvelle" ] || { echo "build $build/orvelle first"; exit 1; }
[ -z "$old" ] || [ -x "$old/orvelle" ] || { echo "no program in $old"; exit 1; }
for tool in xvfb-run xdotool convert cc; do
  command -v $tool >/dev/null || { echo "$tool is missing: scripts/setup.sh installs it"; exit 1; }
done
work=$(mktemp -d)
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/watch" "$root/bench/pixel_watch.c" -lX11
cc -O2 -o "$work/send" "$root/bench/input_send.c" -lX11 -lXtst
python3 "$root/scripts/make_test_picture.py" "$width" "$height" "$work/picture.png"
# ImageMagick's shipped policy stops at 128 megapixels: larger pictures are flattened by vips
# (bench/setup.sh installs it).
if [ $((width * height)) -le 128000000 ]; then
  convert "$work/picture.png" -background white -flatten -quality 92 "$work/photo.jpg"
else
  vips flatten "$work/picture.png" "$work/photo.jpg[Q=92]" --background "255 255 255"
fi

# A copy of the run-time files per setting, with the shipped preferences changed only where the run
# needs it: renders at once, the proxy on or off, a returning user (no language chooser).
setup() {
  local app="$work/app-$3-$1"
  mkdir -p "$app"
  for f in orvelle AutoUpdate Orvelle styles fonts ARQN1.ttf ARQN1-LICENSE.txt; do
    [ -e "$4/$f" ] && cp -r "$4/$f" "$app/"
  done
  cp "$root/resources/Orvelle/OrvellePreferences.iqu" "$app/Orvelle/"
  sed -i -e "s/REND VoInt32Preference Value([-0-9]*)/REND VoInt32Preference Value(0)/" \
    -e "s/PrxO VoBoolPreferenceObj '' 0 BoolValue([01])/PrxO VoBoolPreferenceObj '' 0 BoolValue($2)/" \
    -e "s/PrxS VoInt32PreferenceObj '' 0 Value([0-9]*)/PrxS VoInt32PreferenceObj '' 0 Value($size)/" \
    "$app/Orvelle/OrvellePreferences.iqu"
  printf 'IQPR Preferences Version(1.31)\r\n\r\nItems\r\n\tLAND VoBoolPreferenceObj %s 0 BoolValue(1)\r\n\tDone\r\nEND' \
    "''" > "$app/Orvelle/OrvelleUserPreferences.iqu"
}
programs="new"
[ -z "$old" ] || programs="old new"
for program in $programs; do
  from=$build
  [ "$program" = new ] || from=$old
  setup on 1 "$program" "$from"
  setup off 0 "$program" "$from"
done

# Window points from the layout files: the document view (DOCA), narrowed to end its "Gap" left of the
# effect panel column (EFPW) while a panel shows; the panel area (EFTB); the photo panels' Choose picture.
point() { python3 "$root/scripts/iqu_point.py" "$@"; }
layout="$root/styles/AppWindow.iqu"
read -r doc_x doc_y < <(point --corner "$layout" DOCA)
doc_h=$(sed -n 's/.*PaneID(DOCA) Pos([0-9]*,[0-9]*) Size([0-9]*,\([0-9]*\)).*/\1/p' "$layout")
read -r column_x _ < <(point --corner "$layout" EFPW)
gap=$(sed -n 's/.*PaneID(EFPW).* Gap(\([0-9]*\)).*/\1/p' "$layout")
export DOC="$doc_x $doc_y $((column_x - gap - doc_x)) $doc_h"
PANEL=$(point --corner "$layout" EFTB)
CHOOSE=$(point "$root/styles/Panels/PhotoLayer.iqu" --text "Choose picture")
export PANEL CHOOSE
effects=${EFFECTS:-mottled}
# EFFECTS=all: every case of the driver's table.
[ "$effects" != all ] || effects=$(sed -n 's/^    "\([a-z-]*\)": (.*/\1/p' "$root/bench/live_render_drive.py")
failed=0
for effect in $effects; do
  for mode in ${MODES:-on off}; do
    for program in $programs; do
      LABELLED=$old xvfb-run -a -s "-screen 0 1600x1000x24" python3 "$root/bench/live_render_drive.py" "$work" \
        "$steps" "$mode" "$program" "$effect" || failed=1
    done
  done
done
echo "picture $width x $height; proxy working size 'PrxS' $size; load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
exit $failed
