#!/usr/bin/env bash
# Screenshots of the running program under a virtual display, for a person to look at.
# Usage: scripts/screenshots.sh <scenario> <folder> [build folder]
#   document   the shared test picture (its bottom-right corner transparent, over the checkerboard)
#              opened as a document: fitted and centred in the document window
#   small      a picture smaller than the view, shown at 100 % and centred
#   viewtools  that picture zoomed in with the zoom tool, a guide pulled from each ruler, the line
#              border and the snap grid switched on by their keys, and a zoom rubber band held mid-drag
#   layers     the document picture with a rainbow, a flare and a group of a glow and mist added from
#              layer files given after the picture; the group's row is expanded by a click on its box
#   layerdrag  the layers scenario's document; the group's row is pressed and dragged onto the rainbow's
#              row (layerdrag-1-dragging.png, the insertion line under the rainbow's row) and released
#              there (layerdrag.png: the group directly below the rainbow)
#   selection  a picture opaque only inside an ellipse and a rectangle: its transparency becomes the
#              document's mask, whose outline marches around both shapes
#   curves     a picture shown at 100 % with two paths drawn by the pen tool: a closed one, and the one
#              being drawn, selected, its anchors marked and its last point's handles out
#   photosource  a 1200 x 800 picture with a mottled background and a haze, then an adornment: its
#              "Picture source" button opened (photosource-1-menu.png) and the mottled background taken
#              as its picture (photosource.png: placed at the picture's full size, not as a small copy)
#   layerhide  the layers scenario's document; the group's eye clicked (layerhide-1-hidden.png: the eye
#              closed) and clicked again (layerhide.png: open), the picture composed after each
#   memory     the layers scenario's document: memory button 1 clicked (memory-1-stored.png, lit), the
#              group dragged onto the rainbow's row (memory-2-changed.png), button 1 clicked again
#              (memory.png: the first order back, the button out)
#   undo       the same drag (undo-1-dragged.png), then Ctrl+Z (undo.png: the first order back) and
#              Ctrl+Y (undo-2-redone.png)
#   walk       the program started without a picture: File > Open (walk-1-picture.png; a stand-in for
#              the file chooser answers with the picture), Effects > Mist > Mist (walk-2-mist.png: its
#              panel beside the picture; a new mist shows nowhere without strokes), an ellipse placed and
#              dragged with the strip's add-ellipse tool (walk-3-ellipse.png), rendered after the delay
#              (walk-4-rendered.png), Edit > Undo (walk-5-undone.png: no ellipse); then Effects >
#              Backgrounds > Mottled Background (walk-6-mottled.png), its ellipse dragged by its centre
#              with the edit tool (walk-7-dragged.png, the outline held; walk-8-rendered.png after the
#              delay) and Edit > Undo (walk.png: the first mottle back)
#   trivector  the picture (trivector-1-picture.png), Effects > Light Casters > Light Caster
#              (trivector-2-added.png), a vector made with the strip's vector tool and its end dragged
#              (trivector-3-dragged.png), rendered after the delay (trivector-4-rendered.png), Edit >
#              Undo (trivector-5-undone.png, rendered again after the delay: the caster without a
#              vector), and the strip's selection rectangle held mid-drag (trivector.png)
#   opendialog the built-in open dialog (Ctrl+O) moved to a folder of pictures, its first picture
#              selected: the preview fitted into its area with the width, height, colours and size
#   saveas     the Save As dialog (Ctrl+Shift+S): the document format first among the file types
#   tiffoptions File > Export... named photo.tif: the TIFF options dialog over the document
#   docactions an 800 x 600 picture: Layers > Keywords... (docactions-1-keywords.png, the
#              keyword dialog), closed; View > Black Backdrop (docactions-2-black.png: the picture's
#              transparent corner over black), View > Checkerboard Backdrop (docactions-3-checker.png);
#              then Layers > Condense Visible Layers (docactions.png: one condensed layer in the palette)
#   presets    Effects > Backgrounds > Mottled Background, then the preset strip's drop-down opened
#              (presets-1-menu.png: the shipped presets with their previews), Soft Mottle under the
#              pointer (presets-2-hover.png) and chosen (presets.png: its new layer's panel shown)
#   panel      the effect panel column on a 1600 x 1000 screen: the 800 x 600 picture with no effect
#              (panel-1-none.png), Effects > Mist > Mist (panel-2-mist.png: the column beside the
#              palette, the picture fitted into the narrowed view), Effects > Light Casters > Light Caster
#              (panel-3-caster.png), its scroll bar's thumb dragged to the end (panel-4-texture.png: the
#              Darken and Texture groups in sight), both effects deleted with the palette's Delete
#              (panel.png: the column gone, the picture back at 100 %)
#   layerpreset a layer preset of a mist and two effects this installation lacks: Layers > Load Layer
#              Preset... (layerpreset-1-browser.png: the browser on the layer presets), the preset chosen
#              and OK (layerpreset.png: the mist's panel and the window naming the two missing effects)
#   finished   the whole program as a new user uses it, three starts with the program's own file
#              dialogs, the first a first run: the language chooser over the main window
#              (finished-0-language.png), English and OK, the main window (finished-1-main.png), File > Open's dialog in the pictures
#              folder (finished-2-open-dialog.png), the picture (finished-3-picture.png), Effects >
#              Backgrounds > Mottled Background and Effects > Mist (finished-4-effects.png), a stroke painted
#              with the Paint brush of the mist's tool bar (finished-5-shaped.png, held before its
#              release) and the mist rendered along it once released (finished-6-rendered.png), File >
#              Export... named photo.png (finished-7-save-dialog.png), File > Save as
#              walk.evo, File > Quit; a second start with the picture as its argument
#              (finished-8-argument.png), Quit; a third start, File > Open Document... walk.evo
#              (finished-9-reopened.png), the mist's row clicked (finished-10-reopened-panel.png: its panel with
#              its preset strip), Quit. Each run must end with status 0 and leave no process.
#   effects    one run per Effects menu entry on the 800 x 600 picture: the entry chosen from the menu, a tool
#              of the tool bar that comes with its panel taken, one press or drag on the picture, the render
#              after the delay (effects-NN-<entry>.png each; effects.png puts them side by side)
#   progress   a 16000 x 12000 picture opened with the image proxy off, Effects > Backgrounds > Mottled
#              Background, then its "Variation" thumb dragged (all three layers' noise made anew, a render
#              of well over 0.3 s): the render's progress bar in the status bar's well
#              (progress-1-bar.png), then Escape (progress.png: the bar gone, the picture on screen as it
#              was before the drag)
#   unsaved    the 800 x 600 picture, Effects > Mist > Mist, then Ctrl+Q: the save question over the window
#              (unsaved-1-question.png), its Cancel clicked (unsaved-2-cancelled.png: the document, its
#              layers and its panel as they were, the program running), Ctrl+Q again and Don't Save
#              (No) clicked: the program ends by itself with status 0 (unsaved-status.txt; unsaved.png
#              is the screen after it)
#   sigterm    the unsaved scenario's question (sigterm-1-question.png), then SIGTERM while it is up: the
#              box goes and the program ends by itself within seconds (sigterm-status.txt; sigterm.png
#              is the screen after it)
#   damaged    damaged files refused with a message naming them: a JPEG cut to half given as the
#              program's argument (damaged-1-argument.png, the message over the empty window), dismissed;
#              File > Open of a JPEG whose coded rows hold a stray end marker (damaged-2-corrupt.png), a
#              BMP cut short (damaged-3-bmp.png); the whole picture opened (damaged-4-whole.png); File >
#              Open Document... of a text document cut short (damaged.png: the picture stays); the
#              program then quits by itself with status 0
#   browser    the preset and texture browser window (bench/screenshot_browser_window.sh): the path tree
#              on a folder of pictures, its files and thumbnails, one chosen, and the history list
#   window     the window as a person handles it, on a 1600 x 1000 screen: the 1600 x 1000 picture
#              (window-00-start.png), the window moved to the corner and resized through ten sizes, the
#              pointer moved over it after each (window-01-1600x1000.png .. window-10-1600x1000.png);
#              the zoom read-out after each zoom control: the zoom tool's click, Ctrl+= and Ctrl+-, Ctrl+0
#              (fit), Ctrl+1 (100 %) and the status bar's pop-up (window-11-tool.png .. window-17-popup.png);
#              each menu opened and closed with Escape (window-20-<menu>-open.png, -closed.png), File >
#              Language... Deutsch with the File menu opened after it (window-30-deutsch.png,
#              window-31-file-menu.png), the preferences (window-32-preferences.png) and the browser
#              (Layers > Load Layer Preset..., window-33-browser.png, then its Cancel, window-34-after-browser.png);
#              before the language switch the mist's panel with a name typed into its preset strip
#              (window-27-preset-name.png) and an interface colour chosen in the preferences
#              (window-28-tint.png). Before it runs, the build's run-time
#              folder Orvelle/ must hold only what the checkout ships there.
#   dialogs    the dialogs a person opens from the menus and a chip, each closed by its own button: Help >
#              About (dialogs-1-about.png, its text laid out), its Thanks (dialogs-2-thanks.png), both OKs
#              (dialogs-3-closed.png); Effects > Mist > Mist and the mist colour's chip (dialogs-4-picker.png),
#              its Swatch set menu open (dialogs-4-swatch-set.png), its short form with Show swatches off
#              (dialogs-4-short.png), the palette's Colour numbers (dialogs-5-naming.png), its OK and the palette's Cancel; File >
#              Language... (dialogs-6-language.png) and OK; File > Preferences... (dialogs-7-preferences.png)
#              and Cancel (dialogs-8-closed.png: no dialog left)
# Needs xvfb-run and ImageMagick's import (Debian packages xvfb and imagemagick).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scenario=${1:?scenario}
out=${2:?folder}
build=$(cd "${3:-$root/build}" && pwd)
mkdir -p "$out"
command -v xvfb-run >/dev/null && command -v import >/dev/null && command -v xdotool >/dev/null &&
  command -v python3 >/dev/null || apt-get install -y xvfb xauth imagemagick xdotool python3 >/dev/null
work=$(mktemp -d)
# Window points come from the layout files (styles/AppWindow.iqu, the panels), not from numbers of the
# walks' own: the document view (DOCA), the effect panel column (EFPW), which narrows the view to end its
# "Gap" left of it while a panel shows, and the panel area (EFTB) the panels stand in, at their top.
point() { python3 "$root/scripts/iqu_point.py" "$@"; }
app_layout="$root/styles/AppWindow.iqu"
read -r doc_x doc_y < <(point --corner "$app_layout" DOCA)
read -r doc_w doc_h < <(sed -n 's/.*PaneID(DOCA) Pos([0-9]*,[0-9]*) Size(\([0-9]*\),\([0-9]*\)).*/\1 \2/p' "$app_layout")
read -r column_x _ < <(point --corner "$app_layout" EFPW)
column_gap=$(sed -n 's/.*PaneID(EFPW).* Gap(\([0-9]*\)).*/\1/p' "$app_layout")
narrow_w=$((column_x - column_gap - doc_x))
read -r tab_x tab_y < <(point --corner "$app_layout" EFTB)
# The preset strip's drop-down and name field, for the default window 1200 wide (the column keeps its
# distance from the window's right edge).
read -r presets_x presets_y < <(point "$app_layout" PRMN)
read -r preset_name_x preset_name_y < <(point "$app_layout" PRNM)
app_w=$(sed -n 's/.*PaneID(APPW) Pos([0-9]*,[0-9]*) Size(\([0-9]*\),[0-9]*).*/\1/p' "$app_layout")
# Prints at(): the window point of a picture point, for a picture pw x ph in the document view w wide. The
# view shows it at 100 % and centred when it fits; else fitted and centred, as the view keeps a whole
# picture when it narrows for a panel.
picture_at() {
  local pw=$1 ph=$2 w=$3 h=$doc_h num=1 den=1
  if [ "$pw" -gt "$w" ] || [ "$ph" -gt "$h" ]; then
    if [ $((w * ph)) -le $((h * pw)) ]; then num=$w den=$pw; else num=$h den=$ph; fi
  fi
  echo "at() { echo \$((X + $((doc_x + (w - pw * num / den) / 2)) + \$1 * $num / $den))" \
    "\$((Y + $((doc_y + (h - ph * num / den) / 2)) + \$2 * $num / $den)); }"
}
# Shell text for the scripts below: waits until the program's application window is up (the widest of
# its windows, the splash being one too) and leaves its id in wid and its geometry in X, Y, WIDTH, HEIGHT.
find_window='for _ in 1 2 3 4 5 6 7 8 9 10; do
  for w in $(xdotool search --name Orvelle); do
    eval $(xdotool getwindowgeometry --shell "$w")
    [ "$WIDTH" -ge 800 ] && wid=$w && break 2
  done
  sleep 1
done'
# Ctrl+Q to the window found; the program must end by itself with status 0.
quit_program='xdotool windowfocus --sync $wid
xdotool keydown --delay 100 ctrl q; xdotool keyup --delay 100 q ctrl
for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 $pid 2>/dev/null || break; sleep 1; done
if kill -0 $pid 2>/dev/null; then echo "the program did not end"; kill $pid; exit 1; fi
wait $pid; status=$?
[ $status -eq 0 ] || { echo "the program ended with status $status"; exit 1; }'
# Effects > Backgrounds through the click() of the gestures, its submenu open with the pointer on its first row.
open_backgrounds_menu='click 236 11
xdotool mousemove $((X + 230)) $((Y + 33)); sleep 0.3
xdotool mousemove $((X + 300)) $((Y + 33)); sleep 0.8
xdotool mousemove $((X + 420)) $((Y + 37)); sleep 0.3'
# Effects > the group of the row (0 the first) > its first effect: hover, across, click; with click().
choose_effect='effect() {
  click 236 11
  xdotool mousemove $((X + 230)) $((Y + 33 + 20 * $1)); sleep 0.3
  xdotool mousemove $((X + 300)) $((Y + 33 + 20 * $1)); sleep 0.8
  xdotool mousemove $((X + 420)) $((Y + 37 + 20 * $1)); sleep 0.3
  click 450 $((37 + 20 * $1)); sleep 3
}'
trap 'rm -rf "$work"' EXIT
case "$scenario" in
  document) python3 "$root/scripts/make_test_picture.py" 1600 1000 "$work/TestPicture.png" ;;
  curves) python3 "$root/scripts/make_test_picture.py" 800 600 "$work/TestPicture.png" ;;
  small | viewtools) python3 "$root/scripts/make_test_picture.py" 400 300 "$work/TestPicture.png" ;;
  layers | layerdrag | layerhide | memory | undo)
    python3 "$root/scripts/make_test_picture.py" 1600 1000 "$work/TestPicture.png"
    head='IQUI "Automatically streamed interface layout" Version(1.31)'
    printf '%s\n%s\nEND\n' "$head" 'VoEffectRainbow {Name("Rainbow")}' > "$work/Rainbow.iqu"
    printf '%s\n%s\nEND\n' "$head" 'VoEffectFlare {Name("Flare")}' > "$work/Flare.iqu"
    printf '%s\n%s\nEND\n' "$head" \
      'VoLayer {Name("Glow group") SubLayers { VoInnerGlow {Name("Inner glow")} VoEffectMist {Name("Mist")} }}' \
      > "$work/Group.iqu"
    extra="$work/Rainbow.iqu $work/Flare.iqu $work/Group.iqu"
    ;;
  selection) python3 "$root/scripts/make_selection_picture.py" 1200 800 "$work/TestPicture.png" ;;
  opendialog | saveas | tiffoptions)
    python3 "$root/scripts/make_test_picture.py" 1200 800 "$work/TestPicture.png"
    mkdir -p "$work/pictures"
    for ext in bmp jpg png tif; do convert "$work/TestPicture.png" "$work/pictures/photo.$ext"; done
    ;;
  layerpreset)
    python3 "$root/scripts/make_test_picture.py" 800 600 "$work/TestPicture.png"
    # The presets folder is the program's own: the preset goes again when the run ends.
    preset="$build/Orvelle/Effect Presets/Layers/Northern Evening.iqp"
    mkdir -p "$(dirname "$preset")"
    trap 'rm -rf "$work"; rm -f "$preset"; rmdir "$(dirname "$preset")" 2>/dev/null || true' EXIT
    {
      echo 3
      for class in VoEffectMist VoSunsetRays VoAuroraVeil; do
        printf 'IQUI "Effect Preset" Version(1.31)\n%s {Name("%s")}\nEND\n' "$class" "$class"
      done
    } > "$preset"
    ;;
  progress) python3 "$root/scripts/make_test_picture.py" 16000 12000 "$work/TestPicture.png" ;;
  panel)
    python3 "$root/scripts/make_test_picture.py" 800 600 "$work/TestPicture.png"
    screen=1600x1000x24
    ;;
  trivector | presets | docactions | effects | unsaved | sigterm) python3 "$root/scripts/make_test_picture.py" 800 600 "$work/TestPicture.png" ;;
  walk)
    python3 "$root/scripts/make_test_picture.py" 800 600 "$work/TestPicture.png"
    # The file chooser's stand-in: it answers every question with the picture.
    mkdir -p "$work/bin"
    printf '#!/bin/sh\necho "%s"\n' "$work/TestPicture.png" > "$work/bin/zenity"
    chmod +x "$work/bin/zenity"
    chooser="$work/bin"
    picture=none
    ;;
  finished)
    mkdir -p "$work/pictures" "$work/saved"
    python3 "$root/scripts/make_test_picture.py" 800 600 "$work/photo.png"
    # The open dialog lists the kind its type names, BMP first.
    convert "$work/photo.png" "$work/pictures/photo.bmp"
    ;;
  damaged)
    mkdir -p "$work/pictures"
    python3 "$root/scripts/make_test_picture.py" 800 600 "$work/photo.png"
    convert "$work/photo.png" -quality 90 "$work/photo.jpg"
    convert "$work/photo.png" "$work/photo.bmp"
    size=$(stat -c %s "$work/photo.jpg")
    head -c $((size / 2)) "$work/photo.jpg" > "$work/pictures/cut.jpg"
    # A stray end-of-image marker halfway through the coded rows.
    cp "$work/photo.jpg" "$work/pictures/corrupt.jpg"
    printf '\xff\xd9' | dd of="$work/pictures/corrupt.jpg" bs=1 seek=$((size / 2)) conv=notrunc 2>/dev/null
    head -c $(($(stat -c %s "$work/photo.bmp") * 3 / 4)) "$work/photo.bmp" > "$work/pictures/cut.bmp"
    # A text document cut short inside its first block, after the head every document starts with.
    printf 'RVOT "Rivulet Document" Version(1.31)\r\n{\r\n\tName("Root")\r\n\tSubLayers\r\n\t{\r\n' \
      > "$work/pictures/cut.evo"
    # The file chooser's stand-in answers with the file named in $work/answer; it shows no message box
    # (the display then shows the program's own).
    mkdir -p "$work/bin"
    printf '#!/bin/sh\ncase "$*" in *--file-selection*) cat "%s/answer" ;; *) exit 255 ;; esac\n' "$work" \
      > "$work/bin/zenity"
    chmod +x "$work/bin/zenity"
    ;;
  browser) exec "$root/bench/screenshot_browser_window.sh" "$build" "$out/browser.png" ;;
  window | dialogs) python3 "$root/scripts/make_test_picture.py" 1600 1000 "$work/TestPicture.png" ;;
  photosource) python3 "$root/scripts/make_test_picture.py" 1200 800 "$work/TestPicture.png" ;;
  *) echo "unknown scenario $scenario"; exit 1 ;;
esac
# A first run starts from what the checkout ships: a file in the build's run-time folder that the
# checkout does not ship there was left by a test (or an earlier run from the build folder).
if [ "$scenario" = finished ] || [ "$scenario" = window ]; then
  strays=$(cd "$build/Orvelle" && find . -type f | while read -r f; do
    [ -e "$root/resources/Orvelle/$f" ] || echo "$f"
  done)
  if [ -n "$strays" ]; then
    echo "the run-time folder $build/Orvelle holds files the checkout does not ship:"
    echo "$strays"
    exit 1
  fi
fi
# The program runs from a folder of its own, so that what it saves at its end (the preferences) stays
# there and never lands beside the build: the program linked (or copied), its run-time files linked, and
# the shipped preferences (not those a run from the build folder saved there) copied. Only the finished
# walk is a first run; the others are a returning user's, to whom the language chooser was offered before
# ('LAND').
program="$work/program"
mkdir -p "$program"
for e in "$build"/* "$build"/.[!.]*; do
  [ -e "$e" ] || continue
  case "${e##*/}" in orvelle | Orvelle) ;; *) ln -s "$e" "$program/" ;; esac
done
ln "$build/orvelle" "$program/orvelle" 2>/dev/null || cp "$build/orvelle" "$program/orvelle"
cp -R "$build/Orvelle" "$program/Orvelle"
cp "$root/resources/Orvelle/OrvellePreferences.iqu" "$root/resources/Orvelle/OrvelleUserPreferences.iqu" \
  "$program/Orvelle/"
if [ "$scenario" != finished ]; then
  printf 'IQPR Preferences Version(1.31)\r\n\r\nItems\r\n\tLAND VoBoolPreferenceObj %s 0 BoolValue(1)\r\n\tDone\r\nEND' \
    "''" > "$program/Orvelle/OrvelleUserPreferences.iqu"
fi
# The whole picture rather than a working copy, so that a render takes long enough to be seen.
[ "$scenario" = progress ] &&
  sed -i "s/PrxO VoBoolPreferenceObj '' 0 BoolValue(1)/PrxO VoBoolPreferenceObj '' 0 BoolValue(0)/" \
    "$program/Orvelle/OrvellePreferences.iqu"
if [ "$scenario" = damaged ]; then
  cat > "$work/damaged.sh" <<DAMAGED
#!/usr/bin/env bash
set -u
cd "$build"
export PATH="$work/bin:\$PATH"
shot() { import -window root "$out/damaged-\$1.png"; }
"$program/orvelle" "$work/pictures/cut.jpg" &
pid=\$!
sleep 10
shot 1-argument
xdotool key Return; sleep 1
$find_window
xdotool windowfocus --sync \$wid
# File > the item at window height y, the chooser answering with the file.
open() {
  echo "\$2" > "$work/answer"
  xdotool mousemove \$((X + 28)) \$((Y + 11)); sleep 0.3; xdotool click 1; sleep 1
  xdotool mousemove \$((X + 60)) \$((Y + \$1)); sleep 0.3; xdotool click 1; sleep 3
}
open 54 "$work/pictures/corrupt.jpg"
shot 2-corrupt
xdotool key Return; sleep 1
open 54 "$work/pictures/cut.bmp"
shot 3-bmp
xdotool key Return; sleep 1
# A whole picture still opens.
open 54 "$work/photo.png"
shot 4-whole
open 74 "$work/pictures/cut.evo"
import -window root "$out/damaged.png"
xdotool key Return; sleep 1
$quit_program
echo "the program ended with status 0"
DAMAGED
  chmod +x "$work/damaged.sh"
  timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/damaged.sh"
  ls "$out"/damaged*.png
  exit 0
fi
if [ "$scenario" = finished ]; then
  # The dialogs take internal paths: the work folder as the program names it.
  folder="C:$(echo "$work" | tr / '\\\\')"
  cat > "$work/finished.sh" <<FINISHED
#!/usr/bin/env bash
set -u
cd "$build"
shot() { import -window root "$out/finished-\$1.png"; }
pids=
# Starts the program with the arguments and finds its application window at (X, Y).
start() {
  "$program/orvelle" "\$@" &
  pid=\$!
  pids="\$pids \$pid"
  sleep 4
  $find_window
  xdotool windowfocus --sync \$wid
  sleep 2  # the splash goes first
}
# Ctrl+Q; the program must end by itself with status 0.
quit() {
$quit_program
}
click() { xdotool mousemove \$((X + \$1)) \$((Y + \$2)); sleep 0.3; xdotool click 1; sleep 0.5; }
$(picture_at 800 600 $narrow_w)
# File > the item at window height y. A click that arrives while the program is busy rendering can go
# unseen: the title is clicked again until the menu's dark list shows under it.
file_menu() {
  for _ in 1 2 3 4; do
    xdotool mousemove \$((X + 28)) \$((Y + 11)); sleep 0.3; xdotool click 1; sleep 0.8
    colour=\$(import -window root -crop 1x1+\$((X + 100))+\$((Y + 74)) -depth 8 txt:- | tail -1 | grep -o "#[0-9A-F]*")
    [ "\$colour" = "#303030" ] && break
    sleep 1
  done
  xdotool mousemove \$((X + 60)) \$((Y + \$1)); sleep 0.3; xdotool click 1; sleep 1.5
}
$choose_effect
name() { xdotool key --repeat 60 BackSpace; xdotool type --delay 30 "\$1"; sleep 0.5; }

start
# The first run: the language chooser over the window; English, then OK.
shot 0-language
click 498 333; click 694 488
shot 1-main
file_menu 54                                         # File > Open
name '$folder\\pictures\\'; xdotool key Return; sleep 1
xdotool key Down; sleep 2
shot 2-open-dialog
xdotool key Return; sleep 3
shot 3-picture
effect 0                                             # Effects > Backgrounds > Mottled Background
effect 6                                             # Effects > Mist > Mist
shot 4-effects
click 352 42                                         # the mist's Paint brush, on its tool bar
xdotool mousemove \$(at 150 250) mousedown 1
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove \$(at \$((150 + 30 * i)) \$((250 + 5 * i))); sleep 0.1; done
sleep 0.3
shot 5-shaped                                        # the stroke held: the mist renders on its release
xdotool mouseup 1; sleep 3
shot 6-rendered
file_menu 174                                        # File > Export...
name '$folder\\saved\\photo.png'
shot 7-save-dialog
xdotool key Return; sleep 3                          # a PNG is written at once
xdotool windowfocus --sync \$wid
xdotool keydown --delay 100 ctrl s; xdotool keyup --delay 100 s ctrl; sleep 1.5
name '$folder\\saved\\walk.evo'; xdotool key Return; sleep 3
quit
[ -s "$work/saved/photo.png" ] || { echo "no photo.png was saved"; exit 1; }
[ -s "$work/saved/walk.evo" ] || { echo "no walk.evo was saved"; exit 1; }

start "$work/pictures/photo.bmp"
shot 8-argument
quit

start
file_menu 74                                         # File > Open Document...
name '$folder\\saved\\walk.evo'; xdotool key Return; sleep 4
shot 9-reopened
click 1022 115; sleep 2                              # the preview of the mist's row in the layers palette
shot 10-reopened-panel
quit
for p in \$pids; do kill -0 \$p 2>/dev/null && { echo "program \$p is still running"; exit 1; }; done
echo "three runs, each ended with status 0"
exit 0
FINISHED
  chmod +x "$work/finished.sh"
  timeout 240 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/finished.sh"
  ls "$out"/finished-*.png
  exit 0
fi
# Shell text for the window and dialogs scripts: the program started on the test picture, its pid in pid,
# its window found; shot NAME photographs the screen as <scenario>-NAME.png, click X Y clicks a window point.
start_on_picture="cd \"$build\"
\"$program/orvelle\" \"$work/TestPicture.png\" &
pid=\$!
sleep 5
$find_window
shot() { import -window root \"$out/$scenario-\$1.png\"; }
click() { xdotool mousemove \$((X + \$1)) \$((Y + \$2)); sleep 0.3; xdotool click 1; sleep 0.8; }"
if [ "$scenario" = window ]; then
  cat > "$work/window.sh" <<WINDOW
#!/usr/bin/env bash
set -u
$start_on_picture
geometry() { eval \$(xdotool getwindowgeometry --shell \$wid); }
keys() { xdotool windowfocus --sync \$wid; xdotool key --delay 150 "\$@"; sleep 1.5; }
geometry
shot 00-start
xdotool windowmove --sync \$wid 0 0; sleep 1
n=1
for size in 1600x1000 700x800 900x800 1200x800 1210x800 1216x800 1280x800 1290x800 1400x900 1600x1000; do
  xdotool windowsize --sync \$wid \${size%x*} \${size#*x}; sleep 1.5
  geometry
  for x in 100 400 700; do xdotool mousemove \$((X + x)) \$((Y + 300)); sleep 0.2; done
  sleep 0.5
  shot \$(printf %02d \$n)-\$size
  n=\$((n + 1))
done
geometry
click 224 42                                  # the zoom tool
click 600 500; sleep 1.5                      # one step in at the click
shot 11-tool
keys ctrl+equal; shot 12-ctrl-plus
keys ctrl+minus; shot 13-ctrl-minus
keys ctrl+minus; shot 14-ctrl-minus-again
keys ctrl+0; shot 15-fit
keys ctrl+1; shot 16-actual
# The pop-up sits at the status bar's right end; 200 % is its fourth entry, the list opening upward.
click \$((WIDTH - 116 + 45)) \$((HEIGHT - 12)); sleep 0.5
shot 17a-popup-open
xdotool mousemove \$((X + WIDTH - 71)) \$((Y + HEIGHT - 24 - 94 + 2 + 3 * 18 + 9)); sleep 0.5
xdotool click 1; sleep 2
shot 17-popup
keys ctrl+0
for menu in 1:file:27 2:edit:72 3:window:126 4:help:182 5:effects:236 6:layers:294 0:presets:446; do
  i=\${menu%%:*}; rest=\${menu#*:}; name=\${rest%%:*}; x=\${rest#*:}
  click \$x 11; sleep 0.5
  shot 2\$i-\$name-open
  xdotool key Escape; sleep 1
  xdotool mousemove \$((X + 600)) \$((Y + 500)); sleep 0.5
  shot 2\$i-\$name-closed
done
click 238 11; xdotool mousemove \$((X + 240)) \$((Y + 153)); sleep 0.8   # Effects > Mist > Mist
xdotool mousemove \$((X + 420)) \$((Y + 157)); sleep 0.5; click 420 157; sleep 2
click \$((WIDTH - $app_w + $preset_name_x)) $preset_name_y   # a name typed into the preset strip
xdotool type --delay 100 "Evening"; sleep 1
shot 27-preset-name
click 27 11; click 60 264; sleep 2               # File > Preferences..., an interface colour, OK
click 671 351; sleep 1; click 843 607; sleep 2
shot 28-tint
click 27 11; click 60 284; sleep 1.5            # File > Language...
shot 30a-language
click 498 355; click 694 488; sleep 1.5         # Deutsch, OK
shot 30-deutsch
click 27 11; sleep 0.8
shot 31-file-menu
xdotool key Escape; sleep 1
click 27 11; click 60 264; sleep 2               # File > Preferences...
shot 32-preferences
click 755 607; sleep 1                           # its Cancel
click 294 11; click 340 638; sleep 3             # Layers > Load Layer Preset...
shot 33-browser
click 895 743; sleep 1.5                         # its Cancel
shot 34-after-browser
kill -KILL \$pid  # its last shot is taken; a changed document would meet the save question
wait \$pid 2>/dev/null || true
WINDOW
  chmod +x "$work/window.sh"
  timeout 420 xvfb-run -a -s "-screen 0 1600x1000x24" "$work/window.sh"
  ls "$out"/window-*.png
  exit 0
fi
if [ "$scenario" = dialogs ]; then
  cat > "$work/dialogs.sh" <<DIALOGS
#!/usr/bin/env bash
set -u
$start_on_picture
xdotool windowmove --sync \$wid 0 0; sleep 1
eval \$(xdotool getwindowgeometry --shell \$wid)
click 182 11; click 210 65; sleep 2                # Help > About
shot 1-about
click 466 483; sleep 2                            # its Thanks
shot 2-thanks
click 754 473; sleep 1; click 754 483; sleep 1    # the thanks window's OK, About's OK
shot 3-closed
click 238 11; xdotool mousemove \$((X + 240)) \$((Y + 153)); sleep 0.8   # Effects > Mist > Mist
xdotool mousemove \$((X + 420)) \$((Y + 157)); sleep 0.5; click 420 157; sleep 2
click 776 345; sleep 2                            # the mist colour's chip
shot 4-picker
click 780 562; sleep 1                            # the swatches' Swatch set menu
shot 4-swatch-set
click 600 190; sleep 1                            # a press outside closes it
click 322 475; sleep 1                            # Show swatches off: the short form
shot 4-short
click 322 475; sleep 1                            # and on again
click 780 363; sleep 2                            # the palette's Name...
shot 5-naming
click 752 475; sleep 1; click 748 475; sleep 1    # the naming dialog's OK, the palette's Cancel
click 27 11; click 60 284; sleep 1.5              # File > Language...
shot 6-language
click 694 488; sleep 1                            # its OK
click 27 11; click 60 264; sleep 2                # File > Preferences...
shot 7-preferences
click 756 608; sleep 1                            # its Cancel
shot 8-closed
kill -KILL \$pid  # its last shot is taken; a changed document would meet the save question
wait \$pid 2>/dev/null || true
DIALOGS
  chmod +x "$work/dialogs.sh"
  timeout 200 xvfb-run -a -s "-screen 0 1600x1000x24" "$work/dialogs.sh"
  ls "$out"/dialogs-*.png
  exit 0
fi
# The gestures of a scenario, sourced with the program's window at (X, Y) on the screen; window points
# are those of styles/AppWindow.iqu.
: > "$work/gestures.sh"
if [ "$scenario" = viewtools ]; then
  cat > "$work/gestures.sh" <<'GESTURES'
at() { echo $((X + $1)) $((Y + $2)); }
# Presses at the first point and moves to the second in six steps, the button held.
drag() {
  xdotool mousemove $(at $1 $2) mousedown 1
  for i in 1 2 3 4 5 6; do
    xdotool mousemove $(at $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6)))
    sleep 0.1
  done
}
xdotool mousemove $(at 224 42) click 1; sleep 0.5          # the zoom tool
xdotool mousemove $(at 480 430) click 1; sleep 1           # one step in
drag 300 79 300 260; xdotool mouseup 1; sleep 0.5          # a guide from the top ruler
drag 17 400 640 400; xdotool mouseup 1; sleep 0.5          # one from the left ruler
xdotool windowfocus --sync $wid
xdotool keydown --delay 100 ctrl shift l; xdotool keyup --delay 100 l shift ctrl; sleep 0.5  # the line border
xdotool keydown --delay 100 ctrl shift g; xdotool keyup --delay 100 g shift ctrl; sleep 0.5  # the snap grid
drag 330 300 560 520; sleep 0.5                            # a rubber band, still held
GESTURES
elif [ "$scenario" = layerdrag ]; then
  # Rows of the palette from the top: group, flare, rainbow, picture, 22 pixels each from window y 104;
  # names from window x 1038.
  cat > "$work/gestures.sh" <<GESTURES
xdotool mousemove \$((X + 1058)) \$((Y + 115)) click 1; sleep 1.5     # selects the group's row
xdotool mousedown 1; sleep 0.5                                        # a press on it arms the drag
for y in 120 126 134 142 150 156 159; do xdotool mousemove \$((X + 1058)) \$((Y + y)); sleep 0.2; done
sleep 1
import -window root "$out/layerdrag-1-dragging.png"
xdotool mouseup 1; sleep 2
GESTURES
elif [ "$scenario" = layerhide ]; then
  # The group's eye (window x 982 on its row): hidden (layerhide-1-hidden.png), then shown again
  # (layerhide.png).
  cat > "$work/gestures.sh" <<GESTURES
xdotool mousemove \$((X + 982)) \$((Y + 115)) click 1; sleep 3
import -window root "$out/layerhide-1-hidden.png"
xdotool mousemove \$((X + 982)) \$((Y + 115)) click 1; sleep 3
GESTURES
elif [ "$scenario" = memory ] || [ "$scenario" = undo ]; then
  # Memory button 1 at window (1045, 83); the rows as in layerdrag.
  cat > "$work/gestures.sh" <<GESTURES
groupdrag() {
  xdotool mousemove \$((X + 1058)) \$((Y + 115)) click 1; sleep 1.5
  xdotool mousedown 1; sleep 0.5
  for y in 120 126 134 142 150 156 159; do xdotool mousemove \$((X + 1058)) \$((Y + y)); sleep 0.2; done
  xdotool mouseup 1; sleep 2
}
if [ "$scenario" = memory ]; then
  xdotool mousemove \$((X + 1045)) \$((Y + 83)) click 1; sleep 1.5
  import -window root "$out/memory-1-stored.png"
  groupdrag
  import -window root "$out/memory-2-changed.png"
  xdotool mousemove \$((X + 1045)) \$((Y + 83)) click 1; sleep 2
else
  groupdrag
  import -window root "$out/undo-1-dragged.png"
  xdotool windowfocus --sync \$wid
  xdotool keydown --delay 100 ctrl z; xdotool keyup --delay 100 z ctrl; sleep 2
  import -window root "$out/undo.png"
  xdotool keydown --delay 100 ctrl y; xdotool keyup --delay 100 y ctrl; sleep 2
  import -window root "$out/undo-2-redone.png"
  xdotool keydown --delay 100 ctrl z; xdotool keyup --delay 100 z ctrl; sleep 2
fi
GESTURES
elif [ "$scenario" = curves ]; then
  cat > "$work/gestures.sh" <<'GESTURES'
# Document points: the 800 x 600 picture sits at 100 % with its corner at window (79, 128).
at() { echo $((X + 79 + $1)) $((Y + 128 + $2)); }
drag() {
  xdotool mousemove $(at $1 $2) mousedown 1
  for i in 1 2 3 4 5 6; do
    xdotool mousemove $(at $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6)))
    sleep 0.1
  done
  xdotool mouseup 1; sleep 0.3
}
xdotool mousemove $((X + 304)) $((Y + 42)) click 1; sleep 0.5   # the pen tool
drag 100 150 200 80                                             # a point, its handle pulled out
xdotool mousemove $(at 350 150) click 1; sleep 0.3
xdotool mousemove $(at 500 300) click 1; sleep 0.3
xdotool click --repeat 2 --delay 80 1; sleep 0.5                 # a double click closes the path
drag 150 420 250 490                                            # the second path, still open
drag 450 430 560 380
xdotool mousemove $(at 700 560); sleep 1
GESTURES
elif [ "$scenario" = trivector ]; then
  # As in walk: the picture fitted into the view the panel narrows; Light Casters is the Effects menu's
  # sixth row.
  cat > "$work/gestures.sh" <<GESTURES
$(picture_at 800 600 $narrow_w)
click() { xdotool mousemove \$((X + \$1)) \$((Y + \$2)); sleep 0.3; xdotool click 1; sleep 0.5; }
drag() {
  xdotool mousemove \$(at \$1 \$2) mousedown 1
  for i in 1 2 3 4 5 6; do
    xdotool mousemove \$(at \$((\$1 + (\$3 - \$1) * i / 6)) \$((\$2 + (\$4 - \$2) * i / 6)))
    sleep 0.1
  done
}
import -window root "$out/trivector-1-picture.png"
click 236 11
xdotool mousemove \$((X + 230)) \$((Y + 133)); sleep 0.3
xdotool mousemove \$((X + 300)) \$((Y + 133)); sleep 0.8
xdotool mousemove \$((X + 420)) \$((Y + 137)); sleep 0.3
click 450 137; sleep 3                              # Effects > Light Casters > Light Caster
import -window root "$out/trivector-2-added.png"
click 144 42                                        # the vector tool
drag 120 420 380 470; sleep 0.3                     # a new vector, its end pulled out
import -window root "$out/trivector-3-dragged.png"
xdotool mouseup 1; sleep 2.5
import -window root "$out/trivector-4-rendered.png"
click 72 11; click 100 34; sleep 3                  # Edit > Undo
import -window root "$out/trivector-5-undone.png"
click 184 42                                        # the selection rectangle
drag 60 60 330 260; sleep 1                         # held mid-drag
GESTURES
elif [ "$scenario" = walk ]; then
  # The 800 x 600 picture, once a panel shows, fitted into the view the panel narrows; the Effects
  # menu's group rows are 20 high from window y 24, their submenus open at x 389 beside them.
  cat > "$work/gestures.sh" <<GESTURES
$(picture_at 800 600 $narrow_w)
click() { xdotool mousemove \$((X + \$1)) \$((Y + \$2)); sleep 0.3; xdotool click 1; sleep 0.5; }
$choose_effect
drag() {
  xdotool mousemove \$(at \$1 \$2) mousedown 1
  for i in 1 2 3 4 5 6; do
    xdotool mousemove \$(at \$((\$1 + (\$3 - \$1) * i / 6)) \$((\$2 + (\$4 - \$2) * i / 6)))
    sleep 0.1
  done
}
click 28 11; click 60 54; sleep 3                   # File > Open
import -window root "$out/walk-1-picture.png"
effect 6                                            # Effects > Mist > Mist
import -window root "$out/walk-2-mist.png"
click 64 42                                         # the add-ellipse tool
drag 250 250 320 290; xdotool mouseup 1; sleep 0.3
import -window root "$out/walk-3-ellipse.png"
sleep 2
import -window root "$out/walk-4-rendered.png"
click 72 11; click 100 34; sleep 2                  # Edit > Undo
import -window root "$out/walk-5-undone.png"
effect 0                                            # Effects > Backgrounds > Mottled Background
import -window root "$out/walk-6-mottled.png"
click 104 42                                        # the edit-ellipse tool
xdotool mousemove \$(at 400 300) click 1; sleep 2    # selects the mottle's ellipse
drag 400 300 300 240; sleep 0.3
import -window root "$out/walk-7-dragged.png"
xdotool mouseup 1; sleep 0.5; click 224 42; sleep 2 # released; the zoom tool takes the outline away
import -window root "$out/walk-8-rendered.png"
click 72 11; click 100 34; sleep 3                  # Edit > Undo
GESTURES
elif [ "$scenario" = effects ]; then
  # One run of the program per Effects menu entry (gestures-<n>.sh each): the 800 x 600 picture fitted
  # into the view the effect's panel narrows; the entry's group row (20 high from window y 24) hovered, its
  # entry clicked in the submenu beside it; the effect's tool bar on the strip's row (its buttons centred
  # at window y 42); one press or drag with a tool of that bar; the render after the delay; the strip's
  # zoom tool (224, 42) taken, so that no tool outline covers the render.
  n=0
  # name, group row, entry row, the bar button's x, press x y, release x y; the groups and the entries
  # of each group stand in the menu in the order of their names, so a row's numbers follow that order
  while read -r name group entry tool x0 y0 x1 y1; do
    cat > "$work/gestures-$n.sh" <<GESTURES
$(picture_at 800 600 $narrow_w)
click() { xdotool mousemove \$((X + \$1)) \$((Y + \$2)); sleep 0.3; xdotool click 1; sleep 0.5; }
click 236 11
xdotool mousemove \$((X + 230)) \$((Y + 33 + 20 * $group)); sleep 0.3
xdotool mousemove \$((X + 300)) \$((Y + 33 + 20 * $group)); sleep 0.8
xdotool mousemove \$((X + 420)) \$((Y + 37 + 20 * $group)); sleep 0.3
click 450 \$((37 + 20 * $group + 20 * $entry)); sleep 3
GESTURES
    # The adornment and overlay show a picture: their panel's Choose picture (where the panel file puts
    # it, the panel at the top of the column's area) opens the browser at the window's corner, whose
    # first picture (482, 112) is taken with its OK (950, 713).
    case $name in adornment | overlay)
      read -r choose_x choose_y < <(point "$root/styles/Panels/PhotoLayer.iqu" --text "Choose picture")
      echo "click $((tab_x + choose_x)) $((tab_y + choose_y)); sleep 3; click 482 112; sleep 1; click 950 713; sleep 3" \
        >> "$work/gestures-$n.sh" ;;
    esac
    cat >> "$work/gestures-$n.sh" <<GESTURES
click $tool 42
xdotool mousemove \$(at $x0 $y0) mousedown 1
for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
  xdotool mousemove \$(at \$(($x0 + ($x1 - $x0) * i / 12)) \$(($y0 + ($y1 - $y0) * i / 12))); sleep 0.05
done
xdotool mouseup 1; sleep 3
click 224 42; sleep 1
import -window root "$out/effects-$(printf %02d $n)-$name.png"
GESTURES
    n=$((n + 1))
  done <<'CASES'
mottled-background 0 0 348 200 300 200 300
inner-glow 1 0 468 100 300 400 300
haze 2 0 348 250 300 250 300
flare 3 0 348 250 250 250 250
hilite 4 0 468 100 300 400 300
shade-brush 4 1 468 100 300 400 300
light-caster 5 0 348 100 400 400 400
mist 6 0 352 100 300 400 300
perspective-light 7 0 348 150 200 350 400
shadow-play 7 1 348 150 200 350 400
radial-light-caster 8 0 348 250 300 250 300
rainbow 9 0 432 50 450 450 450
reverie-caster 10 0 348 250 300 250 300
fairy-dust 11 0 392 50 300 450 300
adornment 12 0 348 150 200 350 400
overlay 12 1 348 150 200 350 400
shader 13 0 348 150 300 350 300
surface-light 13 1 348 150 300 350 300
CASES
elif [ "$scenario" = presets ]; then
  # The drop-down sits at the left end of the preset strip along the effect panel column's top; its
  # list opens below it, its rows 44 high: the second row's middle 83 below the button's.
  cat > "$work/gestures.sh" <<GESTURES
click() { xdotool mousemove \$((X + \$1)) \$((Y + \$2)); sleep 0.3; xdotool click 1; sleep 0.5; }
$open_backgrounds_menu
click 450 37; sleep 3                               # Effects > Backgrounds > Mottled Background
click $presets_x $presets_y; sleep 1.5                             # the preset drop-down
import -window root "$out/presets-1-menu.png"
xdotool mousemove \$((X + $presets_x)) \$((Y + $((presets_y + 83)))); sleep 0.8
import -window root "$out/presets-2-hover.png"
xdotool click 1; sleep 4                            # Soft Mottle
GESTURES
elif [ "$scenario" = panel ]; then
  # The scroll bar (PNSB) right of the panel area (EFSC): its 32-high thumb starts at its top and is
  # dragged down as far as brings the light caster's Darken row 40 below the area's top, its Texture
  # group after it. The palette's Delete button (LYDB) deletes the active layer.
  size_of() { sed -n "s/.*PaneID($2) Pos([0-9]*,[0-9]*) Size([0-9]*,\\([0-9]*\\)).*/\\1/p" "$1"; }
  read -r bar_x bar_top < <(point --corner "$app_layout" PNSB)
  bar_h=$(size_of "$app_layout" PNSB) area_h=$(size_of "$app_layout" EFSC)
  caster="$root/styles/Panels/LightCaster.iqu"
  caster_h=$(sed -n '2s/.*Size([0-9]*,\([0-9]*\)).*/\1/p' "$caster")
  read -r _ darken_y < <(point "$caster" --text Darken)
  thumb_dy=$(((darken_y - 40) * (bar_h - 32) / (caster_h - area_h)))
  read -r delete_x delete_y < <(point "$app_layout" LYDB)
  cat > "$work/gestures.sh" <<GESTURES
click() { xdotool mousemove \$((X + \$1)) \$((Y + \$2)); sleep 0.3; xdotool click 1; sleep 0.5; }
$choose_effect
import -window root "$out/panel-1-none.png"
effect 6                                            # Effects > Mist > Mist
import -window root "$out/panel-2-mist.png"
effect 5                                            # Effects > Light Casters > Light Caster
import -window root "$out/panel-3-caster.png"
xdotool mousemove \$((X + $((bar_x + 8)))) \$((Y + $((bar_top + 16)))) mousedown 1
for i in 1 2 3 4 5 6 7 8; do
  xdotool mousemove \$((X + $((bar_x + 8)))) \$((Y + $((bar_top + 16)) + $thumb_dy * i / 8)); sleep 0.1
done
xdotool mouseup 1; sleep 1
import -window root "$out/panel-4-texture.png"
click $delete_x $delete_y; sleep 2                  # Delete: the caster goes, the mist's panel shows
click $delete_x $delete_y; sleep 2                  # and the mist: no effect, no column
GESTURES
elif [ "$scenario" = photosource ]; then
  # The adornment is edited, the haze its input: the mottled background below gave its output up. The
  # panel's "Picture source" button lists the sources, the mottled background fifth, 104 below it.
  read -r source_x source_y < <(point "$root/styles/Panels/PhotoLayer.iqu" --text "Picture source")
  cat > "$work/gestures.sh" <<GESTURES
click() { xdotool mousemove \$((X + \$1)) \$((Y + \$2)); sleep 0.3; xdotool click 1; sleep 0.5; }
$choose_effect
effect 0                                            # Effects > Backgrounds > Mottled Background
effect 2                                            # Effects > Haze
effect 12                                           # Effects > Adornments > Adornment
click $((tab_x + source_x)) $((tab_y + source_y)); sleep 1.5
import -window root "$out/photosource-1-menu.png"
click $((tab_x + source_x)) $((tab_y + source_y + 104)); sleep 5
GESTURES
elif [ "$scenario" = layerpreset ]; then
  # The Layers menu's title at window (294, 11), Load Layer Preset... at y 638; the browser window
  # opens at the application window's corner, the preset's thumbnail at (482, 112), OK at (950, 713).
  cat > "$work/gestures.sh" <<GESTURES
click() { xdotool mousemove \$((X + \$1)) \$((Y + \$2)); sleep 0.3; xdotool click 1; sleep 0.5; }
click 294 11; sleep 1
click 340 638; sleep 3
import -window root "$out/layerpreset-1-browser.png"
click 482 112; sleep 1
import -window root "$out/layerpreset-2-chosen.png"
click 950 713; sleep 3
GESTURES
elif [ "$scenario" = opendialog ] || [ "$scenario" = saveas ] || [ "$scenario" = tiffoptions ]; then
  # The dialogs take internal paths: the work folder as the program names it.
  folder="C:$(echo "$work" | tr / '\\\\')"
  cat > "$work/gestures.sh" <<GESTURES
xdotool windowfocus --sync \$wid
sleep 3  # the splash goes first
if [ "$scenario" = opendialog ]; then
  xdotool keydown --delay 100 ctrl o; xdotool keyup --delay 100 o ctrl; sleep 1.5
  xdotool type --delay 30 '$folder\\pictures'; xdotool key Return; sleep 1
  xdotool key Down; sleep 0.3; xdotool key Down; sleep 2
elif [ "$scenario" = saveas ]; then
  xdotool keydown --delay 100 ctrl shift s; xdotool keyup --delay 100 s shift ctrl; sleep 2
else
  xdotool mousemove \$((X + 20)) \$((Y + 10)) click 1; sleep 1      # the File menu
  xdotool mousemove \$((X + 60)) \$((Y + 174)) click 1; sleep 1.5   # Export...
  xdotool key --repeat 40 BackSpace                                   # the proposed name goes
  xdotool type --delay 30 '$folder\\photo.tif'; xdotool key Return; sleep 3
fi
GESTURES
elif [ "$scenario" = docactions ]; then
  # The Layers menu's title at window (294, 11), the View menu's at (377, 11); their rows 20 high, a row's
  # centre at window y 29 + its top.
  cat > "$work/gestures.sh" <<GESTURES
menu() {
  xdotool mousemove \$((X + \$1)) \$((Y + 11)); sleep 0.5; xdotool click 1; sleep 1.5
  xdotool mousemove \$((X + \$1 + 46)) \$((Y + 29 + \$2)); sleep 1; xdotool click 1; sleep 4
}
layers() { menu 294 \$1; }
menu 294 520                                                     # Layers > Keywords...
import -window root "$out/docactions-1-keywords.png"
xdotool mousemove \$((X + 656)) \$((Y + 495)); sleep 0.3; xdotool click 1; sleep 1   # its OK
menu 377 460                                                     # View > Black Backdrop
import -window root "$out/docactions-2-black.png"
menu 377 440                                                     # View > Checkerboard Backdrop
import -window root "$out/docactions-3-checker.png"
layers 133; sleep 2                                              # Condense Visible Layers
GESTURES
elif [ "$scenario" = progress ]; then
  # Backgrounds is the Effects menu's first row; the panel's "Variation" thumb sits at the left end of
  # its track, in the label's row: 152 from the panel's left (the panels' sliders run from 146 for 140,
  # the thumb 12 wide), the panel at the top of the column's area.
  read -r _ variation_y < <(point "$root/styles/Panels/MottledBackground.iqu" --text "Variation")
  thumb_x=$((tab_x + 152)) thumb_y=$((tab_y + variation_y + 1))
  cat > "$work/gestures.sh" <<GESTURES
click() { xdotool mousemove \$((X + \$1)) \$((Y + \$2)); sleep 0.3; xdotool click 1; sleep 0.5; }
sleep 20                                            # the 192-megapixel picture opened
$open_backgrounds_menu
click 450 37; sleep 40                              # Mottled Background and its first render
xdotool mousemove \$((X + $thumb_x)) \$((Y + $thumb_y)) mousedown 1
for dx in 30 60 88; do sleep 0.1; xdotool mousemove \$((X + $thumb_x + dx)) \$((Y + $thumb_y)); done
xdotool mouseup 1; sleep 0.6                        # the bar shows after 0.3 s of render
import -window root "$out/progress-1-bar.png"
xdotool key Escape; sleep 0.5
GESTURES
elif [ "$scenario" = unsaved ] || [ "$scenario" = sigterm ]; then
  # The question is the program's own box when the display's cannot be shown: a 460 x 96 window, its
  # buttons Yes, No and Cancel at (220, 73), (314, 73) and (408, 73).
  cat > "$work/gestures.sh" <<GESTURES
click() { xdotool mousemove \$((X + \$1)) \$((Y + \$2)); sleep 0.3; xdotool click 1; sleep 0.5; }
quit() { xdotool windowfocus --sync \$wid; xdotool keydown --delay 100 ctrl q; xdotool keyup --delay 100 q ctrl; sleep 2; }
# Clicks the question box's button at (x, 73) of the box.
answer() {
  for w in \$(xdotool search --name '' 2>/dev/null); do
    eval \$(xdotool getwindowgeometry --shell "\$w" 2>/dev/null | sed 's/^/BOX_/')
    [ "\${BOX_WIDTH:-0}" = 460 ] && [ "\${BOX_HEIGHT:-0}" = 96 ] && break
  done
  xdotool mousemove \$((BOX_X + \$1)) \$((BOX_Y + 73)); sleep 0.3; xdotool click 1; sleep 1.5
}
click 236 11
xdotool mousemove \$((X + 230)) \$((Y + 153)); sleep 0.3
xdotool mousemove \$((X + 300)) \$((Y + 153)); sleep 0.8
xdotool mousemove \$((X + 420)) \$((Y + 157)); sleep 0.3
click 450 157; sleep 3                              # Effects > Mist > Mist
quit
import -window root "$out/$scenario-1-question.png"
GESTURES
  if [ "$scenario" = sigterm ]; then
    cat >> "$work/gestures.sh" <<GESTURES
kill -TERM \$pid
for _ in \$(seq 1 40); do kill -0 \$pid 2>/dev/null || break; sleep 0.25; done
if kill -0 \$pid 2>/dev/null; then echo "still running 10 s after SIGTERM" > "$out/sigterm-status.txt"
else wait \$pid; echo "ended with status \$? after SIGTERM" > "$out/sigterm-status.txt"; fi
GESTURES
  else
    cat >> "$work/gestures.sh" <<GESTURES
answer 408                                          # Cancel
import -window root "$out/unsaved-2-cancelled.png"
kill -0 \$pid && echo "running after Cancel" > "$out/unsaved-status.txt"
quit
answer 314                                          # No: don't save
for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 \$pid 2>/dev/null || break; sleep 1; done
if kill -0 \$pid 2>/dev/null; then echo "still running after No" >> "$out/unsaved-status.txt"
else wait \$pid; echo "ended with status \$? after No" >> "$out/unsaved-status.txt"; fi
GESTURES
  fi
elif [ "$scenario" = layers ]; then
  # The group's expand box: the palette's top row, 6 pixels into the box.
  echo 'xdotool mousemove $((X + 966)) $((Y + 116)) click 1; sleep 2' > "$work/gestures.sh"
fi
[ "${picture:-}" = none ] && start= || start="$work/TestPicture.png"
if [ "$scenario" = effects ]; then
  cat > "$work/shoot.sh" <<SHOOT
#!/usr/bin/env bash
cd "$build"
for gestures in "$work"/gestures-*.sh; do
  "$program/orvelle" "$start" &
  pid=\$!
  sleep 4
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    for w in \$(xdotool search --name Orvelle); do
      eval \$(xdotool getwindowgeometry --shell "\$w")
      [ "\$WIDTH" -ge 800 ] && break 2
    done
    sleep 1
  done
  . "\$gestures"
  # Ended at once: a polite end would ask whether to save the changed picture, and wait for ever.
  kill -KILL \$pid
  wait \$pid 2>/dev/null || true
done
montage "$out"/effects-*.png -tile 6x -geometry 400x250+4+4 "$out/effects.png"
SHOOT
  chmod +x "$work/shoot.sh"
  timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/shoot.sh"
  echo "$out/effects.png"
  exit 0
fi
cat > "$work/shoot.sh" <<SHOOT
#!/usr/bin/env bash
cd "$build"
# The stand-in answers only where the desktop's choosers are asked for; the program's own are the default.
${chooser:+export PATH="$chooser:\$PATH" ORVELLE_DESKTOP_CHOOSERS=1}
"$program/orvelle" $start ${extra:-} &
pid=\$!
sleep 4
if [ -s "$work/gestures.sh" ]; then
  # The application window: the widest of the program's windows (the splash is one too).
  $find_window
  . "$work/gestures.sh"
fi
import -window root "$out/$scenario.png"
kill -KILL \$pid  # its last shot is taken; a changed document would meet the save question
wait \$pid 2>/dev/null || true
SHOOT
chmod +x "$work/shoot.sh"
timeout 120 xvfb-run -a -s "-screen 0 ${screen:-1280x1024x24}" "$work/shoot.sh"
echo "$out/$scenario.png"
