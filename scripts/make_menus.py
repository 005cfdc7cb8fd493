#!/usr/bin/env python3
"""Writes the program's menu bar, styles/Menus/MenuBar.iqu, and the pop-up chooser's layout and item,
PopupChooser.iqu and PopupChooserItem.iqu. The menu bar has File, Edit, Window and Help as group menus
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


CHOOSER = os.path.join(ROOT, "styles", "Menus", "PopupChooser.iqu")
CHOOSER_ITEM = os.path.join(ROOT, "styles", "Menus", "PopupChooserItem.iqu")
CHOOSER_ROW = 18


def chooser_item(pane):
    return ("VoMenuItem {PaneID(%s) Pos(0,0) Size(#Width,%d) DrawType(2) Resize(1) %s TextInset(3,0) TextSize(8) "
            "TextHighlightColor(1,1,1,1)}" % (pane, CHOOSER_ROW, HOVER))


def chooser():
    """The pop-up chooser's layout, for a VoPopupMenuCluster with the variables Width, Height, Title (a
    string-table id), Rows (rows shown before the arrows appear) and ScrollType (the arrows' pair)."""
    return [
        "IQUI \"Automatically streamed interface layout\" Version(1.31)",
        "VoView {Size(#Width,#Height) DrawType(0)",
        "\tSubViews",
        "\t{",
        "\t\tVoMenu {PaneID(MENU) Pos(0,0) Size(#Width,#Height) DrawType(2) "
        "Skin(SKC0,SKT0,SKB0,SKL0,SKR0,SKTL,SKTR,SKBL,SKBR) TextID(#Title) TextInset(3,0) TextSize(8)",
        "\t\t\tSubViews",
        "\t\t\t{",
        "\t\t\t\tVoPassToParentCtrl {PaneID(PASS) Pos(0,0) Size(16,#Height) DrawType(2) Skin(MCHV)}",
        "\t\t\t\tVoMenuView {PaneID(mMVW) Size(#Width,#ListHeight) %s DrawType(2) ItemHeight(%d)" % (FRAME, CHOOSER_ROW),
        "\t\t\t\t\tSubViews",
        "\t\t\t\t\t{",
        "\t\t\t\t\t\tVoMenuItem {PaneID(SCUP) Pos(0,0) Size(#Width,10) DrawType(2) Skin(MSUP) Resize(1) "
        "ActionType(#ScrollType) ActionID(1)}",
        "\t\t\t\t\t\tVoScrollerView {PaneID(SCRV) Pos(0,2) Size(#Width,#ListHeight) DrawType(0) "
        "ViewToScrollID(VtsC) IncAmount(%d) Resize(1)" % CHOOSER_ROW,
        "\t\t\t\t\t\t\tActions { VoScrollerUpAction { ActionType(#ScrollType) ActionID(1) } "
        "VoScrollerDownAction { ActionType(#ScrollType) ActionID(2) } }",
        "\t\t\t\t\t\t\tSubViews",
        "\t\t\t\t\t\t\t{",
        "\t\t\t\t\t\t\t\tVoView {PaneID(VtsC) Size(#Width,#ListHeight) DrawType(0) Resize(1)",
        "\t\t\t\t\t\t\t\t\tSubViews { %s }" % chooser_item("ITM1"),
        "\t\t\t\t\t\t\t\t}",
        "\t\t\t\t\t\t\t}",
        "\t\t\t\t\t\t}",
        "\t\t\t\t\t\tVoMenuItem {PaneID(SCDN) Pos(0,0) Size(#Width,10) DrawType(2) Skin(MSDN) Resize(1) "
        "ActionType(#ScrollType) ActionID(2)}",
        "\t\t\t\t\t}",
        "\t\t\t\t}",
        "\t\t\t}",
        "\t\t}",
        "\t}",
        "}",
        "END",
    ]


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("latin-1"))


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
    write(OUT, lines)
    write(CHOOSER, chooser())
    # Items after the first: the template's form, read once per item.
    write(CHOOSER_ITEM, ["IQUI \"Automatically streamed interface layout\" Version(1.31)",
                         chooser_item("ITMn").replace("#Width", "90"), "END"])
    print("wrote", OUT, CHOOSER, CHOOSER_ITEM)


if __name__ == "__main__":
    main()
