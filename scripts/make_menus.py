#!/usr/bin/env python3
"""Writes the program's menu bar, styles/Menus/MenuBar.iqu: File, Edit, Window and Help as group menus
of plain items, laid out in rows of 20 pixels with separators between groups. The item texts live in
the string table (ids 'MB0n' for the titles, 'MInn' for the items) and the shortcuts come from the
'KEYB' key bindings of the preferences, so this file names only ids and action pairs.

    python3 scripts/make_menus.py [repository root]
"""
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "styles", "Menus", "MenuBar.iqu")

# (title id, title width, items); an item is (text id, action type, action id), None a separator.
MENUS = [
    ("MB01", 44, [("MI01", "CDOC", 7), ("MI02", "FILE", 1), ("MI03", "FILE", 3), ("MI04", "FILE", 14), None,
                  ("MI05", "FILE", 11), None, ("MI06", "FILE", 12)]),
    ("MB02", 44, [("MI07", "EDIT", 1), ("MI08", "EDIT", 2), None, ("MI09", "EDIT", 3), ("MI10", "EDIT", 4),
                  ("MI11", "EDIT", 5), None, ("MI12", "EDIT", 11), ("MI13", "EDIT", 12)]),
    ("MB03", 64, [("MI14", "WINM", 1), ("MI15", "WINM", 2), ("MI16", "WINM", 3)]),
    ("MB04", 48, [("MI17", "HLPM", 1), None, ("MI18", "HLPM", 2)]),
]

LIST_WIDTH = 190
ROW = 20
SEPARATOR = 9
INSET = 4
MARGIN = 6
BAR_HEIGHT = 22
FRAME = "Skin(MLC0,MLT0,MLB0,MLL0,MLR0,MLTL,MLTR,MLBL,MLBR)"
HOVER = "OverSkin(MIC0,MIT0,MIB0,MIL0,MIR0,MITL,MITR,MIBL,MIBR)"


def quoted(code):
    return code if code.isalpha() else "'" + code + "'"


def menu_list(items, indent):
    """The rows sit in a plain view MARGIN pixels in from either side: the shortcut column ends at its
    right edge, so the shortcuts keep that margin from the list's frame."""
    inner = LIST_WIDTH - 2 * MARGIN
    rows, y = [], INSET
    for item in items:
        if item is None:
            rows.append("%s\tVoView {Pos(4,%d) Size(%d,2) Skin(MSEP) DrawType(2) Resize(1) Enabled(false)}"
                        % (indent, y + SEPARATOR // 2 - 1, inner - 8))
            y += SEPARATOR
            continue
        text, kind, number = item
        rows.append("%s\tVoMenuItem {PaneID(%s) Pos(0,%d) Size(%d,%d) DrawType(2) Resize(1) %s ActionType(%s) "
                    "ActionID(%d) TextID(%s) TextInset(5,0) TextSize(9) TextHighlightColor(1,1,1,1)}"
                    % (indent, quoted(text), y, inner, ROW, HOVER, quoted(kind), number, quoted(text)))
        y += ROW
    height = y + INSET
    rows = (["%sVoView {Pos(%d,0) Size(%d,%d) DrawType(0) Resize(1)" % (indent, MARGIN, inner, height),
             indent + "\tSubViews", indent + "\t{"]
            + ["\t" + r for r in rows] + [indent + "\t}", indent + "}"])
    return rows, height


def main():
    lines = ["IQUI \"Automatically streamed interface layout\" Version(1.31)",
             "VoMenubar {PaneID(MNBR) Pos(0,0) Size(1200,%d) Skin(MBAR) DrawType(2) Resize(1)" % BAR_HEIGHT,
             "\tSubViews", "\t{"]
    x = 6
    for title, width, items in MENUS:
        rows, height = menu_list(items, "\t\t\t\t\t\t")
        lines += [
            "\t\tVoGroupMenu {PaneID(%s) Pos(%d,1) Size(%d,%d) DrawType(2) %s TextID(%s) Justify(2) TextSize(9)"
            % (quoted(title), x, width, BAR_HEIGHT - 2, HOVER, quoted(title)),
            "\t\t\tDownSkin(MIC0,MIT0,MIB0,MIL0,MIR0,MITL,MITR,MIBL,MIBR)",
            "\t\t\tSubViews",
            "\t\t\t{",
            "\t\t\t\tVoGroupMenuView {PaneID(mMVW) Size(%d,%d) %s DrawType(2) ItemHeight(%d) Insets1(0,%d) "
            "Insets2(0,%d)" % (LIST_WIDTH, height, FRAME, ROW, INSET, INSET),
            "\t\t\t\t\tSubViews",
            "\t\t\t\t\t{",
        ] + rows + ["\t\t\t\t\t}", "\t\t\t\t}", "\t\t\t}", "\t\t}"]
        x += width
    lines += ["\t}", "}", "END"]
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("latin-1"))
    print("wrote", OUT)


if __name__ == "__main__":
    main()
