#!/usr/bin/env python3
"""Writes the effects' tool bars into styles/ToolBars/. Each bar is a floating window on the tool strip's
row, right of the strip's own tools, that closes itself on ('CATB', 1), and holds the tools that shape what
its effect's render reads, each bound to the pairs by which the effect answers and takes that shape.
The curve bars (Mist, Rainbow, FairyDust) and the component bars the strip and the tests read
(LightCasterVectors, LightCasterFades, RadialLightCasterFades, PlacementLight, PhotoLayer) are written by
hand in the same form."""
import os
import sys

HEAD = 'IQUI "Automatically streamed interface layout" Version(1.31)'
PANEL_SKIN = "Skin(PNC0,PNT0,PNB0,PNL0,PNR0,PNTL,PNTR,PNBL,PNBR)"
BUTTON = ("Skin(BNC0,BNT0,BNB0,BNL0,BNR0,BNTL,BNTR,BNBL,BNBR) "
          "OverSkin(BOC0,BOT0,BOB0,BOL0,BOR0,BOTL,BOTR,BOBL,BOBR) "
          "DownSkin(BDC0,BDT0,BDB0,BDL0,BDR0,BDTL,BDTR,BDBL,BDBR) DrawType(2)")
LABEL = "Justify(2) TextInset(0,0) TextSize(7)"
# Where the bars sit: on the strip's row (y 22-62 of the application window), right of its last tool.
BAR_POS = (328, 22)
CLOSE = "VoCloseToolBarAction {ActionType(CATB) ActionID(1)}"

# Ellipse tool: indexes 0-7 turn by octant, 8-11 resize by axis, 12 moves, 13 deletes, 20 adds, 21 edits
# the inner ring; 14-19 are not used by the tool.
ELLIPSE_CURSORS = ("CursorList(PLR0,PLR1,PLR2,PLR3,PLR4,PLR5,PLR6,PLR7,PLS0,PLS1,PLS2,PLS3,PLMV,CURS,"
                   "CURS,CURS,CURS,CURS,CURS,CURS,HAIR,PLS2)")
VECTOR_CURSORS = ("CursorList(VCD0,VCD1,VCD2,VCD3,VCD4,VCD5,VCD6,VCD7,VCEW,VCNS,VCSE,VCNE,VCMV,VCRT,HAIR,"
                  "HAIR,HAIR,HAIR,HAIR,VCFR,VCDL)")
SPLATTERS = "Splatters(%s)" % ",".join("Sp%02d" % i for i in range(1, 16))


def ellipses(prefix, pair_type="FOCU", pair_id=114, extra=""):
    """Add, edit and delete ellipse tools (panes <prefix>T1-T3) on the effect's ellipse list."""
    return [("VoEllipseTool", "%sT%d" % (prefix, i + 1), tool_id, text,
             "Mode(%s) TransformAction(%s) TransformID(%d)%s %s"
             % (mode, pair_type, pair_id, extra, ELLIPSE_CURSORS))
            for i, (mode, text, tool_id) in enumerate([("A", "TbAd", "ELLA"), ("M", "TbEd", "ELLM"),
                                                       ("D", "TbDe", "ELLD")])]


def strokes(prefix, paint=(3113, "TbPa"), protect=(3114, "TbPr"), splatter=True, live=False):
    """Brush strokes along a dragged line (push-line) sent to ('DOUB', id); a splatter brush beside. With
    live, the paint brush also pushes each step of the drag to ('DOUB', 1000), painted at once."""
    tools = []
    for suffix, (stroke_id, text) in (("P", paint), ("R", protect)):
        if stroke_id:
            push = " StrokeAction('DOUB') StrokeID(1000)" if live and suffix == "P" else ""
            tools.append(("VoToolPushLine", prefix + "B" + suffix, prefix + "B" + suffix, text,
                          "PrefID('BrMi') Cursor(PANC) LineActionType('DOUB') LineActionID(%d)%s"
                          % (stroke_id, push)))
    if splatter:
        tools.append(("VoSplatterBrush", prefix + "BS", prefix + "BS", "TbSp",
                      "PrefID('BrMi') Cursor(PANC) LineActionType('DOUB') LineActionID(%d) %s"
                      % (paint[0], SPLATTERS)))
    return tools


def protection(prefix, live=False):
    """Protect-mask strokes: 83 paints the protection, 84 takes it away; live for the effects that paint
    the protection as it is drawn."""
    return strokes(prefix, paint=(83, "TbPr"), protect=(84, "TbEr"), splatter=False, live=live)


def lighten_protection(prefix):
    """Lighten-protect strokes for the effects that darken the picture before they light it: 3113 keeps
    the area under it from the darkening, 3114 gives the darkening back."""
    return [("VoToolPushLine", prefix + "BU", prefix + "BU", "TbUd",
             "PrefID('BrMi') Cursor(PANC) LineActionType('DOUB') LineActionID(3113)"),
            ("VoToolPushLine", prefix + "BK", prefix + "BK", "TbDk",
             "PrefID('BrMi') Cursor(PANC) LineActionType('DOUB') LineActionID(3114)")]


def trivectors(prefix):
    """Light vectors of ('DOUB', 304-307): add/edit and delete."""
    pairs = ("SourceAction('DOUB') SourceID(307) TransformAction('DOUB') TransformID(305) "
             "SelectAction('DOUB') SelectVectorID(306) MarkerTypeA(1) MarkerTypeC(1) MarkerRadius3(3) "
             + VECTOR_CURSORS)
    return [("VoTriVectorTool", prefix + "VE", prefix + "VE", "TbVe", "CreateAction('DOUB') CreateID(304) " + pairs),
            ("VoTriVectorTool", prefix + "VD", prefix + "VD", "TbDe", "Mode(D) " + pairs)]


def fades(prefix):
    """Fade vectors of ('DOUB', 405-407)."""
    pairs = ("SourceAction('DOUB') SourceID(407) TransformAction('DOUB') TransformID(405) ChangeType('VsnD') "
             "ChangedID(8023) DeleteNotifyAction('VsnD') DeleteNotifyID(8023) MarkerTypeA(1)")
    return [("VoVectorTool", prefix + "FE", prefix + "FE", "TbFa", pairs),
            ("VoVectorTool", prefix + "FD", prefix + "FD", "TbDe", "Mode(D) " + pairs)]


def placements(prefix):
    """Placements of ('PSTK', 114/115/226): add, rotate and resize, delete."""
    pairs = ("TransformAction(PSTK) TransformID(114) CreateAction(PSTK) CreateID(115) SelectAction(PSTK) "
             "SelectPlacementID(226)")
    return [("VoPlacementTool", prefix + "PA", prefix + "PA", "TbAd", "Mode(A) " + pairs),
            ("VoPlacementToolRotateResize", prefix + "PM", prefix + "PM", "TbEd", "Mode(M) " + pairs),
            ("VoPlacementTool", prefix + "PD", prefix + "PD", "TbDe", "Mode(D) " + pairs)]


def perspective(prefix, pair_type):
    """The four corners of the light's perspective, read from and sent to (pair_type, 2260)."""
    return [("VoPerspectiveTool", prefix + "PS", prefix + "PS", "TbPs",
             "SelectAction(%s) SelectActionID(2260)" % pair_type)]


# File name, pane prefix (two letters; the ellipse tools keep <prefix>T1-T3), the tools.
BARS = [
    ("Haze", "HZ", ellipses("HZ") + strokes("HZ", paint=(0, ""), splatter=False)),
    ("MottledBackground", "MB", ellipses("MB")),
    ("Hilite", "HL", ellipses("HL") + strokes("HL")),
    ("ShadeBrush", "SB", ellipses("SB") + strokes("SB")),
    ("InnerGlow", "IG", ellipses("IG") + strokes("IG")),
    ("RadialLightCasterEllipses", "RE", ellipses("RE")),
    ("RadialLightCaster", "RC", ellipses("RC") + fades("RC") + protection("RC", live=True)),
    ("LightCaster", "LC", trivectors("LC") + fades("LC") + protection("LC", live=True)),
    ("ReverieCaster", "RV", ellipses("RV")),
    # The flare makes each new ellipse from its template (with the flare record) and loads the selected
    # flare into its panel.
    ("Flare", "FL", ellipses("FL", "FLAR", 134, " CreateAction(FLAR) CreateID(135) SelectAction(FLAR) "
                                                "SelectEllipseID(139)")),
    ("PerspectiveLight", "PE",
     placements("PE") + perspective("PE", "PSTK") + protection("PE") + lighten_protection("PE")),
    ("ShadowPlay", "SP", placements("SP") + perspective("SP", "PSTK") + protection("SP") + lighten_protection("SP")),
    ("SurfaceLight", "SL",
     trivectors("SL") + perspective("SL", "'DOUB'") + protection("SL") + lighten_protection("SL")),
    ("Shader", "SH", trivectors("SH") + perspective("SH", "'DOUB'") + protection("SH")),
]


def bar(prefix, tools):
    width = 6 + 40 * len(tools)
    lines = [HEAD,
             "VoWin {PaneID('%sTB') Pos(%d,%d) Size(%d,40) %s DrawType(2)"
             % (prefix, BAR_POS[0], BAR_POS[1], width, PANEL_SKIN),
             "\tActions", "\t{", "\t\t" + CLOSE, "\t}",
             "\tSubViews", "\t{"]
    for i, (cls, pane, tool_id, text, members) in enumerate(tools):
        lines.append("\t\t%s {PaneID('%s') Pos(%d,4) Size(38,32) %s ToolID('%s') TextID(%s) %s %s}"
                     % (cls, pane, 4 + 40 * i, BUTTON, tool_id, text, LABEL, members))
    lines += ["\t}", "}", "END", ""]
    return "\r\n".join(lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "styles", "ToolBars")
    os.makedirs(folder, exist_ok=True)
    for name, prefix, tools in BARS:
        with open(os.path.join(folder, name + ".iqu"), "wb") as f:
            f.write(bar(prefix, tools).encode("ascii"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
