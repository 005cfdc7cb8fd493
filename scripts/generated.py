"""Writing the files a script generates, so that they say so and a hand edit is never lost in silence.

A generated file's first line names the script and carries a digest of the rest of the file:

    IQUI "Written by scripts/make_panels.py, not by hand [3f9c0a12]" Version(1.31)     (an interface file)
    // Written by scripts/make_panels.py from its tables, not by hand [3f9c0a12]        (a C++ header)

The interface reader skips the header's text, and the C++ compiler a comment. Before a file is replaced its
digest is checked: a file changed since it was written (or without the line, so not written by the script)
is left as it is and the run fails, unless --force is given. With --check nothing is written: the run fails
when any file differs from what would be written (a test runs it so, to find files not regenerated).

Pictures cannot carry that line. Their scripts draw the same bytes on every run, so a picture changed by
hand shows when each script draws into a folder of its own and the drawings are compared with the
checkout, which scripts/test.sh does:

    python3 scripts/generated.py --check-pictures [script ...]
"""
import filecmp
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

DIGEST = re.compile(r"Written by (\S+)\b.*\[([0-9a-f]{8})\]")


def digest(body):
    return hashlib.sha1(body.encode("latin-1")).hexdigest()[:8]


def text(first_line, body):
    """The file: first_line (holding "{digest}" where the digest goes) and body, the lines after it."""
    return first_line.format(digest="[%s]" % digest(body)) + "\n" + body


def interface_file(script, lines):
    """An interface file of CR LF lines, as the hand-written ones are, its first line naming the script."""
    body = "\r\n".join(lines) + "\r\n"
    return 'IQUI "Written by %s, not by hand [%s]" Version(1.31)\r\n' % (script, digest(body)) + body


def hand_edited(path, script):
    """Why the file at path is not as the script left it ("" when it is, or when there is none)."""
    if not os.path.exists(path):
        return ""
    with open(path, "rb") as f:
        data = f.read().decode("latin-1")
    first, _, body = data.partition("\n")
    found = DIGEST.search(first)
    if not found or found.group(1) != script:
        return "was not written by %s (its first line does not say so)" % script
    return "" if found.group(2) == digest(body) else "was changed by hand since %s wrote it" % script


class Outputs:
    """The files one run makes: written at the end, or compared with those on disk (--check)."""

    def __init__(self, root, script, argv):
        self.root = root
        self.script = script  # as the first line names it: scripts/<name>.py
        self.check = "--check" in argv
        self.force = "--force" in argv
        self.files = []  # (relative path, bytes, marked)

    def add(self, relative, data, marked=True):
        """A file of the run; marked files carry the first line above, checked before they are replaced."""
        self.files.append((relative, data.encode("latin-1") if isinstance(data, str) else data, marked))

    def finish(self):
        problems = []
        for relative, data, marked in self.files:
            path = os.path.join(self.root, relative)
            old = None
            if os.path.exists(path):
                with open(path, "rb") as f:
                    old = f.read()
            if old == data:
                continue
            if self.check:
                problems.append("%s is not what %s writes: run it (python3 %s)" % (relative, self.script,
                                                                                 self.script))
            elif marked and not self.force and hand_edited(path, self.script):
                problems.append("%s %s: carry the change into the script's tables, or run it with --force to "
                                "replace the file" % (relative, hand_edited(path, self.script)))
        if problems or self.check:
            for p in problems:
                print(p, file=sys.stderr)
            return 1 if problems else 0
        for relative, data, _ in self.files:
            path = os.path.join(self.root, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        return 0


# The scripts that draw pictures into the checkout: the folder each takes as its argument, and the files
# below the repository root it reads from there.
PICTURE_SCRIPTS = [
    ("make_adornments.py", "resources/Orvelle", []),
    ("make_icons.py", "", []),
    ("make_light_cast_noise.py", "resources", []),
    ("make_light_textures.py", "resources/Orvelle", []),
    ("make_material_maps.py", "resources", []),
    ("make_paper_textures.py", "resources/Orvelle", []),
    ("make_rainbow_strips.py", "resources", []),
    ("make_shape_sets.py", "resources", []),
    ("make_splatters.py", "resources", []),
    ("make_splash.py", "", ["resources/ARQN1.ttf", "resources/Orvelle/"]),
]


def check_pictures(root, only=()):
    """Problems, one a line: each picture a script draws that the checkout lacks or holds otherwise."""
    problems = []
    for script, folder, inputs in PICTURE_SCRIPTS:
        if only and script not in only:
            continue
        with tempfile.TemporaryDirectory() as scratch:
            for relative in inputs:
                target = os.path.join(scratch, relative)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                if not relative.endswith("/"):
                    shutil.copyfile(os.path.join(root, relative), target)
            out = os.path.join(scratch, folder)
            os.makedirs(out, exist_ok=True)
            run = subprocess.run([sys.executable, os.path.join(root, "scripts", script), out],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            if run.returncode != 0:
                problems.append("scripts/%s failed: %s" % (script, run.stdout.decode("latin-1").strip()))
                continue
            copied = {os.path.normpath(os.path.join(scratch, r)) for r in inputs}
            for here, _, names in os.walk(scratch):
                for name in sorted(names):
                    drawn = os.path.join(here, name)
                    if os.path.normpath(drawn) in copied:
                        continue
                    relative = os.path.relpath(drawn, scratch)
                    shipped = os.path.join(root, relative)
                    if not os.path.exists(shipped):
                        problems.append("%s is drawn by scripts/%s but not in the checkout" % (relative, script))
                    elif not filecmp.cmp(drawn, shipped, shallow=False):
                        problems.append("%s is not what scripts/%s draws: carry a change into the script and "
                                        "run it" % (relative, script))
    return problems


if __name__ == "__main__":
    if "--check-pictures" not in sys.argv[1:]:
        print("usage: generated.py --check-pictures [script ...]", file=sys.stderr)
        sys.exit(2)
    found = check_pictures(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                           [a for a in sys.argv[1:] if not a.startswith("--")])
    for problem in found:
        print(problem, file=sys.stderr)
    sys.exit(1 if found else 0)
