#!/usr/bin/env python3
"""Writes the tool bars of the effects shaped by ellipses into styles/ToolBars/: an add, an edit and a
delete ellipse tool bound to the pair by which each effect answers its ellipse list. The mist's bar
also holds its brushes and is written by hand, with the same three ellipse tools (pane codes MIT1-MIT3)."""
import os
import sys

HEAD = 'IQUI "Automatically streamed interface layout" Version(1.31)'
BUTTON = ("Skin(BNC0,BNT0,BNB0,BNL0,BNR0,BNTL,BNTR,BNBL,BNBR) "
          "OverSkin(BOC0,BOT0,BOB0,BOL0,BOR0,BOTL,BOTR,BOBL,BOBR) "
          "DownSkin(BDC0,BDT0,BDB0,BDL0,BDR0,BDTL,BDTR,BDBL,BDBR) DrawType(2)")
# Indexes 0-7 turn by octant, 8-11 resize by axis, 12 moves, 13 deletes, 20 adds, 21 edits the inner ring;
# 14-19 are not used by the tool.
CURSORS = ("CursorList(PLR0,PLR1,PLR2,PLR3,PLR4,PLR5,PLR6,PLR7,PLS0,PLS1,PLS2,PLS3,PLMV,CURS,"
           "CURS,CURS,CURS,CURS,CURS,CURS,HAIR,PLS2)")

# File name, pane code prefix (two letters), the list pair, and the effect's extra pairs.
BARS = [
    ("Haze", "HZ", "FOCU", 114, ""),
    ("MottledBackground", "MB", "FOCU", 114, ""),
    ("Hilite", "HL", "FOCU", 114, ""),
    ("ShadeBrush", "SB", "FOCU", 114, ""),
    ("InnerGlow", "IG", "FOCU", 114, ""),
    ("RadialLightCasterEllipses", "RE", "FOCU", 114, ""),
    ("ReverieCaster", "RV", "FOCU", 114, ""),
    # The flare makes each new ellipse from its template (with the flare record) and loads the selected
    # flare into its panel.
    ("Flare", "FL", "FLAR", 134, " CreateAction(FLAR) CreateID(135) SelectAction(FLAR) SelectEllipseID(139)"),
]

TOOLS = [("A", "TbAd", "ELLA"), ("M", "TbEd", "ELLM"), ("D", "TbDe", "ELLD")]


def bar(prefix, pair_type, pair_id, extra):
    lines = [HEAD,
             "VoWin {PaneID('%sTB') Pos(300,70) Size(128,40) "
             "Skin(PNC0,PNT0,PNB0,PNL0,PNR0,PNTL,PNTR,PNBL,PNBR) DrawType(2)" % prefix,
             "\tSubViews", "\t{"]
    for i, (mode, text, tool_id) in enumerate(TOOLS):
        lines.append(
            "\t\tVoEllipseTool {PaneID('%sT%d') Pos(%d,4) Size(32,32) %s ToolID('%s') TextID(%s) Justify(2) "
            "TextInset(0,0) TextSize(7) Mode(%s) TransformAction(%s) TransformID(%d)%s %s}"
            % (prefix, i + 1, 4 + 40 * i, BUTTON, tool_id, text, mode, pair_type, pair_id, extra, CURSORS))
    lines += ["\t}", "}", "END", ""]
    return "\r\n".join(lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "styles", "ToolBars")
    os.makedirs(folder, exist_ok=True)
    for name, prefix, pair_type, pair_id, extra in BARS:
        with open(os.path.join(folder, name + ".iqu"), "wb") as f:
            f.write(bar(prefix, pair_type, pair_id, extra).encode("ascii"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
