#!/usr/bin/env python3
"""Generates the material's built-in pictures: the bump pictures "Cloth.jpg", "Striated.jpg" and
"Dimpled.jpg", the default environment picture "Ball 1.jpg", and one picture each for the reflection and
texture map browsers' folders ("Studio 1.jpg", "Parchment 1.jpg"), all procedural and seeded.

Writes PPM/PGM pictures and has ImageMagick's convert encode them as JPEG:
    scripts/make_material_maps.py [resources folder]
"""
import math
import os
import random
import subprocess
import sys
import tempfile

SIZE = 128


def clamp(v):
    return max(0, min(255, int(v)))


def smooth_noise(rng, cells):
    """A tileable value-noise function over a cells x cells lattice, smoothly interpolated."""
    lattice = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(u, v):
        x, y = u * cells, v * cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a = lattice[y0 % cells][x0 % cells]
        b = lattice[y0 % cells][(x0 + 1) % cells]
        c = lattice[(y0 + 1) % cells][x0 % cells]
        d = lattice[(y0 + 1) % cells][(x0 + 1) % cells]
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy

    return at


def cloth(rng):
    """Woven threads: over-under crossings of warp and weft with a little fibre noise."""
    fibre = smooth_noise(rng, 32)
    threads = 16
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            u, v = x / SIZE, y / SIZE
            tx, ty = u * threads, v * threads
            cx, cy = int(tx), int(ty)
            over_warp = (cx + cy) % 2 == 0
            # Each thread is a rounded ridge across its width.
            warp = math.sin(math.pi * (tx - cx))
            weft = math.sin(math.pi * (ty - cy))
            # The thread on top shows its ridge; the one below dips along the crossing.
            height = warp * (0.6 + 0.4 * weft) if over_warp else weft * (0.6 + 0.4 * warp)
            row.append(clamp(40 + 180 * height + 30 * (fibre(u, v) - 0.5)))
        rows.append(row)
    return rows


def striated(rng):
    """Fine parallel grooves whose depth and spacing wander."""
    wander = smooth_noise(rng, 8)
    grain = smooth_noise(rng, 64)
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            u, v = x / SIZE, y / SIZE
            phase = 24 * 2 * math.pi * u + 3.0 * wander(u * 0.25, v)
            groove = 0.5 + 0.5 * math.sin(phase)
            row.append(clamp(60 + 150 * groove + 50 * (grain(u, v * 0.125) - 0.5)))
        rows.append(row)
    return rows


def dimpled(rng):
    """Round dimples on a staggered grid, each a shallow spherical dip."""
    cells = 8
    jitter = [[(rng.uniform(-0.12, 0.12), rng.uniform(-0.12, 0.12)) for _ in range(cells)] for _ in range(cells)]
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            u, v = x / SIZE * cells, y / SIZE * cells
            cy = int(v)
            shift = 0.5 if cy % 2 else 0.0
            cx = int(math.floor(u - shift))
            best = 1.0
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    gy = cy + dy
                    gx = cx + dx
                    s = 0.5 if gy % 2 else 0.0
                    jx, jy = jitter[gy % cells][gx % cells]
                    px, py = gx + s + 0.5 + jx, gy + 0.5 + jy
                    best = min(best, math.hypot(u - px, v - py))
            radius = 0.42
            if best < radius:
                depth = math.sqrt(1 - (best / radius) ** 2)
                row.append(clamp(200 - 150 * depth))
            else:
                row.append(200)
        rows.append(row)
    return rows


def ball(rng):
    """A mirrored ball in an open landscape: sky above the horizon, ground below, a bright sun."""
    cloud = smooth_noise(rng, 6)
    rows = []
    sun = (-0.45, 0.55, 0.70)
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            nx = (x + 0.5) / SIZE * 2 - 1
            ny = 1 - (y + 0.5) / SIZE * 2
            r2 = nx * nx + ny * ny
            if r2 > 1:
                row.append((20, 20, 24))
                continue
            nz = math.sqrt(1 - r2)
            # The view ray (0, 0, -1) mirrored about the ball's normal.
            rx, ry, rz = 2 * nz * nx, 2 * nz * ny, 2 * nz * nz - 1
            if ry >= 0:
                t = ry
                sky = (70 + 60 * (1 - t), 120 + 60 * (1 - t), 230 - 20 * (1 - t))
                c = cloud(0.5 + 0.5 * rx, 0.5 + 0.5 * rz)
                white = max(0.0, c - 0.55) * 2.0 * (1 - t)
                col = [sky[i] * (1 - white) + 240 * white for i in range(3)]
            else:
                t = -ry
                col = [110 - 60 * t, 100 - 40 * t, 70 - 40 * t]
            spot = max(0.0, rx * sun[0] + ry * sun[1] + rz * sun[2])
            glow = spot ** 60
            col = [c + (255 - c) * glow for c in col]
            # Darker towards the rim, as a ball reflects less there.
            rim = 0.75 + 0.25 * nz
            row.append(tuple(clamp(c * rim) for c in col))
        rows.append(row)
    return rows


def grid(colour_at, centred=False):
    """The rows of a SIZE x SIZE picture whose pixel at (u, v), each 0 to 1, is colour_at(u, v)."""
    half = 0.5 if centred else 0.0
    return [[colour_at((x + half) / SIZE, (y + half) / SIZE) for x in range(SIZE)] for y in range(SIZE)]


def studio(rng):
    """A dark studio seen in a mirror: two soft boxes of light and a floor that fades into the dark."""
    grain = smooth_noise(rng, 8)
    boxes = ((0.22, 0.30, 0.16, 0.22), (0.70, 0.26, 0.12, 0.30))

    def at(u, v):
        level = 30 + 25 * v + 12 * (grain(u, v) - 0.5)
        for cx, cy, hw, hh in boxes:
            dx, dy = max(0.0, abs(u - cx) - hw), max(0.0, abs(v - cy) - hh)
            level += 215 * math.exp(-(dx * dx + dy * dy) / 0.0015)
        return (clamp(level), clamp(level), clamp(level * 1.04))
    return grid(at, centred=True)


def parchment(rng):
    """Warm paper with cloudy fibres, tileable."""
    cloud = smooth_noise(rng, 4)
    fibre = smooth_noise(rng, 24)

    def at(u, v):
        t = 0.7 * cloud(u, v) + 0.3 * fibre(u, v)
        return (clamp(150 + 90 * t), clamp(125 + 80 * t), clamp(80 + 60 * t))
    return grid(at)


def write_pnm(path, rows, colour):
    with open(path, "wb") as f:
        f.write(b"P6\n" if colour else b"P5\n")
        f.write(f"{SIZE} {SIZE}\n255\n".encode())
        for row in rows:
            if colour:
                f.write(bytes(v for px in row for v in px))
            else:
                f.write(bytes(row))


def encode(rows, colour, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "picture.ppm" if colour else "picture.pgm")
        write_pnm(source, rows, colour)
        subprocess.run(["convert", source, "-strip", "-quality", "88", target], check=True)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    orvelle = os.path.join(root, "Orvelle")
    bumps = os.path.join(orvelle, "BumpMaps")
    encode(cloth(random.Random(11)), False, os.path.join(bumps, "Cloth.jpg"))
    encode(striated(random.Random(12)), False, os.path.join(bumps, "Striated.jpg"))
    encode(dimpled(random.Random(13)), False, os.path.join(bumps, "Dimpled.jpg"))
    encode(ball(random.Random(14)), True, os.path.join(orvelle, "EnvironmentMaps", "Ball 1.jpg"))
    encode(studio(random.Random(15)), True, os.path.join(orvelle, "ReflectionMaps", "Studio 1.jpg"))
    encode(parchment(random.Random(16)), True, os.path.join(orvelle, "Textures", "Parchment 1.jpg"))


if __name__ == "__main__":
    main()
