#!/usr/bin/env python3
"""Prints the middle of a view of an interface file as "x y" in the coordinates of the file's root view,
for walks that click where the layout puts a control rather than at numbers of their own.

    python3 scripts/iqu_point.py <file.iqu> <PaneID>
    python3 scripts/iqu_point.py <file.iqu> --text "<label>"    the view showing that English label
    python3 scripts/iqu_point.py --corner <file.iqu> <PaneID>    its top-left corner instead

Included layouts (VoIncludeView's Include(".\\Styles\\...")) are read in their place, below the repository
root the file lies in. The first view that matches, depth first in file order, is taken.
"""
import os
import re
import sys

TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"|\'[^\']*\'|[A-Za-z_][A-Za-z0-9_]*\([^()]*\)|[A-Za-z_][A-Za-z0-9_]*|[{}]')
MEMBER = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)\((.*)\)$", re.S)


def label_codes(root, text):
    """The string ids of the English table whose text is the label."""
    codes = set()
    with open(os.path.join(root, "resources", "Orvelle", "Strings", "English.iqs"), "rb") as f:
        for line in f.read().decode("latin-1").split("\r\n"):
            code, _, value = line.partition(" ")
            if value.strip('"') == text:
                codes.add(code.strip("'"))
    return codes


def offset(stack):
    """The sum of the open objects' positions, the file's root view (at its own origin) left out."""
    objects = [s for s in stack if s]
    return sum(s[0] for s in objects[1:]), sum(s[1] for s in objects[1:])


def find(path, root, accept, origin=(0, 0), corner=False):
    with open(path, "rb") as f:
        tokens = TOKEN.findall(f.read().decode("latin-1"))
    stack = []  # [x, y, w, h, matched] per open object; None for plain blocks
    pending = None
    for tok in tokens:
        if tok == "{":
            stack.append([0, 0, 0, 0, False] if pending else None)
            pending = None
            continue
        if tok == "}":
            if not stack:
                continue
            top = stack.pop()
            if top and top[4]:
                dx, dy = offset(stack + [top])
                if corner:
                    return origin[0] + dx, origin[1] + dy
                return origin[0] + dx + top[2] // 2, origin[1] + dy + top[3] // 2
            continue
        m = MEMBER.match(tok)
        if not m:
            pending = tok.startswith("Vo") or tok.startswith("VO")
            continue
        pending = None
        top = stack[-1] if stack else None
        if not top:
            continue
        key, value = m.group(1), m.group(2)
        if key in ("Pos", "Size"):
            # Template variables (#Width) of item layouts stand for sizes given elsewhere.
            a, b = (int(v) if v.lstrip("-").isdigit() else 0 for v in value.split(","))
            top[0 if key == "Pos" else 2:2 if key == "Pos" else 4] = [a, b]
        elif key == "Include":
            parts = value.strip('"').lstrip(".\\").split("\\")
            included = os.path.join(root, parts[0].lower(), *parts[1:])
            dx, dy = offset(stack)
            found = find(included, root, accept, (origin[0] + dx, origin[1] + dy), corner)
            if found:
                return found
        if accept(key, value.strip("'\"")):
            top[4] = True
    return None


def main():
    args = sys.argv[1:]
    corner = args[0] == "--corner"
    if corner:
        args = args[1:]
    path = args[0]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if args[1] == "--text":
        codes = label_codes(root, args[2])
        accept = lambda key, value: key == "TextID" and value in codes
    else:
        accept = lambda key, value: key == "PaneID" and value == args[1]
    found = find(path, root, accept, corner=corner)
    if not found:
        sys.exit("%s: no view %s" % (path, " ".join(args[1:])))
    print(found[0], found[1])


if __name__ == "__main__":
    main()
