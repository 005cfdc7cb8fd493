#!/usr/bin/env python3
"""Writes a picture with a selection for the document window's screenshots: a colour gradient whose
pixels are opaque inside an ellipse and a smaller rectangle and fully transparent elsewhere, so the
opened document gets a mask layer and its outline marches around both shapes.

    scripts/make_selection_picture.py WIDTH HEIGHT OUT.png

Deterministic: the same size always gives the same bytes.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_test_picture import png_bytes  # noqa: E402


def main():
    width, height, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    if not (16 <= width <= 4000 and 16 <= height <= 3000):
        sys.exit("size out of range")
    cx, cy, rx, ry = width * 0.42, height * 0.5, width * 0.3, height * 0.36
    box = (int(width * 0.76), int(height * 0.2), int(width * 0.92), int(height * 0.45))
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            inside = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0
            inside = inside or (box[0] <= x <= box[2] and box[1] <= y <= box[3])
            r = 60 + 170 * x // (width - 1)
            g = 50 + 150 * y // (height - 1)
            b = 200 - 120 * (x + y) // (width + height - 2)
            row += bytes((r, g, b, 255 if inside else 0))
        rows.append(row)
    with open(out, "wb") as f:
        f.write(png_bytes(width, height, rows))


if __name__ == "__main__":
    main()
