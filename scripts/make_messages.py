#!/usr/bin/env python3
"""Writes the messages headers (<folder>/messages/<Folder>Messages.h) from the rows of scripts/messages.py:
per message a constant of its name holding its pair, a VoTypedMessage of its payload kind where the row
names one, so that VoActionHandler's Send and Receive take that kind alone.

    python3 scripts/make_messages.py [repository root] [--check | --force]

Every file written says so in its first line (scripts/generated.py); a header changed by hand is kept and
the run fails unless --force is given. --check writes nothing and fails when a header is not what the rows
give. The rows are read from this checkout, whatever root the run writes.
"""
import os
import sys

sys.dont_write_bytecode = True  # no compiled copy of the modules below left in the checkout
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402
import messages  # noqa: E402

SCRIPT = "scripts/make_messages.py"
FIRST_LINE = "// Written by %s from scripts/messages.py, not by hand {digest}" % SCRIPT


def comment(doc, indent=""):
    return [indent + ("// " + line if line else "//") for line in doc]


def constant(row):
    if isinstance(row, messages.Type):
        return comment(row.doc) + ['inline constexpr VoID %s = FourCC("%s");' % (row.name, row.code)]
    if isinstance(row, messages.Msg):
        kind = "VoMessage" if row.payload is messages.ANY else "VoTypedMessage<%s>" % row.payload
        return comment(row.doc) + ["inline constexpr %s %s{%s, %d};" % (kind, row.name, row.type, row.id)]
    if isinstance(row, messages.Int):
        return comment(row.doc) + ["inline constexpr int32_t %s = %d;" % (row.name, row.value)]
    if isinstance(row, messages.Code):
        return list(row.lines)
    if isinstance(row, messages.Comment):
        return comment(row.doc)
    raise SystemExit("a row of scripts/messages.py is none of Type, Msg, Int, Code, Comment: %r" % (row,))


def payload_headers(header):
    found = set()
    for space in header.spaces:
        for row in space.rows:
            if isinstance(row, messages.Msg) and row.payload is not messages.ANY:
                if row.payload not in messages.PAYLOAD_HEADERS:
                    raise SystemExit("%s::%s: payload %s has no header in PAYLOAD_HEADERS"
                                     % (space.name, row.name, row.payload))
                found.add(messages.PAYLOAD_HEADERS[row.payload])
    return found


def header_text(header):
    lines = comment(header.intro) + ["#pragma once", ""]
    lines += ['#include "%s"' % h for h in sorted({"core/actions/VoMessage.h"} | payload_headers(header)
                                                   | set(header.includes))]
    for space in header.spaces:
        lines += [""] + comment(space.doc) + ["namespace %s {" % space.name]
        for row in space.rows:
            lines += constant(row)
        lines += ["}  // namespace %s" % space.name]
    return "\n".join(lines) + "\n"


def names(headers):
    """Problems with the rows: a name given twice in one namespace."""
    problems = []
    for header in headers:
        for space in header.spaces:
            own = set()
            for row in space.rows:
                name = getattr(row, "name", None)
                if name in own:
                    problems.append("%s::%s is named twice" % (space.name, name))
                own.add(name)
    return problems


def main(argv):
    roots = [a for a in argv if not a.startswith("--")]
    root = os.path.abspath(roots[0] if roots else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    problems = names(messages.HEADERS)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    out = generated.Outputs(root, SCRIPT, argv)
    for header in messages.HEADERS:
        out.add(header.path, generated.text(FIRST_LINE, header_text(header)))
    return out.finish()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
