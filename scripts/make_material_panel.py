#!/usr/bin/env python3
"""Writes the material panel's pairs from one table: the named messages of its five types
(render/messages/MaterialMessages.h, read by scripts/message_table.py like every message header) and the
runs of pairs a host links for the panel, in link order (render/material/MaterialPanelRuns.h). The
material's C++ code uses the names; the numbers stand only here.

Every file written says so in its first line, with a digest of the rest (scripts/generated.py): a file
changed by hand since is not replaced, and the run fails, unless --force is given; --check writes nothing
and fails when a file is not what the table gives.

    python3 scripts/make_material_panel.py [repository root] [--check] [--force]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402

SCRIPT = "scripts/make_material_panel.py"
ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
ROOT = ARGS[0] if ARGS else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
MESSAGES = os.path.join("render", "messages", "MaterialMessages.h")
RUNS = os.path.join("render", "material", "MaterialPanelRuns.h")
FIRST_LINE = "// Written by %s from its table, not by hand {digest}" % SCRIPT

# The types: (name, code, what its controls edit).
TYPES = [
    ("kReflectionMap", "RMAP", "the surface (colour, gloss, dirt) and the reflection map"),
    ("kBumpMap", "BMAP", "the bump map"),
    ("kBevel", "BEVL", "the bevel"),
    ("kEnvironmentMap", "EMAP", "the environment map"),
    ("kTextureMap", "TMAP", "the texture map"),
]

# The messages in the order a host links them. An entry is
#   (name, type, id, comment)                 one message;
#   (name, type, (first, last), comment)      a run of buttons, written as nameFirst and nameLast;
#   (name, type, (first, letters), comment)   one button per letter, named name + letter, rising ids;
# a comment of None shares the one above. LINKED_LAST come after the rest; LABELS are sent, not linked.
FLOAT = "float payload, also answered"
PERCENT = "a percentage; " + FLOAT
CHOICE = "a button, its payload not read"
PRESET = "string-pair payload (the picture's file name second)"
GROUP = "asked which button shows: answered as a choice (type-and-id payload)"
TRANSFORM = "how the map is laid: 'U', 'R', 'S', 'T', 'H', 'V'; " + CHOICE
SPARE = "linked like the others, neither handled nor answered"


def map_entries(prefix, type_name, load, folder, none, file_id, group):
    """The load, chooser folder, no-map, group and file entries every map group has."""
    what = "the %s map" % prefix.lower()
    return {
        "load": ("k%sLoad" % prefix, type_name, load, "%s's load button: ask for a picture and load it; no "
                 "payload read" % what),
        "folder": ("k%sFolder" % prefix, type_name, folder, "%s's chooser folder to remember; string payload"
                   % what),
        "none": ("k%sNone" % prefix, type_name, none, "no %s; %s" % (what[4:], CHOICE)),
        "group": ("k%sGroup" % prefix, type_name, group, "%s's buttons, %s, the label sent on the way"
                  % (what, GROUP)),
        "file": ("k%sFile" % prefix, type_name, file_id, "a picture picked in %s's chooser; spec payload" % what),
    }


R = map_entries("Reflection", "kReflectionMap", 91919, 91913, 82000, 8204, 8200)
B = map_entries("Bump", "kBumpMap", 84444, 84443, 8401, 8404, 8400)
E = map_entries("Environment", "kEnvironmentMap", 87777, 87773, 8730, 8731, 8700)
T = map_entries("Texture", "kTextureMap", 88888, 88883, 8840, 8841, 8800)

TABLE = [
    ("kGloss", "kReflectionMap", 8331, "The surface: gloss, reflection, refraction and silk, " + PERCENT),
    ("kReflection", "kReflectionMap", 8332, None),
    ("kRefraction", "kReflectionMap", 8333, None),
    ("kSilk", "kReflectionMap", 8334, None),
    ("kSpecularity", "kReflectionMap", 8335, "Specularity, a percentage stored as 1 - v/100; " + FLOAT),
    ("kMainColour", "kReflectionMap", 8336, "The surface colour's red, green and blue; colour payload, also "
     "answered"),
    ("kMainOpacity", "kReflectionMap", 8337, "The surface colour's alpha as an opacity and as a "
     "transparency, and the dirt's alpha; " + PERCENT),
    ("kMainTransparency", "kReflectionMap", 8338, None),
    ("kDirtAmount", "kReflectionMap", 8339, None),
    ("kDirtColour", "kReflectionMap", 8340, "The dirt colour's red, green and blue; colour payload, also "
     "answered"),
    ("kGlassiness", "kReflectionMap", 8341, "Glassiness; " + FLOAT),
    R["load"], R["folder"], R["none"], R["group"],
    ("kReflectionC", "kReflectionMap", 8201, "The reflection maps 'C', 'G' (taking the file name of a "
     "string-pair payload) and 'S'; " + CHOICE),
    ("kReflectionG", "kReflectionMap", 8202, None),
    ("kReflectionS", "kReflectionMap", 8203, None),
    R["file"],
    ("kReflectionStreaks", "kReflectionMap", 8205, "The streaks and rings pictures, made afresh on each press, "
     "and the map 'I'; " + CHOICE),
    ("kReflectionRings", "kReflectionMap", 8206, None),
    ("kReflectionI", "kReflectionMap", 8207, None),
    ("kReflectionPreset", "kReflectionMap", (8208, 8225), "The preset reflection maps 1 to 18; " + CHOICE),
    ("kReflectionTransform", "kReflectionMap", 8310, "The reflection map's transform group, " + GROUP),
    ("kReflectionTransform", "kReflectionMap", (8311, "URSTHV"), "Its buttons, " + TRANSFORM),
    ("kReflectionHue", "kReflectionMap", 8321, "The reflection map's hue, saturation, lightness and "
     "softness; " + FLOAT),
    ("kReflectionSat", "kReflectionMap", 8322, None),
    ("kReflectionLum", "kReflectionMap", 8323, None),
    ("kReflectionSoftness", "kReflectionMap", 8324, None),

    ("kBump", "kBumpMap", 8501, "The bump's height and scale; " + FLOAT),
    ("kBumpScale", "kBumpMap", 8502, None),
    B["load"], B["folder"], B["group"], B["none"],
    ("kBumpDimpled", "kBumpMap", 8402, "The built-in bump pictures, dimpled and striated; " + CHOICE),
    ("kBumpStriated", "kBumpMap", 8403, None),
    B["file"],
    ("kBumpCloth", "kBumpMap", 8405, "The built-in cloth picture; " + CHOICE),
    ("kBumpPreset", "kBumpMap", (8408, 8437), "The preset bump maps 1 to 30; " + CHOICE),
    ("kBumpTransform", "kBumpMap", 8510, "The bump map's transform group, " + GROUP),
    ("kBumpTransform", "kBumpMap", (8511, "URSTHV"), "Its buttons, " + TRANSFORM),

    ("kBevelRadius", "kBevel", 8601, "The bevel's radius, depth and polish; " + FLOAT),
    ("kBevelDepth", "kBevel", 8602, None),
    ("kBevelPolish", "kBevel", 8603, None),
    ("kBevelGroup", "kBevel", 8610, "The bevel profile group, " + GROUP),
    ("kBevel", "kBevel", (8611, "ARCBMFDTLN"), "Its buttons, profiles 'A', 'R', 'C', 'B', 'M', 'F', 'D', "
     "'T', 'L', 'N', 'W', 'H'; " + CHOICE),
    ("kBevelH", "kBevel", 8622, None),
    ("kBevelW", "kBevel", 8621, None),

    E["group"], E["load"], E["folder"], E["none"], E["file"],
    ("kEnvironmentFileName", "kEnvironmentMap", 8732, "Told by the material after it loaded the environment "
     "picture: the picture's name; string payload"),
    ("kEnvironmentPreset", "kEnvironmentMap", (8701, 8722), "The preset environment maps 1 to 22; " + PRESET),
    ("kEnvironment", "kEnvironmentMap", 8733, "The environment's strength, hue, saturation, lightness and "
     "softness; " + FLOAT),
    ("kEnvironmentHue", "kEnvironmentMap", 8734, None),
    ("kEnvironmentSat", "kEnvironmentMap", 8735, None),
    ("kEnvironmentLum", "kEnvironmentMap", 8736, None),
    ("kEnvironmentSoftness", "kEnvironmentMap", 8737, None),
    ("kEnvironmentTransform", "kEnvironmentMap", 8740, "The environment map's transform group, " + GROUP),
    ("kEnvironmentTransform", "kEnvironmentMap", (8741, "URSTHV"), "Its buttons, " + TRANSFORM),

    T["group"], T["load"], T["folder"], T["none"], T["file"],
    ("kTextureSpare", "kTextureMap", 8842, SPARE),
    ("kTexturePreset", "kTextureMap", (8801, 8832), "The preset texture maps 1 to 32; " + PRESET),
    ("kTexture", "kTextureMap", 8843, "The texture's strength, hue, saturation, lightness, softness and "
     "scale; " + FLOAT),
    ("kTextureHue", "kTextureMap", 8844, None),
    ("kTextureSat", "kTextureMap", 8845, None),
    ("kTextureLum", "kTextureMap", 8846, None),
    ("kTextureSoftness", "kTextureMap", 8847, None),
    ("kTextureScale", "kTextureMap", 8848, None),
    ("kTextureTransform", "kTextureMap", 8850, "The texture map's transform group, " + GROUP),
    ("kTextureTransform", "kTextureMap", (8851, "URSTHV"), "Its buttons, " + TRANSFORM),
]
LINKED_LAST = [
    ("kReflectionLoadTwin", "kReflectionMap", 9191, "Beside each load button's id, one more: " + SPARE),
    ("kEnvironmentLoadTwin", "kEnvironmentMap", 8777, None),
    ("kTextureLoadTwin", "kTextureMap", 8888, None),
    ("kBumpLoadTwin", "kBumpMap", 8444, None),
]
LABELS = [
    ("kReflectionLabel", "kReflectionMap", 83011, "Sent by the material to the text naming each map's current "
     "picture; string payload"),
    ("kBumpLabel", "kBumpMap", 85166, None),
    ("kEnvironmentLabel", "kEnvironmentMap", 87461, None),
    ("kTextureLabel", "kTextureMap", 88561, None),
]


def expand(entries):
    """(name, type, id, comment) for every message of the entries, and every pair as (type, id, name)."""
    messages, pairs = [], []
    for name, kind, ids, comment in entries:
        if isinstance(ids, int):
            made = [(name, ids)]
            pairs.append((kind, ids, name))
        elif isinstance(ids[1], str):
            made = [(name + letter, ids[0] + i) for i, letter in enumerate(ids[1])]
            pairs += [(kind, n, m) for m, n in made]
        else:
            made = [(name + "First", ids[0]), (name + "Last", ids[1])]
            pairs += [(kind, n, None) for n in range(ids[0], ids[1] + 1)]
        for i, (m, n) in enumerate(made):
            messages.append((m, kind, n, comment if i == 0 else None))
    return messages, pairs


def runs(pairs):
    """The pairs as runs of rising ids under one type: (type, first, last), each end named."""
    out = []
    for kind, n, name in pairs:
        if out and out[-1][0] == kind and out[-1][2] + 1 == n:
            out[-1][2], out[-1][4] = n, name
        else:
            out.append([kind, n, n, name, name])
    return out


def end_name(entries, n, kind):
    """The message that names id n of the type: its own, or the First or Last of its run."""
    for name, entry_kind, ids, _ in entries:
        if entry_kind != kind or isinstance(ids, int) or isinstance(ids[1], str):
            continue
        if n == ids[0]:
            return name + "First"
        if n == ids[1]:
            return name + "Last"
    raise SystemExit("id %d of %s ends a run inside a range: split the range in the table" % (n, kind))


def comment_lines(text, indent=""):
    words, lines, line = text.split(), [], indent + "//"
    for w in words:
        if len(line) + 1 + len(w) > 108:
            lines.append(line)
            line = indent + "//"
        line += " " + w
    return lines + [line]


def messages_header():
    messages, pairs = expand(TABLE + LINKED_LAST + LABELS)
    ids = [n for _, n, _ in pairs]
    if len(set(ids)) != len(ids):
        raise SystemExit("an id stands twice in the material panel's table")
    lines = ["// The material panel's messages (render/material/VoMaterialPanel): one type per group of controls,",
             "// no id under two types, so the material dispatches on the id alone.",
             "#pragma once", "", '#include "core/actions/VoMessage.h"', "", "// clang-format off",
             "namespace material_msg {"]
    for name, code, what in TYPES:
        lines += comment_lines("Controls of %s." % what)
        lines.append('inline constexpr VoID %s = FourCC("%s");' % (name, code))
    for name, kind, n, comment in messages:
        if comment:
            lines += comment_lines(comment[0].upper() + comment[1:] + ".")
        lines.append("inline constexpr VoMessage %s{%s, %d};" % (name, kind, n))
    lines += ["}  // namespace material_msg", "// clang-format on"]
    return "\n".join(lines) + "\n"


def runs_header():
    _, pairs = expand(TABLE + LINKED_LAST)
    entries = TABLE + LINKED_LAST
    lines = ["// The material panel's pairs, run by run, in the order a host links them.", "#pragma once", "",
             "#include <cstddef>", "#include <cstdint>", "", '#include "render/messages/MaterialMessages.h"', "",
             "namespace vo_material_panel {", "",
             "// A run of rising ids under one type.", "struct Run {", "    VoID type;", "    int32_t first;",
             "    int32_t last;", "};", "",
             "inline constexpr size_t kPairCount = %d;" % len(pairs), "", "// clang-format off",
             "inline constexpr Run kRuns[] = {"]
    for kind, first, last, first_name, last_name in runs(pairs):
        first_name = first_name or end_name(entries, first, kind)
        last_name = last_name or end_name(entries, last, kind)
        lines.append("    {material_msg::%s, material_msg::%s.id, material_msg::%s.id}," % (kind, first_name,
                                                                                           last_name))
    lines += ["};", "// clang-format on", "", "}  // namespace vo_material_panel"]
    return "\n".join(lines) + "\n"


def main():
    out = generated.Outputs(ROOT, SCRIPT, sys.argv[1:])
    out.add(MESSAGES, generated.text(FIRST_LINE, messages_header()))
    out.add(RUNS, generated.text(FIRST_LINE, runs_header()))
    return out.finish()


if __name__ == "__main__":
    sys.exit(main())
