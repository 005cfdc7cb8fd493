#!/usr/bin/env python3
"""Writes the messages headers (<folder>/messages/<Folder>Messages.h) from the rows of scripts/messages.py:
per message a constant of its name holding its pair, a VoTypedMessage of its payload kind where the row
names one, so that VoActionHandler's Send and Receive take that kind alone.

    python3 scripts/make_messages.py [repository root] [--check | --force]

Every file written says so in its first line (scripts/generated.py); a header changed by hand is kept and
the run fails unless --force is given. --check writes nothing and fails when a header is not what the rows
give. The rows are read from this checkout, whatever root the run writes.

--check also reads the program's code and interface files for each message's ends, and fails on a message
named nowhere, sent and never received, or received and never sent, unless its row says why it has one end
alone (internal="..."), or marks it as one still to mend (lone="nowhere", "sent" or "received"; the mark
must match what is found, so it goes when the message is mended). --ends prints what it found per message.
How a use is told:

    a send      the name is an argument of a call named Send*, Refresh*, Request*, Tell*, Notify*
    a receipt   an argument of AddRecipient, RemoveRecipient, Receive, Register*, Link*, Answer*, or of a
                link table's row (Custom, Query, Stroke, ...: a row a table registers); or compared
                (.Is(...), ==, !=, case)
    both        a pair in an interface file (its view sends it when used and shows what comes on it; a
                tool's pairs beside it, CurveAction(DEKL) CurveID(100), which it asks and tells), or a
                use the rules above cannot tell (a table of pairs handed on, a returned name)
"""
import glob
import os
import re
import sys

sys.dont_write_bytecode = True  # no compiled copy of the modules below left in the checkout
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402
import message_table  # noqa: E402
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


# The folders in the build's order: a header includes none of a folder above its own.
FLOORS = ["core", "document", "render", "effects", "ui", "tools", "app"]


def payload_headers(header):
    found = set()
    for space in header.spaces:
        for row in space.rows:
            if isinstance(row, messages.Msg) and row.payload is not messages.ANY:
                if row.payload not in messages.PAYLOAD_HEADERS:
                    raise SystemExit("%s::%s: payload %s has no header in PAYLOAD_HEADERS"
                                     % (space.name, row.name, row.payload))
                included = messages.PAYLOAD_HEADERS[row.payload]
                if FLOORS.index(included.split("/")[0]) > FLOORS.index(header.path.split("/")[0]):
                    raise SystemExit("%s::%s: payload %s is declared in %s, above %s" % (
                        space.name, row.name, row.payload, included, header.path))
                found.add(included)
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


# The folders of the program whose code sends and receives messages, and the interface files.
CODE_FOLDERS = ["os", "platform", "core", "image", "formats", "document", "render", "effects", "ui", "tools", "app"]
SENDS = re.compile(r"(Send\w*|Refresh\w*|Request\w*|Tell\w*|Notify\w*)$")
RECEIPTS = re.compile(r"(AddRecipient|RemoveRecipient|Receive|Register\w*|Link\w*|Answer\w*|Custom\w*|\w*Query|"
                      r"Stroke\w*|Last\w*|Row\w*|Own\w*|(Vo)?Take\w*)$")
# A key binding's pair in the shipped preferences: Key("\\") Action(DOCV) ID(9000).
KEY_PAIR = re.compile(r"\bAction\('?([^)']{4})'?\)\s*ID\((-?\d+)\)")
# A tool's or a control's other pairs, a type key and an id key side by side: a tool bar's
# CurveAction(DEKL) CurveID(100), SelectAction(PLsl) SelectPlacementID(3), ChangeType(TCHG) ChangedID(2).
MEMBER_PAIR = re.compile(r"\b(?!ActionType\()[A-Z]\w*?(?:Action|Type)\('?([^)']{4})'?\)\s*[A-Z]\w*?ID\((-?\d+)\)")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
USE = re.compile(r"\b(?:(\w+)::)?(k\w+)\b")


def blanked(text):
    """The text with its comments and string literals blanked out, so positions stay."""
    text = re.sub(r'"(?:[^"\\\n]|\\.)*"', lambda m: '"' + " " * (len(m.group(0)) - 2) + '"', text)
    return COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def calling(text, at):
    """The name of the call whose argument list holds position at (back to the statement's start), or ""."""
    depth = 0
    for i in range(at - 1, max(at - 4000, 0) - 1, -1):
        c = text[i]
        if c == ";" and depth <= 0:
            return ""
        if c == ")":
            depth += 1
        elif c == "(":
            if depth == 0:
                name = re.search(r"(\w+)\s*$", text[max(i - 80, 0):i])
                return name.group(1) if name else ""
            depth -= 1
    return ""


def direction(text, start, end):
    after, before = text[end:end + 12], text[max(start - 12, 0):start]
    if re.match(r"\s*(\.Is\(|[=!]=|\.id\s*[=!]=|\.type\s*[=!]=|\.id\s*:)", after) or re.search(
            r"(\bcase\s+|[=!]=\s*)$", before):
        return "receipt"
    call = calling(text, start)
    if SENDS.match(call):
        return "send"
    if RECEIPTS.match(call):
        return "receipt"
    return "both"


def rows(headers):
    for header in headers:
        for space in header.spaces:
            for row in space.rows:
                if isinstance(row, messages.Msg):
                    yield space.name, row


def ends(root, headers):
    """{"ns::kName": {"send": [where], "receipt": [...], "both": [...]}} for every message of the rows."""
    found = {"%s::%s" % (space, row.name): {"send": [], "receipt": [], "both": []} for space, row in rows(headers)}
    names = {}
    for qualified in found:
        space, name = qualified.split("::")
        names.setdefault(space, set()).add(name)
    paths = []
    for folder in CODE_FOLDERS:
        for pattern in ("*.cpp", "*.h"):
            paths += glob.glob(os.path.join(root, folder, "**", pattern), recursive=True)
    generated_headers = {os.path.normpath(os.path.join(root, h.path)) for h in headers}
    for path in sorted(paths):
        if os.path.normpath(path) in generated_headers:
            continue
        with open(path, encoding="latin-1") as f:
            text = blanked(f.read())
        aliases = dict(re.findall(r"namespace (\w+) = (\w+);", text))
        opened = set(re.findall(r"using namespace (\w+);", text)) | set(re.findall(r"^namespace (\w+) \{", text, re.M))
        where = os.path.relpath(path, root)
        for m in USE.finditer(text):
            space, name = m.group(1), m.group(2)
            if space:
                spaces = [aliases.get(space, space)]
            else:
                spaces = [s for s in opened if name in names.get(s, ())]
            spaces = [s for s in spaces if name in names.get(s, ())]
            if len(spaces) == 1:
                found["%s::%s" % (spaces[0], name)][direction(text, m.start(), m.end())].append(where)
    by_pair = {}
    pairs = message_table.read(root)
    for qualified in found:
        if qualified in pairs:
            by_pair.setdefault(pairs[qualified], []).append(qualified)
    files = glob.glob(os.path.join(root, "styles", "**", "*.iq[ua]"), recursive=True)
    files += glob.glob(os.path.join(root, "resources", "**", "*.iqu"), recursive=True)
    for path in sorted(files):
        with open(path, encoding="latin-1") as f:
            for line in f:
                read = [(code, n) for _, code, n in message_table.FILE_PAIR.findall(line)]
                read += KEY_PAIR.findall(line) + MEMBER_PAIR.findall(line)
                for code, number in read:
                    for qualified in by_pair.get((code, int(number)), []):
                        found[qualified]["both"].append(os.path.relpath(path, root))
    return found


def one_end(uses):
    """"nowhere", "sent" or "received" for a message with one end alone, "" for one with both."""
    if not any(uses.values()):
        return "nowhere"
    if not uses["both"] and not uses["receipt"]:
        return "sent"
    if not uses["both"] and not uses["send"]:
        return "received"
    return ""


def one_ended(root, headers):
    """A line for each message whose ends are not what its row says: one end alone and no reason given
    (internal=...), or a lone=... mark that no longer holds."""
    problems = []
    marked = {"%s::%s" % (space, row.name): row for space, row in rows(headers)}
    for qualified, uses in ends(root, headers).items():
        row, found = marked[qualified], one_end(uses)
        if row.internal:
            continue
        if row.lone != found:
            if found == "nowhere":
                problems.append("%s is named nowhere: remove its row, or say why it stays (internal=...)" % qualified)
            elif found == "sent":
                problems.append("%s is sent (%s) and never received: receive it, remove it, or say why "
                                "(internal=...)" % (qualified, ", ".join(sorted(set(uses["send"])))))
            elif found == "received":
                problems.append("%s is received (%s) and never sent: send it, remove it, or say why "
                                "(internal=...)" % (qualified, ", ".join(sorted(set(uses["receipt"])))))
            if row.lone:
                problems.append("%s: its row says lone=\"%s\", but it is %s now: carry that into the row"
                                % (qualified, row.lone, found or "sent and received"))
    return problems


def main(argv):
    roots = [a for a in argv if not a.startswith("--")]
    root = os.path.abspath(roots[0] if roots else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    if "--ends" in argv:
        for qualified, uses in sorted(ends(root, messages.HEADERS).items()):
            print("%s: %s" % (qualified, "; ".join("%s %s" % (k, ", ".join(sorted(set(v))))
                                                    for k, v in uses.items() if v) or "nowhere"))
        return 0
    problems = names(messages.HEADERS)
    if "--check" in argv:
        problems += one_ended(root, messages.HEADERS)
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
