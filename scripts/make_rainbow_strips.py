#!/usr/bin/env python3
"""Writes the rainbow's texture strips: vertical colour strips (the rainbow reads column 0), row 0 for
the band's outer edge, the last row for its inner edge. Rainbow1.jpg is the default strip.

    scripts/make_rainbow_strips.py [RESOURCES]   (default: the repository's resources/)
"""
import colorsys
import os
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 8, 256


# The hues of a bow, outside in, each colour given an equal share of the strip: red (held over the
# first share, as wide as the rest), orange, yellow, green, blue, indigo, violet. A straight run of hue
# from 0 to 275 would give red and orange together barely a tenth of the band, too little to survive
# the band's softening.
BOW_HUES = [0, 0, 30, 55, 120, 220, 250, 275]


def bow_hue(t):
    f = min(max(t, 0.0), 1.0) * (len(BOW_HUES) - 1)
    i = min(int(f), len(BOW_HUES) - 2)
    return BOW_HUES[i] + (BOW_HUES[i + 1] - BOW_HUES[i]) * (f - i)


def hsv(h, saturation, value):
    return tuple(int(round(c * 255)) for c in colorsys.hsv_to_rgb((h / 360.0) % 1.0, saturation, value))


def spectrum(t, hue_from, hue_to, saturation, value):
    return hsv(hue_from + (hue_to - hue_from) * t, saturation, value)


STRIPS = {
    # Red outside through orange, yellow, green and blue to violet inside.
    "Rainbow1.jpg": lambda t: hsv(bow_hue(t), 0.85, 1.0),
    # A paler, softer bow.
    "Rainbow2.jpg": lambda t: hsv(bow_hue(t), 0.45, 1.0),
    # The secondary bow: the order reversed and dimmer.
    "Rainbow3.jpg": lambda t: hsv(bow_hue(1 - t), 0.7, 0.8),
    # Warm colours only, for sunset bows.
    "Rainbow4.jpg": lambda t: spectrum(t, 0, 70, 0.9, 1.0),
}


def write(target, colour):
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "strip.ppm")
        with open(source, "wb") as f:
            f.write(f"P6\n{WIDTH} {HEIGHT}\n255\n".encode())
            for y in range(HEIGHT):
                f.write(bytes(colour(y / (HEIGHT - 1))) * WIDTH)
        subprocess.run(["convert", source, "-strip", "-quality", "92", target], check=True)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    folder = os.path.join(root, "Orvelle", "Rainbows")
    os.makedirs(folder, exist_ok=True)
    for name, colour in STRIPS.items():
        write(os.path.join(folder, name), colour)


if __name__ == "__main__":
    main()
