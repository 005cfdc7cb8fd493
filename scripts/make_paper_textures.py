#!/usr/bin/env python3
"""Generates the paper textures of the mottled background and the haze: grey 512 x 512 JPEGs of paper
fibres, grain and blotches (the effects use only their grey levels).

    scripts/make_paper_textures.py [resources folder]

Writes PaperTextures/Tex01.jpg (long fibres), Tex02.jpg (fine fibres), Tex03.jpg (laid lines),
Tex07.jpg (grain) and Tex15.jpg (blotches) below the folder (default resources/Orvelle), through
ImageMagick's convert. Seeded: the same run gives the same pictures.
"""
import math
import os
import random
import subprocess
import sys

SIZE = 512


def value_noise(rng, cells):
    """A tileable smooth noise of cells x cells lattice points, sampled over SIZE x SIZE."""
    lattice = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    step = SIZE / cells

    def at(x, y):
        gx, gy = x / step, y / step
        x0, y0 = int(gx) % cells, int(gy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        fx, fy = gx - int(gx), gy - int(gy)
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = lattice[y0][x0] + (lattice[y0][x1] - lattice[y0][x0]) * fx
        bottom = lattice[y1][x0] + (lattice[y1][x1] - lattice[y1][x0]) * fx
        return top + (bottom - top) * fy

    return at


def fractal(rng, base_cells, octaves):
    layers = [value_noise(rng, base_cells << i) for i in range(octaves)]

    def at(x, y):
        total, weight, amp = 0.0, 0.0, 1.0
        for layer in layers:
            total += layer(x, y) * amp
            weight += amp
            amp *= 0.5
        return total / weight

    return at


def fibres(rng, count, length, width, picture):
    """Draws light strands into the picture (a list of rows of floats 0..1), wrapping at the edges."""
    for _ in range(count):
        x, y = rng.random() * SIZE, rng.random() * SIZE
        angle = rng.random() * math.pi
        bend = (rng.random() - 0.5) * 0.02
        strength = 0.15 + rng.random() * 0.35
        for _ in range(int(length * (0.5 + rng.random()))):
            angle += bend
            x, y = x + math.cos(angle), y + math.sin(angle)
            for w in range(-width, width + 1):
                px, py = int(x - w * math.sin(angle)) % SIZE, int(y + w * math.cos(angle)) % SIZE
                picture[py][px] = min(1.0, picture[py][px] + strength * (1 - abs(w) / (width + 1)))


def texture(kind, seed):
    rng = random.Random(seed)
    if kind == "blotches":
        cloud = fractal(rng, 4, 4)
        rows = [[max(0.0, min(1.0, (cloud(x, y) - 0.35) * 2.2)) for x in range(SIZE)] for y in range(SIZE)]
    elif kind == "grain":
        cloud = fractal(rng, 8, 3)
        rows = [[max(0.0, min(1.0, 0.25 + 0.5 * cloud(x, y) + (rng.random() - 0.5) * 0.45))
                 for x in range(SIZE)] for y in range(SIZE)]
    elif kind == "laid":
        cloud = fractal(rng, 8, 2)
        rows = [[0.3 + 0.25 * cloud(x, y) + (0.25 if y % 16 < 2 else 0.0) + (0.15 if x % 96 < 2 else 0.0)
                 for x in range(SIZE)] for y in range(SIZE)]
    else:
        cloud = fractal(rng, 4, 3)
        rows = [[0.2 * cloud(x, y) for x in range(SIZE)] for y in range(SIZE)]
        if kind == "long fibres":
            fibres(rng, 260, 180, 1, rows)
        else:
            fibres(rng, 1400, 40, 0, rows)
    return bytes(max(0, min(255, int(v * 255))) for row in rows for v in row)


def write_jpeg(path, grey):
    header = b"P5\n%d %d\n255\n" % (SIZE, SIZE)
    subprocess.run(["convert", "pgm:-", "-strip", "-quality", "88", path], input=header + grey, check=True)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources",
                                                              "Orvelle")
    folder = os.path.join(root, "PaperTextures")
    os.makedirs(folder, exist_ok=True)
    for name, kind, seed in (("Tex01", "long fibres", 101), ("Tex02", "fine fibres", 102), ("Tex03", "laid", 103),
                             ("Tex07", "grain", 107), ("Tex15", "blotches", 115)):
        write_jpeg(os.path.join(folder, name + ".jpg"), texture(kind, seed))


if __name__ == "__main__":
    main()
