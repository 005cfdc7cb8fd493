#!/usr/bin/env python3
"""Draws the program's icon at the sizes a desktop asks for: packaging/icons/<N>x<N>/orvelle.png.

A warm light low on the left of a dusk-blue rounded square throws a fan of soft rays up to the right,
the look of the splash picture in a form that still reads at 16 pixels. Each size is drawn on its own
(four samples a pixel), not scaled from a larger one, so small icons stay crisp. Every run draws the same
bytes.

    python3 scripts/make_icons.py [folder that receives packaging/]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_test_picture import png_bytes  # noqa: E402

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SIZES = (16, 24, 32, 48, 64, 128, 256)
SKY_TOP = (22, 34, 74)
SKY_LOW = (70, 60, 110)
LIGHT = (255, 206, 120)
RAYS = 7


def write_png(path, size, rows):
    with open(path, "wb") as f:
        f.write(png_bytes(size, size, [bytes(row) for row in rows]))


def inside_rounded_square(x, y, radius):
    """Whether the point (0..1 both ways) lies in the square with corners of that radius."""
    cx = min(max(x, radius), 1 - radius)
    cy = min(max(y, radius), 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def colour_at(x, y):
    """RGBA as floats 0..1 for a point of the unit square (y down)."""
    if not (0.02 <= x <= 0.98 and 0.02 <= y <= 0.98) or not inside_rounded_square(
            (x - 0.02) / 0.96, (y - 0.02) / 0.96, 0.2):
        return (0.0, 0.0, 0.0, 0.0)
    sky = [(SKY_TOP[i] + (SKY_LOW[i] - SKY_TOP[i]) * y) / 255.0 for i in range(3)]
    # The source sits low on the left; its rays fan out between straight up and straight right.
    sx, sy = 0.24, 0.78
    dx, dy = x - sx, sy - y
    distance = math.hypot(dx, dy)
    angle = math.atan2(dy, dx)
    ray = 0.0
    if -0.15 <= angle <= math.pi / 2 + 0.15:
        phase = (angle + 0.15) / (math.pi / 2 + 0.3) * RAYS
        ray = max(0.0, math.cos((phase - math.floor(phase) - 0.5) * math.pi)) ** 3
        ray *= max(0.0, 1.0 - distance / 0.95)
    glow = math.exp(-(distance / 0.2) ** 2)
    core = 1.0 if distance < 0.085 else 0.0
    light = min(1.0, 0.75 * ray + 0.9 * glow + core)
    rgb = [sky[i] + (LIGHT[i] / 255.0 - sky[i]) * light for i in range(3)]
    return (rgb[0], rgb[1], rgb[2], 1.0)


def draw(size):
    rows = []
    samples = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))
    for j in range(size):
        row = []
        for i in range(size):
            total = [0.0, 0.0, 0.0, 0.0]
            for ox, oy in samples:
                r, g, b, a = colour_at((i + ox) / size, (j + oy) / size)
                total[0] += r * a
                total[1] += g * a
                total[2] += b * a
                total[3] += a
            alpha = total[3] / len(samples)
            if alpha <= 0:
                row += [0, 0, 0, 0]
                continue
            row += [int(round(255 * total[k] / total[3])) for k in range(3)]
            row.append(int(round(255 * alpha)))
        rows.append(row)
    return rows


def main():
    for size in SIZES:
        folder = os.path.join(ROOT, "packaging", "icons", "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "orvelle.png"), size, draw(size))


if __name__ == "__main__":
    main()
