#!/usr/bin/env python3
"""Writes the program's menu bar, styles/Menus/MenuBar.iqu, and the pop-up chooser's layout and item,
PopupChooser.iqu and PopupChooserItem.iqu. The menu bar has File, Edit, Window, Help, Layers, View and
the host mode's Plug-in as group menus of plain items, laid out in rows of 20 pixels with separators
between groups, and the Effects and Presets menus, which build their own rows. The item texts live in the
string table (ids 'MB0n' for the titles, 'MInn', 'MLnn', 'MVnn' and 'MHnn' for the items) and the shortcuts come from
the 'KEYB' key bindings of the preferences, so this file names only ids and messages. Each message is
named as the code names it; its (type, id) pair comes from the message headers (scripts/message_table.py).

Every file written says so in its first line, with a digest of the rest (scripts/generated.py): a file
changed by hand since is not replaced, and the run fails, unless --force is given; --check writes nothing
and fails when a file is not what the tables give.

    python3 scripts/make_menus.py [repository root] [--check] [--force]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402
import message_table  # noqa: E402

SCRIPT = "scripts/make_menus.py"
ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
ROOT = ARGS[0] if ARGS else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join("styles", "Menus", "MenuBar.iqu")
# The message headers of this checkout, whatever root the files go to.
MESSAGES = message_table.read(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# A menu: its title id, the title's width, its items and how it differs from a plain group menu. An item is
# (text id, message), None a separator; a menu without items is the Effects menu, or the effect menu variant
# its "class" names.
MENUS = [
    ("MB01", 48, [("MI01", "dialog_msg::kNewDocument"), ("MI02", "file_msg::kOpenImage"),
                  ("MI22", "file_msg::kOpenDocument"), ("MQ03", "file_msg::kOpenImageAsLayers"),
                  ("MI03", "file_msg::kSave"), ("MI19", "file_msg::kSaveAs"),
                  ("MI20", "file_msg::kSaveCopyAs"), ("MI21", "file_msg::kSaveFlatAs"),
                  ("MI04", "file_msg::kSaveLayerAs"), ("MQ04", "file_msg::kOpenMask"),
                  ("MQ05", "file_msg::kSaveBrush"), None, ("MI05", "file_msg::kPreferences"),
                  ("MI23", "shell_msg::kChooseLanguage"), None, ("MI06", "file_msg::kCloseWindow")], {}),
    ("MB02", 70, [("MI07", "edit_msg::kUndo"), ("MI08", "edit_msg::kRedo"), None, ("MI09", "edit_msg::kCut"),
                  ("MI10", "edit_msg::kCopy"), ("MI11", "edit_msg::kPaste"), None,
                  ("MI12", "dialog_msg::kDocumentDimensions"), ("MI13", "dialog_msg::kCanvasDimensions"), None,
                  ("MQ01", "docview_msg::kShowUnprocessed"), ("MQ02", "docview_msg::kShowProcessed"), None,
                  ("MQ06", "edit_msg::kAskForgetHistory")], {}),
    # Then the open documents, listed each time it opens (VoDocumentsMenu).
    ("MB03", 54, [("MI14", "dialog_msg::kDocumentInfo"), ("MI15", "dialog_msg::kShowLayers"),
                  ("MI16", "dialog_msg::kShowTools")], {"class": "VoDocumentsMenu"}),
    ("MB04", 48, [("MI17", "dialog_msg::kHelp"), None, ("MI18", "dialog_msg::kAbout")], {}),
    ("MB05", 62, None, {"listens": ("VoViewAction", "presets_msg::kChanged"), "switched": True}),
    ("MB06", 58, [("ML28", "layers_msg::kAddNew"), ("ML29", "layerview_msg::kDuplicateSelected"),
                  ("ML26", "layerview_msg::kDeleteSelected"), ("ML35", "layers_msg::kDeleteSelected"),
                  ("ML27", "layerview_app_msg::kDoubleClicked"),
                  ("ML30", "layerview_msg::kAddSelectionLayer"), None,
                  ("ML01", "layers_msg::kCondenseVisible"), ("ML02", "layers_msg::kCondenseSelected"),
                  ("ML03", "layers_msg::kCondenseAll"), ("ML04", "layers_msg::kCloneVisible"),
                  ("ML05", "layers_msg::kRenderSelected"), ("ML31", "layers_msg::kRenderAll"),
                  ("ML32", "layers_msg::kClearSelected"), None, ("ML06", "file_msg::kSaveVisible"),
                  ("ML07", "file_msg::kSaveSelectedLayers"), ("ML08", "file_msg::kSaveVisibleAsBrush"),
                  ("ML09", "file_msg::kSaveSelectedAsBrush"), ("ML10", "layers_msg::kSaveSelected"), None,
                  ("ML11", "layerdoc_msg::kOpenLayerMask"), ("ML12", "layerdoc_msg::kSaveLayerMask"),
                  ("ML33", "layerview_msg::kRemoveMasks"), ("ML34", "layerview_msg::kInvertMask"),
                  ("ML13", "layerdoc_msg::kOpenSelection"), ("ML14", "layerdoc_msg::kSaveSelection"), None,
                  ("ML15", "layerdoc_msg::kOpenKeywords"), ("ML16", "layerdoc_msg::kOpenColourGroups"),
                  ("ML17", "layerdoc_msg::kSelectAll"), ("ML18", "layerdoc_msg::kDeselectAll"), None,
                  ("ML23", "effects_msg::kBrowseLayerPresets"), ("ML24", "effects_msg::kAddLayerPreset"),
                  ("ML25", "effects_msg::kSaveLayerPreset"), ("MQ07", "effects_msg::kAskAddAgain")],
     {"list": 250}),
    # How the document and the palette show: zoom, size read-out, border, guides, backdrop, row order.
    ("MB08", 62, [("MV01", "view_msg::kFitInWindow"), ("MV02", "view_msg::kBrowserSize"),
                  ("MV03", "view_msg::kZoomIn"), ("MV04", "view_msg::kZoomOut"), None,
                  ("MV05", "view_msg::kShowPixelSize"), ("MV06", "view_msg::kShowInchSize"), None,
                  ("MV07", "view_menu_msg::kNoBorder"), ("MV08", "view_menu_msg::kLineBorder"),
                  ("MV09", "view_menu_msg::kBevelBorder"), ("MV10", "view_menu_msg::kBorderColour"), None,
                  ("MV11", "view_msg::kToggleSnapGrid"), ("MV12", "view_msg::kRemoveHorizontalGuides"),
                  ("MV13", "view_msg::kRemoveVerticalGuides"), ("MV14", "view_msg::kRemoveAllGuides"),
                  ("MV15", "view_menu_msg::kGuidesFollowZoom"), ("MV16", "view_menu_msg::kGuidesKeepPlace"),
                  ("MV17", "view_menu_msg::kFitGuidesToZoom"), ("MV18", "view_menu_msg::kHorizontalGuideColour"),
                  ("MV19", "view_menu_msg::kVerticalGuideColour"), None,
                  ("ML19", "transparency_msg::kToggleOutline"), ("ML20", "transparency_msg::kCheckerBackdrop"),
                  ("ML21", "transparency_msg::kBlackBackdrop"), ("ML22", "transparency_msg::kWhiteBackdrop"),
                  ("MV27", "transparency_msg::kColourBackdrop"), ("MV28", "transparency_msg::kChooseMaskColour"), None,
                  ("MV20", "layerview_msg::kSortByDocument"), ("MV21", "layerview_msg::kSortByColour"),
                  ("MV22", "layerview_msg::kSortByName"), ("MV23", "layerview_msg::kSortByKeyword"),
                  ("MV24", "layerview_msg::kTogglePreviews"), ("MV25", "layerview_msg::kExpandAll"),
                  ("MV26", "layerview_msg::kCollapseUnselected")], {"list": 250}),
    # Every effect with a row of commands on its presets: the browser on them, or on them to remove.
    ("MB09", 76, None, {"listens": ("VoViewAction", "presets_msg::kChanged"), "class": "VoNewPresetMenu"}),
    # The special layers (photo, adjustment), one item each, added by name like an effect.
    ("MB10", 62, None, {"class": "VoSpecialMenu"}),
    # Shown only in a host run, by the start's set-up message.
    ("MB07", 86, [("MH01", "file_msg::kHostConfirm"), ("MH02", "file_msg::kHostCancel")],
     {"list": 230, "hidden": True, "listens": ("VoShowSubviewAction", "uisetup_msg::kShowHostMenu")}),
]


def confirmed(ask, question, command):
    """The action that asks the question (a string id) on the pair ask and sends command on an OK."""
    code, number = message_table.pair(MESSAGES, command)
    return ("VoConfirmSendAction", ask, " QuestionID('%s') SendActionType(%s) SendActionID(%d)"
            % (question, code if code.isalpha() else "'" + code + "'", number))


# The menu bar's own actions: the About dialog, the preferences dialog of the dialogs folder, and the
# questions before the commands that cannot be taken back.
BAR_ACTIONS = [("VoAboutDialogAction", "dialog_msg::kAbout"),
               ("VoPrefsDialogAction", "file_msg::kPreferences", ' Path("Preferences")'),
               confirmed("edit_msg::kAskForgetHistory", "FgtQ", "edit_msg::kForgetHistory"),
               confirmed("effects_msg::kAskAddAgain", "AgnQ", "effects_msg::kAddAgain")]
# The pop-up chooser's menu shows the zoom it was opened for.
CHOOSER_ACTION = ("VoSetCtrlTextAction", "infobar_msg::kZoom", " AfterColon(true)")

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


def pair(name):
    return message_table.pair(MESSAGES, name)


def actions(listed):
    """An "Actions" list of (class, message[, extra members]) entries."""
    entries = []
    for kind, message, *extra in listed:
        code, number = pair(message)
        entries.append("%s { ActionType(%s) ActionID(%d)%s }" % (kind, quoted(code), number, "".join(extra)))
    return "Actions { %s }" % " ".join(entries)


def action(kind, message, extra=""):
    return actions([(kind, message, extra)])


def menu_list(items, indent, width):
    """The rows sit in a plain view MARGIN pixels in from either side: the shortcut column ends at its
    right edge, so the shortcuts keep that margin from the list's frame."""
    inner = width - 2 * MARGIN
    rows, y = [], INSET
    for item in items:
        if item is None:
            rows.append("%s\tVoView {Pos(4,%d) Size(%d,2) Skin(MSEP) DrawType(2) Resize(1) Enabled(false)}"
                        % (indent, y + SEPARATOR // 2 - 1, inner - 8))
            y += SEPARATOR
            continue
        text, message = item
        kind, number = pair(message)
        rows.append("%s\tVoMenuItem {PaneID(%s) Pos(0,%d) Size(%d,%d) DrawType(2) Resize(1) %s ActionType(%s) "
                    "ActionID(%d) TextID(%s) TextInset(5,0) TextSize(9) TextHighlightColor(1,1,1,1)}"
                    % (indent, quoted(text), y, inner, ROW, HOVER, quoted(kind), number, quoted(text)))
        y += ROW
    height = y + INSET
    rows = (["%sVoView {Pos(%d,0) Size(%d,%d) DrawType(0) Resize(1)" % (indent, MARGIN, inner, height),
             indent + "\tSubViews", indent + "\t{"]
            + ["\t" + r for r in rows] + [indent + "\t}", indent + "}"])
    return rows, height


def menu(title, x, width, items, options):
    """A group menu of the items, or (without items) an effect menu with an empty list it fills."""
    list_width = options.get("list", LIST_WIDTH)
    kind = options.get("class", "VoGroupMenu" if items is not None else "VoEffectMenu")
    lines = ["\t\t%s {PaneID(%s) Pos(%d,1) Size(%d,%d) DrawType(2) %s TextID(%s) Justify(2) TextSize(9)%s"
             % (kind, quoted(title), x, width, BAR_HEIGHT - 2, HOVER, quoted(title),
                (" Shown(false)" if options.get("hidden") else "") + (" Enabled(false) Dim(true)" if options.get("switched") else "")),
             "\t\t\tDownSkin(MIC0,MIT0,MIB0,MIL0,MIR0,MITL,MITR,MIBL,MIBR)"]
    listed = [options["listens"]] if "listens" in options else []
    if options.get("switched"):
        # Off until the document view shows a document, and again when it shows none.
        listed += [("VoEffectMenuEnableAction", "effectmenu_msg::kDocument"),
                   ("VoEffectMenuEnableAction", "effectmenu_msg::kNoDocument")]
    if listed:
        lines.append("\t\t\t" + actions(listed))
    lines += ["\t\t\tSubViews", "\t\t\t{"]
    if items is None:
        height = 50
        lines += ["\t\t\t\tVoMenuView {PaneID(mMVW) Size(%d,%d) %s DrawType(2) ItemHeight(%d) Insets1(0,%d) "
                  "Insets2(0,%d)" % (list_width, height, FRAME, ROW, INSET, INSET),
                  "\t\t\t\t\tSubViews { VoView {PaneID(CONT) Pos(%d,0) Size(%d,%d) DrawType(0) Resize(3)} }"
                  % (MARGIN, list_width - 2 * MARGIN, height),
                  "\t\t\t\t}"]
    else:
        rows, height = menu_list(items, "\t\t\t\t\t\t", list_width)
        lines += ["\t\t\t\tVoGroupMenuView {PaneID(mMVW) Size(%d,%d) %s DrawType(2) ItemHeight(%d) Insets1(0,%d) "
                  "Insets2(0,%d)" % (list_width, height, FRAME, ROW, INSET, INSET),
                  "\t\t\t\t\tSubViews",
                  "\t\t\t\t\t{"] + rows + ["\t\t\t\t\t}", "\t\t\t\t}"]
    return lines + ["\t\t\t}", "\t\t}"]


CHOOSER = os.path.join("styles", "Menus", "PopupChooser.iqu")
CHOOSER_ITEM = os.path.join("styles", "Menus", "PopupChooserItem.iqu")
CHOOSER_ROW = 18


def chooser_item(pane):
    return ("VoMenuItem {PaneID(%s) Pos(0,0) Size(#Width,%d) DrawType(2) Resize(1) %s TextInset(3,0) TextSize(8) "
            "TextHighlightColor(1,1,1,1)}" % (pane, CHOOSER_ROW, HOVER))


def chooser():
    """The pop-up chooser's layout, for a VoPopupMenuCluster with the variables Width, Height, Title (a
    string-table id), Rows (rows shown before the arrows appear) and ScrollType (the arrows' pair)."""
    return [
        "VoView {Size(#Width,#Height) DrawType(0)",
        "\tSubViews",
        "\t{",
        "\t\tVoMenu {PaneID(MENU) Pos(0,0) Size(#Width,#Height) DrawType(2) "
        "Skin(SKC0,SKT0,SKB0,SKL0,SKR0,SKTL,SKTR,SKBL,SKBR) TextID(#Title) TextInset(3,0) TextSize(8)",
        "\t\t\t" + action(*CHOOSER_ACTION),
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


def interface_file(lines):
    return generated.interface_file(SCRIPT, lines)


def menu_bar():
    lines = ["VoMenubar {PaneID(MNBR) Pos(0,0) Size(1200,%d) Skin(MBAR) DrawType(2) Resize(1)" % BAR_HEIGHT,
             "\t" + actions(BAR_ACTIONS), "\tSubViews", "\t{"]
    x = 6
    for title, width, items, options in MENUS:
        lines += menu(title, x, width, items, options)
        x += width
    return lines + ["\t}", "}", "END"]


def main():
    out = generated.Outputs(ROOT, SCRIPT, sys.argv[1:])
    out.add(OUT, interface_file(menu_bar()))
    out.add(CHOOSER, interface_file(chooser()))
    # Items after the first: the template's form, read once per item.
    out.add(CHOOSER_ITEM, interface_file([chooser_item("ITMn").replace("#Width", "90"), "END"]))
    return out.finish()


if __name__ == "__main__":
    sys.exit(main())
