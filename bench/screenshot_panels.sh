#!/usr/bin/env bash
# Photographs every effect's panel beside the effect rendered over a picture, each on a virtual display:
# writes panel_<class>.png into the output folder (default: the working folder).
# Usage: bench/screenshot_panels.sh [output folder] [build folder]   (needs xvfb and ImageMagick's import)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$(pwd)}
build=${2:-$root/build}
bench=$build/bench/bench_ui_panels
[ -x "$bench" ] || { echo "build $bench first"; exit 1; }
command -v xvfb-run >/dev/null && command -v import >/dev/null || apt-get install -y xvfb imagemagick >/dev/null
mkdir -p "$out"
for effect in VoEffectLightCaster VoEffectRadialLightCaster VoEffectReverieCaster VoEffectShadowPlay \
  VoEffectSurfaceLight VoEffectPersLight VoEffectFlare VoEffectRainbow VoEffectShader VoEffectMist \
  VoEffectMottledBackground VoEffectFairyDust VoEffectHaze VoHilite VoInnerGlow VoShadeBrush \
  VoAdjustmentLayer VoSelectionLayer VoPhotoLayer VoAdornmentLayer VoOverlayLayer; do
  xvfb-run -a -s "-screen 0 1280x1000x24" sh -c \
    "ORVELLE_DISPLAY=sdl '$bench' --show-panel 5 $effect & p=\$!; sleep 4; import -window root '$out/panel_$effect.png'; wait \$p"
  echo "wrote $out/panel_$effect.png"
done
