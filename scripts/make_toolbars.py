#!/usr/bin/env python3
"""Writes the effects' tool bars into styles/ToolBars/. Each bar is a floating window on the tool strip's
row, right of the strip's own tools, that closes itself on ('CATB', 1), and holds the tools that shape what
its effect's render reads, each bound to the pairs by which the effect answers and takes that shape.
The curve bars (Mist, Rainbow, FairyDust) and the component bars the strip and the tests read
(LightCasterVectors, LightCasterFades, RadialLightCasterFades, PlacementLight, PhotoLayer) are written by
hand in the same form.

Every bar written says so in its first line (scripts/generated.py): a bar changed by hand since is not
replaced, and the run fails, unless --force is given; --check writes nothing and fails when a bar is not
what the tables give.

    python3 scripts/make_toolbars.py [repository root] [--check | --force]
"""
import os
import sys

sys.dont_write_bytecode = True  # no compiled copy of the module below left in the checkout
import generated  # noqa: E402
import message_table  # noqa: E402

SCRIPT = "scripts/make_toolbars.py"
ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
ROOT = ARGS[0] if ARGS else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
# The pairs by their names in the message and parameter headers of this checkout.
PAIRS = message_table.read(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def pair_id(name):
    return message_table.pair(PAIRS, name)[1]


def pair_type(name):
    return message_table.pair(PAIRS, name)[0]

PANEL_SKIN = "Skin(PNC0,PNT0,PNB0,PNL0,PNR0,PNTL,PNTR,PNBL,PNBR)"
BUTTON = ("Skin(BNC0,BNT0,BNB0,BNL0,BNR0,BNTL,BNTR,BNBL,BNBR) "
          "OverSkin(BOC0,BOT0,BOB0,BOL0,BOR0,BOTL,BOTR,BOBL,BOBR) "
          "DownSkin(BDC0,BDT0,BDB0,BDL0,BDR0,BDTL,BDTR,BDBL,BDBR) DrawType(2)")
LABEL = "Justify(2) TextInset(0,0) TextSize(7)"
# Where the bars sit: on the strip's row (y 22-62 of the application window), right of its last tool.
BAR_POS = (328, 22)
CLOSE = "VoCloseToolBarAction {ActionType(%s) ActionID(%d)}" % message_table.pair(PAIRS, "toolbar_msg::kCloseAll")

# Ellipse tool: indexes 0-7 turn by octant, 8-11 resize by axis, 12 moves, 13 deletes, 20 adds, 21 edits
# the inner ring; 14-19 are not used by the tool.
ELLIPSE_CURSORS = ("CursorList(PLR0,PLR1,PLR2,PLR3,PLR4,PLR5,PLR6,PLR7,PLS0,PLS1,PLS2,PLS3,PLMV,CURS,"
                   "CURS,CURS,CURS,CURS,CURS,CURS,HAIR,PLS2)")
VECTOR_CURSORS = ("CursorList(VCD0,VCD1,VCD2,VCD3,VCD4,VCD5,VCD6,VCD7,VCEW,VCNS,VCSE,VCNE,VCMV,VCRT,HAIR,"
                  "HAIR,HAIR,HAIR,HAIR,VCFR,VCDL)")
SPLATTERS = "Splatters(%s)" % ",".join("Sp%02d" % i for i in range(1, 16))


def on_pair(name):
    """A button's pair: the message it sends when clicked."""
    return "ActionType('%s') ActionID(%d)" % message_table.pair(PAIRS, name)


def ellipses(prefix, transform="ellipse_msg::kFocus", extra=""):
    """Add, edit and delete ellipse tools (panes <prefix>T1-T3) on the effect's ellipse list."""
    return [("VoEllipseTool", "%sT%d" % (prefix, i + 1), tool_id, text,
             "Mode(%s) TransformAction(%s) TransformID(%d)%s %s"
             % ((mode,) + message_table.pair(PAIRS, transform) + (extra, ELLIPSE_CURSORS)))
            for i, (mode, text, tool_id) in enumerate([("A", "TbAd", "ELLA"), ("M", "TbEd", "ELLM"),
                                                       ("D", "TbDe", "ELLD")])]


def strokes(prefix, paint=("stroke_msg::kPaint", "TbPa"), protect=("stroke_msg::kPaintProtect", "TbPr"),
            splatter=True, live=False):
    """Brush strokes along a dragged line (push-line) sent to the named pair; a splatter brush beside. With
    live, the paint brush also pushes each step of the drag to stroke_msg::kLiveProtect, painted at once."""
    tools = []
    for suffix, (stroke, text) in (("P", paint), ("R", protect)):
        if stroke:
            push = (" StrokeAction('%s') StrokeID(%d)" % message_table.pair(PAIRS, "stroke_msg::kLiveProtect")
                    if live and suffix == "P" else "")
            tools.append(("VoToolPushLine", prefix + "B" + suffix, prefix + "B" + suffix, text,
                          "PrefID('BrMi') Cursor(PANC) LineActionType('%s') LineActionID(%d)%s"
                          % (message_table.pair(PAIRS, stroke) + (push,))))
    if splatter:
        tools.append(("VoSplatterBrush", prefix + "BS", prefix + "BS", "TbSp",
                      "PrefID('BrMi') Cursor(PANC) LineActionType('%s') LineActionID(%d) %s"
                      % (message_table.pair(PAIRS, paint[0]) + (SPLATTERS,))))
    return tools


def protection(prefix, live=False):
    """Protect-mask strokes: one paints the protection, the other takes it away; live for the effects that
    paint the protection as it is drawn."""
    return strokes(prefix, paint=("stroke_msg::kProtect", "TbPr"), protect=("stroke_msg::kUnprotect", "TbEr"),
                   splatter=False, live=live)


def lighten_protection(prefix):
    """Lighten-protect strokes for the effects that darken the picture before they light it: the first keeps
    the area under it from the darkening, the second gives the darkening back."""
    return [("VoToolPushLine", prefix + "BU", prefix + "BU", "TbUd",
             "PrefID('BrMi') Cursor(PANC) LineActionType('%s') LineActionID(%d)"
             % message_table.pair(PAIRS, "stroke_msg::kPaint")),
            ("VoToolPushLine", prefix + "BK", prefix + "BK", "TbDk",
             "PrefID('BrMi') Cursor(PANC) LineActionType('%s') LineActionID(%d)"
             % message_table.pair(PAIRS, "stroke_msg::kPaintProtect"))]


def trivectors(prefix):
    """Light vectors (light_vector_msg): add/edit and delete."""
    pairs = ("SourceAction('%s') SourceID(%d) TransformAction('%s') TransformID(%d) "
             "SelectAction('%s') SelectVectorID(%d) MarkerTypeA(1) MarkerTypeC(1) MarkerRadius3(3) "
             % (message_table.pair(PAIRS, "light_vector_msg::kLayer") + message_table.pair(PAIRS, "light_vector_msg::kList")
                + message_table.pair(PAIRS, "light_vector_msg::kSelect"))
             + VECTOR_CURSORS)
    create = "CreateAction('%s') CreateID(%d) " % message_table.pair(PAIRS, "light_vector_msg::kAdd")
    return [("VoTriVectorTool", prefix + "VE", prefix + "VE", "TbVe", create + pairs),
            ("VoTriVectorTool", prefix + "VD", prefix + "VD", "TbDe", "Mode(D) " + pairs)]


def fades(prefix):
    """Fade vectors (fade_msg), telling vector_msg::kVectorChanged."""
    changed = message_table.pair(PAIRS, "vector_msg::kVectorChanged")
    pairs = ("SourceAction('%s') SourceID(%d) TransformAction('%s') TransformID(%d) ChangeType('%s') "
             "ChangedID(%d) DeleteNotifyAction('%s') DeleteNotifyID(%d) MarkerTypeA(1)"
             % (message_table.pair(PAIRS, "fade_msg::kLayer") + message_table.pair(PAIRS, "fade_msg::kList")
                + changed + changed))
    return [("VoVectorTool", prefix + "FE", prefix + "FE", "TbFa", pairs),
            ("VoVectorTool", prefix + "FD", prefix + "FD", "TbFd", "Mode(D) " + pairs)]


def placements(prefix):
    """Placements (placement_msg): add, rotate and resize, delete."""
    pairs = ("TransformAction(%s) TransformID(%d) CreateAction(%s) CreateID(%d) SelectAction(%s) "
             "SelectPlacementID(%d)"
             % (message_table.pair(PAIRS, "placement_msg::kEdited") + message_table.pair(PAIRS, "placement_msg::kAdd")
                + message_table.pair(PAIRS, "placement_msg::kSelect")))
    # The order buttons move the selected placement to the front (the end of the list, drawn last and hit
    # first) or the back; each tool hears them, and the one selected acts.
    order = ["VoViewAction { ActionType(%s) ActionID(%d) }" % message_table.pair(PAIRS, name)
             for name in ("placement_order_msg::kToEnd", "placement_order_msg::kToStart")]
    return [("VoPlacementTool", prefix + "PA", prefix + "PA", "TbAd", "Mode(A) " + pairs, *order),
            ("VoPlacementToolRotateResize", prefix + "PM", prefix + "PM", "TbEd", "Mode(M) " + pairs, *order),
            ("VoPlacementTool", prefix + "PD", prefix + "PD", "TbDe", "Mode(D) " + pairs, *order),
            [("VoActionCtrl", prefix + "OF", None, "TbTf", on_pair("placement_order_msg::kToEnd")),
             ("VoActionCtrl", prefix + "OB", None, "TbTk", on_pair("placement_order_msg::kToStart"))]]


def perspective(prefix, corners, quoted=False):
    """The four corners of the light's perspective, read from and sent to the named pair."""
    kind, ident = message_table.pair(PAIRS, corners)
    return [("VoPerspectiveTool", prefix + "PS", prefix + "PS", "TbPs",
             "SelectAction(%s) SelectActionID(%d)" % ("'%s'" % kind if quoted else kind, ident))]


def selection(prefix):
    """The selection layer's shapes (rectangle, ellipse, rounded rectangle), its lassos, its brush and eraser,
    the magic wand (a point, selected by the panel's tolerance) and the invert button."""
    on = on_pair
    brush = "PrefID('BrMi') Cursor(PANC) LineActionType('%s') LineActionID(%d)"
    return [("VoToolRect", prefix + "SR", prefix + "SR", "TbRc", on("selection_tool_msg::kRectangle")),
            ("VoToolEllipse", prefix + "SE", prefix + "SE", "TbEl", on("selection_tool_msg::kEllipse")),
            ("VoToolRoundRect", prefix + "SO", prefix + "SO", "TbRr", on("selection_tool_msg::kRoundedRectangle")),
            ("VoToolLasso", prefix + "LA", prefix + "LA", "TbLa", on("selection_tool_msg::kLasso")),
            ("VoToolLassoPolygon", prefix + "LP", prefix + "LP", "TbPl", on("selection_tool_msg::kLassoAgain")),
            ("VoToolPushLine", prefix + "BP", prefix + "BP", "TbPa",
             brush % message_table.pair(PAIRS, "selection_tool_msg::kBrush")),
            # Erasing and retracting share a slot: both change what the paint brush selected.
            [("VoToolPushLine", prefix + "BE", prefix + "BE", "TbEr",
              brush % message_table.pair(PAIRS, "selection_tool_msg::kEraseBrush")),
             ("VoToolPushLine", prefix + "BG", prefix + "BG", "TbRt",
              brush % message_table.pair(PAIRS, "selection_tool_msg::kGrowShrinkBrush"))],
            ("VoCenterPointTool", prefix + "WA", prefix + "WA", "TbWa",
             "CenterType('%s') CenterID(%d)" % message_table.pair(PAIRS, "selection_tool_msg::kWand")),
            ("VoActionCtrl", prefix + "IV", None, "TbIv", on("selection_tool_msg::kInvert"))]


# File name, pane prefix (two letters; the ellipse tools keep <prefix>T1-T3), the tools.
BARS = [
    ("Haze", "HZ", ellipses("HZ") + strokes("HZ", paint=(None, ""), splatter=False)),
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
    ("Flare", "FL", ellipses("FL", "flare_msg::kEllipses",
                             " CreateAction(%s) CreateID(%d) SelectAction(%s) SelectEllipseID(%d)"
                             % (message_table.pair(PAIRS, "flare::kAddFlare")
                                + message_table.pair(PAIRS, "flare::kLoadSelected")))),
    ("PerspectiveLight", "PE",
     placements("PE") + perspective("PE", "placement_msg::kPerspective") + protection("PE")
     + lighten_protection("PE")),
    ("ShadowPlay", "SP", placements("SP") + perspective("SP", "placement_msg::kPerspective") + protection("SP")
     + lighten_protection("SP")),
    ("SurfaceLight", "SL",
     trivectors("SL") + perspective("SL", "panel_msg::kPerspective", quoted=True) + protection("SL")
     + lighten_protection("SL")),
    ("Shader", "SH", trivectors("SH") + perspective("SH", "panel_msg::kPerspective", quoted=True) + protection("SH")),
    ("SelectionLayer", "SE", selection("SE")),
]


# The brush panel beside the tools of a bar that paints: size, softness and opacity of the selected brush
# tool, in step with it both ways.
BRUSH_TOOLS = ("VoToolPushLine", "VoToolPush", "VoSplatterBrush")
BRUSH_PANEL_WIDTH = 300
# Its pane is <prefix>BZ: <prefix>BP is the bar's paint brush.
BRUSH_PANEL = ("VoIncludeView {PaneID('%sBZ') Pos(%d,4) Size(" + str(BRUSH_PANEL_WIDTH) + ",32) DrawType(0) "
               "Include(\".\\Styles\\Controls\\BrushSizePanel.iqu\")}")


# The letter key of each kind of bar tool, by its tip's id: the tip's text ends with it in brackets, and the
# hand-written bars (Mist, Rainbow, FairyDust, PhotoLayer) use the same letters. A letter works only while
# its bar is shown, so bars may share letters, but two tools of one bar may not, and no bar takes a letter
# of the tool strip's (styles/AppWindow.iqu), which work beside them.
TOOL_KEYS = {"TbAd": "A", "TbEd": "M", "TbDe": "X", "TbFd": "G", "TbPa": "B", "TbPr": "R", "TbSp": "T",
             "TbEr": "N", "TbUd": "U", "TbDk": "K", "TbVe": "C", "TbFa": "F", "TbPs": "W", "TbRc": "R",
             "TbEl": "O", "TbRr": "Q", "TbLa": "L", "TbPl": "Y", "TbWa": "W",
             # the hand-written bars' own kinds
             "TbSh": "C", "TbFr": "F", "TbPe": "T", "TbSe": "Q", "TbRe": "X", "TbCo": "C", "TbPi": "I",
             "TbSr": "O", "TbPk": "K", "TbRt": "G"}
STRIP_KEYS = set("EDVSZHP")


def key_behaviours(tools):
    """The bar's letter keys: each sends its tool's activation pair (bar_tool_key_msg, named by the pane)."""
    keys = []
    for cls, pane, tool_id, text, members, *_ in tools:
        if not tool_id:
            continue
        letter = TOOL_KEYS[text]
        assert letter not in STRIP_KEYS, "%s takes the strip's letter %s" % (pane, letter)
        assert letter not in [k for _, k in keys], "%s: a second tool of the bar on %s" % (pane, letter)
        keys.append((pane, letter))
    return keys


def activation(pane, actions=()):
    """The tool's actions: its activation by its letter key, then the other pairs it hears."""
    chosen = "VoSelectToolAction { ActionType('%s') ActionID(%d) }" % message_table.pair(
        PAIRS, "bar_tool_key_msg::k" + pane)
    return "Actions { %s }" % " ".join((chosen,) + tuple(actions))


def slots(entries):
    """The bar's slots: a tool alone fills one; a list of two shares one, the first over the second."""
    return [entry if isinstance(entry, list) else [entry] for entry in entries]


def bar(prefix, entries):
    """The bar's lines after the file's first."""
    tools = [tool for slot in slots(entries) for tool in slot]
    paints = any(tool[0] in BRUSH_TOOLS for tool in tools)
    width = 6 + 40 * len(slots(entries)) + (BRUSH_PANEL_WIDTH + 6 if paints else 0)
    keys = key_behaviours(tools)
    lines = ["VoWin {PaneID('%sTB') Pos(%d,%d) Size(%d,40) %s DrawType(2)"
             % (prefix, BAR_POS[0], BAR_POS[1], width, PANEL_SKIN),
             "\tActions", "\t{", "\t\t" + CLOSE, "\t}",
             "\tBehaviors { %s }" % " ".join(
                 "VoKeyActivateTool { } '%s' \"%s\"" % (message_table.pair(PAIRS, "bar_tool_key_msg::k" + pane)[0],
                                                       letter) for pane, letter in keys),
             "\tSubViews", "\t{"]
    for i, slot in enumerate(slots(entries)):
        # Two in a slot are half as high, with the row's gap between them.
        height = 32 if len(slot) == 1 else 15
        for j, (cls, pane, tool_id, text, members, *actions) in enumerate(slot):
            # A button of the bar (no tool id) sends its pair when clicked; a tool is chosen by its letter too.
            tool = " ToolID('%s')" % tool_id if tool_id else ""
            chosen = " " + activation(pane, actions) if tool_id else ""
            # Its tip: the text link of the label's id names the tip's text (resources/Orvelle/Strings).
            lines.append("\t\t%s {PaneID('%s') Pos(%d,%d) Size(38,%d) %s%s TextID(%s) TableID(%s) %s %s%s}"
                         % (cls, pane, 4 + 40 * i, 4 + 17 * j, height, BUTTON, tool, text, text, LABEL, members,
                            chosen))
    if paints:
        lines.append("\t\t" + BRUSH_PANEL % (prefix, 8 + 40 * len(slots(entries))))
    lines += ["\t}", "}", "END"]
    return lines


def main():
    out = generated.Outputs(ROOT, SCRIPT, sys.argv[1:])
    for name, prefix, tools in BARS:
        out.add(os.path.join("styles", "ToolBars", name + ".iqu"), generated.interface_file(SCRIPT, bar(prefix, tools)))
    return out.finish()


if __name__ == "__main__":
    sys.exit(main())
