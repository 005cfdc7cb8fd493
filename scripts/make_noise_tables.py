#!/usr/bin/env python3
"""Writes render/noise/VoNoiseTables.cpp: four byte permutations and the random-lattice floats.

The tables are kept in the repository so that a seed gives the same texture on every build, and every
render that uses noise depends on each of their numbers. The generator is a fixed SplitMix64 stream,
independent of any library's random module. The rows are laid out as clang-format lays out the file
(.clang-format: 110 columns, each column as wide as its widest entry), so formatting the file changes
nothing and the file stays what this script writes.

The file says so in its first line (scripts/generated.py): a file changed by hand since is not replaced,
and the run fails, unless --force is given; --check writes nothing and fails when the file is not what the
script writes.

    python3 scripts/make_noise_tables.py [repository root] [--check | --force]
"""
import os
import sys

sys.dont_write_bytecode = True  # no compiled copy of the module below left in the checkout
import generated  # noqa: E402

SCRIPT = "scripts/make_noise_tables.py"
ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
ROOT = ARGS[0] if ARGS else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join("render", "noise", "VoNoiseTables.cpp")

SEED = 0x4F7276656C6C65
COLUMN_LIMIT = 110
MASK = (1 << 64) - 1


class SplitMix64:
    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)


def permutation(rng):
    values = list(range(256))
    for i in range(255, 0, -1):  # Fisher-Yates
        j = rng.next() % (i + 1)
        values[i], values[j] = values[j], values[i]
    return values


def hex_float(v):
    mantissa, exponent = v.hex().split("p")
    mantissa = mantissa.rstrip("0").rstrip(".") if "." in mantissa else mantissa
    return mantissa + "p" + exponent + "f"


def rows(items, indent):
    """The entries (each with its comma) in the most columns that fit the limit, each column as wide as
    its widest entry and one space between columns."""
    cells = [item + "," for item in items]
    for columns in range(len(cells), 0, -1):
        widths = [max(len(c) for c in cells[k::columns]) for k in range(columns)]
        if indent + sum(widths) + columns - 1 <= COLUMN_LIMIT:
            break
    lines = []
    for start in range(0, len(cells), columns):
        row = cells[start:start + columns]
        lines.append((" " * indent + " ".join(c.ljust(w) for c, w in zip(row, widths))).rstrip())
    return lines


def body():
    rng = SplitMix64(SEED)
    perms = [permutation(rng) for _ in range(4)]
    # 24-bit fractions: exact in single precision, uniform over [0, 1).
    lattice = [(rng.next() >> 40) / float(1 << 24) for _ in range(16384)]
    out = ['#include "render/noise/VoNoiseTables.h"', ""]
    out.append("const uint8_t kNoisePermutations[4][256] = {")
    for p in perms:
        out.append("    {")
        out += rows([str(v) for v in p], 8)
        out.append("    },")
    out.append("};")
    out.append("")
    out.append("const float kRandomLatticeTable[16384] = {")
    out += rows([hex_float(v) for v in lattice], 4)
    out.append("};")
    return "\n".join(out) + "\n"


def main():
    out = generated.Outputs(ROOT, SCRIPT, sys.argv[1:])
    out.add(OUT, generated.text("// Written by %s from its seed, not by hand {digest}" % SCRIPT, body()))
    return out.finish()


if __name__ == "__main__":
    sys.exit(main())
