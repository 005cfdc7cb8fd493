#!/usr/bin/env bash
# The running program under a virtual display, on a 4000 x 3000 picture with an effect of the Effects
# menu (the mottled background by default), driven by real input events and watched from outside
# (bench/pixel_watch.c):
#   - slider step to repaint: a slider of the effect's panel dragged (and back again the next step);
#     from the release to the first changed pixel of the picture on screen, rendering at once ('REND' 0),
#     with the image proxy on (its working copy of the size 'PrxS' names; 0, the shipped value, is the
#     view's size) and off (the whole picture); beside it the program's CPU time over the same span, all
#     threads, which a loaded machine stretches far less than the wall time;
#   - cancel, proxy off, mottled background only: once a step of its "Colour 1 zoom" shows the progress
#     bar, Escape (then a click on the status bar) is sent; the time until the bar goes, and whether the picture on screen
#     stayed as it was.
# Medians of the steps (5 by default) are printed with the machine's load. The mist, inner glow, flare,
# rainbow and most casters draw nothing until a shape is drawn, so a slider of theirs changes no pixel
# and has no case here. The shadow play's case drags its shadow opacity and watches a pixel inside the
# default door's shadow (the opacity changes nothing outside the shadow).
# Usage: [EFFECTS="mottled haze radial ..."] [MODES="on off"] bench/live_render_timing.sh [build folder] [steps]
#        [PrxS value] [old build folder]
# With an old build folder, each effect and setting runs on the old program and then on the new one, and
# each line says which ('old', 'new').
# Each effect: its Effects menu group and entry rows, the slider's track (window y), the thumb's screen x
# where it starts and where a step drags it, and a screen pixel of the picture that the slider changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
steps=${2:-5}
size=${3:-0}
old=${4:+$(cd "$4" && pwd)}
[ -x "$build/orvelle" ] || { echo "build $build/orvelle first"; exit 1; }
[ -z "$old" ] || [ -x "$old/orvelle" ] || { echo "no program in $old"; exit 1; }
for tool in xvfb-run xdotool convert cc; do
  command -v $tool >/dev/null || { echo "$tool is missing: scripts/setup.sh installs it"; exit 1; }
done
work=$(mktemp -d)
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/watch" "$root/bench/pixel_watch.c" -lX11
python3 "$root/scripts/make_test_picture.py" 4000 3000 "$work/picture.png"
convert "$work/picture.png" -background white -flatten -quality 92 "$work/photo.jpg"

# A copy of the run-time files per setting, with the shipped preferences changed only where the run
# needs it: renders at once, the proxy on or off, a returning user (no language chooser).
setup() {
  local app="$work/app-$3-$1"
  mkdir -p "$app"
  for f in orvelle AutoUpdate Orvelle styles ARQN1.ttf ARQN1-LICENSE.txt; do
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

cat > "$work/drive.py" <<'PY'
import os, statistics, subprocess, sys, time

work, steps, mode, program, name = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
GROUP, ENTRY, SLIDER, T0, T1, PX, PY = map(int, sys.argv[6:13])
label = f"{name}, proxy {mode}" + (f", {program}" if os.environ.get("LABELLED") else "")
X, Y = 40, 30  # the application window's corner on the screen
BAR = (X + 10, Y + 788)  # the start of the progress bar's well in the status bar
PICTURE = (PX, PY)  # a pixel of the picture on screen, left of the effect panel
SLIDER_Y = Y + SLIDER
THUMB = (T0, T1)  # the thumb's screen x where it starts, and where a step drags it
BLUE = "69 122 182"


def now():
    return time.time() * 1000.0


def cpu_ms():
    """The program's CPU time so far, all its threads, from the scheduler's counts (nanoseconds)."""
    total = 0
    for task in os.listdir(f"/proc/{prog.pid}/task"):
        try:
            with open(f"/proc/{prog.pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total / 1e6


def xdo(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def watch(ms):
    """Readings (ms, picture pixel, bar pixel), the first one at once, then one per change."""
    p = subprocess.Popen([f"{work}/watch", str(PICTURE[0]), str(PICTURE[1]), str(ms), str(BAR[0]),
                          str(BAR[1])], stdout=subprocess.PIPE, text=True)

    def readings():
        for line in p.stdout:
            f = line.split()
            yield float(f[0]), " ".join(f[1:4]), " ".join(f[4:7])
    return p, readings()


def click(x, y):
    xdo("mousemove", X + x, Y + y)
    time.sleep(0.3)
    xdo("click", 1)
    time.sleep(0.5)


thumb = [THUMB[0]]


def drag():
    """Drags the slider's thumb to the other end of its steps; the time and CPU count of the release."""
    x0 = thumb[0]
    x1 = THUMB[1] if x0 == THUMB[0] else THUMB[0]
    thumb[0] = x1
    xdo("mousemove", x0, SLIDER_Y, "mousedown", 1)
    for x in (x0 + (x1 - x0) // 3, x0 + 2 * (x1 - x0) // 3, x1):
        time.sleep(0.1)
        xdo("mousemove", x, SLIDER_Y)
    time.sleep(0.2)
    t, c = now(), cpu_ms()
    xdo("mouseup", 1)
    return t, c


def wait_idle(limit_s=90):
    # Until the bar is down and the picture has not changed for two seconds.
    end = time.time() + limit_s
    while time.time() < end:
        p, r = watch(2000)
        seen = list(r)
        p.wait()
        if len(seen) == 1 and seen[0][2] != BLUE:
            return seen[0][1]
    sys.exit("the render did not end")


app = f"{work}/app-{program}-{mode}"
prog = subprocess.Popen([f"{app}/orvelle", f"{work}/photo.jpg"], cwd=app,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    time.sleep(8)
    # Effects > the group > the entry
    click(236, 11)
    for x, y in ((230, 33 + 20 * GROUP), (300, 33 + 20 * GROUP), (420, 37 + 20 * GROUP)):
        xdo("mousemove", X + x, Y + y)
        time.sleep(0.5)
    click(450, 37 + 20 * GROUP + 20 * ENTRY)
    wait_idle()
    times, cpus = [], []
    for i in range(steps):
        p, r = watch(60000)
        first = next(r)[1]
        t, c = drag()  # the slider one way, then back again
        for ms, picture, bar in r:
            if picture != first:
                times.append(ms - t)
                cpus.append(cpu_ms() - c)
                break
        p.terminate()
        p.wait()
        wait_idle()
    if times:
        print(f"{label}: slider step to repainted picture, median {statistics.median(times):7.0f} ms"
              f" of {len(times)} ({', '.join(f'{v:.0f}' for v in times)}); the program's CPU, all threads,"
              f" median {statistics.median(cpus):.0f} ms ({', '.join(f'{v:.0f}' for v in cpus)})")
    # A step of "Colour 1 zoom" makes the noise anew: a render long enough to be cancelled (a step of a
    # colour reuses the noise and may end before the key).
    SLIDER_Y, THUMB = Y + 216, (801, 880)
    thumb[0] = THUMB[0]
    for how in ("Escape", "click") if mode == "off" and name == "mottled" else ():
        p, r = watch(60000)
        before = next(r)[1]
        drag()
        for ms, picture, bar in r:
            if bar == BLUE:
                break
        time.sleep(0.5)
        if how == "click":
            xdo("mousemove", X + 200, BAR[1])
        t = now()
        xdo("key", "Escape") if how == "Escape" else xdo("click", 1)
        gone = None
        for ms, picture, bar in r:
            if bar != BLUE:
                gone = ms - t
                break
        p.terminate()
        p.wait()
        # The redo after a cancel waits 1.5 s: until then the picture on screen should not change.
        p, r = watch(1000)
        stayed = all(picture == before for ms, picture, bar in r)
        p.wait()
        if gone is not None:
            print(f"{label}: {how} to the progress bar gone {gone:6.0f} ms; the picture on screen "
                  f"{'as it was' if stayed else 'CHANGED'} until the redo")
        wait_idle()
finally:
    prog.terminate()
    prog.wait()
PY
# name, group row, entry row, slider track y, thumb x from, to, picture pixel x, y
cases() {
  cat <<'CASES'
mottled 0 0 240 908 820 300 300
haze 2 0 216 882 820 300 300
radial 8 0 287 909 830 346 455
shadow 7 1 170 853 900 300 400
CASES
}
for effect in ${EFFECTS:-mottled}; do
  row=$(cases | awk -v n="$effect" '$1 == n')
  [ -n "$row" ] || { echo "no case for $effect: $(cases | cut -d' ' -f1 | tr '\n' ' ')"; exit 1; }
  for mode in ${MODES:-on off}; do
    for program in $programs; do
      # shellcheck disable=SC2086
      LABELLED=$old xvfb-run -a -s "-screen 0 1600x1000x24" python3 "$work/drive.py" "$work" "$steps" "$mode" \
        "$program" $row
    done
  done
done
echo "picture 4000 x 3000; proxy working size 'PrxS' $size; load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
