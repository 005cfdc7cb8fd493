"""Writing the files a script generates, so that they say so and a hand edit is never lost in silence.

A generated file's first line names the script and carries a digest of the rest of the file:

    IQUI "Written by scripts/make_panels.py, not by hand [3f9c0a12]" Version(1.31)     (an interface file)
    // Written by scripts/make_panels.py from its tables, not by hand [3f9c0a12]        (a C++ header)

The interface reader skips the header's text, and the C++ compiler a comment. Before a file is replaced its
digest is checked: a file changed since it was written (or without the line, so not written by the script)
is left as it is and the run fails, unless --force is given. With --check nothing is written: the run fails
when any file differs from what would be written (a test runs it so, to find files not regenerated).
"""
import hashlib
import os
import re
import sys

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
