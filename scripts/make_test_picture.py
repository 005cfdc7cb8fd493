#!/usr/bin/env python3
"""Writes the effects' shared test picture as an RGBA PNG: a colour gradient, soft bright patches,
hard-edged dark and light shapes, and a fully transparent corner (bottom right), so light and glow
effects show their highlights, their edges and how they treat empty pixels.

    scripts/make_test_picture.py WIDTH HEIGHT OUT.png [--seed N]

Any size from 16 x 16 up to 16000 x 12000 (a 48-megapixel picture takes some 20 s); the same size and seed
always give the same bytes.
"""
import argparse
import math
import random
import struct
import sys
import zlib

MAX_WIDTH, MAX_HEIGHT = 16000, 12000


def png_bytes(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for row in rows:
        raw.append(0)
        raw += row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 6)) +
            chunk(b"IEND", b""))


def make_rows(width, height, seed):
    rng = random.Random(seed)
    # Gradient: red across, green down, blue along the diagonal, kept mid-dark so light shows.
    red = bytes(40 + (150 * x) // max(1, width - 1) for x in range(width))
    span = width + height
    blue = bytes(170 - (130 * i) // max(1, span - 1) for i in range(span))
    rows = []
    for y in range(height):
        row = bytearray(4 * width)
        row[0::4] = red
        row[1::4] = bytes([30 + (120 * y) // max(1, height - 1)]) * width
        row[2::4] = blue[y:y + width]
        row[3::4] = b"\xff" * width
        rows.append(row)

    unit = min(width, height)
    # Hard edges: a dark bar, a light bar and a black square with a white square inside.
    def fill(x0, y0, x1, y1, colour):
        x0, x1 = max(0, x0), min(width, x1)
        pixel = bytes(colour)
        for y in range(max(0, y0), min(height, y1)):
            if x1 > x0:
                rows[y][4 * x0:4 * x1] = pixel * (x1 - x0)

    fill(width // 10, height * 6 // 10, width * 9 // 10, height * 6 // 10 + unit // 12, (12, 12, 16, 255))
    fill(width * 7 // 10, height // 10, width * 7 // 10 + unit // 14, height // 2, (235, 235, 225, 255))
    sq = unit // 5
    fill(width // 8, height // 6, width // 8 + sq, height // 6 + sq, (0, 0, 0, 255))
    fill(width // 8 + sq // 3, height // 6 + sq // 3, width // 8 + 2 * sq // 3, height // 6 + 2 * sq // 3,
         (255, 255, 255, 255))

    # Soft bright patches: near-white round highlights that fall off to the gradient.
    for _ in range(5):
        cx = rng.uniform(0.2, 0.8) * width
        cy = rng.uniform(0.2, 0.8) * height
        radius = rng.uniform(0.05, 0.1) * unit
        tint = [rng.randint(225, 255) for _ in range(3)]
        for y in range(max(0, int(cy - radius)), min(height, int(cy + radius) + 1)):
            row = rows[y]
            dy = (y - cy) / radius
            for x in range(max(0, int(cx - radius)), min(width, int(cx + radius) + 1)):
                d2 = ((x - cx) / radius) ** 2 + dy * dy
                if d2 >= 1.0:
                    continue
                w = 1.0 - d2
                w = w * w * (3 - 2 * w)
                i = 4 * x
                for c in range(3):
                    row[i + c] = int(row[i + c] + (tint[c] - row[i + c]) * w)

    # The transparent corner: a right triangle at the bottom right, colour kept, alpha 0.
    leg = unit // 4
    for k in range(leg):
        y = height - leg + k
        n = k + 1
        rows[y][4 * (width - n) + 3:4 * width:4] = b"\x00" * n
    return rows


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("width", type=int)
    parser.add_argument("height", type=int)
    parser.add_argument("out")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args(argv)
    if not (16 <= args.width <= MAX_WIDTH and 16 <= args.height <= MAX_HEIGHT):
        parser.error("size must lie between 16 x 16 and %d x %d" % (MAX_WIDTH, MAX_HEIGHT))
    rows = make_rows(args.width, args.height, args.seed)
    with open(args.out, "wb") as f:
        f.write(png_bytes(args.width, args.height, rows))


if __name__ == "__main__":
    main(sys.argv[1:])
