#!/usr/bin/env python3
"""Writes every effect's panel, styles/Panels/<name>.iqu, and the lighting fragment the panels of effects
with lighting include (styles/Panels/Shading.iqu), from the tables below; and the panels' label texts
into the string table (resources/Orvelle/Strings/English.iqs) as one block of ids 'Pl..', kept in the
file's numeric order with its CRLF line ends.

A panel is one column of titled groups, as wide as the main window's panel area, which scrolls it. A group holds rows, each one control bound to one of the effect's
(type, id) pairs, of the kind its payload asks for:

    ("slider", type, id, label, min, max, default)   a float
    ("whole", type, id, label, min, max, default)    a slider whose member keeps a whole number (an integer)
    ("check", type, id, label)                       a boolean
    ("radio", type, query id, label, [(id, label)])  a group answering the query id, one box per choice; a
                                                    choice (id, label, name) names its pair by name, not label
    ("button", type, id, label)                      a press sending an integer 0
    ("buttons", [(type, id, label), ...])            up to three presses on one row; an entry
                                                    (type, id, label, "source") is an image-source
                                                    button: its image chooser sends the chosen
                                                    picture (a layer payload) to the pair
    ("chip", type, id, label)                        a colour, picked in the colour palette
    ("ramp", type, id, label)                        a colour-stop list edited on a colour range
    ("field", type, id, label)                       a text the effect reads
    ("name", type, id, label)                        a text the effect shows (texture names)
    ("number", type, id, label, min, max)            an integer field sending a float
    ("spheres", type, direction id, label, list id, label)  a light direction (a polar) and the light list
    ("include", file, height)                        another panel file placed here
    ("note", text)                                   a line of dimmer text across the panel: what the
                                                     settings around it do (or that the look uses none)

Every control also listens to its own pair, so a refresh from the effect reaches it. Ids the tools serve
(shapes, strokes, picked sources) have no control here.

A row whose control keeps a member of the effect ends in Member(key[, default]): the row then declares that
parameter once, for the panel and for the code. The script writes, beside the panels, a header per effect
named in HEADERS, <Effect>Parameters.h, of one constant per such row (core/actions/VoParameter.h): its
pair (the type by the name a message header in MESSAGE_HEADERS gives it), the member key and the default (a slider's own, a chip's, check's or radio group's from Member).
The effect declares the member and its link row from that constant. The header names each radio button's
pair too (k<group's member key><button's label>, a VoMessage; a group keeping no member is named after its
label, its query too) and each button's, ramp's, field's and text's
that keeps no member (k<label>, a text's k<label>Name), so the effect's link rows name every id the
panel sends. A slider of the kind

    ("opacity", type, id, label, Member(colour key))  the alpha of the panel's chip of that key, 0 to 100

shows the chip colour's alpha as a percentage, and one of the kind

    ("percent", type, id, label, Member(key, fraction))  a float member kept as a fraction, 0 to 100

shows a member that keeps a fraction (0 to 1) as a percentage; the lighting part has two more:

    ("complement", type, id, label, Member(key, fraction))  100 x (1 - the fraction), 0 to 100
    ("uncheck", type, id, label, Member(key, flag))         a check box showing the flag's opposite Every file written says so in its first line (scripts/
generated.py): a file changed by hand since is not replaced, and the run fails, unless --force is given;
--check writes nothing and fails when a file is not what the tables give.

    python3 scripts/make_panels.py [repository root] [--check | --force]
"""
import math
import os
import re
import sys
from collections import namedtuple

sys.dont_write_bytecode = True  # no compiled copy of the module below left in the checkout
import generated  # noqa: E402

ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ROOT = ARGS[0] if ARGS else SOURCE
OUT = os.path.join("styles", "Panels")
STRINGS = os.path.join(ROOT, "resources", "Orvelle", "Strings", "English.iqs")
SCRIPT = "scripts/make_panels.py"
HEADER = "IQUI \"Written by %s, not by hand {digest}\" Version(1.31)" % SCRIPT


class Member(namedtuple("Member", "key value name", defaults=(None, None))):
    """The member a row's control keeps: its key, its default where the row itself gives none, and the
    constant's name where "k" and the key (and "Alpha" for an opacity) would name two alike."""

WIDTH = 300
ROW = 24
LABEL_X, LABEL_W = 12, 130
CONTROL_X = 146
CONTROL_W = WIDTH - CONTROL_X - 14
TEXT = "TextSize(9) TextColor(0.86,0.87,0.9,1)"
NOTE_COLOUR = "0.6,0.63,0.7,1"


def nine(code):
    return ",".join(code + p for p in ("C0", "T0", "B0", "L0", "R0", "TL", "TR", "BL", "BR"))


PANEL_SKIN = "Skin(%s)" % nine("PN")
FIELD_SKIN = "Skin(%s)" % nine("SK")
BUTTON_SKIN = "Skin(%s) OverSkin(%s) DownSkin(%s)" % (nine("BN"), nine("BO"), nine("BD"))
TRACK_SKIN = "Skin(%s)" % nine("SH")


def quoted(code):
    return code if code.isalpha() else "'" + code + "'"


# ---- labels: one string id per distinct text, numbered in order of first use

LABELS = {}
DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"


def label(text):
    if text not in LABELS:
        n = len(LABELS)
        LABELS[text] = "Pl" + DIGITS[n // len(DIGITS)] + DIGITS[n % len(DIGITS)]
    return quoted(LABELS[text])


def listens(kind, ident):
    return "Actions { VoViewAction { ActionType(%s) ActionID(%d) } }" % (kind, ident)


def pair(kind, ident):
    return "ActionType(%s) ActionID(%d)" % (kind, ident)


def caption(x, y, w, text, colour="0.86,0.87,0.9,1"):
    return ("VoCtrl {Pos(%d,%d) Size(%d,18) DrawType(2) TextSize(9) TextColor(%s) TextInset(0,3) Enabled(false) TextID(%s)}"
            % (x, y, w, colour, label(text)))


# A range around 0 (a contrast, a retraction) has a meaningful centre: its thumb snaps to it when dragged
# within a few pixels of the track's middle.
SNAP_TOLERANCE = 3


def thumb(centred=False):
    snap = " Behaviors { VoSnapBehavior { } SnapTolerance(%d) }" % SNAP_TOLERANCE if centred else ""
    return ("SubViews { VoThumb {PaneID(THUM) Size(12,16) Skin(THH1) OverSkin(THH2) DownSkin(THH3) DrawType(1) "
            "Orientation(H)%s} }" % snap)


# A slider leaves the right of its row to the number field that shows its value and takes a typed one.
NUMBER_W = 50
SLIDER_W = CONTROL_W - NUMBER_W - 4


def slider_number(y, t, i, lo, hi):
    """The slider's number field: it follows the slider's pair and sends what is typed on it, so the slider
    and the effect take it; a digit that would leave the slider's range is refused. It takes the keys only
    once clicked: out of the focus chain, so that a new panel leaves the program's keys to the window."""
    return ("VoFloatEditText {Pos(%d,%d) Size(%d,20) %s DrawType(2) TextInset(3,3) %s AntiAlias(0.3) Min(%d) "
            "Max(%d) %s TextChangedActionType(%s) TextChangedActionID(%d) AddToTargetChain(false) "
            "Actions { VoFloatTextAction { ActionType(%s) ActionID(%d) } }}"
            % (CONTROL_X + CONTROL_W - NUMBER_W, y + 1, NUMBER_W, FIELD_SKIN, TEXT, math.floor(lo), math.ceil(hi),
               pair(t, i), t, i, t, i))


# A slider over one turn (0 to 1) whose label names an angle has a ring of this size under it (the size of
# its tile, LRNS).
RING = 40


def ringed(row):
    _, _, _, text, lo, hi = row[:6]
    return lo == 0 and hi == 1 and "angle" in text.lower()


def row_views(row, y):
    """The views of one row at height y, and the row's height."""
    if isinstance(row[-1], Member):
        row = row[:-1]
    kind = row[0]
    if kind == "slider":
        _, t, i, text, lo, hi, default = row
        views = [caption(LABEL_X, y + 2, LABEL_W, text),
                 "VoCtrlSlider {Pos(%d,%d) Size(%d,16) %s DrawType(2) Min(%g) Max(%g) LMn(%g) LMx(%g) Val(%g) %s %s %s}"
                 % (CONTROL_X, y + 3, SLIDER_W, TRACK_SKIN, lo, hi, lo, hi, default, pair(t, i), listens(t, i),
                    thumb(centred=lo < 0 and lo == -hi)),
                 slider_number(y, t, i, lo, hi)]
        if not ringed(row):
            return views, ROW
        # The angle is also set round a ring under the slider: the ring sends on its release, and the slider
        # and its number follow.
        return views + ["VoRing {Pos(%d,%d) Size(%d,%d) Skin(LRNS) SpotNormal(SPT1) SpotOver(SPT2) SpotDown(SPT3) "
                        "ControlRect(4,4,%d,%d) DrawType(2) %s}"
                        % (CONTROL_X, y + ROW, RING, RING, RING - 4, RING - 4, pair(t, i))], ROW + RING + 4
    if kind == "check":
        _, t, i, text = row
        return ["VoCheckbox {Pos(%d,%d) Size(%d,18) On(CBON) Off(CBOF) OverSkin(CBHV) OverOn(CBHO) DrawType(2) %s "
                "TextID(%s) TextInset(18,0) %s %s}" % (LABEL_X, y + 3, WIDTH - 2 * LABEL_X, pair(t, i), label(text),
                                                      TEXT, listens(t, i))], ROW
    if kind == "radio":
        # The caption on a line of its own, the choices below it across the whole width.
        _, t, query, text, choices = row
        # Counted in English letters; three to a row leave room for the other languages' longer words.
        longest = max(len(c[1]) for c in choices)
        per_line = 4 if longest <= 2 else 3 if longest <= 7 else 2 if longest <= 14 else 1
        lines = (len(choices) + per_line - 1) // per_line
        box_w = (WIDTH - 2 * LABEL_X) // per_line
        boxes = []
        for n, (i, name, *_) in enumerate(choices):
            bx, by = (n % per_line) * box_w, (n // per_line) * 20
            boxes.append("VoRadioCheckbox {Pos(%d,%d) Size(%d,18) On(RBON) Off(RBOF) OverSkin(RBHV) OverOn(RBHO) "
                         "DrawType(2) %s TextID(%s) TextInset(18,0) %s}" % (bx, by, box_w - 2, pair(t, i), label(name),
                                                                           TEXT))
        return [caption(LABEL_X, y + 2, WIDTH - 2 * LABEL_X, text),
                "VoRadioButtons {Pos(%d,%d) Size(%d,%d) DrawType(0) %s SubViews { %s } }"
                % (LABEL_X, y + 22, WIDTH - 2 * LABEL_X, lines * 20, listens(t, query), " ".join(boxes))], \
            lines * 20 + 28
    if kind in ("button", "buttons"):
        buttons = [row[1:]] if kind == "button" else row[1]  # at most three a row
        w = (WIDTH - 2 * LABEL_X - 8 * (len(buttons) - 1)) // len(buttons)
        views = []
        for n, (t, i, text, *source) in enumerate(buttons):
            if source:
                # The chooser opens under the button and offers the document's layers too.
                views.append("VoSourceButton {Pos(%d,%d) Size(%d,22) DrawType(2) %s TextID(%s) Justify(2) %s "
                             "StartPoint(0,22) LayerType(%s) LayerID(%d) UseLayer(true)}"
                             % (LABEL_X + n * (w + 8), y + 1, w, BUTTON_SKIN, label(text), TEXT, t, i))
                continue
            views.append("VoActionCtrl {Pos(%d,%d) Size(%d,22) DrawType(2) %s TextID(%s) Justify(2) %s %s}"
                         % (LABEL_X + n * (w + 8), y + 1, w, BUTTON_SKIN, label(text), TEXT, pair(t, i)))
        return views, ROW + 2
    if kind == "chip":
        _, t, i, text = row
        return [caption(LABEL_X, y + 2, LABEL_W, text),
                "VoColorChip {Pos(%d,%d) Size(40,18) DrawType(2) %s}" % (CONTROL_X, y + 3, pair(t, i))], ROW
    if kind == "ramp":
        _, t, i, text = row
        return [caption(LABEL_X, y + 2, LABEL_W, text),
                "VoColorRangeSlider {PaneID(SLID) Pos(%d,%d) Size(%d,16) %s DrawType(1) SendRangeActionType(%s) "
                "SendRangeActionID(%d) %s SubViews { "
                "VoColorThumb {PaneID(MINP) Pos(0,0) Size(36,16) Skin(MTH1) OverSkin(MTH2) DownSkin(MTH3) DrawType(1) Moveable(false)} "
                "VoColorThumb {PaneID(MAXP) Pos(%d,0) Size(36,16) Skin(MTH1) OverSkin(MTH2) DownSkin(MTH3) DrawType(1) "
                "Moveable(false) PercentagePosition(100) Color(1,1,1,1)} } }"
                % (CONTROL_X, y + 3, CONTROL_W, TRACK_SKIN, t, i, listens(t, i), CONTROL_W - 36),
                # The slider draws no gradient: the strip below it does, from the stops sent on the pair,
                # between the thumbs' centres.
                "VoColorRange {Pos(%d,%d) Size(%d,5) DrawType(2) Actions { VoColorRangeAction { ActionType(%s) "
                "ActionID(%d) } }}" % (CONTROL_X + 18, y + 20, CONTROL_W - 36, t, i)], ROW + 4
    if kind == "field":
        _, t, i, text = row
        return [caption(LABEL_X, y + 2, LABEL_W, text),
                "VoNoWrapEditText {Pos(%d,%d) Size(%d,20) %s DrawType(2) TextInset(5,3) %s AntiAlias(0.3) %s %s}"
                % (CONTROL_X, y + 1, CONTROL_W, FIELD_SKIN, TEXT, pair(t, i), listens(t, i))], ROW
    if kind == "name":
        _, t, i, text = row
        return [caption(LABEL_X, y + 2, LABEL_W, text),
                # A plain control applies no data sent to it: the text action puts the sent text on it.
                "VoCtrl {Pos(%d,%d) Size(%d,20) %s DrawType(2) TextInset(5,3) %s Enabled(false) %s "
                "Actions { VoSetCtrlTextAction { ActionType(%s) ActionID(%d) } }}"
                % (CONTROL_X, y + 1, CONTROL_W, FIELD_SKIN, TEXT, pair(t, i), t, i)], ROW
    if kind == "number":
        _, t, i, text, lo, hi = row
        return [caption(LABEL_X, y + 2, LABEL_W, text),
                "VoFloatEditText {Pos(%d,%d) Size(70,20) %s DrawType(2) TextInset(5,3) %s AntiAlias(0.3) Min(%g) Max(%g) %s %s}"
                % (CONTROL_X, y + 1, FIELD_SKIN, TEXT, lo, hi, pair(t, i), listens(t, i))], ROW
    if kind == "spheres":
        _, t, direction, direction_text, lights, lights_text = row
        return [caption(LABEL_X, y, 130, direction_text), caption(LABEL_X + 150, y, 126, lights_text),
                "VoLightSphere {Pos(%d,%d) Size(130,130) Skin(LSPH) SpotNormal(SPT1) SpotOver(SPT2) SpotDown(SPT3) "
                "ControlRect(6,6,124,124) %s}" % (LABEL_X, y + 20, pair(t, direction)),
                "VoMultiSphere {Pos(%d,%d) Size(120,120) Skin(SPHR) DrawType(2) LightListType(%s) LightListID(%d) "
                "LightType(2) %s}" % (LABEL_X + 150, y + 25, t, lights, listens(t, lights))], 156
    if kind == "note":
        _, text = row
        return [caption(LABEL_X, y, WIDTH - 2 * LABEL_X, text, NOTE_COLOUR)], 18
    if kind == "include":
        _, name, height = row
        return ["VoIncludeView {Pos(0,%d) Size(%d,%d) DrawType(0) Include(\".\\Styles\\Panels\\%s\")}"
                % (y, WIDTH, height, name)], height
    raise ValueError(kind)


# ---- tips: every control of a row has one, its label first and then, after the longer hover, how the
# control is used. The link of a tip is 'P', a letter of the control's kind and the two characters of its
# label's id; the text-links table holds it (resources/Orvelle/Strings/TextLinks.iqc, a block of its own).

TIP_KINDS = {
    "VoCtrlSlider": ("s", "Drag the thumb to set the value"),
    "VoFloatEditText": ("n", "Type a value; the arrow keys and the wheel step it"),
    "VoCheckbox": ("c", "Click to turn it on or off"),
    "VoRadioCheckbox": ("r", "Click to choose it in place of the others"),
    "VoActionCtrl": ("b", None),
    "VoSourceButton": ("p", "Click to choose the picture: a layer or a file"),
    "VoColorChip": ("k", "Click to choose the colour"),
    "VoColorRangeSlider": ("g", "The colours the effect runs through, from start to end"),
    "VoNoWrapEditText": ("f", "Type the text the effect uses"),
    "VoLightSphere": ("d", "Drag the spot to set where the light comes from"),
    "VoMultiSphere": ("t", "Click a light to choose it"),
    "VoRing": ("a", "Press or drag round the ring to set the angle"),
}
TIPS = {}  # link code -> (label code, the control's kind)
TEXT_ID = re.compile(r"TextID\('?(Pl..)'?\)")


def tipped(views):
    """The row's views with a tip on each control: the control's own label, else the row's caption."""
    captions = [m.group(1) for v in views for m in [TEXT_ID.search(v)] if m]
    out = []
    for view in views:
        if view.startswith("VoRadioButtons "):
            # Each choice of the group by its own label.
            view = re.sub(r"VoRadioCheckbox \{[^}]*\}", lambda m: tipped([m.group(0)])[0], view)
        kind = TIP_KINDS.get(view.split(" ", 1)[0])
        own = TEXT_ID.search(view)
        code = own.group(1) if own else captions[0] if captions else None
        if not kind or not code:
            out.append(view)
            continue
        link = "P" + kind[0] + code[2:]
        TIPS[link] = (code, view.split(" ", 1)[0])
        out.append(view.replace(" {", " {TableID(%s) " % quoted(link), 1))
    return out


def links():
    """TextLinks.iqc with the panels' tips as its block of 'P?' links, after the texts of the tips' second
    parts are given their label ids (last, so that no other label's id moves)."""
    path = os.path.join(ROOT, "resources", "Orvelle", "Strings", "TextLinks.iqc")
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    end = lines.index("Done")
    head, entries, tail = lines[:2], [l for l in lines[2:end] if l], lines[end:]
    def code_of(line):
        return line.split(" ", 1)[0].strip("'")

    tip_kinds = "".join(k for k, _ in TIP_KINDS.values())
    kept = [l for l in entries if not (len(code_of(l)) == 4 and code_of(l)[0] == "P" and code_of(l)[1] in tip_kinds)]
    ours = []
    for link, (code, kind) in sorted(TIPS.items()):
        detail = TIP_KINDS[kind][1]
        ours.append("%s %s %s ''" % (quoted(link), quoted(code), label(detail) if detail else "''"))
    merged = sorted(kept + ours, key=lambda l: code_of(l).encode("latin-1"))
    return "\r\n".join(head + merged + tail).encode("latin-1")


def group_views(title, rows):
    """A titled group's views from the top of its column, and its height."""
    views, y = [], 0
    if title:
        views.append(caption(LABEL_X, y, WIDTH - 2 * LABEL_X, title, "0.55,0.78,1,1"))
        y += 20
    for row in rows:
        made, h = row_views(row, y)
        views += tipped(made)
        y += h
    return views, y + 8


# A panel's ground is the texture the preferences choose: taken when the panel opens, and again whenever
# the choice is made while it is open ('PTEX' 1 carries the tile).
TEXTURED = ("\tBehaviors { VoSetPrefSkinBehavior { } }\n"
            "\tActions { VoSetSkinAction { ActionType(PTEX) ActionID(1) } }")


def panel(pane, groups, included=False):
    """The panel: groups down one column of WIDTH. An included part draws no ground of its own: it lies on
    its panel's."""
    columns = [[]]
    y = 8
    tallest = 0
    for title, rows in groups:
        views, h = group_views(title, rows)
        columns[-1] += ["VoView {Pos(0,%d) Size(%d,%d) DrawType(0) SubViews { %s } }" % (y, WIDTH, h, " ".join(views))]
        y += h
        tallest = max(tallest, y)
    if included:
        lines = ["VoView {PaneID(%s) Pos(0,0) Size(%d,%d) DrawType(0)" % (quoted(pane), WIDTH * len(columns), tallest)]
    else:
        lines = ["VoView {PaneID(%s) Pos(0,0) Size(%d,%d) %s DrawType(2)" % (quoted(pane), WIDTH * len(columns),
                                                                          tallest, PANEL_SKIN)] + TEXTURED.split("\n")
    lines += ["\tSubViews", "\t{"]
    for n, column in enumerate(columns):
        lines.append("\t\tVoView {Pos(%d,0) Size(%d,%d) DrawType(0)" % (n * WIDTH, WIDTH, tallest))
        lines += ["\t\t\tSubViews", "\t\t\t{"] + ["\t\t\t\t" + v for v in column] + ["\t\t\t}", "\t\t}"]
    lines += ["\t}", "}", "END"]
    return lines, tallest

D = "DOUB"
S = "SHAD"


# The lighting part every effect with lighting carries ('SHAD' pairs). The light rows keep members of the
# first light of the list (render/shading/VoShadingLight.h), the others the lighting set's own.
# No effect's render reads the lighting set: its panel keeps and stores the values, and says so.
NOT_DRAWN = "Not drawn"
NOT_DRAWN_NOTE = ("note", "Kept with the effect; its look uses none.")
SHADING = [
    ("Lighting", [
        ("note", "Kept with the effect and its presets; no"),
        ("note", "effect's look uses the lighting or shadows."),
        ("spheres", S, 7700, "Light direction", 7750, "Lights", Member('LightDir', (-0.375, 0.5))),
        ("slider", S, 7701, "Light intensity", 0, 100, 75.0, Member('LightIntensity')),
        ("slider", S, 7709, "Specular", 0, 100, 1.0, Member('Specular')),
        ("chip", S, 7705, "Light colour", Member('LightColor', (65535, 65535, 65535, 65535))),
        ("opacity", S, 7707, "Ambient", Member('Ambient')),
        ("chip", S, 7717, "Ambient colour", Member('Ambient', (65535, 65535, 65535, 32767))),
        ("complement", S, 7708, "Glare", Member('Antiglare', 0.0)),
        ("check", S, 7721, "Balance shading", Member('BalanceShading', False)),
        ("check", S, 7723, "Shade the photo", Member('ShadePhoto', False)),
    ]),
    ("Shadows", [
        ("note", "Kept, not drawn, as the lighting above."),
        ("uncheck", S, 7720, "Show shadows", Member('HideShadows', False)),
        ("uncheck", S, 7901, "Shadows on the document", Member('DocumentShadows', False)),
        ("check", S, 7722, "Link shadows to lights", Member('LinkShadows', True)),
        ("slider", S, 7702, "Shadow intensity", 0, 100, 50.0, Member('ShadowIntensity')),
        ("slider", S, 7703, "Shadow height", 0, 100, 10.0, Member('ShadowHeight')),
        ("slider", S, 7704, "Shadow softness", 0, 100, 20.0, Member('ShadowRadius')),
        ("chip", S, 7706, "Shadow colour", Member('ShadowColor', (0, 0, 0, 65535))),
        # Every light of the list, not only the first: the light and shadow spheres that pick, place, add
        # and delete lights, and the picked light's own values.
        ("include", "Lighting.iqu", 330),
    ]),
]

# The material panel (render/material): the surface, the four maps and the bevel of the material an effect
# carries. Each map's Browse opens the map browser of its folder ('EFFE' 15 to 18, sent to the layers
# palette); the browser's answers come on the map's file and folder pairs, which no control here sends.
# The numbered preset maps have no buttons: no preset pictures ship. No render reads the material.
TRANSFORMS = [(0, "U"), (1, "R"), (2, "S"), (3, "T"), (4, "H"), (5, "V")]


def map_rows(t, label_id, browse, load, extra):
    return [("name", t, label_id, "Map"),
            ("buttons", [("EFFE", browse, "Browse maps"), (t, load, "Load map")] + extra)]


def transform(t, query):
    return ("radio", t, query, "Layout", [(query + 1 + n, text) for n, text in TRANSFORMS])


def adjustments(t, first, softness):
    return [("slider", t, first, "Hue", -180, 180, 0.0), ("slider", t, first + 1, "Saturation", -100, 100, 0.0),
            ("slider", t, first + 2, "Lightness", -100, 100, 0.0),
            ("slider", t, first + 3, "Softness", 0, 100, softness)]


MATERIAL = [
    ("Surface", [
        NOT_DRAWN_NOTE,
        ("slider", "RMAP", 8331, "Gloss", 0, 100, 0.0),
        ("slider", "RMAP", 8335, "Specularity", 0, 100, 70.0),
        ("slider", "RMAP", 8334, "Silk", 0, 100, 0.0),
        ("slider", "RMAP", 8332, "Reflection", 0, 100, 0.0),
        ("slider", "RMAP", 8333, "Refraction", 0, 100, 50.0),
        ("slider", "RMAP", 8341, "Glassiness", 0, 100, 0.0),
        ("chip", "RMAP", 8336, "Surface colour"),
        ("slider", "RMAP", 8337, "Opacity", 0, 100, 100.0),
        ("chip", "RMAP", 8340, "Dirt colour"),
        ("slider", "RMAP", 8339, "Dirt", 0, 100, 0.0),
    ]),
    ("Reflection map", map_rows("RMAP", 83011, 18, 91919, []) + [
        ("radio", "RMAP", 8200, "Kind", [(82000, "None"), (8201, "Chrome"), (8202, "Gold"), (8203, "Satin"),
                                         (8207, "Iridescent"), (8205, "Streaks"), (8206, "Rings")]),
        transform("RMAP", 8310)] + adjustments("RMAP", 8321, 75.0)),
    ("Bump map", map_rows("BMAP", 85166, 17, 84444, []) + [
        ("radio", "BMAP", 8400, "Kind", [(8401, "None"), (8402, "Dimpled"), (8403, "Striated"), (8405, "Cloth")]),
        transform("BMAP", 8510),
        ("slider", "BMAP", 8501, "Height", 0, 100, 50.0),
        ("slider", "BMAP", 8502, "Scale", 0, 100, 50.0)]),
    ("Environment map", map_rows("EMAP", 87461, 16, 87777, [("EMAP", 8730, "None")]) + [
        transform("EMAP", 8740),
        ("slider", "EMAP", 8733, "Strength", 0, 100, 0.0)] + adjustments("EMAP", 8734, 4.0)),
    ("Texture map", map_rows("TMAP", 88561, 15, 88888, [("TMAP", 8840, "None")]) + [
        transform("TMAP", 8850),
        ("slider", "TMAP", 8843, "Strength", 0, 100, 0.0)] + adjustments("TMAP", 8844, 0.0) + [
        ("slider", "TMAP", 8848, "Scale", 0, 400, 100.0)]),
    ("Bevel", [
        ("radio", "BEVL", 8610, "Profile", [(8611 + n, c) for n, c in enumerate("ARCBMFDTLN")] +
         [(8621, "W"), (8622, "H")]),
        ("slider", "BEVL", 8601, "Radius", 0, 100, 10.0),
        ("slider", "BEVL", 8602, "Depth", 0, 100, 30.0),
        ("slider", "BEVL", 8603, "Polish", 0, 100, 0.0)]),
]

# The photo layer's panel, which the adornment and overlay layers show too.
GROUPS_PHOT = [('Settings',
  [('slider', 'PLay', 11, 'Opacity', 0, 100, 100.0, Member('PhotoOpacity')),
   ('slider', 'PLay', 12, 'Contrast', -100, 100, 0.0, Member('PhotoContrast')),
   ('slider', 'PLay', 13, 'Brightness', -100, 100, 0.0, Member('PhotoBrightness'))]),
 ('Modes',
  [('radio',
    'PLay',
    18,
    'Applies to',
    [(19, 'Outside the selection'), (20, 'Inside the selection'), (21, 'Whole picture')],
    Member('SelectionUse', 21))]),
 ('Actions', [('buttons', [('PLay', 10, 'Choose picture'), ('PSTK', 227, 'Picture source', 'source')])]),
 (None, ['shading'])]

# What the light-mask effects' panels share: the composition and darken choices, and the texture group of
# the placement lights.
COMPOSITION = ('radio', 'DOUB', 500, 'Composition',
               [(501, 'Normal'), (502, 'Hard light'), (503, 'Soft light'), (504, 'Overlay'), (505, 'Brighten'),
                (506, 'Darken, reveal'), (507, 'Reveal source')])
# The shader and the shadow play compose under the same ids with blends of their own: 502 and 503 are the soft
# light applied twice and three times; the shader composes nothing for 505 to 507 (505 brightens by nothing).
# Their pairs keep the shared names.
SHADE_COMPOSITION = ('radio', 'DOUB', 500, 'Composition',
                     [(501, 'Normal'), (502, 'Soft light twice', 'Hard light'),
                      (503, 'Soft light three times', 'Soft light'), (504, 'Overlay'),
                      (505, 'No shade', 'Brighten'), (506, 'No shade', 'Darken, reveal'),
                      (507, 'No shade', 'Reveal source')])
SHADOW_COMPOSITION = ('radio', 'DOUB', 500, 'Composition',
                      [(501, 'Normal'), (502, 'Soft light twice', 'Hard light'),
                       (503, 'Soft light three times', 'Soft light'), (504, 'Overlay'), (505, 'Brighten'),
                       (506, 'Darken only', 'Darken, reveal'), (507, 'No shadows', 'Reveal source')])
# The picture the composition "Reveal source" shows: a layer of the document or a file, chosen under the
# button; the effect takes it as its source.
SOURCE_PICTURE = ('buttons', [('DOUB', 9122, 'Picture source', 'source')])
DARKEN = ('radio', 'DOUB', 1301, 'Darken', [(1119, 'Invert mask'), (1120, 'Keep mask')])
PLACEMENT_TEXTURE = ('Texture',
                     [('name', 'DOUB', 4005, 'Texture'),
                      ('buttons', [('DOUB', 4002, 'Load texture'), ('DOUB', 4003, 'Remove texture')]),
                      ('buttons', [('DOUB', 4004, 'Browse textures')])])


# What every light-mask effect keeps of the effect itself: the darkening and the mask's softness.
DARKEN_AMOUNT = ('slider', 'DOUB', 1233, 'Darken amount', 0, 100, 50.0, Member('DarkenAmount'))
MASK_SOFTNESS = ('slider', 'DOUB', 7001, 'Mask softness', 0, 100, 0.0, Member('MaskSoftness'))
DARKEN_TYPE = DARKEN + (Member('DarkenType', 1119),)


# The spot light's panel; the shader's is the same with "Shade" for "Light" in two labels, and its own
# composition.
def spot_groups(noun, compose, composition=COMPOSITION):
    colour = ('chip', 'DOUB', 310, noun + ' colour', Member('Color', (65535, 65535, 65535, 65535)))
    # The shader shades with black or dark grey: the vectors' colour and the darkening play no part in it.
    shades = noun == 'Shade'
    settings = [('slider', 'DOUB', 201, 'Texture strength', 0, 100, 50.0, Member('TextureStrength')),
                ('percent', 'DOUB', 311, noun + ' opacity', Member('Opacity', 0.6)),
                ('slider', 'DOUB', 1037, 'Softness', 0, 100, 3.0, Member('Softness')),
                ('slider', 'DOUB', 1232, 'Radius', 0, 100, 10.0, Member('Radius'))]
    if shades:
        settings += [MASK_SOFTNESS,
                     ('note', 'The shader darkens the picture in a pool'),
                     ('note', 'round each light vector; it never lightens.')]
    else:
        settings += [DARKEN_AMOUNT, MASK_SOFTNESS]
    modes = [composition + (Member('ComposeType', compose),), SOURCE_PICTURE,
             ('radio', 'DOUB', 700, 'Light style', [(701, 'Spot'), (702, 'Soft')], Member('LightStyle', 702)),
             DARKEN_TYPE]
    groups = [('Settings', settings)]
    if not shades:
        groups.append(('Colour', [colour]))
    groups += [('Modes', modes),
               ('Texture',
                [('name', 'DOUB', 4005, 'Texture'),
                 ('buttons', [('DOUB', 304, 'Add light'), ('DOUB', 4002, 'Load texture')]),
                 ('buttons', [('DOUB', 4003, 'Remove texture'), ('DOUB', 4004, 'Browse textures')])])]
    if shades:
        groups.append((NOT_DRAWN, [NOT_DRAWN_NOTE, DARKEN_AMOUNT, colour]))
    return groups + [(None, ['shading'])]

# The paper texture slots 1, 2, 3 and the backdrop's: the slot's texture name (sent by the effect), then
# its presses: open the texture browser, load a file through the open-file dialog, remove the texture.
# The browser's answer for the slot (428, 429, 430, 446) carries the chosen file and comes from the
# browser alone, never from a press.
def paper_slot(name, suffix, browse, load, remove):
    return [('name', 'DOUB', name, 'Paper ' + suffix),
            ('buttons', [('DOUB', browse, 'Browse ' + suffix), ('DOUB', load, 'Load ' + suffix),
                         ('DOUB', remove, 'Remove ' + suffix)])]


PAPER_SLOTS = (paper_slot(440, '1', 425, 435, 431) + paper_slot(441, '2', 426, 436, 432) +
               paper_slot(442, '3', 427, 437, 434) + paper_slot(448, 'back', 445, 447, 449))

# The haze's and the mottled background's panel: the same three colour layers, backdrop and ellipse rows,
# the slider defaults of the layers their own; the mottled background adds its amount and its modes.
def mottle_groups(zoom, colours, soften, coverage, first=(), modes=()):
    sliders = list(first) + [
        ('slider', 'DOUB', 401, 'Mottle opacity', 0, 100, 100.0, Member('MottleOpacity')),
        ('slider', 'DOUB', 402, 'Area zoom', 0, 100, 5.4, Member('AreaZoom')),
        ('slider', 'DOUB', 403, 'Colour 1 zoom', 0, 100, zoom[0], Member('Color1Zoom')),
        ('opacity', 'DOUB', 404, 'Opacity 1', Member('Color1')),
        ('slider', 'DOUB', 405, 'Colour 2 zoom', 0, 100, zoom[1], Member('Color2Zoom')),
        ('opacity', 'DOUB', 406, 'Opacity 2', Member('Color2')),
        ('slider', 'DOUB', 407, 'Colour 3 zoom', 0, 100, zoom[2], Member('Color3Zoom')),
        ('opacity', 'DOUB', 408, 'Opacity 3', Member('Color3')),
        ('slider', 'DOUB', 409, 'Mask edge softness', 0, 100, 0.0, Member('MaskEdgeSoftness')),
        ('slider', 'DOUB', 413, 'Soften 1', 0, 100, soften[0], Member('Soften1')),
        ('slider', 'DOUB', 414, 'Soften 2', 0, 100, soften[1], Member('Soften2')),
        ('slider', 'DOUB', 415, 'Soften 3', 0, 100, soften[2], Member('Soften3')),
        ('slider', 'DOUB', 416, 'Coverage 1', 0, 100, coverage[0], Member('Coverage1')),
        ('slider', 'DOUB', 417, 'Coverage 2', 0, 100, coverage[1], Member('Coverage2')),
        ('slider', 'DOUB', 418, 'Coverage 3', 0, 100, coverage[2], Member('Coverage3')),
        ('slider', 'DOUB', 419, 'Paper size 1', -100, 100, -36.0, Member('PaperSize1')),
        ('slider', 'DOUB', 420, 'Paper size 2', 0, 100, 17.0, Member('PaperSize2')),
        ('slider', 'DOUB', 421, 'Paper size 3', 0, 100, 36.0, Member('PaperSize3')),
        ('slider', 'DOUB', 422, 'Paper strength 1', 0, 100, 36.0, Member('PaperStrength1')),
        ('slider', 'DOUB', 423, 'Paper strength 2', 0, 100, 50.0, Member('PaperStrength2')),
        ('slider', 'DOUB', 424, 'Paper strength 3', 0, 100, 34.0, Member('PaperStrength3')),
        ('slider', 'DOUB', 438, 'Variation', 0, 100, 0.0, Member('Variation')),
        ('opacity', 'DOUB', 439, 'Background opacity', Member('BackgroundColor')),
        ('slider', 'DOUB', 443, 'Paper size back', 0, 100, 0.0, Member('PaperSizeBack')),
        ('slider', 'DOUB', 444, 'Paper strength back', 0, 100, 0.0, Member('PaperStrengthBack')),
        ('opacity', 'DOUB', 454, 'Ellipse opacity', Member('EllipseColor')),
        ('check', 'DOUB', 456, 'Invert', Member('Invert', False)),
        ('check', 'DOUB', 457, 'Protect invert', Member('ProtectInvert', False))]
    return [('Settings', sliders),
            ('Colour',
             [('chip', 'DOUB', 400, 'Background colour', Member('BackgroundColor', (2621, 0, 0, 65535))),
              ('chip', 'DOUB', 410, 'Colour 1', Member('Color1', colours[0])),
              ('chip', 'DOUB', 411, 'Colour 2', Member('Color2', colours[1])),
              ('chip', 'DOUB', 412, 'Colour 3', Member('Color3', colours[2])),
              ('chip', 'DOUB', 453, 'Ellipse colour', Member('EllipseColor', (65535, 65535, 65535, 49151)))]),
            *modes,
            ('Paper textures', PAPER_SLOTS),
            (None, ['shading'])]


# The hilite's and the shade brush's panel: the same sliders, the dreamy softness and tonal range their own
# defaults; the hilite's colour chip comes first.
# The hilite's and the shade brush's panels: their look is the painted strokes, softened by the two
# settings the renders read; the blend, opacity and colours come with the effect (and its presets), which
# the panel says. The tonal range acts only with a tone limit, which only presets switch on.
def stroke_blend_groups(dreamy, tonal, notes, colours=()):
    return [('Settings',
             [('slider', 'DOUB', 402, 'Ghosting', 0, 100, 0.0, Member('Ghosting')),
              ('slider', 'DOUB', 404, 'Dreamy softness', 0, 100, dreamy, Member('DreamySoftness'))] +
             [('note', n) for n in notes]),
            (NOT_DRAWN,
             [NOT_DRAWN_NOTE,
              ('slider', 'DOUB', 405, 'Softness', 0, 100, 30.0, Member('Softness')),
              ('slider', 'DOUB', 409, 'Mask edge softness', 0, 100, 0.0, Member('MaskEdgeSoftness')),
              ('slider', 'DOUB', 438, 'Variation', 0, 100, 0.0, Member('Variation')),
              ('opacity', 'DOUB', 454, 'Ellipse opacity', Member('EllipseColor'))] + list(colours) +
             [('chip', 'DOUB', 453, 'Ellipse colour', Member('EllipseColor', (65535, 65535, 65535, 49151))),
              ('note', 'Tonal range acts only where a preset'),
              ('note', 'limits the effect to its tones.'),
              ('slider', 'DOUB', 414, 'Tonal range', 0, 100, tonal, Member('Tonal'))]),
            (None, ['shading'])]


MOTTLE_MODES = ('Modes',
                [('radio',
                  'DOUB',
                  300,
                  'Mottle',
                  [(301, 'Paper 1'), (302, 'Paper 2'), (303, 'Paper 3'), (304, 'Paper back')]),
                 ('radio', 'DOUB', 450, 'Ellipse kind', [(452, 'Protect'), (451, 'Tint')])])

PANELS = {'LightCaster.iqu': ('LCAS',
                     [('Settings',
                       [('slider', 'DOUB', 50, 'Distance', 0, 1000, 150.0, Member('Distance')),
                        ('slider', 'DOUB', 51, 'Spread', 0, 100, 20.0, Member('Spread')),
                        ('slider', 'DOUB', 52, 'Fade', 0, 100, 0.0, Member('Fade')),
                        ('slider', 'DOUB', 53, 'Softness', 0, 100, 30.0, Member('Softness')),
                        ('slider', 'DOUB', 54, 'Colour opacity', 0, 100, 100.0, Member('ColorOpacity')),
                        ('slider', 'DOUB', 56, 'Inner glow', 0, 100, 30.0, Member('InnerGlow')),
                        ('slider', 'DOUB', 57, 'Mask edge softness', 0, 100, 0.0, Member('MaskEdgeSoftness')),
                        ('slider', 'DOUB', 70, 'Smoke density', 0, 100, 50.0, Member('SmokeDensity')),
                        ('slider', 'DOUB', 71, 'Smoke strength', 0, 100, 0.0, Member('SmokeStrength')),
                        ('slider', 'DOUB', 72, 'Smoke variation', 0, 100, 5.0, Member('SmokeVariation')),
                        ('slider', 'DOUB', 90, 'Fade of segment', 0, 100, 50.0, Member('Fade', name='kSegmentFade')),
                        ('slider', 'DOUB', 1233, 'Darken amount', 0, 100, 50.0, Member('DarkenAmount'))]),
                      ('Colour', [('ramp', 'DOUB', 1002, 'Colour ramp')]),
                      ('Modes',
                       [('radio', 'DOUB', 63, 'Smoke', [(80, 'Power'), (81, 'Contrast'), (82, 'Streaks')], Member('SmokeStyle', 80)),
                        ('radio',
                         'DOUB',
                         250,
                         'Colours',
                         [(251, 'Across the fan'), (252, 'Along the beam'), (253, 'One colour')],
                         Member('ColorMixType', 253)),
                        COMPOSITION + (Member('ComposeType', 501),),
                        SOURCE_PICTURE,
                        ('radio', 'DOUB', 1300, 'Darken', [(1117, 'Invert mask'), (1118, 'Keep mask')],
                         Member('DarkenType', 1117))]),
                      ('Texture',
                       [('name', 'DOUB', 4005, 'Texture'),
                        ('buttons', [('DOUB', 304, 'Add light'), ('DOUB', 404, 'Add fade')]),
                        ('buttons', [('DOUB', 4002, 'Browse textures'), ('DOUB', 5002, 'Load texture')]),
                        ('buttons', [('DOUB', 5003, 'Remove texture'), ('DOUB', 5004, 'Recent textures')])]),
                      (NOT_DRAWN, [NOT_DRAWN_NOTE,
                                   ('chip', 'DOUB', 55, 'Light colour', Member('CastColor', (65535, 65535, 65535, 65535)))]),
                      (None, ['shading'])]),
 'RadialLightCaster.iqu': ('RCAS',
                           [('Settings',
                             [('slider', 'DOUB', 1, 'Blur amount', 0, 100, 30.0, Member('BlurAmount')),
                              ('slider', 'DOUB', 2, 'Blend', 0, 100, 70.0, Member('Blend')),
                              ('slider', 'DOUB', 3, 'Tint opacity', 0, 100, 25.0, Member('TintOpacity')),
                              ('slider', 'DOUB', 5, 'Directional softness', 0, 100, 1.0,
                               Member('DirectionalSoftness')),
                              ('slider', 'DOUB', 7, 'Distance', 0, 1000, 300.0, Member('Distance')),
                              # Whole turns, as the reverie caster's; the effect keeps it, never answers it.
                              ('slider', 'DOUB', 20, 'Angle', 0, 1, 0.0, Member('Angle')),
                              ('slider', 'DOUB', 21, 'Fade', 0, 100, 0.0, Member('Fade')),
                              ('slider', 'DOUB', 30, 'Colour opacity', 0, 100, 100.0, Member('ColorOpacity')),
                              ('slider', 'DOUB', 74, 'Smoke density', 0, 100, 50.0, Member('SmokeDensity')),
                              ('slider', 'DOUB', 75, 'Smoke strength', 0, 100, 0.0, Member('SmokeStrength')),
                              ('slider', 'DOUB', 76, 'Smoke variation', 0, 100, 5.0, Member('SmokeVariation')),
                              ('slider', 'DOUB', 90, 'Fade of segment', 0, 100, 50.0,
                               Member('Fade', name='kSegmentFade')),
                              ('slider', 'DOUB', 1233, 'Darken amount', 0, 100, 50.0, Member('DarkenAmount')),
                              ('slider', 'DOUB', 7001, 'Soften mask', 0, 100, 0.0, Member('SoftenMask'))]),
                            ('Colour',
                             [('chip', 'DOUB', 4, 'Tint colour', Member('TintColor', (65535, 0, 0, 65535))),
                              ('chip', 'DOUB', 31, 'Light colour', Member('CastColor', (65535, 65535, 65535, 65535))),
                              ('ramp', 'DOUB', 1005, 'Colour ramp')]),
                            ('Modes',
                             [('radio',
                               'DOUB',
                               15,
                               'Colours',
                               [(16, 'Across the fan'), (17, 'Along the beam'), (18, 'One colour')],
                               Member('ColorMixType', 18)),
                              ('radio', 'DOUB', 73, 'Smoke', [(77, 'Power'), (78, 'Contrast'), (79, 'Streaks')],
                               Member('SmokeStyle', 77)),
                              ('radio',
                               'DOUB',
                               600,
                               'Composition',
                               [(507, 'Reveal source'),
                                (601, 'Normal'),
                                (602, 'Hard light'),
                                (603, 'Soft light'),
                                (604, 'Overlay'),
                                (605, 'Brighten'),
                                (606, 'Darken, reveal')],
                               Member('ComposeType', 601)),
                              SOURCE_PICTURE,
                              DARKEN + (Member('DarkenType', 1119),)]),
                            ('Texture',
                             [('name', 'DOUB', 4005, 'Texture'),
                              ('button', 'DOUB', 404, 'Add fade'),
                              ('buttons', [('DOUB', 4002, 'Load texture'), ('DOUB', 4003, 'Remove texture')]),
                              ('buttons', [('DOUB', 4004, 'Browse textures')])]),
                            (None, ['shading'])]),
 'ReverieCaster.iqu': ('ECAS',
                       [('Settings',
                         [('slider', 'DOUB', 1, 'Blur amount', 0, 100, 10.0, Member('BlurAmount')),
                          ('slider', 'DOUB', 2, 'Blend', 0, 100, 70.0, Member('Blend')),
                          ('slider', 'DOUB', 3, 'Tint opacity', 0, 100, 25.0, Member('TintOpacity')),
                          ('slider', 'DOUB', 5, 'Directional softness', 0, 100, 1.0, Member('DirectionalSoftness')),
                          ('slider', 'DOUB', 7, 'Ghosting', 0, 100, 0.0, Member('Ghosting')),
                          ('slider', 'DOUB', 20, 'Angle', 0, 1, 0.0, Member('Angle')),
                          ('slider', 'DOUB', 21, 'Tonal range', 0, 100, 5.0, Member('TonalRange')),
                          ('opacity', 'DOUB', 30, 'Cast opacity', Member('CastColor')),
                          ('slider', 'DOUB', 7001, 'Soften cast', 0, 100, 0.0, Member('SoftenCast'))]),
                        ('Colour', [('chip', 'DOUB', 4, 'Tint colour', Member('TintColor', (65535, 0, 0, 65535))),
                                    ('chip', 'DOUB', 31, 'Cast colour', Member('CastColor', (65535, 65535, 65535, 65535)))]),
                        ('Modes',
                         [('radio',
                           'DOUB',
                           15,
                           'Cast',
                           [(16, 'Soft spread'), (17, 'Smear'), (18, 'Cut out'), (19, 'Directional')],
                           Member('CastType', 16))])]),
 'Mist.iqu': ('EMIS',
              [('Settings',
                [('opacity', 'DOUB', 404, 'Mist opacity', Member('Color1')),
                 ('slider', 'DOUB', 405, 'Softness', 0, 100, 10.0, Member('Softness')),
                 ('slider', 'DOUB', 414, 'Coverage', 0, 100, 80.0, Member('Coverage')),
                 ('slider', 'DOUB', 438, 'Variation', 0, 100, 0.0, Member('Variation')),
                 ('note', 'Paint where the mist goes with its brush.'),
                 ('note', 'By default it is a faint veil, 40 % white'),
                 ('note', 'on the densest noise: for more, raise'),
                 ('note', 'Mist opacity or lower Coverage.')]),
               ('Colour',
                [('chip', 'DOUB', 410, 'Mist colour', Member('Color1', (65535, 65535, 65535, 26214)))]),
               (NOT_DRAWN,
                [NOT_DRAWN_NOTE,
                 ('slider', 'DOUB', 401, 'Mottle opacity', 0, 100, 100.0, Member('MottleOpacity')),
                 ('slider', 'DOUB', 402, 'Area zoom', 0, 100, 5.4, Member('AreaZoom')),
                 ('slider', 'DOUB', 409, 'Mask edge softness', 0, 100, 0.0, Member('MaskEdgeSoftness')),
                 ('opacity', 'DOUB', 454, 'Ellipse opacity', Member('EllipseColor')),
                 ('chip', 'DOUB', 400, 'Background colour', Member('BackgroundColor', (2621, 0, 0, 65535))),
                 ('chip', 'DOUB', 453, 'Ellipse colour', Member('EllipseColor', (65535, 65535, 65535, 49151)))]),
               (None, ['shading'])]),
 'Haze.iqu': ('EHAZ', mottle_groups((37.0, 60.0, 30.0),
                                     ((188 * 257, 188 * 257, 180 * 257, 204 * 257),
                                      (219 * 257, 218 * 257, 214 * 257, 43 * 257),
                                      (127 * 257, 153 * 257, 158 * 257, 114 * 257)),
                                     (2.0, 26.0, 0.0), (45.0, 75.0, 100.0))),
 'Hilite.iqu': ('HILI', stroke_blend_groups(15.0, 20.0,
                                            ['Paint with its brush: the strokes lighten',
                                             'the picture gently, at 40 % by default.'],
                                            [('chip', 'DOUB', 400, 'Hilite colour',
                                              Member('BackgroundColor', (2621, 0, 0, 65535)))])),
 'ShadeBrush.iqu': ('SHBR', stroke_blend_groups(0.0, 50.0,
                                                ['Paint with its brush: the strokes darken',
                                                 'the picture in dark grey.'])),
 'InnerGlow.iqu': ('INGL',
                   [('Settings',
                     [('slider', 'DOUB', 402, 'Glow', 0, 100, 25.0, Member('InnerGlow')),
                      ('slider', 'DOUB', 404, 'Softness', 0, 100, 6.0, Member('Softness'))]),
                    (None, ['shading'])]),
 'SpotLight.iqu': ('SPOT', spot_groups('Light', 506)),
 'Shader.iqu': ('SHDR', spot_groups('Shade', 502, SHADE_COMPOSITION)),
 'SurfaceLight.iqu': ('PERS',
                      [('Settings',
                        [('percent', 'DOUB', 311, 'Light opacity', Member('Opacity', 0.4)),
                         ('slider', 'DOUB', 1037, 'Softness', 0, 100, 12.0, Member('Softness')),
                         DARKEN_AMOUNT,
                         MASK_SOFTNESS,
                         ('check', 'DOUB', 312, 'Invert', Member('Invert', False))]),
                       ('Colour', [('chip', 'DOUB', 310, 'Light colour', Member('Color', (65535, 65535, 65535, 26214)))]),
                       ('Modes',
                        [COMPOSITION + (Member('ComposeType', 504),), SOURCE_PICTURE,
                         DARKEN_TYPE]),
                       PLACEMENT_TEXTURE,
                       (None, ['shading'])]),
 'ShadowPlay.iqu': ('SPLA',
                    [('Settings',
                      [('slider', 'DOUB', 20, 'Fade angle', 0, 1, 0.75, Member('FadeAngle')),
                       ('percent', 'DOUB', 311, 'Shadow opacity', Member('Opacity', 0.4)),
                       ('slider', 'DOUB', 1037, 'Softness', 0, 100, 3.0, Member('Softness')),
                       ('slider', 'DOUB', 1038, 'End softness', 0, 100, 10.0, Member('EndSoftness')),
                       DARKEN_AMOUNT,
                       MASK_SOFTNESS,
                       ('check', 'DOUB', 312, 'Invert', Member('Invert', False))]),
                     ('Colour', [('chip', 'DOUB', 310, 'Shadow colour', Member('Color', (65535, 65535, 65535, 26214)))]),
                     ('Modes',
                      [SHADOW_COMPOSITION + (Member('ComposeType', 502),), SOURCE_PICTURE,
                       DARKEN_TYPE]),
                     PLACEMENT_TEXTURE,
                     (None, ['shading'])]),
 'Flare.iqu': ('FLAR',
               [('Settings',
                 [('slider', 'FLAR', 102, 'Radius', 0, 100, 50.0, Member('Radius')),
                  ('slider', 'FLAR', 103, 'Frequency', 0, 100, 50.0, Member('Frequency')),
                  ('slider', 'FLAR', 104, 'Opacity', 0, 100, 100.0, Member('Opacity')),
                  ('slider', 'FLAR', 105, 'Randomize', 0, 100, 100.0, Member('Randomize')),
                  ('slider', 'FLAR', 106, 'Rotate', 0, 360, 0.0, Member('Rotate')),
                  ('slider', 'FLAR', 107, 'Twirl', 0, 100, 0.0, Member('Twirl')),
                  ('slider', 'FLAR', 108, 'Ripple', 0, 100, 0.0, Member('Ripple')),
                  ('slider', 'FLAR', 109, 'Branching', 0, 100, 0.0, Member('Branching')),
                  ('slider', 'FLAR', 110, 'Jagged', 0, 100, 50.0, Member('Jagged')),
                  ('number', 'FLAR', 111, 'Seed', 0, 9999, Member('Seed', 5)),
                  ('slider', 'FLAR', 115, 'Flare softness', 0, 100, 0.0, Member('FlareSoftness')),
                  ('slider', 'FLAR', 401, 'Num streaks', 0, 50, 2.0, Member('NumStreaks')),
                  ('slider', 'FLAR', 402, 'Streak width', 0, 100, 15.0, Member('StreakWidth')),
                  ('slider', 'FLAR', 403, 'Streak distance', 0, 100, 50.0, Member('StreakDistance')),
                  ('slider', 'FLAR', 404, 'Streak start angle', 0, 360, 0.0, Member('StreakStartAngle')),
                  ('slider', 'FLAR', 405, 'Streak softness', 0, 100, 0.0, Member('StreakSoftness')),
                  ('slider', 'FLAR', 411, 'Num rays', 0, 200, 0.0, Member('NumRays')),
                  ('slider', 'FLAR', 412, 'Ray width', 0, 100, 5.0, Member('RayWidth')),
                  ('slider', 'FLAR', 413, 'Ray distance', 0, 100, 20.0, Member('RayDistance')),
                  ('slider', 'FLAR', 414, 'Ray size change', 0, 100, 25.0, Member('RaySizeChange')),
                  ('slider', 'FLAR', 415, 'Ray distance change', 0, 100, 25.0, Member('RayDistanceChange')),
                  ('slider', 'FLAR', 416, 'Ray offset change', 0, 100, 40.0, Member('RayOffsetChange')),
                  ('slider', 'FLAR', 417, 'Ray softness', 0, 100, 0.0, Member('RaySoftness')),
                  ('slider', 'FLAR', 431, 'Glow size', 0, 100, 50.0, Member('GlowSize')),
                  ('slider', 'FLAR', 432, 'Glow feather', 0, 100, 75.0, Member('GlowFeather')),
                  ('slider', 'FLAR', 441, 'Ring radius', 0, 100, 50.0, Member('RingRadius')),
                  ('slider', 'FLAR', 442, 'Ring size', 0, 100, 5.0, Member('RingSize')),
                  ('slider', 'FLAR', 443, 'Ring softness', 0, 100, 0.0, Member('RingSoftness')),
                  ('slider', 'FLAR', 444, 'Ring opacity', 0, 100, 15.0, Member('RingOpacity')),
                  ('check', 'FLAR', 112, 'At mask', Member('AtMask', True)),
                  ('check', 'FLAR', 113, 'Follow', Member('Follow', True)),
                  ('check', 'FLAR', 114, 'Crop', Member('Crop', True))]),
                ('Colour',
                 [('ramp', 'FLAR', 310, 'Colours'),
                  ('ramp', 'FLAR', 400, 'Streak colours'),
                  ('ramp', 'FLAR', 410, 'Ray colours'),
                  ('ramp', 'FLAR', 430, 'Glow colours'),
                  ('ramp', 'FLAR', 440, 'Ring colours')]),
                ('Modes',
                 [('radio', 'FLAR', 136, 'Flares', [(137, 'Over the mask'), (138, 'In ellipses')], Member('UIType', 138)),
                  ('radio',
                   'FLAR',
                   140,
                   'Page',
                   [(141, 'Shape'), (142, 'Streaks'), (143, 'Rays'), (144, 'Glow'), (145, 'Ring')],
                   Member('SubMenu', 145))]),
                ('Actions',
                 [('buttons', [('FLAR', 135, 'Add flare'), ('FLAR', 139, 'Load selected')]),
                  ('buttons', [('FLAR', 2001, 'Type 1'), ('FLAR', 2002, 'Type 2')]),
                  ('buttons', [('FLAR', 2003, 'Type 3'), ('FLAR', 2004, 'Type 4')]),
                  ('buttons', [('FLAR', 2005, 'Type 5'), ('FLAR', 2006, 'Type 6')]),
                  ('buttons', [('FLAR', 2007, 'Type 7'), ('FLAR', 2008, 'Type 8')]),
                  ('buttons', [('FLAR', 2009, 'Type 9'), ('FLAR', 2010, 'Type 10')]),
                  ('buttons', [('FLAR', 2011, 'Type 11'), ('FLAR', 2012, 'Type 12')]),
                  ('buttons', [('FLAR', 2013, 'Type 13'), ('FLAR', 2014, 'Type 14')]),
                  ('buttons', [('FLAR', 2015, 'Type 15'), ('FLAR', 2016, 'Type 16')]),
                  ('buttons', [('FLAR', 2017, 'Type 17'), ('FLAR', 2018, 'Type 18')]),
                  ('buttons', [('FLAR', 2019, 'Type 19'), ('FLAR', 2020, 'Type 20')])]),
                (None, ['shading'])]),
 'MottledBackground.iqu': ('EMOT',
                           mottle_groups((16.0, 16.0, 15.0),
                                         ((9174, 16383, 34733, 65535), (9830, 29490, 49151, 32767),
                                          (32767, 39321, 40631, 26214)),
                                         (0.0, 0.0, 0.0), (75.0, 40.0, 45.0),
                                         first=[('slider', 'DOUB', 305, 'Mottle amount', 0, 100, 100.0,
                                                 Member('ProtectionOpacity'))],
                                         modes=[MOTTLE_MODES])),
 'Rainbow.iqu': ('RBOW',
                 [('Settings',
                   [('slider', 'Rbow', 1, 'Rainbow size', 0, 100, 30.0, Member('RainbowSize')),
                    ('slider', 'Rbow', 3, 'Fade', 0, 100, 10.0, Member('Fade1')),
                    ('slider', 'Rbow', 4, 'Start fade', 0, 100, 10.0, Member('StartFade1')),
                    ('slider', 'Rbow', 8, 'Opacity', 0, 100, 60.0, Member('Opacity')),
                    ('slider', 'Rbow', 10, 'Softness', 0, 100, 40.0, Member('Softness1')),
                    ('slider', 'Rbow', 11, 'Fade at top', 0, 100, 0.0, Member('FadeTop')),
                    ('slider', 'Rbow', 12, 'Fade at bottom', 0, 100, 0.0, Member('FadeBottom')),
                    ('slider', 'Rbow', 20, 'Seed', 0, 100, 6.0, Member('Seed'))]),
                  ('Modes',
                   [('radio', 'Rbow', 1300, 'Mask area', [(1117, 'Outside the mask'), (1118, 'Inside the mask')],
                    Member('MaskArea', 1117))]),
                  ('Texture',
                   [('name', 'Rbow', 4005, 'Texture'),
                    ('buttons', [('Rbow', 404, 'Add segment'), ('Rbow', 408, 'Render again')]),
                    ('buttons', [('Rbow', 4002, 'Load texture'), ('Rbow', 4003, 'Remove texture')]),
                    ('buttons', [('Rbow', 4004, 'Browse textures')])]),
                  (None, ['material']),
                  (None, ['shading'])]),
 'PixieDust.iqu': ('PIXD',
                   [('Settings',
                     [('slider', 'PixD', 1, 'Dust size', 0, 100, 8.0, Member('Brush1Size1')),
                      ('opacity', 'PixD', 2, 'Dust opacity', Member('Color1')),
                      ('slider', 'PixD', 3, 'Fade', 0, 100, 75.0, Member('Fade1')),
                      ('slider', 'PixD', 4, 'Start fade', 0, 100, 10.0, Member('StartFade1')),
                      ('slider', 'PixD', 5, 'Most dabs', 0, 2000, 600.0, Member('MaxItems1')),
                      ('slider', 'PixD', 6, 'Size variation', 0, 100, 50.0, Member('SizeVariation1')),
                      ('slider', 'PixD', 7, 'Opacity variation', 0, 100, 20.0, Member('OpacityVarition1')),
                      ('slider', 'PixD', 8, 'Colour variation', 0, 100, 100.0, Member('ColorVariation1')),
                      ('slider', 'PixD', 9, 'Start density', 0, 100, 40.0, Member('StartDensity1')),
                      ('slider', 'PixD', 10, 'Softness', 0, 100, 40.0, Member('Softness1')),
                      ('slider', 'PixD', 20, 'Seed', 0, 100, 6.0, Member('Seed')),
                      ('slider', 'PixD', 30, 'Sprite size', 0, 100, 50.0, Member('Brush2Size')),
                      ('opacity', 'PixD', 31, 'Sprite opacity', Member('Color2')),
                      ('slider', 'PixD', 32, 'Sprite fade', 0, 100, 100.0, Member('Fade2')),
                      ('slider', 'PixD', 33, 'Sprite start fade', 0, 100, 25.0, Member('StartFade2')),
                      ('slider', 'PixD', 34, 'Most sprites', 0, 100, 12.0, Member('MaxItems2')),
                      ('slider', 'PixD', 35, 'Size change', 0, 100, 0.0, Member('Size2')),
                      ('slider', 'PixD', 36, 'Opacity change', 0, 100, 20.0, Member('Opacity2')),
                      ('slider', 'PixD', 37, 'Sprite colour mix', 0, 100, 100.0, Member('ColorVariation2')),
                      ('slider', 'PixD', 38, 'Sprite density', 0, 100, 50.0, Member('StartDensity2')),
                      ('slider', 'PixD', 39, 'Sprite softness', 0, 100, 0.0, Member('Softness')),
                      ('opacity', 'PixD', 61, 'Glow opacity', Member('GlowColor')),
                      ('slider', 'PixD', 63, 'Glow size', 0, 100, 15.0, Member('GlowSize')),
                      ('slider', 'PixD', 64, 'Glow softness', 0, 100, 20.0, Member('GlowSoftness'))]),
                    ('Colour',
                     [('chip', 'DEKL', 102, 'Curve colour', Member('Color', (62258, 57015, 49151, 65535))),
                      ('chip', 'PixD', 11, 'Dust colour', Member('Color1', (65535, 65535, 65535, 65535))),
                      ('chip', 'PixD', 40, 'Sprite colour', Member('Color2', (65535, 65535, 65535, 65535))),
                      ('chip', 'PixD', 60, 'Glow colour', Member('GlowColor', (65535, 65535, 65535, 127 * 257))),
                      ('ramp', 'PixD', 1002, 'Dust ramp'),
                      ('ramp', 'PixD', 2002, 'Sprite ramp')]),
                    # The item shapes' members keep the chosen button's place (Dot 0), not its id.
                    ('Modes',
                     [('radio',
                       'PixD',
                       12,
                       'Dust shape',
                       [(13, 'Dot'), (14, 'Star'), (15, 'Ring'), (16, 'Heart'), (17, 'Flake')],
                       Member('Shape', 1)),
                      ('radio', 'PixD', 25, 'Dust colours', [(28, 'One colour'), (29, 'Ramp')], Member('ColorStyle1', 28)),
                      ('radio', 'PixD', 26, 'Sprite colours', [(80, 'One colour'), (81, 'Ramp')], Member('ColorStyle2', 80)),
                      ('radio',
                       'PixD',
                       41,
                       'Sprite shape',
                       [(42, 'Dot'), (43, 'Star'), (44, 'Ring'), (45, 'Heart'), (46, 'Flake')],
                       Member('Shape2', 2)),
                      ('radio', 'PixD', 1300, 'Mask area', [(1117, 'Outside the mask'), (1118, 'Inside the mask')],
                       Member('MaskArea', 1117)),
                      ('radio', 'PixD', 5053, 'Shape list', [(5050, 'Dust'), (5051, 'Sprites')], Member('ShapeMenu', 5050))]),
                    (None, ['shading'])]),
 'AdjustmentLayer.iqu': ('ADJS',
                         [('Settings',
                           [('whole', 'ADjs', 10, 'Brightness', -100, 100, 0.0, Member('Bright')),
                            ('whole', 'ADjs', 11, 'Saturation', -100, 100, 0.0, Member('Sat')),
                            ('whole', 'ADjs', 12, 'Hue', -100, 100, 0.0, Member('Hue')),
                            ('whole', 'ADjs', 13, 'Red', -100, 100, 0.0, Member('Red')),
                            ('whole', 'ADjs', 14, 'Green', -100, 100, 0.0, Member('Green')),
                            ('whole', 'ADjs', 15, 'Blue', -100, 100, 0.0, Member('Blue')),
                            ('whole', 'ADjs', 16, 'Contrast', -100, 100, 0.0, Member('Contrast')),
                            ('whole', 'ADjs', 17, 'Lightness', -100, 100, 0.0, Member('Lightness'))]),
                          ('Modes',
                           [('radio',
                             'ADjs',
                             18,
                             'Applies to',
                             [(19, 'Outside the selection'), (20, 'Inside the selection'), (21, 'Whole picture')],
                             Member('SelectionUse', 21))]),
                          (None, ['shading'])]),
 'SelectionLayer.iqu': ('SELL',
                        [('Settings',
                          [('slider', 'SeLL', 13, 'Selection opacity', 0, 100, 100.0, Member('SelectionOpacity')),
                           ('slider', 'SeLL', 14, 'Tolerance', 0, 100, 8.0, Member('SelectionTolerance')),
                           ('opacity', 'SeLL', 15, 'Colour opacity', Member('Color')),
                           ('slider', 'SeLL', 16, 'Anti-alias', 0, 100, 8.0, Member('AntiAlias')),
                           ('slider', 'SeLL', 21, 'Smooth edge', 0, 100, 0.0, Member('SmoothEdge')),
                           ('slider', 'SeLL', 22, 'Retract', -50, 50, -3.0, Member('RetractAmount')),
                           ('check', 'SeLL', 24, 'Show layers above', Member('ShowLayersAbove', False))]),
                         ('Colour', [('chip', 'SeLL', 8, 'Colour', Member('Color', (65535, 0, 0, 32767)))]),
                         ('Modes',
                          [('radio',
                            'SeLL',
                            1,
                            'Starts from',
                            [(2, 'Selection below'), (3, 'Inverted'), (4, 'Nothing'), (19, 'Mask layer')],
                            Member('SelectionType', 2))]),
                         (None, ['shading'])]),
 'PhotoLayer.iqu': ('PHOT', GROUPS_PHOT),
 'AdornmentLayer.iqu': ('ADRN', GROUPS_PHOT),
 'KelOverlay.iqu': ('OVRL', GROUPS_PHOT)}


# ---- the parameters the tables declare

# The parameter headers: per header, the namespace of what all its panels share (None for one panel) and
# the namespace of each panel's own parameters. A constant of one name, pair and member key with the same
# default in every panel of the header is shared; one whose default differs is each panel's own (its pair
# and key must still agree, so a link row the effects share may name either).
HEADERS = {
    "effects/atmosphere/MistParameters.h": (None, {"Mist.iqu": "mist"}),
    "effects/glow/InnerGlowParameters.h": (None, {"InnerGlow.iqu": "inner_glow"}),
    "effects/reverie/ReverieCasterParameters.h": (None, {"ReverieCaster.iqu": "reverie"}),
    "effects/radialcaster/RadialLightCasterParameters.h": (None, {"RadialLightCaster.iqu": "radial"}),
    "effects/lightcaster/LightCasterParameters.h": (None, {"LightCaster.iqu": "light_caster"}),
    "effects/flare/FlareParameters.h": (None, {"Flare.iqu": "flare"}),
    "effects/rainbow/RainbowParameters.h": (None, {"Rainbow.iqu": "rainbow"}),
    "effects/glow/FairyDustParameters.h": (None, {"PixieDust.iqu": "fairy_dust"}),
    "effects/special/PhotoLayerParameters.h": (None, {"PhotoLayer.iqu": "photo"}),
    "effects/special/AdjustmentLayerParameters.h": (None, {"AdjustmentLayer.iqu": "adjustment"}),
    "effects/special/SelectionLayerParameters.h": (None, {"SelectionLayer.iqu": "selection"}),
    "effects/atmosphere/MottleParameters.h": ("mottle", {"Haze.iqu": "haze", "MottledBackground.iqu": "mottled"}),
    "effects/atmosphere/StrokeBlendParameters.h": ("stroke_blend", {"Hilite.iqu": "hilite",
                                                                    "ShadeBrush.iqu": "shade_brush"}),
    "render/shading/ShadingParameters.h": (None, {"Shading.iqu": "shading"}),
    "effects/surfacelight/LightMaskParameters.h": ("light_mask", {"SpotLight.iqu": "surface_light",
                                                                  "Shader.iqu": "shader",
                                                                  "SurfaceLight.iqu": "pers_light",
                                                                  "ShadowPlay.iqu": "shadow_play"}),
}

# The message headers naming the panels' types: a parameter header writes a pair's type by the name the
# code gives it there, and includes the header. Read from this checkout, whatever root the run writes.
MESSAGE_HEADERS = ["effects/messages/EffectMessages.h", "render/messages/RenderMessages.h"]
NAMED_TYPE = re.compile(r'^inline constexpr VoID (k\w+) = FourCC\("(.{4})"\);', re.M)
NAMESPACE = re.compile(r'^namespace (\w+) \{', re.M)


def message_types():
    """{four-character code: (qualified name, header)} of the types the message headers name."""
    named = {}
    for header in MESSAGE_HEADERS:
        with open(os.path.join(SOURCE, header), encoding="latin-1") as f:
            text = f.read()
        spaces = [(m.start(), m.group(1)) for m in NAMESPACE.finditer(text)]
        for m in NAMED_TYPE.finditer(text):
            space = [n for at, n in spaces if at < m.start()][-1]
            if m.group(2) in named:
                raise ValueError("%s names type %s twice" % (header, m.group(2)))
            named[m.group(2)] = ("%s::%s" % (space, m.group(1)), header)
    return named


TYPES = message_types()


def type_name(code):
    if code not in TYPES:
        raise ValueError("type %s is named in none of %s" % (code, ", ".join(MESSAGE_HEADERS)))
    return TYPES[code][0]


# The constant's type per row kind (core/actions/VoParameter.h).
PARAMETER_TYPES = {"slider": "VoFloatParameter", "whole": "VoIntegerParameter", "number": "VoIntegerParameter",
                   "check": "VoBoolParameter",
                   "chip": "VoColourParameter", "radio": "VoChoiceParameter", "opacity": "VoAlphaParameter",
                   "percent": "VoFractionParameter", "complement": "VoFractionParameter",
                   "uncheck": "VoBoolParameter", "spheres": "VoDirectionParameter"}


def member_rows(groups):
    """The rows of the groups whose controls keep a member, in panel order."""
    return [r for _, rows in groups for r in rows if isinstance(r, tuple) and isinstance(r[-1], Member)]


def alpha_percent(alpha):
    return round(alpha / 65535.0 * 100.0, 2)


def resolved(groups):
    """The groups with each opacity row made the slider it shows."""
    colours = {r[-1].key: r[-1].value for r in member_rows(groups) if r[0] == "chip"}

    def one(row):
        if isinstance(row, tuple) and row[0] == "opacity":
            _, t, i, text, member = row
            return ("slider", t, i, text, 0, 100, alpha_percent(colours[member.key][3]))
        if isinstance(row, tuple) and row[0] == "percent":
            _, t, i, text, member = row
            return ("slider", t, i, text, 0, 100, round(member.value * 100.0, 6))
        if isinstance(row, tuple) and row[0] == "complement":
            _, t, i, text, member = row
            return ("slider", t, i, text, 0, 100, round(100.0 - member.value * 100.0, 6))
        if isinstance(row, tuple) and row[0] == "uncheck":
            return ("check",) + row[1:]
        if isinstance(row, tuple) and row[0] == "whole":
            return ("slider",) + row[1:]
        return row
    return [(title, [one(r) for r in rows]) for title, rows in groups]


def cpp_default(row):
    """The member's default as C++ text, or None for an opacity (its colour's member holds it)."""
    kind, member = row[0], row[-1]
    if kind == "slider":
        return repr(float(row[6])) + "f"
    if kind == "whole":
        if row[6] != int(row[6]):
            raise ValueError("the whole-number slider %d starts at %r" % (row[2], row[6]))
        return str(int(row[6]))
    if kind in ("percent", "complement"):
        return repr(float(member.value)) + "f"
    if kind == "number":
        return str(int(member.value))
    if kind in ("check", "uncheck"):
        return "true" if member.value else "false"
    if kind == "chip":
        return "{%d, %d, %d, %d}" % tuple(member.value)
    if kind == "radio":
        return str(member.value)
    if kind == "opacity":
        return None
    if kind == "spheres":
        return "{%rf, %rf}" % tuple(member.value)
    raise ValueError("a %s row keeps no member" % kind)


def camel(text):
    """A label as the rest of a C++ name: "Darken, reveal" is DarkenReveal."""
    return "".join(w[0].upper() + w[1:] for w in re.findall(r"[A-Za-z0-9]+", text))


# The controls that keep no member but send a pair the effect links: each is named after its label.
PRESSES = ("button", "buttons", "name", "field", "ramp")


def message(name, t, i):
    return (name, "VoMessage {%s, %d}" % (type_name(t), i))


def parameters(groups):
    """The panel's constants in panel order: (name, C++ line after the name). A member row declares its
    parameter; a radio group's buttons and a control keeping no member their pairs (VoMessage)."""
    out = []
    for row in (r for _, rows in groups for r in rows if isinstance(r, tuple)):
        member = row[-1] if isinstance(row[-1], Member) else None
        kind, t, i = row[0], row[1], row[2] if len(row) > 2 else None
        if member:
            value = cpp_default(row)
            out.append((member.name or "k" + member.key + ("Alpha" if kind == "opacity" else ""),
                        "%s {%s, %d, \"%s\"%s}" % (PARAMETER_TYPES[kind], type_name(t), i, member.key,
                                                   "" if value is None else ", " + value)))
        if kind == "radio":
            prefix = (member.name or "k" + member.key) if member else "k" + camel(row[3])
            if not member:
                out.append(message(prefix, t, i))  # the group's query
            out += [message(prefix + camel(named[0] if named else text), t, choice)
                    for choice, text, *named in row[4]]
        elif kind == "buttons":
            # A source button's pair is the tools' too, named with their messages.
            out += [message("k" + camel(text), bt, bi) for bt, bi, text, *source in row[1] if not source]
        elif kind in PRESSES and not member:
            out.append(message("k" + camel(row[3]) + ("Name" if kind == "name" else ""), t, i))
    return out


def includes(panels):
    """The message headers naming the types of the panels' parameters."""
    rows = [r for _, _, groups in panels for _, rs in groups for r in rs if isinstance(r, tuple)]
    codes = {r[1] for r in rows if r[0] != "buttons"} | {b[0] for r in rows if r[0] == "buttons" for b in r[1]}
    return sorted({TYPES[c][1] for c in codes if c in TYPES})


def pair_and_key(line):
    return line.rsplit("\"", 1)[0]


def parameter_header(shared, panels):
    """The C++ header of the panels' parameters, after its first line; panels: (file, namespace, groups)."""
    own = {}
    for name, namespace, groups in panels:
        made = parameters(groups)
        if len({n for n, _ in made}) != len(made):
            raise ValueError("%s: two parameters of one name" % name)
        own[namespace] = made
    common = []
    if shared:
        first = list(own.values())[0]
        common = [(n, l) for n, l in first if all((n, l) in made for made in own.values())]
        seen = {}
        for made in own.values():
            for n, l in made:
                if pair_and_key(seen.setdefault(n, l)) != pair_and_key(l):
                    raise ValueError("%s differs in its pair or key between the panels" % n)
    lines = ["// The parameters (core/actions/VoParameter.h) of %s," % " and ".join(name for name, _, _ in panels),
             "// and the pairs (VoMessage) of their radio buttons and of their controls keeping no member.",
             "// Their labels and ranges stand in the tables of the script named above; the effects' members",
             "// and link rows take their pairs, member keys and defaults from here.",
             "#pragma once", ""] + ["#include \"%s\"" % h for h in sorted(includes(panels) +
                                                                            ["core/actions/VoMessage.h",
                                                                             "core/actions/VoParameter.h"])]
    for namespace, made in ([(shared, common)] if shared else []) + list(own.items()):
        if namespace != shared:
            made = [(n, l) for n, l in made if (n, l) not in common]
        lines += ["", "namespace %s {" % namespace, "", "// clang-format off"]
        lines += ["inline constexpr %s %s%s;" % (l.split(" ", 1)[0], n, l.split(" ", 1)[1]) for n, l in made]
        lines += ["// clang-format on", "", "}  // namespace %s" % namespace]
    return "\n".join(lines) + "\n"


def main():
    out = generated.Outputs(ROOT, SCRIPT, sys.argv[1:])
    shading, shading_h = panel("SHDG", resolved(SHADING), included=True)
    files = {"Shading.iqu": shading}
    tables = dict(PANELS, **{"Shading.iqu": ("SHDG", SHADING)})
    for path, (shared, namespaces) in HEADERS.items():
        panels = [(name, namespace, tables[name][1]) for name, namespace in namespaces.items()]
        out.add(path, generated.text("// Written by %s from its tables, not by hand {digest}" % SCRIPT,
                                     parameter_header(shared, panels)))
    # The material part takes its label ids after every other panel's, so that none of theirs moves; its
    # height is known before from a run whose labels are forgotten.
    labels_before, tips_before = dict(LABELS), dict(TIPS)
    _, material_h = panel("MATL", MATERIAL, included=True)
    LABELS.clear(), LABELS.update(labels_before), TIPS.clear(), TIPS.update(tips_before)
    for name, (pane, groups) in PANELS.items():
        included = {"shading": ("include", "Shading.iqu", shading_h),
                    "material": ("include", "Material.iqu", material_h)}
        groups = [(t, [included.get(r, r) if isinstance(r, str) else r for r in rows])
                  for t, rows in resolved(groups)]
        files[name], _ = panel(pane, groups)
    files["Material.iqu"], _ = panel("MATL", MATERIAL, included=True)
    for name, lines in files.items():
        out.add(os.path.join(OUT, name), generated.text(HEADER, "\n".join(lines) + "\n"))
    tip_links = links()
    out.add(os.path.join("resources", "Orvelle", "Strings", "TextLinks.iqc"), tip_links, marked=False)
    out.add(os.path.relpath(STRINGS, ROOT), labels(), marked=False)
    return out.finish()


def labels():
    """English.iqs with the labels of every panel made so far as its block of 'Pl' ids."""
    with open(STRINGS, "rb") as f:
        data = f.read().decode("latin-1")
    lines = data.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    end = lines.index("Done")
    head, entries, tail = lines[:2], [l for l in lines[2:end] if l], lines[end:]

    def code_of(line):
        return line.split(" ", 1)[0]

    # A code is four characters, bare or quoted, or its value written as a decimal number.
    def value(token):
        if token.isdigit():
            return int(token)
        return int.from_bytes(token.strip("'").encode("latin-1"), "big")

    kept = [l for l in entries if not code_of(l).strip("'").startswith("Pl")]
    ours = ["%s \"%s\"" % (quoted(code), text) if (" " in text or not text.isalnum()) else "%s %s" % (quoted(code), text)
            for text, code in LABELS.items()]
    merged = sorted(kept + ours, key=lambda l: value(code_of(l)))
    return "\r\n".join(head + merged + tail).encode("latin-1")


if __name__ == "__main__":
    sys.exit(main())
