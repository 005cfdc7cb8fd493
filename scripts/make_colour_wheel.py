#!/usr/bin/env python3
"""Generates the colour wheel's picture: an RGBA PNG of every hue and saturation at lightness 50.

    scripts/make_colour_wheel.py <width> <height> <out.png>

The geometry is the one VoColorWheel::SetColor places its tracker by: centre (W/2, H/2), radius
min(W, H)/2 - 1, hue 0 along +x growing towards -y (counter-clockwise on the screen), saturation the
distance from the centre over the radius x 100; pixels beyond the radius are transparent. Pixel (x, y)
is taken at its own coordinates, so a pick at the point SetColor computes reads the colour back.
No randomness: every run gives the same bytes.
"""
import math
import struct
import sys
import zlib


def hsl_to_rgb(h, s, l):
    """Hue in degrees, saturation and lightness 0..1 -> bytes."""
    c = (1 - abs(2 * l - 1)) * s
    hp = (h % 360) / 60.0
    x = c * (1 - abs(hp % 2 - 1))
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(hp) % 6]
    m = l - c / 2
    return tuple(max(0, min(255, int(round((v + m) * 255)))) for v in (r, g, b))


def wheel(width, height):
    cx, cy = width / 2.0, height / 2.0
    radius = min(width, height) / 2.0 - 1
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            dx, dy = x - cx, y - cy
            d = math.hypot(dx, dy)
            if d > radius or radius <= 0:
                raw += bytes((0, 0, 0, 0))
                continue
            hue = math.degrees(math.atan2(-dy, dx)) % 360
            raw += bytes(hsl_to_rgb(hue, d / radius, 0.5) + (255,))
    return raw


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def main():
    width, height, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    with open(out, "wb") as f:
        f.write(png(width, height, wheel(width, height)))


if __name__ == "__main__":
    main()
