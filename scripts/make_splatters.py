#!/usr/bin/env python3
"""Generates the splatter brush tips "Splatters/Splatter01.png" .. "Splatter15.png": 64 x 64 grey
images, black where no paint falls and up to white at the centre of a blot, each a soft central blot
with a ragged rim and a scatter of droplets flung outward. Seeded, one seed per image.

    scripts/make_splatters.py [resources folder]
"""
import math
import os
import random
import struct
import sys
import zlib

SIZE = 64
COUNT = 15


def write_grey_png(path, size, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 0, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def splatter(rng):
    c = (SIZE - 1) / 2.0
    # The blot: a radius that wobbles with the angle (a few low harmonics).
    base = rng.uniform(9, 15)
    harmonics = [(k, rng.uniform(0, 2.2 if k < 4 else 1.2), rng.uniform(0, 2 * math.pi)) for k in range(2, 8)]
    drops = []
    for _ in range(rng.randint(6, 14)):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(base + 3, SIZE / 2 - 4)
        r = rng.uniform(1.0, 3.6) * (1.2 - d / SIZE)
        drops.append((c + d * math.cos(a), c + d * math.sin(a), max(0.8, r)))
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            dx, dy = x - c, y - c
            a = math.atan2(dy, dx)
            rim = base + sum(amp * math.sin(k * a + ph) for k, amp, ph in harmonics)
            d = math.hypot(dx, dy)
            v = max(0.0, min(1.0, (rim - d) / 2.5 + 0.5)) * (0.75 + 0.25 * max(0.0, 1 - d / max(rim, 1)))
            for px, py, r in drops:
                e = math.hypot(x - px, y - py)
                v = max(v, max(0.0, min(1.0, (r - e) / 1.2 + 0.5)) * 0.85)
            row.append(int(round(v * 255)))
        rows.append(row)
    return rows


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    folder = os.path.join(root, "Orvelle", "Splatters")
    os.makedirs(folder, exist_ok=True)
    for n in range(1, COUNT + 1):
        write_grey_png(os.path.join(folder, "Splatter%02d.png" % n), SIZE, splatter(random.Random(7000 + n)))


if __name__ == "__main__":
    main()
