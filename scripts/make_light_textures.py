#!/usr/bin/env python3
"""Generates the spot lights' projected textures, the door picture of the perspective light and
shadow play, and shadow play's shapes: small grey PNGs, white where light passes (or, for shadow play,
where the shadow falls), black elsewhere.

    scripts/make_light_textures.py [resources folder]

Writes SurfaceLight/Bars.png, Window.png, Dots.png, door1.png, Blinds.png and Leaves.png below the folder
(default resources/Orvelle). The leaves come from a seeded generator: every run gives the same bytes.
"""
import math
import os
import random
import struct
import sys
import zlib


def grey_png(width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw += bytes(max(0, min(255, int(pixel(x, y)))) for x in range(width))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def soft(d, edge=1.5):
    """255 inside (d < 0), 0 outside, a short ramp across the edge."""
    return 255 * max(0.0, min(1.0, 0.5 - d / edge))


def bars(x, y):
    # Five vertical slats, as light through a blind.
    u = (x % 26) - 13
    return soft(abs(u) - 8)


def window(x, y):
    # Four panes in a frame, with a cross bar.
    u, v = x - 63.5, y - 63.5
    outer = max(abs(u), abs(v)) - 56
    bar = min(abs(u), abs(v)) - 5
    return soft(max(outer, -bar))


def dots(x, y):
    # A grid of round holes.
    u, v = (x % 21) - 10, (y % 21) - 10
    return soft(math.hypot(u, v) - 6)


def door(x, y):
    # A door with two tall openings and an arched window above: white openings on black.
    left = soft(max(abs(x - 44) - 18, abs(y - 150) - 80))
    right = soft(max(abs(x - 84) - 18, abs(y - 150) - 80))
    arch = soft(math.hypot(x - 64, y - 52) - 40) * (1.0 if y < 60 else 0.0)
    cross = soft(abs(x - 64) - 3) if 12 < y < 60 else 0
    return max(left, right, arch - cross)


def blinds(x, y):
    # Horizontal slats of a blind, slightly thicker towards the bottom.
    v = (y % 16) - 8
    return soft(abs(v) - (4 + 2 * y / 128))


def make_leaves(seed=40):
    """A branch of leaves: ellipses along a curved stem, their sizes and angles from a seeded generator."""
    rng = random.Random(seed)
    leaves = []
    for i in range(9):
        t = (i + 0.5) / 9
        sx, sy = 10 + 108 * t, 100 - 70 * t + 12 * math.sin(3 * t)
        side = 1 if i % 2 else -1
        angle = -0.7 + side * (0.9 + rng.uniform(-0.25, 0.25))
        length = 16 + rng.uniform(0, 8)
        cx, cy = sx + math.cos(angle) * length, sy + math.sin(angle) * length
        leaves.append((cx, cy, angle, length, 5 + rng.uniform(0, 3)))

    def pixel(x, y):
        stem = min(math.hypot(x - (10 + 108 * t), y - (100 - 70 * t + 12 * math.sin(3 * t)))
                   for t in (k / 60 for k in range(61)))
        value = soft(stem - 1.5)
        for cx, cy, a, half, width in leaves:
            u = (x - cx) * math.cos(a) + (y - cy) * math.sin(a)
            v = -(x - cx) * math.sin(a) + (y - cy) * math.cos(a)
            d = math.hypot(u / half, v / width) - 1
            value = max(value, soft(d * width))
        return value

    return pixel


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources",
                                                               "Orvelle")
    folder = os.path.join(root, "SurfaceLight")
    os.makedirs(folder, exist_ok=True)
    for name, size, fn in (("Bars.png", (128, 128), bars), ("Window.png", (128, 128), window),
                           ("Dots.png", (128, 128), dots), ("door1.png", (128, 256), door),
                           ("Blinds.png", (128, 128), blinds), ("Leaves.png", (128, 128), make_leaves())):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(grey_png(size[0], size[1], fn))


if __name__ == "__main__":
    main()
