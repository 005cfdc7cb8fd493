#!/usr/bin/env python3
"""Writes the dialogs folder, styles/Dialogs/: the message box (VoMessageBox.iqu) and the dialogs that
menu commands open by name, each a modal window with its frame, title and OK and Cancel buttons. The
plain ones send the dialog's own pair ('DLGS', n) from both buttons, which its VoRemoveDialogAction takes
to close it. The preferences dialog holds the container that its controls talk to by id; the About and
thanks windows, the interface-colour dialog, the define-text dialog and the language chooser are laid out
here too. Texts are string-table ids. Every message is named as the code names it; its (type, id) pair
comes from the message headers (scripts/message_table.py).

Every file written says so in its first line, with a digest of the rest (scripts/generated.py): a file
changed by hand since is not replaced, and the run fails, unless --force is given; --check writes nothing
and fails when a file is not what the tables give.

    python3 scripts/make_dialogs.py [repository root] [--check] [--force]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402
import message_table  # noqa: E402

SCRIPT = "scripts/make_dialogs.py"
ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
ROOT = ARGS[0] if ARGS else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join("styles", "Dialogs")
# The message headers of this checkout, whatever root the files go to.
MESSAGES = message_table.read(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def pair(name):
    return message_table.pair(MESSAGES, name)


def pair_text(name):
    return "ActionType(%s) ActionID(%d)" % pair(name)


def view_actions(names):
    return " ".join("VoViewAction { ActionType(%s) ActionID(%d) }" % pair(n) for n in names)


def nine(code):
    return ",".join(code + p for p in ("C0", "T0", "B0", "L0", "R0", "TL", "TR", "BL", "BR"))


FRAME = "Skin(%s)" % nine("DG")
BUTTON = "Skin(%s) OverSkin(%s) DownSkin(%s)" % (nine("BN"), nine("BO"), nine("BD"))

# (number, file name, title text id, width, height, the message closing it); number 3 is the preferences
# dialog, laid out below.
D = "dialog_file_msg::"
DIALOGS = [
    (1, "SaveAsLayer", "DT01", 360, 210, D + "kSaveAsLayerClose"),
    (2, "NewDocument", "DT02", 380, 240, D + "kNewDocumentClose"),
    (4, "documentDimensionsBar", "DT04", 380, 200, D + "kDocumentDimensionsClose"),
    (5, "CanvasDimensions", "DT05", 380, 200, D + "kCanvasDimensionsClose"),
    (6, "DocumentInfo", "DT06", 400, 240, D + "kDocumentInfoClose"),
]


def quoted(code):
    return code if code.isalpha() else "'" + code + "'"


def button(pane, x, y, text, extra):
    return ("\t\tVoActionCtrl {PaneID(%s) Pos(%d,%d) Size(80,26) DrawType(2) %s TextID(%s) Justify(2) "
            "TextSize(9) %s}" % (pane, x, y, BUTTON, text, extra))


# The Document Info dialog's rows: caption text id, value label id (filled by VoDocumentInfoView).
DOCUMENT_INFO = [("DI01", "INAM"), ("DI02", "IFIL"), ("DI03", "IPIX"), ("DI04", "IRES"), ("DI05", "IPRT"),
                 ("DI06", "ILAY"), ("DI07", "IMEM")]


def document_info(w):
    rows = []
    for n, (caption, value) in enumerate(DOCUMENT_INFO):
        y = n * 20
        rows.append("\t\t\t\tVoCtrl {Pos(0,%d) Size(150,18) DrawType(2) TextID(%s) TextSize(9) TextInset(0,2) "
                    "Enabled(false)}" % (y, caption))
        rows.append("\t\t\t\tVoCtrl {PaneID(%s) Pos(156,%d) Size(%d,18) DrawType(2) TextSize(9) TextInset(0,2) "
                    "TextColor(0.86,0.87,0.9,1) Enabled(false)}" % (value, y, w - 32 - 156))
    return (["\t\tVoDocumentInfoView {PaneID(INFO) Pos(16,36) Size(%d,%d) DrawType(0)" % (w - 32, 20 * len(rows) // 2),
             "\t\t\tSubViews", "\t\t\t{"] + rows + ["\t\t\t}", "\t\t}"])


# The Save As Layer dialog's choices: the layer saves of the Layers menu (text id, message); each also
# closes the dialog.
SAVE_AS_LAYER = [("ML07", "file_msg::kSaveSelectedLayers"), ("ML06", "file_msg::kSaveVisible"),
                 ("ML10", "layers_msg::kSaveSelected")]


def save_as_layer(w):
    return ["\t\tVoActionCtrl {PaneID(%s) Pos(16,%d) Size(%d,26) DrawType(2) %s TextID(%s) Justify(2) TextSize(9) %s}"
            % (quoted("SL%02d" % (n + 1)), 40 + 32 * n, w - 32, BUTTON, quoted(text), pair_text(message))
            for n, (text, message) in enumerate(SAVE_AS_LAYER)]


# The size dialogs' body (VoDocumentSizeView): width, height and resolution fields, each with its caption,
# the values a dialog opens with when no document is shown, and the error line shown while a value does
# not read. New Document adds the clear-ground box.
SIZE_FIELDS = [("ND01", "NDWD", "800"), ("ND02", "NDHT", "600"), ("DI04", "NDRS", "72")]


def size_body(w, clear_box):
    rows = []
    for n, (caption, field, value) in enumerate(SIZE_FIELDS):
        y = n * 28
        rows.append("\t\t\t\tVoCtrl {Pos(0,%d) Size(170,18) DrawType(2) TextID(%s) TextSize(9) TextInset(0,2) "
                    "Enabled(false)}" % (y + 2, caption))
        rows.append("\t\t\t\tVoNoWrapEditText {PaneID(%s) Pos(180,%d) Size(120,20) Skin(%s) DrawType(2) "
                    "TextSize(9) TextInset(6,4) TextColor(0.86,0.87,0.9,1) Text(\"%s\")}"
                    % (field, y, nine("SK"), value))
    y = 28 * len(SIZE_FIELDS)
    if clear_box:
        rows.append("\t\t\t\tVoCheckbox {PaneID(NDTR) Pos(0,%d) Size(260,16) DrawType(2) On(CBON) Off(CBOF) "
                    "TextID(ND04) TextSize(9) TextInset(11,2)}" % (y + 2))
        y += 24
    # The error lines: a value that does not read, and a document shown as a reduced copy.
    for pane, text in (("NDER", "ND06"), ("NDEP", "ND07")):
        rows.append("\t\t\t\tVoCtrl {PaneID(%s) Pos(0,%d) Size(%d,18) DrawType(2) TextID(%s) TextSize(9) "
                    "TextInset(0,2) TextColor(1,0.55,0.5,1) Enabled(false) Shown(false)}" % (pane, y, w - 32, text))
    return (["\t\tVoDocumentSizeView {PaneID(NDSZ) Pos(16,36) Size(%d,%d) DrawType(0)" % (w - 32, y + 20),
             "\t\t\tSubViews", "\t\t\t{"] + rows + ["\t\t\t}", "\t\t}"])


# What a plain dialog shows between its title and its buttons, and the further messages that close it.
BODIES = {"DocumentInfo": document_info, "SaveAsLayer": save_as_layer,
          "NewDocument": lambda w: size_body(w, True), "documentDimensionsBar": lambda w: size_body(w, False),
          "CanvasDimensions": lambda w: size_body(w, False)}
# The OK of a dialog that does something before it closes: the message of its OK and the action taking it
# (which closes the dialog itself once done).
OK_ACTIONS = {"NewDocument": (D + "kNewDocumentCreate", "VoDocumentSizeAction"),
              "documentDimensionsBar": (D + "kDocumentSizeApply", "VoDocumentSizeAction"),
              "CanvasDimensions": (D + "kCanvasSizeApply", "VoDocumentSizeAction")}
CLOSED_BY = {"SaveAsLayer": [message for _, message in SAVE_AS_LAYER]}


def dialog(number, text, w, h, close, name=None):
    x, y = 600 - w // 2, 400 - h // 2
    lines = [
        "VoModalWin {PaneID(%s) Pos(%d,%d) Size(%d,%d) %s DrawType(2) DragRect(0,0,%d,26)"
        % (quoted("DL%02d" % number), x, y, w, h, FRAME, w),
        "\tActions { %s }" % " ".join(["VoRemoveDialogAction { %s }" % pair_text(m)
                                       for m in [close] + CLOSED_BY.get(name, [])] +
                                      ["%s { %s }" % (OK_ACTIONS[name][1], pair_text(OK_ACTIONS[name][0]))
                                       for _ in [0] if name in OK_ACTIONS]),
        "\tSubViews",
        "\t{",
        "\t\tVoCtrl {PaneID(TITL) Pos(10,4) Size(%d,18) DrawType(2) TextID(%s) Justify(2) TextSize(9) Enabled(false)}"
        % (w - 20, quoted(text)),
    ] + (BODIES[name](w) if name in BODIES else []) + [
        button("DLOK", w - 96, h - 40, "BTOK", pair_text(OK_ACTIONS[name][0] if name in OK_ACTIONS else close)),
        button("DLCA", w - 184, h - 40, "BTCA", pair_text(close)),
        "\t}",
        "}",
        "END",
    ]
    return lines


def message_box():
    w, h = 420, 170
    return [
        "VoMessageBox {PaneID(MSGB) Pos(0,0) Size(%d,%d) %s DrawType(2) DragRect(0,0,%d,26)" % (w, h, FRAME, w),
        "\tSubViews",
        "\t{",
        "\t\tVoView {PaneID(EWIN) Pos(0,28) Size(%d,92) DrawType(0)" % w,
        "\t\t\tSubViews",
        "\t\t\t{",
        "\t\t\t\tVoView {PaneID(WARN) Pos(18,10) Size(32,32) Skin(ICWA) DrawType(2)}",
        # The styled text editor: its lines stack by the font's own height at 9 points (15 pixels).
        "\t\t\t\tVoEditText {PaneID(MESG) Pos(66,10) Size(%d,15) DrawType(2) TextSize(9) AAlias(1)}" % (w - 84),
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


# --- the dialogs with containers -------------------------------------------------------------------


def title(w, text):
    return ("\t\tVoCtrl {PaneID(TITL) Pos(10,4) Size(%d,18) DrawType(2) TextID(%s) Justify(2) TextSize(9) "
            "Enabled(false)}" % (w - 20, quoted(text)))


def label(x, y, w, text, indent="\t\t\t", extra=""):
    return ("%sVoCtrl {Pos(%d,%d) Size(%d,16) DrawType(2) TextID(%s) TextSize(9) Enabled(false)%s}"
            % (indent, x, y, w, quoted(text), extra))


def check(x, y, w, kind, pair, text, indent="\t\t\t"):
    """A check box (kind "VoCheckbox") or radio box ("VoRadioCheckbox") with its label to the right."""
    on, off = ("CBON", "CBOF") if kind == "VoCheckbox" else ("RBON", "RBOF")
    return ("%s%s {Pos(%d,%d) Size(%d,16) DrawType(2) On(%s) Off(%s) TextID(%s) TextSize(9) TextInset(11,2) "
            "ActionType(%s) ActionID(%d)}" % (indent, kind, x, y, w, on, off, quoted(text), pair[0], pair[1]))


def radio_group(x, y, w, h, choices, query, indent="\t\t\t"):
    """choices: (x, y, w, (type, id), text) inside the group; query: the pairs whose answer names the
    member to show selected."""
    actions = " ".join("VoViewAction { ActionType(%s) ActionID(%d) }" % q for q in query)
    lines = ["%sVoRadioButtons {Pos(%d,%d) Size(%d,%d) DrawType(0) Actions { %s }" % (indent, x, y, w, h, actions),
             indent + "\tSubViews", indent + "\t{"]
    for cx, cy, cw, pair, text in choices:
        lines.append(check(cx, cy, cw, "VoRadioCheckbox", pair, text, indent + "\t\t"))
    lines += [indent + "\t}", indent + "}"]
    return lines


def push(pane, x, y, w, text, pair, indent="\t\t", skin=None):
    face = "Skin(%s) DrawType(1)" % skin if skin else "%s DrawType(2) TextID(%s) Justify(2) TextSize(9)" % (BUTTON, text)
    return ("%sVoActionCtrl {%sPos(%d,%d) Size(%d,%d) %s ActionType(%s) ActionID(%d)}"
            % (indent, "PaneID(%s) " % pane if pane else "", x, y, w, 22 if skin else 26, face, pair[0], pair[1]))


# Flavour swatches: (preferences message, flavour dialog message); the tile 'FSnn' shows the hue.
FLAVORS = [("kFlavor40", "kHue40"), ("kFlavor78", "kHue78"), ("kFlavor105", "kHue105"),
           ("kFlavor130", "kHue130"), ("kFlavor150", "kHue150"), ("kFlavor175", "kHue175"),
           ("kFlavorMinus30", "kHueMinus30"), ("kFlavorMinus50", "kHueMinus50"), ("kFlavorMinus75", "kHueMinus75"),
           ("kFlavorMinus105", "kHueMinus105"), ("kFlavorMinus160", "kHueMinus160"), ("kFlavorPale", None),
           ("kFlavorGrey", None), ("kFlavorNeutral", "kNeutral")]
FLAVORS = [("prefs_msg::" + p, f and "flavor_msg::" + f) for p, f in FLAVORS]
# The panel ground buttons, in the order they are laid out; each shows the tile it chooses.
GROUNDS = ["TE%02d" % n for n in range(1, 12)] + ["TE13", "TE12", "QNDc"] + \
    ["Tc%02d" % n for n in range(1, 12)] + ["Tc13", "Tc12", "Tc14"]


def preferences():
    w, h = 600, 470
    P = "prefs_msg::"
    delays = [(0, P + "kDelay0", "PFD0"), (1, P + "kDelay1", "PFD1"), (2, P + "kDelay2", "PFD2"),
              (3, P + "kDelay4", "PFD4"), (4, P + "kDelay6", "PFD6"), (5, P + "kDelay8", "PFD8")]
    sizes = [(0, P + "kProxy0", "PFP0"), (1, P + "kProxy512", "PF51"), (2, P + "kProxy640", "PF64"),
             (3, P + "kProxy800", "PF80"), (4, P + "kProxy1024", "PF10")]
    names = [P + n for n in ("kCancel", "kOK", "kRenderAtOnce", "kRenderAtOnceToo", "kRenderTimed", "kProxy",
                             "kToolTips", "kWarnings", "kRolloverPreview", "kFurther", "kAbout", "kShowFileName", "kShowSize",
                             "kSecondSkin")]
    names += [P + "kDelay%d" % n for n in (0, 2, 4, 6, 8, 1)] + \
        [P + "kProxy%d" % n for n in (1024, 800, 640, 512, 0)] + [P + "kProxySizeChoice"] + \
        [f for f, _ in FLAVORS] + [P + "kGround" + t for t in GROUNDS]
    names += ["infobar_msg::kSizeInInches", "infobar_msg::kSizeInPixels"]
    actions = view_actions(names)
    lines = [
        "VoModalWin {PaneID('DL03') Pos(%d,%d) Size(%d,%d) %s DrawType(2) DragRect(0,0,%d,26)"
        % (600 - w // 2, 400 - h // 2, w, h, FRAME, w),
        "\tActions { VoRemoveDialogAction { ActionType(%s) ActionID(%d) } }" % pair(P + "kClose"),
        "\tSubViews",
        "\t{",
        title(w, "DT03"),
        "\t\tVoQnPrefInfoContainer {PaneID(PRFC) Pos(0,28) Size(%d,%d) DrawType(0) Path(\"Flavor\")" % (w, h - 28),
        "\t\t\tActions { %s }" % actions,
        "\t\t\tSubViews",
        "\t\t\t{",
        label(16, 8, 200, "PFRN", extra=" TextColor(0.55,0.72,1,1)"),
    ]
    lines += radio_group(16, 28, 260, 40, [(0, 0, 240, pair(P + "kRenderAtOnceToo"), "PFHD"),
                                            (0, 22, 240, pair(P + "kRenderTimed"), "PFDL")],
                         [], "\t\t\t\t")
    lines += radio_group(24, 72, 270, 44, [(i % 3 * 90, i // 3 * 22, 90, pair(m), t) for i, m, t in delays],
                         [pair(m) for _, m, _ in delays], "\t\t\t\t")
    lines += [label(16, 128, 260, "PFPV", "\t\t\t\t", " TextColor(0.55,0.72,1,1)"),
              check(16, 148, 260, "VoCheckbox", pair(P + "kProxy"), "PFPX", "\t\t\t\t")]
    # "No proxy" has a row of its own, the longest size one too.
    places = [(0, 0, 260), (0, 22, 90), (90, 22, 90), (180, 22, 90), (0, 44, 120)]
    lines += radio_group(24, 170, 270, 66, [places[i] + (pair(m), t) for i, m, t in sizes],
                         [pair(P + "kProxySizeChoice")], "\t\t\t\t")
    lines += [label(16, 248, 260, "PFGN", "\t\t\t\t", " TextColor(0.55,0.72,1,1)"),
              check(16, 268, 260, "VoCheckbox", pair(P + "kToolTips"), "PFTT", "\t\t\t\t"),
              check(16, 290, 260, "VoCheckbox", pair(P + "kWarnings"), "PFWN", "\t\t\t\t"),
              check(16, 312, 260, "VoCheckbox", pair(P + "kRolloverPreview"), "PFRP", "\t\t\t\t"),
              label(310, 8, 260, "PFIB", "\t\t\t\t", " TextColor(0.55,0.72,1,1)"),
              check(310, 28, 260, "VoCheckbox", pair(P + "kShowFileName"), "PFFP", "\t\t\t\t"),
              check(310, 50, 260, "VoCheckbox", pair(P + "kShowSize"), "PFIP", "\t\t\t\t")]
    lines += radio_group(334, 72, 240, 20, [(0, 0, 100, pair("infobar_msg::kSizeInInches"), "PFIN"),
                                              (110, 0, 100, pair("infobar_msg::kSizeInPixels"), "PFPI")],
                         [pair("infobar_msg::kSizeInInches"), pair("infobar_msg::kSizeInPixels")], "\t\t\t\t")
    lines.append(label(310, 128, 260, "PFCL", "\t\t\t\t", " TextColor(0.55,0.72,1,1)"))
    for i, (message, _) in enumerate(FLAVORS):
        lines.append(push(None, 310 + i % 7 * 36, 148 + i // 7 * 28, 30, None, pair(message), "\t\t\t\t",
                          "FS%02d" % (i + 1)))
    lines.append(label(310, 210, 260, "PFTX", "\t\t\t\t", " TextColor(0.55,0.72,1,1)"))
    for i, tile in enumerate(GROUNDS):
        lines.append(push(None, 310 + i % 7 * 36, 230 + i // 7 * 28, 30, None, pair(P + "kGround" + tile),
                          "\t\t\t\t", tile))
    lines += [
        push("SK2L", 310, 350, 120, "PFSK", pair(P + "kSecondSkin"), "\t\t\t\t"),
        push("MORE", 440, 350, 134, "PFMO", pair(P + "kFurther"), "\t\t\t\t"),
        push("ABOU", 16, h - 68, 100, "PFAB", pair(P + "kAbout"), "\t\t\t\t"),
        push("DLOK", w - 96, h - 68, 80, "BTOK", pair(P + "kOK"), "\t\t\t\t"),
        push("DLCA", w - 184, h - 68, 80, "BTCA", pair(P + "kCancel"), "\t\t\t\t"),
        "\t\t\t}",
        "\t\t}",
        "\t}",
        "}",
        "END",
    ]
    return lines


def about():
    # A little above the middle, its OK where the message box of the same text has its OK.
    w, h = 420, 250
    return [
        "VoModalWin {PaneID(ABOX) Pos(%d,%d) Size(%d,%d) %s DrawType(2) DragRect(0,0,%d,26)"
        % (600 - w // 2, 385 - h // 2, w, h, FRAME, w),
        "\tActions { VoRemoveDialogAction { %s } VoThankEggAction { %s } }"
        % (pair_text(D + "kAboutClose"), pair_text(D + "kAboutThanks")),
        "\tSubViews",
        "\t{",
        title(w, "ABTT"),
        "\t\tVoCtrl {PaneID(NAME) Pos(20,44) Size(%d,28) DrawType(2) TextID(ABNM) TextSize(20) Justify(2) "
        "Enabled(false)}" % (w - 40),
        "\t\tVoCtrl {PaneID(VERS) Pos(20,80) Size(%d,16) DrawType(2) TextID(MSAN) TextSize(9) Justify(2) "
        "Enabled(false) Actions { VoSetControlTextAction { %s } }}" % (w - 40, pair_text("about_msg::kVersion")),
        "\t\tVoMessageTextView {PaneID(TEXT) Pos(30,110) Size(%d,15) DrawType(2) TextID(MSAB) TextSize(9) "
        "AntiAlias(1) LineHeight(15)}" % (w - 60),
        push("THNK", 16, h - 40, 120, "ABTH", pair(D + "kAboutThanks")),
        push("DLOK", w - 96, h - 40, 80, "BTOK", pair(D + "kAboutClose")),
        "\t}",
        "}",
        "END",
    ]


def thanks():
    w, h = 420, 200
    return [
        "VoModalWin {PaneID(TNKB) Pos(%d,%d) Size(%d,%d) %s DrawType(2) DragRect(0,0,%d,26)"
        % (600 - w // 2, 400 - h // 2, w, h, FRAME, w),
        "\tActions { VoRemoveDialogAction { %s } }" % pair_text(D + "kThanksClose"),
        "\tSubViews",
        "\t{",
        title(w, "THTT"),
        "\t\tVoMessageTextView {PaneID(TEXT) Pos(30,44) Size(%d,15) DrawType(2) TextID(THTX) TextSize(9) "
        "AntiAlias(1) LineHeight(15)}" % (w - 60),
        push("DLOK", w - 96, h - 40, 80, "BTOK", pair(D + "kThanksClose")),
        "\t}",
        "}",
        "END",
    ]


def flavor():
    w, h = 300, 190
    swatches = [(i, message) for i, (_, message) in enumerate(FLAVORS) if message is not None]
    actions = view_actions([m for _, m in swatches] + ["flavor_msg::kOk"])
    lines = [
        "VoModalWin {PaneID(FLVD) Pos(%d,%d) Size(%d,%d) %s DrawType(2) DragRect(0,0,%d,26)"
        % (600 - w // 2, 400 - h // 2, w, h, FRAME, w),
        "\tActions { VoRemoveDialogAction { ActionType(%s) ActionID(%d) } }" % pair("flavor_msg::kClose"),
        "\tSubViews",
        "\t{",
        title(w, "FLTT"),
        "\t\tVoFlavorContainer {PaneID(FLVC) Pos(0,28) Size(%d,%d) DrawType(0)" % (w, h - 28),
        "\t\t\tActions { %s }" % actions,
        "\t\t\tSubViews",
        "\t\t\t{",
        label(16, 8, w - 32, "FLTX", "\t\t\t\t"),
    ]
    for n, (i, message) in enumerate(swatches):
        lines.append(push(None, 16 + n % 6 * 44, 34 + n // 6 * 30, 38, None, pair(message), "\t\t\t\t",
                          "FS%02d" % (i + 1)))
    lines += [push("DLOK", w - 96, h - 68, 80, "BTOK", pair("flavor_msg::kOk"), "\t\t\t\t"),
              "\t\t\t}", "\t\t}", "\t}", "}", "END"]
    return lines


def define_text():
    w, h = 340, 120
    return [
        "VoDefineTextDialog {PaneID(DTXD) Pos(0,0) Size(%d,%d) %s DrawType(2) DragRect(0,0,%d,26)" % (w, h, FRAME, w),
        "\tActions { VoDefineTextAction { %s } VoDefineTextAction { %s } }"
        % (pair_text(D + "kDefineTextOk"), pair_text(D + "kDefineTextCancel")),
        "\tSubViews",
        "\t{",
        title(w, "DTTT"),
        "\t\tVoNoWrapEditText {PaneID(TXTB) Pos(16,40) Size(%d,20) Skin(%s) DrawType(2) TextSize(9) "
        "TextInset(6,4) TextColor(0.86,0.87,0.9,1)}" % (w - 32, nine("SK")),
        push("DLCA", w - 184, h - 38, 80, "BTCA", pair(D + "kDefineTextCancel")),
        push("DLOK", w - 96, h - 38, 80, "BTOK", pair(D + "kDefineTextOk")),
        "\t}",
        "}",
        "END",
    ]


# The languages in the order of 'LANG' 0 to 4, each named in itself: (text id, message).
LANGUAGES = [("LGEN", "shell_msg::kEnglish"), ("LGDE", "shell_msg::kGerman"), ("LGFR", "shell_msg::kFrench"),
             ("LGES", "shell_msg::kSpanish"), ("LGIT", "shell_msg::kItalian")]


def choose_language():
    w, h = 300, 230
    actions = view_actions(["shell_msg::kLanguageGroup"] + [m for _, m in LANGUAGES])
    lines = [
        "VoModalWin {PaneID(LNGD) Pos(%d,%d) Size(%d,%d) %s DrawType(2) DragRect(0,0,%d,26)"
        % (600 - w // 2, 400 - h // 2, w, h, FRAME, w),
        "\tActions { VoRemoveDialogAction { %s } }" % pair_text(D + "kLanguageClose"),
        "\tSubViews",
        "\t{",
        title(w, "LGTT"),
        "\t\tVoLanguageContainer {PaneID(LNGC) Pos(0,28) Size(%d,%d) DrawType(0)" % (w, h - 28),
        "\t\t\tActions { %s }" % actions,
        "\t\t\tSubViews",
        "\t\t\t{",
    ]
    lines += radio_group(40, 12, 220, 120, [(0, i * 22, 200, pair(m), text)
                                            for i, (text, m) in enumerate(LANGUAGES)],
                         [pair("shell_msg::kLanguageGroup")], "\t\t\t\t")
    lines += [push("DLOK", w - 96, h - 68, 80, "BTOK", pair(D + "kLanguageClose"), "\t\t\t\t"),
              "\t\t\t}", "\t\t}", "\t}", "}", "END"]
    return lines


def interface_file(lines):
    return generated.interface_file(SCRIPT, lines)


def main():
    out = generated.Outputs(ROOT, SCRIPT, sys.argv[1:])

    def add(name, lines):
        out.add(os.path.join(OUT, name + ".iqu"), interface_file(lines))

    for number, name, text, w, h, close in DIALOGS:
        add(name, dialog(number, text, w, h, close, name))
    add("VoMessageBox", message_box())
    add("Preferences", preferences())
    add("About", about())
    add("Thanks", thanks())
    add("Flavor", flavor())
    add("DefineTextDialog", define_text())
    add("ChooseLanguageDialog", choose_language())
    return out.finish()


if __name__ == "__main__":
    sys.exit(main())
