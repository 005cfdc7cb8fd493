#!/usr/bin/env python3
"""Random hands on the whole program: ordinary gestures in an order nobody planned, through the real window.

    scripts/monkey.sh SECONDS SEED OUTDIR        (the shell script runs this under a virtual display)
    scripts/monkey.sh --replay FILE [OUTDIR]

The program (the sanitized build when there is one, else the plain one) runs from a folder of its own with
the shipped settings, over a few pictures this script makes. SEED chooses every gesture: items of the menu
bar (read from styles/Menus/MenuBar.iqu, so the menus may change), Effects entries, tool-strip buttons,
clicks, drags and wheel turns on the canvas, the panel column and the palette, keys (undo, redo, Delete,
Escape, Return, the brush keys, typing) and pictures opened; every 100 gestures a checkpoint saves the
document, exports it, opens it in a second run of the program, exports it again and compares the two.

Each gesture is written to OUTDIR/gestures.txt before it is made, so the list replays the run. The run
fails, with OUTDIR/failure.txt saying why, on: the program dying (a crash, a status other than 0), a
sanitizer report, a leak reported at its end, a hang (a probe click not taken within 5 s), memory past the
bound, or a reopened document exporting otherwise.
"""
import hashlib
import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
HANG_SECONDS = float(os.environ.get("MONKEY_HANG_SECONDS", "5"))
MEMORY_BOUND_MB = int(os.environ.get("MONKEY_MEMORY_MB", "3000"))
CHECKPOINT_EVERY = 100
MENU_FILE = os.path.join(ROOT, "styles", "Menus", "MenuBar.iqu")

# Window points of the default layout (styles/AppWindow.iqu): the document view, the effect panel column,
# the palette and the status bar's name field; the tool strip's buttons stand in one row under the menus.
CANVAS = (30, 95, 760, 690)
PANEL = (660, 110, 950, 780)
PALETTE = (990, 100, 1190, 770)
TOOL_ROW_Y = 36
STATUS_PROBE = (150, 788)
KEYS = ["ctrl+z", "ctrl+y", "ctrl+shift+z", "Escape", "Escape", "Return", "Delete", "bracketleft",
        "bracketright", "Tab", "ctrl+a", "BackSpace", "space", "Left", "Right", "Up", "Down"]
WORDS = ["glow", "Dawn", "x", "12", "-3", "9999999999", "a b"]
# The actions no random gesture takes: File > Quit ends the run (the monkey quits at its end).
SKIPPED_ITEMS = {("FILE", "12")}


def browser_cancel():
    """The middle of the browser window's Cancel button, from its layout file."""
    with open(os.path.join(ROOT, "styles", "TextureBrowser.iqu"), encoding="latin-1") as f:
        m = re.search(r"PaneID\(BCAN\) Pos\((\d+),(\d+)\) Size\((\d+),(\d+)\)", f.read())
    return (int(m.group(1)) + int(m.group(3)) // 2, int(m.group(2)) + int(m.group(4)) // 2) if m else None


BROWSER_CANCEL = browser_cancel()


class Failure(Exception):
    pass


def run(args, **kw):
    kw.setdefault("stdout", subprocess.PIPE)
    kw.setdefault("stderr", subprocess.DEVNULL)
    return subprocess.run(args, text=True, **kw)


def xdo(*args):
    return run(["xdotool"] + [str(a) for a in args]).stdout


class Menus:
    """The menu bar's titles with their items' window points, from the generated menu file."""

    def __init__(self):
        self.titles = []  # [x centre, [item y centres], effect menu?, left x]
        self.items = {}   # (action type, id) -> (title, item y)
        title_depth = None
        current = None
        with open(MENU_FILE, encoding="latin-1") as f:
            for line in f:
                depth = len(line) - len(line.lstrip("\t"))
                m = re.search(r"(VoGroupMenu|VoEffectMenu) \{PaneID\('(\w+)'\) Pos\((\d+),\d+\) Size\((\d+),", line)
                if m and (title_depth is None or depth == title_depth):
                    title_depth = depth
                    left, width = int(m.group(3)), int(m.group(4))
                    current = [left + width // 2, [], m.group(1) == "VoEffectMenu", left]
                    self.titles.append(current)
                    continue
                item = re.search(r"VoMenuItem \{PaneID\('\w+'\) Pos\(\d+,(\d+)\).*"
                                 r"ActionType\((\w+)\) ActionID\((-?\d+)\)", line)
                if item and current is not None:
                    y = 22 + int(item.group(1)) + 10
                    self.items.setdefault((item.group(2), item.group(3)), (current, y))
                    if (item.group(2), item.group(3)) not in SKIPPED_ITEMS:
                        current[1].append(y)

    def effect_title(self):
        return next((t for t in self.titles if t[2]), None)


class Program:
    """One run of the program under the display; its window is found by its process."""

    def __init__(self, folder, out, name, args):
        self.folder, self.out, self.name = folder, out, name
        env = dict(os.environ)
        env["ORVELLE_LATENCY_TRACE"] = self.path("-trace.txt")
        env["ASAN_OPTIONS"] = "detect_leaks=1:log_path=" + self.path("-asan")
        env["LSAN_OPTIONS"] = "print_suppressions=0:suppressions=" + os.path.join(ROOT, "scripts", "monkey-leaks.supp")
        env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1:log_path=" + self.path("-ubsan")
        self.log = open(self.path(".log"), "w")
        self.process = subprocess.Popen([os.path.join(folder, "orvelle")] + args, cwd=folder, env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.wid = None
        self.x = self.y = 0

    def path(self, suffix):
        return os.path.join(self.out, self.name + suffix)

    def wait_window(self, seconds=60):
        deadline = time.time() + seconds
        while time.time() < deadline and self.alive():
            for w in xdo("search", "--onlyvisible", "--pid", self.process.pid, "--name", "Orvelle").split():
                values = dict(line.split("=", 1) for line in xdo("getwindowgeometry", "--shell", w).split()
                              if "=" in line)
                if values.get("WIDTH") == "1200" and values.get("HEIGHT") == "800":
                    self.wid = w
                    self.x, self.y = int(values["X"]), int(values["Y"])
                    # The splash stays up a moment over the window.
                    while self.other_windows() and time.time() < deadline:
                        time.sleep(0.25)
                    return True
            time.sleep(0.25)
        return False

    def other_windows(self):
        """The program's visible windows but its main one (boxes, dialogs, the splash)."""
        found = xdo("search", "--onlyvisible", "--pid", self.process.pid, "--name", ".").split()
        return [w for w in found if w != self.wid and "1200x800" not in xdo("getwindowgeometry", w)]

    def window_picture(self):
        """A digest of what the main window shows (to tell whether a key changed it)."""
        if not self.wid:
            return ""
        shot = subprocess.run(["import", "-window", str(self.wid), "-depth", "8", "rgb:-"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        return hashlib.sha1(shot).hexdigest()

    def alive(self):
        return self.process.poll() is None

    def rss_mb(self):
        try:
            with open("/proc/%d/status" % self.process.pid) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1]) // 1024
        except OSError:
            pass
        return 0

    def clicks_taken(self):
        try:
            with open(self.path("-trace.txt"), errors="replace") as f:
                return sum(1 for line in f if "sdl button down" in line)
        except OSError:
            return 0

    def at(self, x, y):
        return self.x + x, self.y + y

    def sanitizer_reports(self):
        reports = [os.path.join(self.out, e) for e in sorted(os.listdir(self.out))
                   if (e.startswith(self.name + "-asan") or e.startswith(self.name + "-ubsan"))
                   and os.path.getsize(os.path.join(self.out, e)) > 0]
        with open(self.path(".log"), errors="replace") as f:
            text = f.read()
        if any(s in text for s in ("runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer")):
            reports.append(self.path(".log"))
        return reports


class Monkey:
    def __init__(self, seed, out, folder):
        self.rng = random.Random(seed)
        self.out, self.folder = out, folder
        self.menus = Menus()
        self.program = None
        self.runs = self.made = self.peak_mb = 0
        self.checkpoints = []
        self.gestures = open(os.path.join(out, "gestures.txt"), "w")

    # A gesture is a line of words, chosen from the seed (or read back from a list).
    def choose(self):
        r = self.rng
        kind = r.choices(["menu", "effect", "tool", "click", "drag", "panel", "palette", "key", "type", "wheel",
                          "open"], [10, 8, 8, 10, 12, 14, 8, 12, 4, 4, 1])[0]
        if kind == "menu":
            title = r.choice([t for t in self.menus.titles if not t[2] and t[1]])
            return "menu %d %d" % (title[0], r.choice(title[1]))
        if kind == "effect":
            return "effect %d %d" % (r.randrange(15), r.randrange(3))
        if kind == "tool":
            return "click %d %d" % (r.randrange(20, 560), TOOL_ROW_Y)
        if kind == "click":
            return "click %d %d" % (r.randrange(CANVAS[0], CANVAS[2]), r.randrange(CANVAS[1], CANVAS[3]))
        if kind == "drag":
            x, y = r.randrange(CANVAS[0], CANVAS[2]), r.randrange(CANVAS[1], CANVAS[3])
            return "drag %d %d %d %d" % (x, y, min(CANVAS[2], max(CANVAS[0], x + r.randrange(-200, 200))),
                                        min(CANVAS[3], max(CANVAS[1], y + r.randrange(-150, 150))))
        if kind == "panel":
            x, y = r.randrange(PANEL[0], PANEL[2]), r.randrange(PANEL[1], PANEL[3])
            if r.random() < 0.5:
                return "click %d %d" % (x, y)
            return "drag %d %d %d %d" % (x, y, min(PANEL[2], max(PANEL[0], x + r.randrange(-120, 120))), y)
        if kind == "palette":
            x, y = r.randrange(PALETTE[0], PALETTE[2]), r.randrange(PALETTE[1], PALETTE[3])
            if r.random() < 0.25:
                return "drag %d %d %d %d" % (x, y, x, min(PALETTE[3], max(PALETTE[1], y + r.randrange(-60, 60))))
            return "click %d %d" % (x, y)
        if kind == "key":
            return "key " + r.choice(KEYS)
        if kind == "type":
            return "type " + shlex.quote(r.choice(WORDS))
        if kind == "wheel":
            return "wheel %d %d %s %d" % (r.randrange(CANVAS[0], PANEL[2]), r.randrange(CANVAS[1], CANVAS[3]),
                                          r.choice(["up", "down"]), r.randrange(1, 4))
        return "open " + r.choice(["photo.png", "wide.jpg", "small.png"])

    def perform(self, line):
        p = self.program
        words = shlex.split(line)
        kind, args = words[0], words[1:]
        if kind == "click":
            xdo("mousemove", *p.at(int(args[0]), int(args[1])), "click", 1)
        elif kind == "drag":
            x1, y1 = p.at(int(args[0]), int(args[1]))
            x2, y2 = p.at(int(args[2]), int(args[3]))
            xdo("mousemove", x1, y1, "mousedown", 1)
            for step in range(1, 6):
                xdo("mousemove", x1 + (x2 - x1) * step // 5, y1 + (y2 - y1) * step // 5)
                time.sleep(0.02)
            xdo("mouseup", 1)
        elif kind == "menu":
            x, y = int(args[0]), int(args[1])
            xdo("mousemove", *p.at(x, 11), "click", 1)
            time.sleep(0.3)
            xdo("mousemove", *p.at(x + 20, y), "click", 1)
        elif kind == "effect":
            title = self.menus.effect_title()
            if title:
                self.choose_effect(p, title, int(args[0]), int(args[1]))
        elif kind == "key":
            xdo("key", "--clearmodifiers", args[0])
        elif kind == "type":
            xdo("type", "--delay", "20", args[0])
        elif kind == "wheel":
            xdo("mousemove", *p.at(int(args[0]), int(args[1])))
            xdo("click", "--repeat", args[3], 4 if args[2] == "up" else 5)
        elif kind == "open":
            xdo("key", "--clearmodifiers", "ctrl+o")
            if self.wait_for_dialog(p):
                self.replace_name(os.path.join(self.folder, args[0]))
                xdo("key", "Return")
        elif kind == "checkpoint":
            self.checkpoint(int(args[0]))
        time.sleep(0.15)

    @staticmethod
    def choose_effect(p, title, row, sub):
        # Effects > its row (hovered, then across to its submenu) > an entry of the submenu.
        xdo("mousemove", *p.at(title[0], 11), "click", 1)
        time.sleep(0.3)
        y = 22 + 4 + 20 * row + 10
        xdo("mousemove", *p.at(title[3] + 30, y))
        time.sleep(0.6)
        xdo("mousemove", *p.at(title[3] + 180, y))
        time.sleep(0.2)
        xdo("mousemove", *p.at(title[3] + 250, y + 20 * sub))
        time.sleep(0.3)
        xdo("click", 1)

    @staticmethod
    def wait_for_dialog(program, seconds=10, before=()):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if [w for w in program.other_windows() if w not in before]:
                time.sleep(0.3)
                return True
            time.sleep(0.1)
        return False

    @staticmethod
    def replace_name(text):
        xdo("key", "--clearmodifiers", "ctrl+a")
        xdo("key", "--clearmodifiers", "--repeat", "60", "End")
        xdo("key", "--clearmodifiers", "--repeat", "60", "BackSpace")
        xdo("type", "--delay", "10", text)

    def dismiss(self, program):
        """Closes what is open over the window: menus, boxes, dialogs and browser windows (each takes its
        cancel, in the window that has it)."""
        for _ in range(6):
            others = program.other_windows()
            if others:
                xdo("windowfocus", "--sync", others[-1])
            xdo("key", "--clearmodifiers", "Escape")
            time.sleep(0.2)
            if not program.other_windows():
                break
        # A browser window takes no Escape: its Cancel button closes it.
        for w in program.other_windows():
            if xdo("getwindowname", w).strip() != "Browser":
                continue
            values = dict(line.split("=", 1) for line in xdo("getwindowgeometry", "--shell", w).split() if "=" in line)
            if "X" in values and BROWSER_CANCEL:
                xdo("mousemove", int(values["X"]) + BROWSER_CANCEL[0], int(values["Y"]) + BROWSER_CANCEL[1], "click", 1)
                time.sleep(0.3)
        if program.wid:
            xdo("windowfocus", "--sync", program.wid)
            # The program's own dialogs (About, New Document, Colour, Rename layer) are drawn in its window,
            # not in windows of their own: one may be left under a box the Escapes above closed. Each
            # Escape to the window closes the front one; one that changes nothing says none is left.
            for _ in range(4):
                before = program.window_picture()
                xdo("key", "--clearmodifiers", "Escape")
                time.sleep(0.3)
                if program.window_picture() == before:
                    break

    # Saved, exported, reopened in a second run and exported again: the two exports must be one picture.
    def checkpoint(self, k):
        self.dismiss(self.program)
        name = "check-%d" % k
        saved = os.path.join(self.folder, name + ".evo")
        first = os.path.join(self.folder, name + ".png")
        again = os.path.join(self.folder, name + "-reopened.png")
        self.why = ""
        if not self.save_as(self.program, name, saved) or not self.export(self.program, first):
            self.checkpoints.append((k, "not saved: %s" % self.why))
            self.dismiss(self.program)
            return
        second = Program(self.folder, self.out, "reopen-%d" % k, [saved])
        ok = second.wait_window(60)
        if ok:
            time.sleep(1.5)
            ok = self.export(second, again)
        self.quit(second)
        reports = second.sanitizer_reports()
        if reports:
            raise Failure("the second run over %s reported: %s" % (saved, ", ".join(reports)))
        if not ok:
            self.checkpoints.append((k, "not reopened"))
            return
        compared = run(["compare", "-metric", "PAE", first, again, "null:"], stderr=subprocess.PIPE)
        m = re.search(r"\(([0-9.e+-]+)\)", compared.stderr or "")
        peak = float(m.group(1)) if m else None
        if peak is None or peak > 3 / 255.0:
            raise Failure("checkpoint %d: the reopened document exports otherwise (%s): %s, %s"
                          % (k, (compared.stderr or "").strip() or "sizes differ", first, again))
        self.checkpoints.append((k, "same (peak %.4f)" % peak))

    def save_as(self, program, name, path):
        # File > Save As... by its menu item (a key could go to a field that has the focus). The name is
        # typed with the document's extension: the dialog keeps the type of the file last written.
        found = self.menus.items.get(("FILE", "13"))
        before = set(program.other_windows())
        if found:
            title, y = found
            xdo("mousemove", *program.at(title[0], 11), "click", 1)
            time.sleep(0.3)
            xdo("mousemove", *program.at(title[3] + 30, y), "click", 1)
        else:
            xdo("mousemove", *program.at(600, 400))
            xdo("key", "--clearmodifiers", "ctrl+shift+s")
        if not self.wait_for_dialog(program, before=before):
            self.why = "no save dialog (%s)" % self.shoot(program, name + "-no-save-dialog")
            return False
        self.replace_name(os.path.basename(path))
        xdo("key", "Return")
        if not self.wait_for_file(path, program, before=before):
            self.why = "the document was not written"
            return False
        return True

    def shoot(self, program, what):
        shot = program.path("-%s.png" % what)
        run(["import", "-window", "root", shot])
        return shot

    def export(self, program, path):
        # File > Export... is the menu's item of the action ('FILE', 55).
        found = self.menus.items.get(("FILE", "55"))
        if not found:
            self.why = "no Export item"
            return False
        title, y = found
        before = set(program.other_windows())
        xdo("mousemove", *program.at(title[0], 11), "click", 1)
        time.sleep(0.3)
        xdo("mousemove", *program.at(title[3] + 30, y), "click", 1)
        if not self.wait_for_dialog(program, before=before):
            self.why = "no export dialog (%s)" % self.shoot(program, os.path.basename(path) + "-no-export-dialog")
            return False
        self.replace_name(os.path.basename(path))
        xdo("key", "Return")
        if not self.wait_for_file(path, program, before=before):
            self.why = "the export was not written"
            return False
        return True

    @staticmethod
    def wait_for_file(path, program, seconds=30, before=()):
        deadline = time.time() + seconds
        size = -1
        while time.time() < deadline:
            # A question that came with the command (replace the file? its options?) takes its default
            # answer; windows that were up before it (a browser) are not its.
            fresh = [w for w in program.other_windows() if w not in before]
            if fresh and not os.path.exists(path):
                xdo("key", "Return")
            now = os.path.getsize(path) if os.path.exists(path) else -1
            if now > 0 and now == size and not fresh:
                return True
            size = now
            time.sleep(0.5)
        names = [xdo("getwindowname", w).strip() + " " + xdo("getwindowgeometry", w).split("Geometry:")[-1].strip() for w in program.other_windows()]
        shot = program.path("-%s-not-written.png" % os.path.basename(path))
        run(["import", "-window", "root", shot])
        print("monkey: %s not written by %s (windows up: %s; %s)"
              % (path, program.name, ", ".join(names) or "none", shot))
        return False

    def quit(self, program):
        """Ctrl+Q; a question or a dialog still up then takes the desktop's close request (SIGTERM), which
        the program answers by ending in order within seconds. Either way it must end with status 0."""
        if not program.alive():
            return
        self.dismiss(program)
        xdo("key", "--clearmodifiers", "ctrl+q")
        deadline = time.time() + 5
        while program.alive() and time.time() < deadline:
            time.sleep(0.2)
        if program.alive():
            program.process.terminate()
            deadline = time.time() + 20
            while program.alive() and time.time() < deadline:
                time.sleep(0.2)
        if program.alive():
            run(["import", "-window", "root", program.path("-not-ended.png")])
            program.process.kill()
            program.process.wait()
            raise Failure("%s did not end after Ctrl+Q and a close request (%s)"
                          % (program.name, program.path("-not-ended.png")))
        program.log.close()
        if program.process.returncode != 0:
            raise Failure("%s ended with status %d" % (program.name, program.process.returncode))

    def start(self):
        self.runs += 1
        self.program = Program(self.folder, self.out, "run-%d" % self.runs, ["photo.png"])
        if not self.program.wait_window(90):
            raise Failure("the program's window did not come up (run %d)" % self.runs)
        time.sleep(1.0)

    def check(self, probe):
        p = self.program
        if not p.alive():
            status, reports = p.process.returncode, p.sanitizer_reports()
            if status != 0 or reports:
                raise Failure("the program ended with status %s %s" % (status, " ".join(reports)))
            # An ordinary end (a gesture closed the window and answered the questions): start again.
            self.start()
            return
        reports = p.sanitizer_reports()
        if reports:
            raise Failure("sanitizer report: " + ", ".join(reports))
        rss = p.rss_mb()
        self.peak_mb = max(self.peak_mb, rss)
        if rss > MEMORY_BOUND_MB:
            raise Failure("memory grew to %d MB (bound %d)" % (rss, MEMORY_BOUND_MB))
        if probe:
            before = p.clicks_taken()
            xdo("mousemove", *p.at(*STATUS_PROBE), "click", 1)
            deadline = time.time() + HANG_SECONDS
            while p.clicks_taken() == before and time.time() < deadline and p.alive():
                time.sleep(0.05)
            if p.alive() and p.clicks_taken() == before:
                raise Failure("hang: a click was not taken within %.0f s" % HANG_SECONDS)

    def go(self, seconds, replay=None):
        self.start()
        deadline = time.time() + seconds
        lines = iter(replay) if replay is not None else None
        done = set()
        while True:
            if lines is not None:
                line = next(lines, None)
                if line is None:
                    break
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
            elif time.time() >= deadline:
                break
            elif self.made and self.made % CHECKPOINT_EVERY == 0 and self.made not in done:
                done.add(self.made)
                line = "checkpoint %d" % (self.made // CHECKPOINT_EVERY)
            else:
                line = self.choose()
            self.gestures.write(line + "\n")
            self.gestures.flush()
            self.perform(line)
            if not line.startswith("checkpoint"):
                self.made += 1
            self.check(self.made % 10 == 0)
        self.quit(self.program)
        reports = self.program.sanitizer_reports()
        if reports:
            raise Failure("at the end (leaks): " + ", ".join(reports))


def make_pictures(folder):
    picture = os.path.join(ROOT, "scripts", "make_test_picture.py")
    subprocess.run([sys.executable, picture, "800", "600", os.path.join(folder, "photo.png")], check=True)
    subprocess.run([sys.executable, picture, "160", "120", os.path.join(folder, "small.png")], check=True)
    subprocess.run(["convert", "-size", "1400x700", "gradient:#305090-#e0b070", "-quality", "90",
                    os.path.join(folder, "wide.jpg")], check=True)


def program_folder(build, folder):
    """The program with its run-time files in a folder of its own, the shipped settings copied in."""
    for entry in os.listdir(build):
        if entry in ("orvelle", "Orvelle") or entry.startswith(("test", ".")):
            continue
        os.symlink(os.path.join(build, entry), os.path.join(folder, entry))
    shutil.copy2(os.path.join(build, "orvelle"), os.path.join(folder, "orvelle"))
    shutil.copytree(os.path.join(build, "Orvelle"), os.path.join(folder, "Orvelle"), symlinks=True)
    shutil.copy2(os.path.join(ROOT, "resources", "Orvelle", "OrvellePreferences.iqu"),
                 os.path.join(folder, "Orvelle", "OrvellePreferences.iqu"))
    # The first run's language question counts as answered.
    with open(os.path.join(folder, "Orvelle", "OrvelleUserPreferences.iqu"), "w", newline="") as f:
        f.write("IQPR Preferences Version(1.31)\r\n\r\nItems\r\n\tLAND VoBoolPreferenceObj '' 0 BoolValue(1)\r\n"
                "\tDone\r\nEND")


def main(argv):
    replay = None
    if argv and argv[0] == "--replay":
        with open(argv[1]) as f:
            replay = f.readlines()
        seconds, seed = 0, 0
        out = os.path.abspath(argv[2] if len(argv) > 2 else argv[1] + ".replay")
    else:
        seconds, seed, out = float(argv[0]), int(argv[1]), os.path.abspath(argv[2])
    os.makedirs(out, exist_ok=True)
    # What an earlier run left in the folder (its logs, reports and gestures) is not this run's.
    for entry in os.listdir(out):
        if entry.startswith(("run-", "reopen-", "failure")) or entry == "gestures.txt":
            os.remove(os.path.join(out, entry))
    folder = os.path.join(out, "program")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    program_folder(os.environ["MONKEY_BUILD"], folder)
    make_pictures(folder)
    monkey = Monkey(seed, out, folder)
    started = time.time()
    try:
        monkey.go(seconds, replay)
    except Failure as failure:
        with open(os.path.join(out, "failure.txt"), "w") as f:
            f.write(str(failure) + "\n")
        run(["import", "-window", "root", os.path.join(out, "failure.png")])
        print("monkey: FAILED after %d gestures: %s" % (monkey.made, failure))
        print("monkey: replay with scripts/monkey.sh --replay %s" % os.path.join(out, "gestures.txt"))
        if monkey.program and monkey.program.alive():
            monkey.program.process.kill()
        return 1
    print("monkey: %d gestures in %.0f s over %d runs, peak %d MB; checkpoints: %s"
          % (monkey.made, time.time() - started, monkey.runs, monkey.peak_mb,
             "; ".join("%d %s" % c for c in monkey.checkpoints) or "none"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
