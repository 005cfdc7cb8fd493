#!/usr/bin/env python3
"""Generates the pictures the adornment and overlay layers offer in the picture browser: small RGBA PNGs
with transparency, drawn here (ImageMagick's convert writes the PNGs).

    scripts/make_adornments.py [resources folder]

Writes Adornments/Star.png, Heart.png and Sun.png (a shape on transparency) and Overlays/Vignette.png and
LightLeak.png (a whole-picture veil) below the folder (default resources/Orvelle).
"""
import math
import os
import subprocess
import sys
import tempfile


def coverage(d, edge=1.5):
    """1 inside (d < 0), 0 outside, a short ramp across the edge."""
    return max(0.0, min(1.0, 0.5 - d / edge))


def star(x, y, size):
    c = size / 2
    u, v = x - c, y - c
    r = math.hypot(u, v)
    a = math.atan2(v, u) + math.pi / 2
    # Five points: the outline's radius swings between the inner and the outer radius.
    k = abs(((a * 5 / (2 * math.pi)) % 1.0) - 0.5) * 2
    outline = c * 0.92 * (0.45 + 0.55 * k ** 1.6)
    alpha = coverage(r - outline)
    shade = 0.75 + 0.25 * (1 - r / c)
    return (255 * shade, 200 * shade, 40 * shade, 255 * alpha)


def heart(x, y, size):
    # The curve's implicit form has no even slope, so its edge is smoothed by 4 x 4 samples per pixel.
    inside = 0
    for i in range(4):
        for j in range(4):
            u = (x - 0.5 + (i + 0.5) / 4 - size / 2) / (size * 0.42)
            v = -(y - 0.5 + (j + 0.5) / 4 - size * 0.55) / (size * 0.42)
            inside += (u * u + v * v - 1) ** 3 - u * u * v ** 3 < 0
    return (220, 30, 60, 255 * inside / 16)


def sun(x, y, size):
    c = size / 2
    r = math.hypot(x - c, y - c)
    a = math.atan2(y - c, x - c)
    rays = 0.5 + 0.5 * math.cos(a * 12)
    disc = coverage(r - c * 0.45)
    ray = coverage(r - c * (0.55 + 0.4 * rays)) * (1 - r / c) * 1.6
    alpha = min(1.0, max(disc, ray))
    return (255, 170 + 60 * disc, 40, 255 * alpha)


def vignette(x, y, w, h):
    u, v = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
    d = min(1.0, math.hypot(u, v) / 1.3)
    return (0, 0, 0, 255 * d ** 2.2)


def light_leak(x, y, w, h):
    d = math.hypot(x / w, y / h)
    glow = max(0.0, 1 - d / 0.9)
    return (255, 140 + 80 * glow, 60, 230 * glow ** 1.5)


def write(target, width, height, pixel):
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "picture.pam")
        with open(source, "wb") as f:
            f.write(f"P7\nWIDTH {width}\nHEIGHT {height}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n".encode())
            for y in range(height):
                row = bytearray()
                for x in range(width):
                    row += bytes(max(0, min(255, int(c))) for c in pixel(x + 0.5, y + 0.5))
                f.write(row)
        subprocess.run(["convert", source, "-strip", target], check=True)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources",
                                                               "Orvelle")
    adornments = os.path.join(root, "Adornments")
    overlays = os.path.join(root, "Overlays")
    os.makedirs(adornments, exist_ok=True)
    os.makedirs(overlays, exist_ok=True)
    size = 160
    for name, shape in (("Star.png", star), ("Heart.png", heart), ("Sun.png", sun)):
        write(os.path.join(adornments, name), size, size, lambda x, y, s=shape: s(x, y, size))
    w, h = 320, 240
    for name, veil in (("Vignette.png", vignette), ("LightLeak.png", light_leak)):
        write(os.path.join(overlays, name), w, h, lambda x, y, v=veil: v(x, y, w, h))


if __name__ == "__main__":
    main()
