"""The program's named messages, read from the subsystems' message headers (<folder>/messages/*Messages.h)
and the effect panels' parameter headers (<folder>/**/*Parameters.h, scripts/make_panels.py), so that a
generator writes the same (type, id) pair the C++ code sends and registers under that name.

    import message_table
    pairs = message_table.read(root)          # {"file_msg::kSave": ("FILE", 6), ...}
    message_table.pair(pairs, "file_msg::kSave")

Run as a script it checks hand-written interface files: every pair they send or register must be one the
headers name; it prints each pair that is not, and fails.

    python3 scripts/message_table.py --unnamed styles/Dialogs/Colorpicker.iqu ...

The headers hold only the forms below, one a line; a message whose type or id is written in another way is
not listed, and a generator asking for it stops with its name.

    inline constexpr VoID kType = FourCC("FILE");
    inline constexpr VoMessage kSave{kType, 6};          (or VoTypedMessage<Kind>; also {FourCC("...."), n}, {other_msg::kType, n},
                                                           {kOther.type, n})
    inline constexpr VoFloatParameter kOpacity{panel_msg::kType, 8, "Opacity", 60.0f};   (any Vo*Parameter)
"""
import glob
import os
import re
import sys

FOLDERS = ["core", "document", "render", "effects", "ui", "tools", "app"]

NAMESPACE = re.compile(r"^namespace (\w+) \{")
END = re.compile(r"^\}  // namespace (\w+)")
TYPE = re.compile(r'^inline constexpr VoID (k\w+) = FourCC\("(.{4})"\);')
MESSAGE = re.compile(r"^inline constexpr (?:VoMessage|VoTypedMessage<\w+>) (k\w+)\{([^,{}]+), (-?\d+)\};")
PARAMETER = re.compile(r"^inline constexpr Vo\w*Parameter (k\w+)\{([^,{}]+), (-?\d+), ")


def headers(root):
    """The message headers, then the parameter headers (whose types the message headers name)."""
    found = []
    for folder in FOLDERS:
        found += sorted(glob.glob(os.path.join(root, folder, "messages", "*Messages.h")))
    for folder in FOLDERS:
        found += sorted(glob.glob(os.path.join(root, folder, "**", "*Parameters.h"), recursive=True))
    return found


def read(root):
    """Every named message of the headers below root: "namespace::kName" -> (type code, id)."""
    types, pairs = {}, {}
    for path in headers(root):
        space = None
        with open(path, encoding="latin-1") as f:
            for line in f:
                line = line.rstrip("\n")
                if NAMESPACE.match(line):
                    space = NAMESPACE.match(line).group(1)
                elif END.match(line):
                    space = None
                elif space and TYPE.match(line):
                    name, code = TYPE.match(line).groups()
                    types[space + "::" + name] = code
                elif space and (MESSAGE.match(line) or PARAMETER.match(line)):
                    name, kind, number = (MESSAGE.match(line) or PARAMETER.match(line)).groups()
                    code = type_code(kind.strip(), space, types, pairs)
                    if code:
                        pairs[space + "::" + name] = (code, int(number))
    return pairs


def type_code(kind, space, types, pairs):
    literal = re.fullmatch(r'FourCC\("(.{4})"\)', kind)
    if literal:
        return literal.group(1)
    member = re.fullmatch(r"(\w+(?:::\w+)?)\.type", kind)
    if member:
        name = member.group(1)
        found = pairs.get(name if "::" in name else space + "::" + name)
        return found[0] if found else None
    return types.get(kind if "::" in kind else space + "::" + kind)


def pair(pairs, name):
    """The (type, id) of a named message; a name the headers do not hold stops the generator."""
    if name not in pairs:
        raise SystemExit("no message %s in the message headers (<folder>/messages/*Messages.h)" % name)
    return pairs[name]


# A pair in an interface file: ActionType(CODE) ActionID(n), or with a prefix on both (ColorSliceActionType).
FILE_PAIR = re.compile(r"(\w*)ActionType\('?([^)']*?)'?\)\s*\1ActionID\((-?\d+)\)")
FILE_TYPE = re.compile(r"\w*ActionType\(")


def unnamed(pairs, path):
    """Lines of the file whose pairs the headers do not name, as "path:line: why"."""
    named = set(pairs.values())
    found = []
    with open(path, encoding="latin-1") as f:
        for number, line in enumerate(f, 1):
            read = FILE_PAIR.findall(line)
            if len(read) != len(FILE_TYPE.findall(line)):
                found.append("%s:%d: an ActionType without its ActionID beside it" % (path, number))
            for _, code, n in read:
                if not code.startswith("#") and (code, int(n)) not in named:
                    found.append("%s:%d: ('%s', %s) has no name in the message headers" % (path, number, code, n))
    return found


def main(argv):
    files = [a for a in argv if not a.startswith("--")]
    if "--unnamed" not in argv or not files:
        print("usage: message_table.py --unnamed FILE...", file=sys.stderr)
        return 2
    pairs = read(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    problems = [p for path in files for p in unnamed(pairs, path)]
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
