#!/usr/bin/env python3
"""Writes the fairy dust's shape sets: FairyDust/FairyDust1.iqs .. FairyDust5.iqs below the resource
folder, each naming its sprites and one softness, and the sprites themselves, 64 x 64 grey PNGs (white
shape on black) in FairyDust/Sprites/. Everything is drawn here from a fixed seed.

    scripts/make_shape_sets.py [RESOURCES]   (default: the repository's resources/)
"""
import math
import os
import random
import struct
import sys
import zlib

SIZE = 64
SUPER = 4  # samples per pixel along each axis


def png(path, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 0, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def render(inside):
    """Grey levels of a shape given by inside(x, y) on [-1, 1]^2, averaged over SUPER^2 samples."""
    rows = []
    n = SIZE * SUPER
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = 0
            for sy in range(SUPER):
                y = ((py * SUPER + sy + 0.5) / n) * 2 - 1
                for sx in range(SUPER):
                    x = ((px * SUPER + sx + 0.5) / n) * 2 - 1
                    hits += inside(x, y)
            row.append(round(255 * hits / (SUPER * SUPER)))
        rows.append(row)
    return rows


def star(points, inner, turn=0.0, outer=0.95):
    def inside(x, y):
        r = math.hypot(x, y)
        if r > outer:
            return False
        a = (math.atan2(y, x) - turn) % (2 * math.pi / points)
        f = abs(a / (2 * math.pi / points) * 2 - 1)  # 1 at a tip, 0 between tips
        return r <= inner + (outer - inner) * f ** 3
    return inside


def sparkle(length, width, diagonal):
    def inside(x, y):
        ax, ay = abs(x), abs(y)
        arms = (ax * ay * 2 / width <= (length - max(ax, ay)) * width) and max(ax, ay) <= length
        if diagonal:
            u, v = abs(x + y) / math.sqrt(2), abs(x - y) / math.sqrt(2)
            arms = arms or (u * v * 2 / width <= (length * 0.55 - max(u, v)) * width and max(u, v) <= length * 0.55)
        return arms or math.hypot(x, y) < width * 0.9
    return inside


def ring(radius, thickness):
    return lambda x, y: abs(math.hypot(x, y) - radius) <= thickness / 2


def heart(scale, tilt):
    c, s = math.cos(tilt), math.sin(tilt)

    def inside(x, y):
        u, v = (x * c - y * s) / scale, -(x * s + y * c) / scale + 0.15
        return (u * u + v * v - 0.5) ** 3 - u * u * v ** 3 * 1.2 <= 0
    return inside


def flake(arm_width, branches, turn):
    def inside(x, y):
        r = math.hypot(x, y)
        if r > 0.95:
            return False
        a = (math.atan2(y, x) - turn) % (math.pi / 3)
        a = min(a, math.pi / 3 - a)
        along, across = r * math.cos(a), r * math.sin(a)
        if across <= arm_width:
            return True
        for b in branches:  # side branches at 60 degrees off the arm
            d = along - b
            if 0 <= d <= 0.3 and abs(across - d * math.tan(math.pi / 3)) <= arm_width * 0.8:
                return True
        return r < arm_width * 2.5
    return inside


def sets(rng):
    def jitter(v, amount):
        return v * (1 + rng.uniform(-amount, amount))

    return [
        ("FairyDust1.iqs", 40, [("Sparkle%d.png" % (i + 1), sparkle(jitter(0.95, 0.04), jitter(0.16, 0.2), i % 2 == 1))
                                for i in range(3)]),
        ("FairyDust2.iqs", 30, [("Star%d.png" % (i + 1), star(5 + i % 2, jitter(0.38, 0.15), rng.uniform(0, 1)))
                                for i in range(3)] + [("Star Bright.png", star(8, 0.3, 0.0))]),
        ("FairyDust3.iqs", 20, [("Ring%d.png" % (i + 1), ring(jitter(0.7, 0.15), jitter(0.12, 0.3)))
                                for i in range(3)]),
        ("FairyDust4.iqs", 30, [("Heart%d.png" % (i + 1), heart(jitter(0.9, 0.05), rng.uniform(-0.4, 0.4)))
                                for i in range(3)]),
        ("FairyDust5.iqs", 10, [("Flake%d.png" % (i + 1), flake(jitter(0.05, 0.2), sorted(rng.uniform(0.3, 0.7) for _ in range(2)),
                                                                  rng.uniform(0, 1)))
                                for i in range(3)]),
    ]


def quoted(name):
    return '"%s"' % name if any(c in name for c in " \t,;\\") else name


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    folder = os.path.join(root, "Orvelle", "FairyDust")
    sprites = os.path.join(folder, "Sprites")
    os.makedirs(sprites, exist_ok=True)
    rng = random.Random(5171)
    for set_name, softness, shapes in sets(rng):
        with open(os.path.join(folder, set_name), "wb") as f:
            f.write(("%d %d\r\n" % (softness, len(shapes))).encode())
            for name, inside in shapes:
                f.write((quoted(name) + "\r\n").encode())
                png(os.path.join(sprites, name), render(inside))


if __name__ == "__main__":
    main()
