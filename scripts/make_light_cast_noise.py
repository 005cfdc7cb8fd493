#!/usr/bin/env python3
"""Generates the light caster's default beam texture "LightCasts/Noise1.jpg": 1024 x 16 grey, each column
a band level between 40 and 128 (bands of random width, softened at their edges), every row the same, so
the beams of a fan alternate between brighter and dimmer streaks. Seeded; needs ImageMagick's convert.

    scripts/make_light_cast_noise.py [resources folder]
"""
import os
import random
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 1024, 16


def band_row(rng):
    levels = []
    while len(levels) < WIDTH:
        levels += [rng.randint(40, 128)] * rng.randint(3, 24)
    levels = levels[:WIDTH]
    # A three-tap softening so band edges are not single-pixel jumps.
    return [max(40, min(128, (levels[max(0, x - 1)] + 2 * levels[x] + levels[min(WIDTH - 1, x + 1)]) // 4))
            for x in range(WIDTH)]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    target = os.path.join(root, "Orvelle", "LightCasts", "Noise1.jpg")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    row = bytes(band_row(random.Random(31)))
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "noise.pgm")
        with open(source, "wb") as f:
            f.write(f"P5\n{WIDTH} {HEIGHT}\n255\n".encode())
            f.write(row * HEIGHT)
        subprocess.run(["convert", source, "-strip", "-quality", "92", target], check=True)


if __name__ == "__main__":
    main()
