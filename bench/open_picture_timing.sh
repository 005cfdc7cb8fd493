#!/usr/bin/env bash
# Opening a picture to a painted window, under a virtual display: the program started on a JPEG of the
# shared test picture (8000 x 6000, 48 MP, unless PICTURE=WxH), timed from just before its exec to its
# painted main window and to the picture shown in the document view (bench/startup_watch.c with
# WATCH_POINT: a point of the view within 16 of the colour it settles at there). A first, untimed run
# finds that colour: the point read once a second until it holds for three reads (within a deadline).
# The program runs from a copy of its run-time files with a home of its own (a returning user, no
# language chooser). Medians of the runs (5 by default), with the load.
# Usage: [PICTURE=WxH] bench/open_picture_timing.sh [build folder] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
picture=${PICTURE:-8000x6000}
case $picture in
  [0-9]*x[0-9]*) width=${picture%x*} height=${picture#*x} ;;
  *) echo "PICTURE=$picture: give the size as WIDTHxHEIGHT"; exit 1 ;;
esac
[ -x "$build/orvelle" ] || { echo "build $build/orvelle first"; exit 1; }
for tool in xvfb-run convert cc; do
  command -v $tool >/dev/null || { echo "$tool is missing: scripts/setup.sh installs it"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/watch" "$root/bench/startup_watch.c" -lX11
python3 "$root/scripts/make_test_picture.py" "$width" "$height" "$work/picture.png"
if [ $((width * height)) -le 128000000 ]; then
  convert "$work/picture.png" -background white -flatten -quality 92 "$work/photo.jpg"
else
  vips flatten "$work/picture.png" "$work/photo.jpg[Q=92]" --background "255 255 255"
fi
mkdir -p "$work/app" "$work/home"
for f in orvelle AutoUpdate Orvelle styles fonts ARQN1.ttf ARQN1-LICENSE.txt; do
  [ -e "$build/$f" ] && cp -r "$build/$f" "$work/app/"
done
printf 'IQPR Preferences Version(1.31)\r\n\r\nItems\r\n\tLAND VoBoolPreferenceObj %s 0 BoolValue(1)\r\n\tDone\r\nEND' \
  "''" > "$work/app/Orvelle/OrvelleUserPreferences.iqu"
# The watched point: a third across the document view (DOCA, window points) and half way down.
read -r doc_x doc_y < <(python3 "$root/scripts/iqu_point.py" --corner "$root/styles/AppWindow.iqu" DOCA)
doc_h=$(sed -n 's/.*PaneID(DOCA) Pos([0-9]*,[0-9]*) Size([0-9]*,\([0-9]*\)).*/\1/p' "$root/styles/AppWindow.iqu")
doc_w=$(sed -n 's/.*PaneID(DOCA) Pos([0-9]*,[0-9]*) Size(\([0-9]*\),[0-9]*).*/\1/p' "$root/styles/AppWindow.iqu")
px=$((doc_x + doc_w / 3)) py=$((doc_y + doc_h / 2))
cat > "$work/run.sh" <<RUN
#!/usr/bin/env bash
set -u
export HOME="$work/home" XDG_DATA_HOME="$work/home/share"
cd "$work/app"
# The settled colour: the program's window found by its process, the point read once a second.
./orvelle "$work/photo.jpg" >/dev/null 2>&1 &
pid=\$!
last="" same=0 colour=""
for i in \$(seq 120); do
  sleep 1
  win=\$(xdotool search --pid \$pid --onlyvisible 2>/dev/null | tail -1)
  [ -n "\$win" ] || continue
  now=\$(import -window "\$win" -crop 1x1+$px+$py -depth 8 rgb:- 2>/dev/null | od -An -tu1 | xargs)
  if [ -n "\$now" ] && [ "\$now" = "\$last" ]; then same=\$((same + 1)); else same=0; fi
  last=\$now
  if [ \$same -ge 2 ]; then colour=\$now; break; fi
done
[ -n "${SHOT:-}" ] && import -window root "${SHOT:-/dev/null}"
kill \$pid; wait \$pid 2>/dev/null
[ -n "\$colour" ] || { echo "no settled colour at $px $py"; exit 1; }
echo "colour \$colour"
for i in \$(seq $runs); do
  WATCH_POINT="$px $py \$colour" "$work/watch" 800 60000 ./orvelle "$work/photo.jpg"
done
RUN
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1600x1000x24" "$work/run.sh" > "$work/times"
python3 - "$work/times" "$width" "$height" <<'PY'
import statistics, sys
window, shown, colour = [], [], "-"
for line in open(sys.argv[1]):
    f = line.split()
    if f[0] == "colour":
        colour = " ".join(f[1:])
    elif f[0] == "picture":
        shown.append(float(f[1]))
    elif len(f) == 3 and int(f[1]) >= 800:
        window.append(float(f[0]))
    elif f[0] == "no":
        sys.exit(line.strip())
m = statistics.median
print(f"{sys.argv[2]} x {sys.argv[3]} JPEG, {len(shown)} runs, the view's point settling at {colour}")
if window:
    print(f"  main window painted   median {m(window):8.1f} ms ({', '.join(f'{v:.0f}' for v in window)})")
if shown:
    print(f"  picture shown         median {m(shown):8.1f} ms ({', '.join(f'{v:.0f}' for v in shown)})")
if len(shown) < len(window) or not shown:
    sys.exit("a run ended before the picture showed (FAILED)")
PY
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
