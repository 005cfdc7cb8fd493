#!/usr/bin/env python3
"""Draws the splash picture: resources/Orvelle/SplashScreen.png.

A warm light source low on the left throws soft rays across a dusk-blue field, with a faint haze and a
few glints; the program's name is set over it in the interface font (resources/ARQN1.ttf) with a glow,
by ImageMagick's convert. Seeded, so every run draws the same picture.

    python3 scripts/make_splash.py [repository root]
"""
import math
import os
import random
import struct
import subprocess
import sys
import zlib

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "resources", "Orvelle", "SplashScreen.png")
FONT = os.path.join(ROOT, "resources", "ARQN1.ttf")
W, H = 480, 270


def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp(v):
    return max(0, min(255, int(round(v))))


def main():
    rng = random.Random(46)
    sx, sy = 0.22 * W, 0.78 * H  # the light source
    rays = [(rng.uniform(-0.9, 0.35), rng.uniform(0.012, 0.05), rng.uniform(0.3, 1.0)) for _ in range(14)]
    glints = [(rng.uniform(0, W), rng.uniform(0, H * 0.7), rng.uniform(0.5, 1.6)) for _ in range(40)]
    rows = []
    for y in range(H):
        row = bytearray()
        t = y / (H - 1)
        for x in range(W):
            # Dusk: deep blue at the top to a warmer grey-violet below.
            r, g, b = 18 + 30 * t, 22 + 22 * t, 40 + 18 * t
            dx, dy = x - sx, y - sy
            d = math.hypot(dx, dy) / W
            angle = math.atan2(dy, dx)
            glow = math.exp(-d * d * 18.0)
            ray = 0.0
            for a, width, strength in rays:
                da = (angle - a + math.pi) % (2 * math.pi) - math.pi
                ray += strength * math.exp(-(da / width) ** 2) * math.exp(-d * 2.2)
            haze = 0.12 * math.exp(-((y - sy) / (0.35 * H)) ** 2)
            light = glow + 0.55 * ray + haze
            r += 255 * light * 1.00
            g += 255 * light * 0.78
            b += 255 * light * 0.46
            for gx, gy, gs in glints:
                q = math.hypot(x - gx, y - gy)
                if q < 3 * gs:
                    k = math.exp(-(q / gs) ** 2) * 0.8
                    r, g, b = r + 220 * k, g + 210 * k, b + 190 * k
            row += bytes((clamp(r), clamp(g), clamp(b)))
        rows.append(row)
    write_png(OUT, W, H, rows)
    # The name in the interface font, over a soft glow of itself.
    name = "Orvelle"
    subprocess.run(["convert", OUT,
                    "(", "-size", f"{W}x{H}", "xc:none", "-font", FONT, "-pointsize", "58", "-fill", "#ffcf8a",
                    "-gravity", "center", "-annotate", "+40-18", name, "-blur", "0x7", ")", "-composite",
                    "(", "-size", f"{W}x{H}", "xc:none", "-font", FONT, "-pointsize", "58", "-fill", "#fff6e6",
                    "-gravity", "center", "-annotate", "+40-18", name, ")", "-composite",
                    "-font", FONT, "-pointsize", "15", "-fill", "#d9d3c8", "-gravity", "center",
                    "-annotate", "+40+30", "photographic light for pictures",
                    "-strip", "-define", "png:exclude-chunks=date,time", OUT], check=True)


if __name__ == "__main__":
    main()
