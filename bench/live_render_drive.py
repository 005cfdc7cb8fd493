"""One run of bench/live_render_timing.sh: the program started on the picture, one effect of the Effects
menu added and given its shape with the tool a user would take, then slider steps timed from the release
to the first changed pixel of the picture on screen (watched from outside by pixel_watch).

    live_render_drive.py WORK STEPS MODE PROGRAM EFFECT

The layout's points come in the environment (window coordinates): DOC (x y w h of the document view
beside the panel column), PANEL (the panel area's corner), CHOOSE (the photo panels' Choose picture).
The slider's thumb is found on screen on its row, and the watched pixel is the one of the picture a first,
untimed step changed most; a case whose slider changes no pixel ends the run with an error.
"""
import os
import statistics
import subprocess
import sys
import time

work, steps, mode, program, name = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
label = f"{name}, proxy {mode}" + (f", {program}" if os.environ.get("LABELLED") else "")
shots = os.environ.get("SHOTS")

# Each effect: its Effects menu group and entry rows; the tool bar button (window x, on the strip's row)
# and the press and release of the gesture that gives the effect its shape (and how many such strokes, five
# apart downwards, where more than one), in points of an 800 x 600
# picture fitted where this one is (None where the default layer draws by itself); the panel file and the
# labels of the sliders to step, the first that changes the picture taken. Groups and entries stand in the menu in the order of their names.
# The picture layers draw their first placement alone, so their gesture moves it with the Edit tool (a
# placement added with Add would draw nothing).
CASES = {
    "mottled": (0, 0, None, None, "MottledBackground", "Colour 1 zoom"),
    "inner-glow": (1, 0, 468, (100, 280, 400, 280, 9), "InnerGlow", "Softness|Glow"),
    "haze": (2, 0, None, None, "Haze", "Colour 1 zoom"),
    "flare": (3, 0, 348, (250, 250, 250, 250), "Flare", "Radius"),
    "hilite": (4, 0, 468, (100, 280, 400, 280, 9), "Hilite", "Ghosting"),
    "shade-brush": (4, 1, 468, (100, 280, 400, 280, 9), "ShadeBrush", "Ghosting"),
    "light-caster": (5, 0, 348, (100, 400, 400, 400), "LightCaster", "Spread"),
    "mist": (6, 0, 352, (100, 300, 400, 300), "Mist", "Softness"),
    "perspective-light": (7, 0, 348, (150, 200, 350, 400), "SurfaceLight", "Softness|Light opacity"),
    "shadow-play": (7, 1, 348, (150, 200, 350, 400), "ShadowPlay", "Softness"),
    "shadow-play-default": (7, 1, None, None, "ShadowPlay", "Shadow opacity"),
    "radial": (8, 0, None, None, "RadialLightCaster", "Blur amount"),
    "rainbow": (9, 0, 432, (50, 450, 450, 450), "Rainbow", "Rainbow size"),
    "reverie": (10, 0, 348, (250, 300, 250, 300), "ReverieCaster", "Blur amount"),
    "fairy-dust": (11, 0, 392, (50, 300, 450, 300), "PixieDust", "Dust size"),
    "adornment": (12, 0, 391, (400, 300, 300, 250), "AdornmentLayer", "Contrast"),
    "overlay": (12, 1, 391, (400, 300, 300, 250), "KelOverlay", "Contrast"),
    "shader": (13, 0, 348, (150, 300, 350, 300), "Shader", "Softness"),
    "surface-light": (13, 1, 348, (150, 300, 350, 300), "SpotLight", "Softness|Light opacity"),
}
# "panel-switch": the mist and then the light caster added, then their rows of the layer palette clicked in
# turn: from the click to the first changed pixel of the panel area.
SWITCHED = ("mist", "light-caster")
ROWS = ((1021, 115), (1021, 137))  # the palette's first two rows (window points), the newest on top
if name != "panel-switch" and name not in CASES:
    sys.exit(f"no case for {name}: {' '.join(CASES)} panel-switch")
GROUP, ENTRY, TOOL, GESTURE, PANEL_FILE, SLIDERS = CASES[SWITCHED[0] if name == "panel-switch" else name]
SLIDERS = SLIDERS.split("|")

X, Y = 40, 30  # the application window's corner on the screen
DOC = tuple(map(int, os.environ["DOC"].split()))
PANEL = tuple(map(int, os.environ["PANEL"].split()))
CHOOSE = tuple(map(int, os.environ["CHOOSE"].split()))
BAR = (X + 10, Y + 788)  # the start of the progress bar's well in the status bar
ZOOM_TOOL = (224, 42)  # taken after the gesture, so that no tool outline covers the render


def is_bar(rgb):
    """Whether a watched colour is the progress bar's: its skin is blue at every row."""
    r, g, b = map(int, rgb.split())
    return b >= r + 60 and b >= g + 20


STEP = 40  # screen pixels a step drags the thumb


def now():
    return time.time() * 1000.0


# With ORVELLE_LATENCY_TRACE naming a file, the program stamps its path from input to screen there
# (os/LatencyTrace.h) and the driver adds its own marks: each timed input sent and its pixel seen.
trace_file = os.environ.get("ORVELLE_LATENCY_TRACE")


def trace(ms, what):
    if trace_file:
        with open(trace_file, "a") as f:
            f.write(f"{ms:.3f} {what} ({label})\n")


def sched_ms(field):
    """A sum over the program's threads of the scheduler's counts (nanoseconds): field 0 is the CPU time
    so far, field 1 the time its threads were ready to run but waited for a core."""
    total = 0
    for task in os.listdir(f"/proc/{prog.pid}/task"):
        try:
            with open(f"/proc/{prog.pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[field])
        except (OSError, ValueError, IndexError):
            pass
    return total / 1e6


def cpu_ms():
    return sched_ms(0)


def xdo(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


# The timed inputs go through one connection kept open (bench/input_send.c): started afresh for each, an
# input program takes some 10 ms on a loaded machine before its event reaches the server, and that is no
# part of the program's answer.
sender = subprocess.Popen([f"{work}/send"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)


def send(*args):
    """Sends one input; the wall-clock ms just before it went to the server."""
    sender.stdin.write(" ".join(map(str, args)) + "\n")
    sender.stdin.flush()
    sent, taken = map(float, sender.stdout.readline().split())
    trace(taken, "driver input taken by the server")
    return sent


def grab(x, y, w, h):
    """Screen pixels of a rectangle, RGB bytes row by row."""
    return subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "rgb:-"],
                          capture_output=True, check=True).stdout


def shot(what):
    if shots:
        os.makedirs(shots, exist_ok=True)
        subprocess.run(["import", "-window", "root", f"{shots}/{name}-{mode}-{what}.png"], check=True)


def watch(pixel, ms):
    """Readings (ms, picture pixel, bar pixel), the first one at once, then one per change."""
    p = subprocess.Popen([f"{work}/watch", str(pixel[0]), str(pixel[1]), str(ms), str(BAR[0]), str(BAR[1])],
                         stdout=subprocess.PIPE, text=True)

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


def picture_point(px, py):
    """The screen point of a point of an 800 x 600 picture fitted into the document view."""
    x, y, w, h = DOC
    scale = min(w / 800, h / 600)
    return (X + x + round((w - 800 * scale) / 2 + px * scale), Y + y + round((h - 600 * scale) / 2 + py * scale))


def stroke(px0, py0, px1, py1):
    """A press at one point of the 800 x 600 picture, a drag in twelve moves to the other, the release."""
    a, b = picture_point(px0, py0)
    c, d = picture_point(px1, py1)
    xdo("mousemove", a, b, "mousedown", 1)
    for i in range(1, 13):
        xdo("mousemove", a + (c - a) * i // 12, b + (d - b) * i // 12)
        time.sleep(0.05)
    xdo("mouseup", 1)
    time.sleep(1)


# The panels' slider track (scripts/make_panels.py): from x 146 of the panel, 86 wide, the number field
# beside it from 236; a thumb's middle stays within 6 of the track's ends.
TRACK = (146, 232)
THUMB_LAST = TRACK[1] - 6


def thumb_x(row_y):
    """The screen x of the middle of the slider thumb on a row of the panel area, from its pixels: the
    track is dark, the thumb lighter; the first light run on the track, so the number field's text beside
    it is not taken for the thumb."""
    x0, width = X + PANEL[0], 300
    row = grab(x0, row_y, width, 1)
    light = [i for i in range(width) if sum(row[3 * i:3 * i + 3]) >= 3 * 80 and TRACK[0] - 4 <= i < TRACK[1]]
    if not light:
        sys.exit(f"{label}: no slider thumb on screen row {row_y}")
    run = [light[0]]
    for i in light[1:]:
        if i - run[-1] > 2:
            break
        run.append(i)
    return x0 + (run[0] + run[-1]) // 2


def drag(x0, x1, row_y):
    """Drags the slider's thumb from x0 to x1; the time, CPU and wait counts of the release."""
    xdo("mousemove", x0, row_y, "mousedown", 1)
    for x in (x0 + (x1 - x0) // 3, x0 + 2 * (x1 - x0) // 3, x1):
        time.sleep(0.1)
        xdo("mousemove", x, row_y)
    time.sleep(0.2)
    c, w = cpu_ms(), sched_ms(1)
    return send("up", 1), c, w


def wait_idle(pixel, limit_s=90):
    # Until the bar is down and the picture has not changed for two seconds.
    end = time.time() + limit_s
    while time.time() < end:
        p, r = watch(pixel, 2000)
        seen = list(r)
        p.wait()
        if len(seen) == 1 and not is_bar(seen[0][2]):
            return seen[0][1]
    sys.exit(f"{label}: the render did not end")


def most_changed(before, after, x0, y0, w):
    """The screen point whose colour differs most between two grabs of a rectangle, and by how much."""
    best, where = 0, None
    for i in range(0, len(before), 3):
        d = abs(before[i] - after[i]) + abs(before[i + 1] - after[i + 1]) + abs(before[i + 2] - after[i + 2])
        if d > best:
            best, where = d, i // 3
    return (None if where is None else (x0 + where % w, y0 + where // w)), best


def slider_row():
    out = subprocess.run(["python3", f"{root}/scripts/iqu_point.py", f"{root}/styles/Panels/{PANEL_FILE}.iqu",
                          "--text", SLIDER], capture_output=True, text=True, check=True).stdout.split()
    return Y + PANEL[1] + int(out[1])


def timed_steps(pixel, act, what, limit_ms):
    """Each step: act(i) sends the input and gives the time, CPU and wait counts it was sent at; then
    until the watched pixel changes. Prints the medians; a step that changes nothing fails the run."""
    times, cpus, waits = [], [], []
    for i in range(steps):
        p, r = watch(pixel, limit_ms)
        first = next(r)[1]
        t, c, waited = act(i)
        for ms, seen, bar in r:
            if seen != first:
                trace(t, "driver sends input")
                trace(ms, "driver sees pixel")
                times.append(ms - t)
                cpus.append(cpu_ms() - c)
                waits.append(sched_ms(1) - waited)
                break
        p.terminate()
        p.wait()
        wait_idle(pixel)
    if len(times) < steps:
        sys.exit(f"{label}: {steps - len(times)} of {steps} steps did not change the pixel {pixel} (FAILED)")
    print(f"{label}: {what}, median {statistics.median(times):5.0f} ms of {len(times)}"
          f" ({', '.join(f'{v:.0f}' for v in times)}); the program's CPU, all threads, median"
          f" {statistics.median(cpus):.0f} ms ({', '.join(f'{v:.0f}' for v in cpus)}); its threads ready but"
          f" waiting for a core, summed, median {statistics.median(waits):.0f} ms; pixel {pixel}", flush=True)


def add_effect(group, entry):
    """Effects > the group > the entry."""
    click(236, 11)
    for x, y in ((230, 33 + 20 * group), (300, 33 + 20 * group), (420, 37 + 20 * group)):
        xdo("mousemove", X + x, Y + y)
        time.sleep(0.5)
    click(450, 37 + 20 * group + 20 * entry)
    time.sleep(2)


def switch_panels():
    for effect in SWITCHED:
        add_effect(*CASES[effect][:2])
    wait_idle(picture_point(400, 300))
    area = (X + PANEL[0], Y + PANEL[1], 300, 656)
    shown = grab(*area)
    click(*ROWS[1])
    wait_idle(picture_point(400, 300))
    shot("switched")
    pixel, by = most_changed(shown, grab(*area), area[0], area[1], area[2])
    if pixel is None:
        sys.exit(f"{label}: the two panels look alike (FAILED)")

    def switch(i):
        xdo("mousemove", X + ROWS[i % 2][0], Y + ROWS[i % 2][1])
        time.sleep(0.3)
        c, w = cpu_ms(), sched_ms(1)
        t = send("down", 1)
        send("up", 1)
        return t, c, w
    timed_steps(pixel, switch, f"layer row click to the other panel on screen ({' and '.join(SWITCHED)})", 10000)


app = f"{work}/app-{program}-{mode}"
prog = subprocess.Popen([f"{app}/orvelle", f"{work}/photo.jpg"], cwd=app,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    time.sleep(8)
    if name == "panel-switch":
        switch_panels()
        sys.exit(0)
    add_effect(GROUP, ENTRY)
    if name in ("adornment", "overlay"):
        # Choose picture opens the browser at the window's corner; its first picture, then its OK.
        click(PANEL[0] + CHOOSE[0], PANEL[1] + CHOOSE[1])
        time.sleep(3)
        click(482, 112)
        time.sleep(1)
        click(950, 713)
        time.sleep(3)
    centre = picture_point(400, 300)
    if TOOL is not None:
        click(TOOL, 42)
        # A brush's strokes are as wide in picture pixels with the proxy on as off, so a brush case paints
        # a band of strokes (five units apart), as a user would to cover an area at the whole size.
        for k in range(GESTURE[4] if len(GESTURE) > 4 else 1):
            stroke(GESTURE[0], GESTURE[1] + 5 * k, GESTURE[2], GESTURE[3] + 5 * k)
        click(*ZOOM_TOOL)
    wait_idle(centre)
    shot("shaped")
    # MOVE="x0 y0 x1 y1 tool" (points of the 800 x 600 picture, the tool bar button's window x): the shape
    # dragged with that tool from the one point to the other before the steps (a flare moved by its
    # centre with the Edit tool), and a shot of it.
    if os.environ.get("MOVE"):
        mx0, my0, mx1, my1, move_tool = map(int, os.environ["MOVE"].split())
        click(move_tool, 42)
        stroke(mx0, my0, mx1, my1)
        click(*ZOOM_TOOL)
        wait_idle(centre)
        shot("moved")
    # The first step of a slider, untimed, finds the pixel: the one of the document view it changed most.
    # The case's sliders are tried in turn until one changes the picture.
    vx, vy, vw, vh = X + DOC[0], Y + DOC[1], DOC[2], DOC[3]
    for SLIDER in SLIDERS:
        row_y = slider_row()
        start = thumb_x(row_y)
        other = start + STEP if start + STEP <= X + PANEL[0] + THUMB_LAST else start - STEP
        before = grab(vx, vy, vw, vh)
        drag(start, other, row_y)
        # On a loaded machine the render may not have shown anything yet when the screen has been still
        # for two seconds: looked at twice more before the slider counts as changing nothing.
        for look in range(3):
            wait_idle(centre)
            pixel, by = most_changed(before, grab(vx, vy, vw, vh), vx, vy, vw)
            if pixel is not None and by >= 6:
                break
            time.sleep(3)
        shot("stepped")
        if pixel is not None and by >= 6:
            break
        print(f"{label}: a step of '{SLIDER}' changed no pixel of the picture on screen", flush=True)
    else:
        sys.exit(f"{label}: no slider of the case changed the picture (FAILED)")
    wait_idle(pixel)

    def step(i):
        x0 = thumb_x(row_y)
        return drag(x0, start if abs(x0 - other) < abs(x0 - start) else other, row_y)
    timed_steps(pixel, step, f"'{SLIDER}' step to repainted picture", 60000)
    # The cancel, proxy off: a step of the slider that was timed (of the mottled background "Variation",
    # which makes all three colour layers' noise anew, where a step of "Colour 1 zoom" makes one layer's
    # and may end before the bar shows), or of CANCEL_SLIDER, another slider of the panel. CANCEL_AT is
    # the ms from the release at which to cancel (late in the render, say), where the cancel comes 0.1 s
    # after the bar shows.
    if mode == "off" and os.environ.get("CANCEL") != "0":
        SLIDER = os.environ.get("CANCEL_SLIDER") or ("Variation" if name == "mottled" else SLIDER)
        cancel_at = float(os.environ["CANCEL_AT"]) if os.environ.get("CANCEL_AT") else None
        row_y = slider_row()
        start = thumb_x(row_y)
        other = start + STEP if start + STEP <= X + PANEL[0] + THUMB_LAST else start - STEP
        failures = 0
        # With SHOTS, a first pass untimed: the bar on screen, then the screen after Escape.
        for how in (["shots"] if shots else []) + os.environ.get("CANCEL_HOW", "Escape click").split():
            view_before = grab(vx, vy, vw, vh)
            p, r = watch(pixel, 60000)
            before = next(r)[1]
            x0 = thumb_x(row_y)
            released = drag(x0, start if abs(x0 - other) < abs(x0 - start) else other, row_y)[0]
            shown = None
            for ms, seen, bar in r:
                if is_bar(bar):
                    shown = ms - released
                    break
            if shown is None:
                p.terminate()
                p.wait()
                print(f"{label}: a step of '{SLIDER}' showed no progress bar: nothing to cancel (FAILED)",
                      flush=True)
                failures += 1
                wait_idle(pixel)
                continue
            # As a user would: a moment after the bar shows.
            time.sleep(0.1 if cancel_at is None else max(0.0, (released + cancel_at - now()) / 1000.0))
            if how == "shots":
                p.terminate()
                p.wait()
                shot("bar")
                xdo("key", "Escape")
                time.sleep(0.3)
                shot("cancelled")
                wait_idle(pixel)
                shot("redone")
                continue
            if how == "click":
                xdo("mousemove", X + 200, BAR[1])
                # Through the open connection, as the release: timed from when the press went out.
                t = send("down", 1)
                send("up", 1)
            else:
                # A key goes through a fresh xdotool, whose start (some 10 ms) counts in the time.
                t = now()
                xdo("key", "Escape")
            gone = None
            for ms, seen, bar in r:
                if not is_bar(bar):
                    gone = ms - t
                    break
            p.terminate()
            p.wait()
            # The redo after a cancel waits 1.5 s: until then the picture on screen should not change. The
            # view is grabbed meanwhile, the pixel watched beside it.
            p, r = watch(pixel, 1000)
            view_after = grab(vx, vy, vw, vh)
            stayed = all(seen == before for ms, seen, bar in r)
            p.wait()
            moved = sum(view_before[i:i + 3] != view_after[i:i + 3] for i in range(0, len(view_after), 3))
            redone = wait_idle(pixel)
            if gone is None:
                print(f"{label}: {how} did not take the progress bar away (FAILED)", flush=True)
                failures += 1
                continue
            # The bar went before the input did: the render had ended, so nothing was cancelled and the
            # picture changed as it should.
            if gone < 0:
                print(f"{label}: '{SLIDER}', release to the progress bar {shown:6.0f} ms; {how}"
                      f" {t - released:4.0f} ms after the release came {-gone:.0f} ms after the render"
                      f" had ended: nothing to cancel", flush=True)
                continue
            print(f"{label}: '{SLIDER}', release to the progress bar {shown:6.0f} ms; {how}"
                  f" {t - released:4.0f} ms after the release, to the bar gone {gone:6.0f} ms;"
                  f" the picture on screen {'as it was' if stayed else 'CHANGED'} until the redo"
                  f" ({moved} pixels of the view differ just after the cancel), which"
                  f" {'changed it' if redone != before else 'left it as it was'}", flush=True)
            failures += not stayed or moved > 0
        if failures:
            sys.exit(1)
finally:
    prog.terminate()
    prog.wait()
    sender.stdin.close()
    sender.wait()
