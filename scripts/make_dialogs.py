#!/usr/bin/env python3
"""Writes the dialogs folder, styles/Dialogs/: the message box (VoMessageBox.iqu) and the six dialogs
that menu commands open by name, each a modal window with its frame, title and OK and Cancel buttons.
Both buttons of a dialog send the dialog's own pair ('DLGS', n), which its VoRemoveDialogAction takes to
close it; their fields come with the controls. Texts are string-table ids.

    python3 scripts/make_dialogs.py [repository root]
"""
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "styles", "Dialogs")
HEADER = "IQUI \"Automatically streamed interface layout\" Version(1.31)"


def nine(code):
    return ",".join(code + p for p in ("C0", "T0", "B0", "L0", "R0", "TL", "TR", "BL", "BR"))


FRAME = "Skin(%s)" % nine("DG")
BUTTON = "Skin(%s) OverSkin(%s) DownSkin(%s)" % (nine("BN"), nine("BO"), nine("BD"))

# (file name, title text id, width, height)
DIALOGS = [
    ("SaveAsLayer", "DT01", 360, 170),
    ("NewDocument", "DT02", 380, 220),
    ("Preferences", "DT03", 480, 340),
    ("documentDimensionsBar", "DT04", 380, 200),
    ("CanvasDimensions", "DT05", 380, 200),
    ("DocumentInfo", "DT06", 400, 240),
]


def quoted(code):
    return code if code.isalpha() else "'" + code + "'"


def button(pane, x, y, text, extra):
    return ("\t\tVoActionCtrl {PaneID(%s) Pos(%d,%d) Size(80,26) DrawType(2) %s TextID(%s) Justify(2) "
            "TextSize(9) %s}" % (pane, x, y, BUTTON, text, extra))


def dialog(number, name, title, w, h):
    x, y = 600 - w // 2, 400 - h // 2
    lines = [
        HEADER,
        "VoModalWin {PaneID(%s) Pos(%d,%d) Size(%d,%d) %s DrawType(2) DragRect(0,0,%d,26)"
        % (quoted("DL%02d" % number), x, y, w, h, FRAME, w),
        "\tActions { VoRemoveDialogAction { ActionType(DLGS) ActionID(%d) } }" % number,
        "\tSubViews",
        "\t{",
        "\t\tVoCtrl {PaneID(TITL) Pos(10,4) Size(%d,18) DrawType(2) TextID(%s) Justify(2) TextSize(9) Enabled(false)}"
        % (w - 20, quoted(title)),
        button("DLOK", w - 96, h - 40, "BTOK", "ActionType(DLGS) ActionID(%d)" % number),
        button("DLCA", w - 184, h - 40, "BTCA", "ActionType(DLGS) ActionID(%d)" % number),
        "\t}",
        "}",
        "END",
    ]
    return lines


def message_box():
    w, h = 420, 170
    return [
        HEADER,
        "VoMessageBox {PaneID(MSGB) Pos(0,0) Size(%d,%d) %s DrawType(2) DragRect(0,0,%d,26)" % (w, h, FRAME, w),
        "\tSubViews",
        "\t{",
        "\t\tVoView {PaneID(EWIN) Pos(0,28) Size(%d,92) DrawType(0)" % w,
        "\t\t\tSubViews",
        "\t\t\t{",
        "\t\t\t\tVoView {PaneID(WARN) Pos(18,10) Size(32,32) Skin(ICWA) DrawType(2)}",
        "\t\t\t\tVoMessageTextView {PaneID(MESG) Pos(66,10) Size(%d,15) DrawType(2) TextSize(9) AntiAlias(1) LineHeight(15)}"
        % (w - 84),
        "\t\t\t\tVoCtrl {PaneID(NAME) Pos(66,36) Size(%d,16) DrawType(2) TextSize(9) "
        "TextColor(0.72,0.75,0.8,1)}" % (w - 84),
        "\t\t\t}",
        "\t\t}",
        button("MBOK", w - 96, h - 40, "BTOK", "Resize(5)"),
        button("CANC", w - 184, h - 40, "BTCA", "Resize(5)"),
        button("HELP", 16, h - 40, "BTHL", "Resize(5)"),
        "\t\tVoActionCtrl {PaneID(NASK) Pos(110,%d) Size(18,18) DrawType(2) Skin(%s) Resize(5)}" % (h - 36, nine("SK")),
        "\t\tVoCtrl {PaneID(NATX) Pos(134,%d) Size(110,18) DrawType(2) TextID(BTNA) TextSize(9) Resize(5) "
        "Enabled(false)}" % (h - 36),
        "\t}",
        "}",
        "InsetL(16) InsetT(12) InsetR(16) InsetB(12) MaxWidth(%d) MinHeight(%d)" % (w, h),
        "{ ICIN } { ICWA } { ICER }",
        "END",
    ]


def write(name, lines):
    with open(os.path.join(OUT, name + ".iqu"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("latin-1"))


def main():
    os.makedirs(OUT, exist_ok=True)
    for number, (name, title, w, h) in enumerate(DIALOGS, 1):
        write(name, dialog(number, name, title, w, h))
    write("VoMessageBox", message_box())
    print("wrote %d dialogs and the message box to %s" % (len(DIALOGS), OUT))


if __name__ == "__main__":
    main()
