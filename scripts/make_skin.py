#!/usr/bin/env python3
"""Draws the default interface skin: styles/Skins/Default/*.png and styles/Skins/Default.iqk, and the
second main skin 'SK2L' (styles/Skins/Slate.iqk: the default's tiles with cooler, lighter frames and
grounds in styles/Skins/Slate/), with the panel textures and the interface-colour swatches.

A calm dark-grey theme for a photographic program. Every frame is drawn once at a reference size with
anti-aliased rounded corners and gradients, then cut into nine-slice pieces: corners, one-pixel-wide (or
-high) edges and a one-pixel-wide centre strip, all stretched by the skin ('S' fit), so gradients survive
any size. Cursor tiles use the cursor colour code (alpha < 127 transparent, green inverts, red white,
else black; the first blue opaque pixel is the hot spot). Deterministic: no randomness at all.

The two skin files say in their first line that the script wrote them (scripts/generated.py): one changed
by hand since is not replaced, and the run fails, unless --force is given. The pictures cannot carry the
line; --check writes nothing and fails when a skin file or a picture is not what the script draws (or a
picture is left over that it no longer draws).

    python3 scripts/make_skin.py [repository root] [--check | --force]
"""
import colorsys
import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # no compiled copy of the module below left in the checkout
import generated  # noqa: E402

SCRIPT = "scripts/make_skin.py"
ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
ROOT = ARGS[0] if ARGS else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
# Every file of the run, written (or compared) at its end.
FILES = generated.Outputs(ROOT, SCRIPT, sys.argv[1:])
OUT = os.path.join(ROOT, "styles", "Skins", "Default")
SKIN_FILE = os.path.join(ROOT, "styles", "Skins", "Default.iqk")
PATH_PREFIX = ".\\Styles\\Skins\\Default\\"


def write_png(path, w, h, pixels):
    """pixels: list of rows of (r, g, b, a)."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    FILES.add(os.path.relpath(path, ROOT), png, marked=False)


def clamp(v, lo=0, hi=255):
    return max(lo, min(hi, v))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def over(dst, src):
    """src over dst, straight alpha, floats 0..255."""
    sa, da = src[3] / 255.0, dst[3] / 255.0
    oa = sa + da * (1 - sa)
    if oa <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    rgb = [(src[i] * sa + dst[i] * da * (1 - sa)) / oa for i in range(3)]
    return (rgb[0], rgb[1], rgb[2], oa * 255)


def rounded_coverage(x, y, w, h, r, inset=0.0, samples=4):
    """Coverage of pixel (x, y) by the rounded rectangle [inset, w - inset] x [inset, h - inset]."""
    hit = 0
    for sy in range(samples):
        for sx in range(samples):
            px = x + (sx + 0.5) / samples
            py = y + (sy + 0.5) / samples
            l, t, rr, b = inset, inset, w - inset, h - inset
            rad = max(0.0, r - inset)
            if px < l or px > rr or py < t or py > b:
                continue
            cx = min(max(px, l + rad), rr - rad)
            cy = min(max(py, t + rad), b - rad)
            if (px - cx) ** 2 + (py - cy) ** 2 <= rad * rad + 1e-9:
                hit += 1
    return hit / (samples * samples)


class Frame:
    """A framed shape at a reference size: an outer border, a one-pixel inner highlight and a vertical
    gradient fill."""

    def __init__(self, radius, border, top, bottom, highlight=None, shadow=None, w=32, h=32, accent=None):
        self.r, self.border, self.top, self.bottom = radius, border, top, bottom
        self.highlight, self.shadow, self.w, self.h, self.accent = highlight, shadow, w, h, accent

    def pixel(self, x, y):
        w, h = self.w, self.h
        out = (0.0, 0.0, 0.0, 0.0)
        if self.shadow:
            # A soft one-pixel drop shadow below the frame.
            cov = rounded_coverage(x, y - 1, w, h - 1, self.r)
            out = over(out, self.shadow[:3] + (self.shadow[3] * cov,))
        body_h = h - (1 if self.shadow else 0)
        cov = rounded_coverage(x, y, w, body_h, self.r)
        out = over(out, self.border + (255 * cov,))
        inner = rounded_coverage(x, y, w, body_h, self.r, inset=1.0)
        t = clamp((y - 1) / max(1.0, body_h - 3), 0, 1)
        fill = mix(self.top, self.bottom, t)
        if self.highlight and y <= 1.5:
            fill = mix(fill, self.highlight, 0.85)
        if self.accent:
            ring = inner - rounded_coverage(x, y, w, body_h, self.r, inset=2.0)
            fill_a = fill + (255 * inner,)
            out = over(out, fill_a)
            out = over(out, self.accent[:3] + (self.accent[3] * ring,))
            return out
        return over(out, fill + (255 * inner,))

    def render(self):
        return [[self.pixel(x, y) for x in range(self.w)] for y in range(self.h)]


def to_bytes(rows):
    return [[tuple(int(round(clamp(c))) for c in px) for px in row] for row in rows]


def crop(rows, x0, y0, x1, y1):
    return [row[x0:x1] for row in rows[y0:y1]]


PIECES = ["C0", "T0", "B0", "L0", "R0", "TL", "TR", "BL", "BR"]
entries = []  # (tile id, file name, h fit, v fit, tint)
pixels = {}  # file name -> byte rows, for the second skin


def add(tile, name, rows, hfit="S", vfit="S", tint=True):
    data = to_bytes(rows)
    write_png(os.path.join(OUT, name), len(data[0]), len(data), data)
    entries.append((tile, name, hfit, vfit, tint))
    pixels[name] = data


def nine_slice(code, frame, corner):
    """Cuts the frame into its nine pieces with corner-sized borders."""
    cut_nine(code, frame.render(), frame.w, frame.h, corner)


# ---- palette
BG = (38, 40, 44)
PANEL_TOP, PANEL_BOTTOM = (52, 54, 59), (46, 48, 52)
BORDER = (24, 25, 28)
HIGHLIGHT = (70, 73, 79)
ACCENT = (86, 148, 214)


def frames():
    nine_slice("PN", Frame(5, BORDER, PANEL_TOP, PANEL_BOTTOM, highlight=HIGHLIGHT, w=24, h=24), 6)
    # A sunken field (edit boxes, value fields, list wells).
    nine_slice("SK", Frame(3, (20, 21, 23), (30, 31, 34), (36, 38, 41), w=16, h=16), 4)
    # Buttons: normal, under the pointer, pressed.
    nine_slice("BN", Frame(4, BORDER, (78, 81, 88), (62, 65, 71), highlight=(98, 102, 110),
                           shadow=(0, 0, 0, 90), w=24, h=24), 5)
    nine_slice("BO", Frame(4, (30, 44, 62), (92, 96, 104), (72, 76, 83), highlight=(116, 121, 130),
                           shadow=(0, 0, 0, 90), w=24, h=24, accent=ACCENT + (70,)), 5)
    nine_slice("BD", Frame(4, BORDER, (44, 46, 51), (54, 57, 62), shadow=(0, 0, 0, 60), w=24, h=24,
                           accent=ACCENT + (150,)), 5)
    # Menus: the drop-down list and the highlighted item.
    nine_slice("MN", Frame(4, (16, 17, 19), (48, 50, 55), (43, 45, 49), highlight=(64, 67, 72), w=20, h=20), 5)
    nine_slice("MI", Frame(3, (56, 104, 160), (74, 128, 190), (62, 112, 170), w=16, h=16), 4)
    # Dialogs: a taller frame with a title band of a lighter grey.
    dialog = Frame(7, (14, 15, 17), (60, 63, 69), (44, 46, 50), highlight=(84, 88, 95), w=40, h=40)
    rows = dialog.render()
    for y in range(1, 26):
        for x in range(40):
            px = rows[y][x]
            if px[3] > 0 and y < 24:
                t = y / 24.0
                band = mix((66, 69, 76), (56, 59, 65), t)
                rows[y][x] = over(px, band + (px[3] * (0.6 if y > 1 else 0.2),))
    DIALOG_ROWS.extend(rows)
    cut_nine("DG", rows, 40, 40, 8, top=26)


def inactive_windows():
    """The dialog frame of a skinned window that is not in front: the same shape with a flatter, darker
    title band and no highlight, so that the front window stands out."""
    rows = Frame(7, (20, 21, 23), (42, 44, 48), (38, 40, 44), w=40, h=40).render()
    for y in range(1, 24):
        for x in range(40):
            px = rows[y][x]
            if px[3] > 0:
                band = mix((40, 42, 46), (37, 39, 42), y / 24.0)
                rows[y][x] = over(px, band + (px[3] * 0.7,))
    cut_nine("DI", rows, 40, 40, 8, top=26)


DIALOG_ROWS = []


def menus():
    """Drop-down lists are light, so that their items' black text reads; the menu bar is a flat strip."""
    nine_slice("ML", Frame(3, (92, 95, 102), (242, 243, 245), (230, 231, 235), highlight=(255, 255, 255),
                           shadow=(0, 0, 0, 110), w=20, h=20), 4)
    bar = [[mix((58, 61, 66), (50, 52, 57), y / 21.0) + (255.0,)] for y in range(22)]
    bar[-1][0] = (24, 25, 28, 255.0)
    add("MBAR", "menu_bar.png", bar, "S", "S")
    # A one-pixel rule between groups of items.
    add("MSEP", "menu_separator.png", [[(196, 198, 203, 255)], [(255, 255, 255, 255)]], "S", "S")
    # The scroll arrows of a chooser's list and the chevron of its title, centred in their views.
    down = arrow(9, 5, (70, 73, 79))
    add("MSDN", "menu_arrow_down.png", down, "C", "C")
    add("MSUP", "menu_arrow_up.png", down[::-1], "C", "C")
    add("MCHV", "menu_chevron.png", arrow(9, 5, (200, 203, 208)), "C", "C")


def arrow(w, h, colour):
    """A downward triangle w pixels wide at the top and h rows high, anti-aliased at its sides."""
    rows = []
    for y in range(h):
        half = (w / 2.0) * (1.0 - (y + 0.5) / h)
        row = []
        for x in range(w):
            d = abs(x + 0.5 - w / 2.0)
            cov = clamp(half - d + 0.5, 0, 1)
            row.append(colour + (255.0 * cov,))
        rows.append(row)
    return rows


def transpose(rows):
    return [list(col) for col in zip(*rows)]


def slider_tiles():
    """Slider grooves (horizontal SH.., vertical SV.., nine-slice), thumbs in three states for each axis
    (THH1-3, THV1-3: normal, under the pointer, pressed) and the text slider's strip (TSLD)."""
    groove = Frame(3, (18, 19, 21), (26, 27, 30), (40, 42, 46), w=24, h=8)
    plain = groove.render()
    rows = [list(r) for r in plain]
    # A faint accent line along the floor of the horizontal groove.
    for x in range(3, 21):
        rows[4][x] = over(rows[4][x], ACCENT + (60,))
    cut_nine("SH", rows, 24, 8, 3)
    cut_nine("SV", transpose(plain), 8, 24, 3)
    states = (
        ((104, 108, 116), (80, 84, 91), (124, 129, 138), None),
        ((122, 127, 136), (94, 98, 106), (146, 151, 160), ACCENT + (120,)),
        ((74, 78, 85), (90, 94, 102), (96, 100, 108), ACCENT + (200,)),
    )
    for i, (top, bottom, light, accent) in enumerate(states, 1):
        knob = Frame(3, BORDER, top, bottom, highlight=light, shadow=(0, 0, 0, 90), w=12, h=16, accent=accent)
        rows = knob.render()
        # Three grip grooves across the middle of the knob.
        for gx in (4, 6, 8):
            for y in range(5, 10):
                rows[y][gx] = over(rows[y][gx], (30, 32, 36, 160))
                rows[y][gx + 1] = over(rows[y][gx + 1], (150, 155, 164, 70))
        add("THH%d" % i, "thumb_h%d.png" % i, rows, "S", "S")
        add("THV%d" % i, "thumb_v%d.png" % i, transpose(rows), "S", "S")
    strip = [[mix((46, 48, 52), (42, 44, 48), y / 15.0) + (255.0,)] for y in range(16)]
    add("TSLD", "text_slider.png", strip, "S", "S")


def sphere_tiles():
    """The lighting panel's sphere (SPHR): a 120 x 120 grey ball lit from the upper left, inside the disc
    that the sphere control's default rectangle (10, 10, 109, 109) fills; clear outside it, so light dots
    there stay invisible."""
    size, cx, cy, radius = 120, 59.5, 59.5, 50.0
    lx, ly, lz = -0.45, -0.55, 0.70
    norm = math.sqrt(lx * lx + ly * ly + lz * lz)
    lx, ly, lz = lx / norm, ly / norm, lz / norm
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            covered, shade = 0, 0.0
            for sy in range(4):
                for sx in range(4):
                    dx = (x + (sx + 0.5) / 4 - 0.5 - cx) / radius
                    dy = (y + (sy + 0.5) / 4 - 0.5 - cy) / radius
                    d2 = dx * dx + dy * dy
                    if d2 > 1.0:
                        continue
                    dz = math.sqrt(1.0 - d2)
                    diffuse = max(0.0, dx * lx + dy * ly + dz * lz)
                    spec = max(0.0, 2 * diffuse * dz - lz) ** 24
                    shade += 0.16 + 0.62 * diffuse + 0.35 * spec
                    covered += 1
            if covered == 0:
                row.append((0, 0, 0, 0))
                continue
            v = shade / covered
            row.append((clamp(34 + 190 * v), clamp(36 + 192 * v), clamp(41 + 198 * v), 255 * covered / 16.0))
        rows.append(row)
    add("SPHR", "sphere.png", rows, "S", "S", tint=False)
    # The colour slice's tracker (STRK): a 9 x 9 ring, dark outside and light inside, readable on any colour.
    ring = []
    for y in range(9):
        row = []
        for x in range(9):
            d = math.hypot(x - 4.0, y - 4.0)
            if 3.0 <= d < 4.3:
                row.append((20, 20, 20, 255))
            elif 2.0 <= d < 3.0:
                row.append((245, 245, 245, 255))
            else:
                row.append((0, 0, 0, 0))
        ring.append(row)
    add("STRK", "slice_tracker.png", ring, "S", "S", tint=False)
def ring_sample(acc, px, py):
    """Adds one sample of the ring at (px, py), the ring's radius 1, to acc (red, green, blue, alpha)."""
    r = math.sqrt(px * px + py * py)
    if 0.78 <= r <= 1.0:
        t = (r - 0.78) / 0.22
        col = mix((96, 100, 108), (44, 46, 51), t)
        if py < 0:
            col = mix(col, (130, 136, 146), -py * 0.5)
        for i in range(3):
            acc[i] += col[i]
        acc[3] += 255


def averaged(acc):
    """The pixel of 16 samples summed in acc."""
    n = acc[3] / 255.0
    return tuple(acc[i] / n for i in range(3)) + (acc[3] / 16.0,) if n else (0.0, 0.0, 0.0, 0.0)


def ring_rows(size):
    """The direction ring at size x size, 4 x 4 samples a pixel."""
    c = size / 2.0
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(4):
                for sx in range(4):
                    ring_sample(acc, (x + (sx + 0.5) / 4 - c) / (c - 1), (y + (sy + 0.5) / 4 - c) / (c - 1))
            row.append(averaged(acc))
        rows.append(row)
    return rows


def range_and_direction_tiles():
    """Direction and colour controls: the shaded light sphere (LSPH) and the ring (LRNG), 128 x 128 and
    stretched; their spot in three states (SPT1-3: normal, under the pointer, pressed); the multi-thumb
    and colour-stop thumbs (MTH1-3, a 12 x 16 tab pointing down at the track, centred across the 36-pixel
    thumbs whose middle the sliders' fixed 18-pixel offset points at); the tracker of the
    colour wheel and slice (CTRK, 9 x 9); the colour wheel picture (CWHL, 120 x 120, shown at its own
    size and never tinted, so that a pick reads back the colour the wheel's geometry gives); and the
    colour dialog's grey strip (CGRY)."""
    size = 128
    c = size / 2.0
    light = (-0.45, -0.55, 0.70)  # from the upper left, towards the viewer
    norm = math.sqrt(sum(v * v for v in light))
    light = tuple(v / norm for v in light)
    sphere, ring = [], []
    for y in range(size):
        srow, rrow = [], []
        for x in range(size):
            # 4 x 4 samples for the rims.
            acc, racc = [0.0, 0.0, 0.0, 0.0], [0.0, 0.0, 0.0, 0.0]
            for sy in range(4):
                for sx in range(4):
                    px, py = (x + (sx + 0.5) / 4 - c) / (c - 1), (y + (sy + 0.5) / 4 - c) / (c - 1)
                    d2 = px * px + py * py
                    if d2 <= 1.0:
                        pz = math.sqrt(1.0 - d2)
                        diffuse = max(0.0, px * light[0] + py * light[1] + pz * light[2])
                        spec = max(0.0, 2 * diffuse * pz - light[2]) ** 24
                        shade = 0.18 + 0.72 * diffuse
                        col = mix((34, 36, 40), (150, 156, 166), shade)
                        col = mix(col, (240, 244, 250), min(1.0, spec))
                        for i in range(3):
                            acc[i] += col[i]
                        acc[3] += 255
                    ring_sample(racc, px, py)
            for a, row in ((acc, srow), (racc, rrow)):
                row.append(averaged(a))
        sphere.append(srow)
        ring.append(rrow)
    add("LSPH", "light_sphere.png", sphere, "S", "S")
    add("LRNG", "light_ring.png", ring, "S", "S")
    # The panels' angle rings, 40 x 40 at their own size: a ring drawn into its control's own image is
    # copied, not stretched.
    add("LRNS", "light_ring_small.png", ring_rows(40), "S", "S")

    def disc(n, fill, rim, dot=None):
        rows = []
        for y in range(n):
            row = []
            for x in range(n):
                d = math.hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0)
                px = over((0.0, 0.0, 0.0, 0.0), rim + (255 * clamp(n / 2.0 - d, 0, 1),))
                px = over(px, fill + (255 * clamp(n / 2.0 - 1.2 - d, 0, 1),))
                if dot:
                    px = over(px, dot + (255 * clamp(1.8 - d, 0, 1),))
                row.append(px)
            rows.append(row)
        return rows

    add("SPT1", "spot_normal.png", disc(11, (238, 226, 170), (40, 36, 24)), "L", "L", tint=False)
    add("SPT2", "spot_over.png", disc(11, (255, 244, 196), ACCENT), "L", "L", tint=False)
    add("SPT3", "spot_down.png", disc(11, (206, 192, 136), (20, 18, 12), (255, 255, 255)), "L", "L", tint=False)
    # The tracker: a white ring with dark edges, open in the middle so the picked colour shows through.
    rows = []
    for y in range(9):
        row = []
        for x in range(9):
            d = math.hypot(x + 0.5 - 4.5, y + 0.5 - 4.5)
            edge = (20, 20, 20) if d < 3.3 or d > 4.0 else (255, 255, 255)
            row.append(edge + (255.0 * clamp(4.5 - d, 0, 1) * clamp(d - 2.1, 0, 1),))
        rows.append(row)
    add("CTRK", "colour_tracker.png", rows, "L", "L", tint=False)

    states = (((150, 154, 162), BORDER), ((176, 181, 190), ACCENT), ((110, 114, 122), (14, 15, 17)))
    for i, (fill, rim) in enumerate(states, 1):
        rows = []
        for y in range(16):
            row = []
            for x in range(12):
                cx = x + 0.5
                # A tab: a rectangle over a point at the bottom centre.
                half = 6.0 if y < 10 else 6.0 * (16 - (y + 0.5)) / 6.0
                inside = clamp(half - abs(cx - 6.0) + 0.5, 0, 1) * (1 if y >= 0 else 0)
                inner = clamp(half - 1.2 - abs(cx - 6.0) + 0.5, 0, 1) if 1 <= y < 15 else 0
                px = over((0.0, 0.0, 0.0, 0.0), rim + (255 * inside,))
                px = over(px, mix(fill, (fill[0] - 30, fill[1] - 30, fill[2] - 30), y / 15.0) + (255 * inner,))
                row.append(px)
            rows.append(row)
        add("MTH%d" % i, "multi_thumb%d.png" % i, rows, "C", "S")

    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_colour_wheel
    raw = make_colour_wheel.wheel(120, 120)
    rows = [[tuple(float(v) for v in raw[y * (120 * 4 + 1) + 1 + x * 4:y * (120 * 4 + 1) + 5 + x * 4])
             for x in range(120)] for y in range(120)]
    add("CWHL", "colour_wheel.png", rows, "L", "L", tint=False)
    # The colour dialog's grey strip (CGRY, 120 x 14): black at the left to white at the right in equal
    # steps, column x holding x x 255 / 119, so a pick reads an exact grey; never tinted.
    grey = [[(float(x * 255 // 119),) * 3 + (255.0,) for x in range(120)] for _ in range(14)]
    add("CGRY", "grey_strip.png", grey, "L", "L", tint=False)


def cut_nine(code, rows, w, h, c, top=None, bottom=None):
    top = top or c
    b = bottom or c
    mid_x = w // 2
    pieces = {
        "C0": crop(rows, mid_x, top, mid_x + 1, h - b),
        "T0": crop(rows, mid_x, 0, mid_x + 1, top),
        "B0": crop(rows, mid_x, h - b, mid_x + 1, h),
        "L0": crop(rows, 0, top, c, h - b),
        "R0": crop(rows, w - c, top, w, h - b),
        "TL": crop(rows, 0, 0, c, top),
        "TR": crop(rows, w - c, 0, w, top),
        "BL": crop(rows, 0, h - b, c, h),
        "BR": crop(rows, w - c, h - b, w, h),
    }
    for p in PIECES:
        add(code + p, (code + "_" + p).lower() + ".png", pieces[p])


def click_masks():
    """White where a press counts, black elsewhere, for rounded buttons and round knobs."""
    m = Frame(4, (255, 255, 255), (255, 255, 255), (255, 255, 255), w=24, h=24)
    rows = [[(255.0, 255.0, 255.0, 255.0) if rounded_coverage(x, y, 24, 24, 4) >= 0.5 else (0.0, 0.0, 0.0, 255.0)
             for x in range(24)] for y in range(24)]
    cut_nine("KB", rows, 24, 24, 5)
    disc = [[(255.0, 255.0, 255.0, 255.0) if (x + 0.5 - 8) ** 2 + (y + 0.5 - 8) ** 2 <= 64 else (0.0, 0.0, 0.0, 255.0)
             for x in range(16)] for y in range(16)]
    add("KRND", "mask_round.png", disc, "S", "S", tint=False)
    del m


def backgrounds():
    # The application background: a faint vertical falloff.
    rows = [[BG + (255.0,) for _ in range(1)] for _ in range(64)]
    for y in range(64):
        v = mix(BG, (33, 35, 38), y / 63.0)
        rows[y][0] = v + (255.0,)
    add("BKG0", "background.png", rows, "S", "S")
    # Separators: one-pixel dark over light lines.
    add("SEPH", "separator_h.png", [[(24, 25, 28, 255)], [(66, 69, 75, 255)]], "S", "S")
    add("SEPV", "separator_v.png", [[(24, 25, 28, 255), (66, 69, 75, 255)]], "S", "S")


# ---- cursors: R white, G inverts, black, transparent; a blue opaque pixel marks the hot spot.
T_ = (0, 0, 0, 0)
K_ = (0, 0, 0, 255)
W_ = (255, 0, 0, 255)
HOT = (0, 0, 255, 255)


def cursors():
    size = 32
    cross = [[T_ for _ in range(size)] for _ in range(size)]
    c = 15
    for i in range(size):
        if abs(i - c) < 3:
            continue
        for d in (-1, 1):
            cross[c + d][i] = K_
            cross[i][c + d] = K_
    for i in range(size):
        if abs(i - c) < 3:
            continue
        cross[c][i] = W_
        cross[i][c] = W_
    cross[c][c] = HOT
    add("HAIR", "cursor_hair.png", cross, "L", "L", tint=False)

    # An arrow: white with a black outline, its tip the hot spot.
    arrow = [[T_ for _ in range(size)] for _ in range(size)]
    shape = [
        "X",
        "XX",
        "XWX",
        "XWWX",
        "XWWWX",
        "XWWWWX",
        "XWWWWWX",
        "XWWWWWWX",
        "XWWWWWWWX",
        "XWWWWWWWWX",
        "XWWWWWWWWWX",
        "XWWWWWXXXXX",
        "XWWXWWX",
        "XWX XWWX",
        "XX  XWWX",
        "X    XWWX",
        "     XWWX",
        "      XX",
    ]
    for y, line in enumerate(shape):
        for x, ch in enumerate(line):
            if ch == "X":
                arrow[y][x] = K_
            elif ch == "W":
                arrow[y][x] = W_
    arrow[0][0] = HOT
    add("CURS", "cursor_arrow.png", arrow, "L", "L", tint=False)


# ---- document view: the zoom, pan and guide cursors and the bevel frame around the document.
def outlined(size, inside, hot):
    """A cursor from a set of inside pixels: white inside, a one-pixel black outline around it."""
    rows = [[T_ for _ in range(size)] for _ in range(size)]
    for (x, y) in inside:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if 0 <= x + dx < size and 0 <= y + dy < size and (x + dx, y + dy) not in inside:
                    rows[y + dy][x + dx] = K_
    for (x, y) in inside:
        rows[y][x] = W_
    rows[hot[1]][hot[0]] = HOT
    return rows


def magnifier(sign):
    """A lens centred at (12, 12) with a handle to the lower right and a plus or minus sign."""
    size, cx, cy = 32, 12, 12
    inside = set()
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - cx, y - cy)
            if 7.0 <= d <= 9.0:
                inside.add((x, y))
    for t in range(0, 9):
        for w in (-1, 0, 1):
            inside.add((cx + 7 + t + w, cy + 7 + t))
            inside.add((cx + 7 + t, cy + 7 + t + w))
    rows = outlined(size, inside, (cx, cy))
    # The sign in black inside the lens, its centre the hot spot.
    for i in range(-3, 4):
        rows[cy][cx + i] = K_
        if sign == "+":
            rows[cy + i][cx] = K_
    rows[cy][cx] = HOT
    return rows


def four_way(size=32):
    """Arrows to the four sides from the centre (15, 15): the pan cursor."""
    c = 15
    inside = set()
    for i in range(-11, 12):
        inside.add((c + i, c))
        inside.add((c, c + i))
    for k in range(1, 4):
        for j in range(-k, k + 1):
            inside.add((c - 11 + k, c + j))
            inside.add((c + 11 - k, c + j))
            inside.add((c + j, c - 11 + k))
            inside.add((c + j, c + 11 - k))
    return outlined(size, inside, (c, c))


def split_arrows(size=32):
    """A bar with arrows away from it on both sides: the cursor over a guide."""
    c = 15
    inside = set()
    for i in range(-8, 9):
        inside.add((c + i, c - 1))
        inside.add((c + i, c + 1))
    for i in range(3, 11):
        inside.add((c, c - i))
        inside.add((c, c + i))
    for k in range(0, 4):
        for j in range(-k, k + 1):
            inside.add((c + j, c - 11 + k))
            inside.add((c + j, c + 11 - k))
    return outlined(size, inside, (c, c))


def view_tool_cursors():
    add("ZOMC", "cursor_zoom_in.png", magnifier("+"), "L", "L", tint=False)
    add("ZMOC", "cursor_zoom_out.png", magnifier("-"), "L", "L", tint=False)
    add("PANC", "cursor_pan.png", four_way(), "L", "L", tint=False)
    add("GUID", "cursor_guide.png", split_arrows(), "L", "L", tint=False)


# ---- placement tools: the 21 cursors of a placement tool's "CursorList", by index.
def stroke_line(inside, x0, y0, x1, y1, size=32):
    steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
    for i in range(steps + 1):
        t = i / steps
        x, y = int(round(x0 + (x1 - x0) * t)), int(round(y0 + (y1 - y0) * t))
        if 0 <= x < size and 0 <= y < size:
            inside.add((x, y))


def arrow_head(inside, tip, angle, length=4):
    """Two barbs back from the tip, 40 degrees either side of the way back."""
    for side in (-1, 1):
        a = angle + math.pi + side * math.radians(40)
        stroke_line(inside, tip[0], tip[1], tip[0] + length * math.cos(a), tip[1] + length * math.sin(a))


def double_arrow(angle, bar=False, c=15, reach=10):
    """Arrows both ways along the angle (radians, y down); with bar, a bar across the middle."""
    inside = set()
    dx, dy = math.cos(angle), math.sin(angle)
    a, b = (c - reach * dx, c - reach * dy), (c + reach * dx, c + reach * dy)
    stroke_line(inside, a[0], a[1], b[0], b[1])
    arrow_head(inside, b, angle)
    arrow_head(inside, a, angle + math.pi)
    if bar:
        stroke_line(inside, c - 6 * dy, c + 6 * dx, c + 6 * dy, c - 6 * dx)
    return outlined(32, inside, (c, c))


def turn_arrow(direction, c=15):
    """A quarter arc bowed toward the compass direction (0 east, clockwise on the screen), with an
    arrow at each end: the cursor of a placement's rotation zones."""
    inside = set()
    mid = direction * math.pi / 4
    ox, oy = c - 6 * math.cos(mid), c - 6 * math.sin(mid)
    r = 12
    points = [(ox + r * math.cos(mid + math.radians(t)), oy + r * math.sin(mid + math.radians(t)))
              for t in range(-45, 46, 3)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        stroke_line(inside, x0, y0, x1, y1)
    arrow_head(inside, points[-1], mid + math.radians(45) + math.pi / 2)
    arrow_head(inside, points[0], mid - math.radians(45) - math.pi / 2)
    return outlined(32, inside, (c, c))


def marked_pointer(mark):
    """The arrow pointer with a small mark at its lower right: two stacked squares for a placement
    beneath, a square for one to pick."""
    inside = set()
    for y in range(12):
        for x in range(y + 1 if y < 10 else 20 - y):
            inside.add((x, y))
    for t in range(7):
        inside.update({(3 + t // 2, 10 + t), (4 + t // 2, 10 + t)})
    squares = [(17, 17)] if mark == "pick" else [(16, 16), (20, 20)]
    for (x0, y0) in squares:
        for i in range(8):
            inside.update({(x0 + i, y0), (x0 + i, y0 + 7), (x0, y0 + i), (x0 + 7, y0 + i)})
    return outlined(32, inside, (0, 0))


def placement_cursors():
    for k in range(8):
        add("PLR%d" % k, "cursor_turn_%d.png" % k, turn_arrow(k), "L", "L", tint=False)
    # Resize: east-west, north-south, south-east to north-west, south-west to north-east.
    for k, angle in enumerate((0, 90, 45, 135)):
        add("PLS%d" % k, "cursor_size_%d.png" % k, double_arrow(math.radians(angle)), "L", "L", tint=False)
    add("PLMV", "cursor_move.png", four_way(), "L", "L", tint=False)
    free = set()
    for i in range(-6, 7):
        free.update({(15 + i, 15), (15, 15 + i)})
    for t in range(0, 360, 10):
        free.add((int(round(15 + 9 * math.cos(math.radians(t)))), int(round(15 + 9 * math.sin(math.radians(t))))))
    add("PLFR", "cursor_free_inside.png", outlined(32, free, (15, 15)), "L", "L", tint=False)
    # Free edges: north-south, east-west, south-east to north-west, south-west to north-east.
    for k, angle in enumerate((90, 0, 45, 135)):
        add("PLE%d" % k, "cursor_free_edge_%d.png" % k, double_arrow(math.radians(angle), True), "L", "L",
            tint=False)
    add("PLUN", "cursor_placement_beneath.png", marked_pointer("beneath"), "L", "L", tint=False)
    add("PLPK", "cursor_placement_pick.png", marked_pointer("pick"), "L", "L", tint=False)


# ---- curve tools: a pen nib with the sign of what a press does beside it.
def nib_inside():
    """A pen nib pointing to the upper left, its tip at (2, 2): the hot spot."""
    inside = set()
    for y in range(32):
        for x in range(32):
            u = (x + y - 4) / math.sqrt(2.0)
            v = (x - y) / math.sqrt(2.0)
            if 0.0 <= u <= 20.0 and abs(v) <= min(0.35 * u, 3.6):
                inside.add((x, y))
    return inside


def sign_pixels(kind, ox=18, oy=18):
    """The small sign drawn at (ox, oy) .. (ox + 10, oy + 10) beside the nib."""
    px = set()
    if kind in ("plus", "minus"):
        for i in range(0, 9):
            px.add((ox + i, oy + 4))
            if kind == "plus":
                px.add((ox + 4, oy + i))
    elif kind == "ring":
        for y in range(11):
            for x in range(11):
                if 3.6 <= math.hypot(x - 5, y - 5) <= 5.0:
                    px.add((ox + x, oy + y))
    elif kind == "wave":
        for x in range(11):
            px.add((ox + x, oy + 5 + int(round(3 * math.sin(x * 0.9)))))
    elif kind == "square":
        for i in range(9):
            px.update({(ox + i, oy), (ox + i, oy + 8), (ox, oy + i), (ox + 8, oy + i)})
    elif kind == "corner":
        for i in range(9):
            px.update({(ox + i, oy + 8), (ox, oy + i)})
    elif kind == "slash":
        for i in range(9):
            px.update({(ox + i, oy + i), (ox + 8 - i, oy + i)})
    elif kind == "turn":
        for y in range(11):
            for x in range(11):
                if 3.6 <= math.hypot(x - 5, y - 5) <= 5.0 and not (x > 5 and y < 5):
                    px.add((ox + x, oy + y))
        px.update({(ox + 6, oy), (ox + 7, oy + 1), (ox + 6, oy + 2)})
    elif kind == "move":
        for i in range(11):
            px.update({(ox + i, oy + 5), (ox + 5, oy + i)})
        for k in (1, 2):
            px.update({(ox + k, oy + 5 - k), (ox + k, oy + 5 + k), (ox + 10 - k, oy + 5 - k),
                       (ox + 10 - k, oy + 5 + k), (ox + 5 - k, oy + k), (ox + 5 + k, oy + k),
                       (ox + 5 - k, oy + 10 - k), (ox + 5 + k, oy + 10 - k)})
    return px


def nib_cursor(kind):
    size = 32
    inside = nib_inside() | (sign_pixels(kind) if kind else set())
    return outlined(size, inside, (2, 2))


def curve_tool_cursors():
    """The pen tool's own cursor and its ten gesture cursors (index 6 is never shown and has none)."""
    add("PENC", "cursor_pen.png", nib_cursor(None), "L", "L", tint=False)
    for code, name, kind in (("PNMV", "cursor_pen_move_point.png", "square"),
                             ("PNAD", "cursor_pen_add.png", "plus"),
                             ("PNDL", "cursor_pen_delete.png", "minus"),
                             ("PNEL", "cursor_pen_ellipse.png", "ring"),
                             ("PNFH", "cursor_pen_freehand.png", "wave"),
                             ("PNSC", "cursor_pen_move_curve.png", "move"),
                             ("PNCV", "cursor_pen_convert.png", "corner"),
                             ("PNNO", "cursor_pen_nothing.png", "slash"),
                             ("PNRT", "cursor_pen_turn.png", "turn")):
        add(code, name, nib_cursor(kind), "L", "L", tint=False)


def document_bevel():
    """The bevel around the document: 22 pixels of frame, lit from the top left, a dark rim outside
    and a thin dark line against the picture. Nine-slice pieces "BV.." at a reference size of 64."""
    size, c = 64, 22
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # Distance into the frame from the outer edge, and which side is nearest.
            d = min(x, y, size - 1 - x, size - 1 - y)
            if d >= c:
                row.append((0.0, 0.0, 0.0, 0.0))
                continue
            lit = (x < size - 1 - x and x <= y and x <= size - 1 - y) or (y < size - 1 - y and y <= x and y <= size - 1 - x)
            t = d / (c - 1.0)
            base = mix((30, 31, 34), (74, 77, 83) if lit else (46, 48, 52), min(1.0, t * 1.6))
            if d == c - 1:
                base = (18, 19, 21)
            elif d == c - 2:
                base = mix(base, (0, 0, 0), 0.35)
            row.append(tuple(base) + (255.0,))
        rows.append(row)
    cut_nine("BV", rows, size, size, c)


# ---- message box icons: information, warning, error (32 x 32, anti-aliased).
def icon(kind):
    s = 32
    rows = [[(0.0, 0.0, 0.0, 0.0) for _ in range(s)] for _ in range(s)]
    n = 4
    for y in range(s):
        for x in range(s):
            acc = (0.0, 0.0, 0.0, 0.0)
            for sy in range(n):
                for sx in range(n):
                    px, py = x + (sx + 0.5) / n, y + (sy + 0.5) / n
                    colour = icon_sample(kind, px, py)
                    if colour:
                        acc = tuple(acc[i] + colour[i] / (n * n) for i in range(4))
            if acc[3] > 0:
                rows[y][x] = (acc[0] * 255 / acc[3], acc[1] * 255 / acc[3], acc[2] * 255 / acc[3], acc[3])
    return rows


def icon_sample(kind, x, y):
    cx, cy = 16.0, 16.0
    if kind == "warning":
        # A rounded triangle, amber, with an exclamation mark.
        inside = y >= 3.5 and y <= 29 and abs(x - cx) <= (y - 3.5) * 0.58 + 0.5
        if not inside:
            return None
        mark = (abs(x - cx) <= 1.6 and 10.5 <= y <= 21.5) or ((x - cx) ** 2 + (y - 25.2) ** 2 <= 2.6)
        return (40, 30, 10, 255) if mark else (232, 172, 58, 255)
    d = math.hypot(x - cx, y - cy)
    if d > 14.5:
        return None
    edge = d > 13.5
    if kind == "info":
        mark = (abs(x - cx) <= 1.6 and 13.5 <= y <= 24) or ((x - cx) ** 2 + (y - 9.2) ** 2 <= 3.2)
        base = (62, 122, 192) if not edge else (44, 92, 150)
        return (245, 248, 252, 255) if mark else base + (255,)
    # error: a red disc with a white cross.
    u, v = x - cx, y - cy
    mark = (abs(u - v) <= 2.2 or abs(u + v) <= 2.2) and abs(u) <= 6.5 and abs(v) <= 6.5
    base = (200, 64, 56) if not edge else (150, 44, 40)
    return (252, 244, 244, 255) if mark else base + (255,)


def icons():
    for tile, kind in (("ICIN", "info"), ("ICWA", "warning"), ("ICER", "error")):
        add(tile, "icon_" + kind + ".png", icon(kind), "C", "C", tint=False)


def check_boxes():
    """Check boxes and radio boxes, 16 x 16, one tile per look: off, on, and the two hovered looks a box
    shows through its "OverSkin" (off) and "OverOn" (on)."""

    def check_mark(x, y):
        # Distance from the two strokes of a tick through (3.5, 8), (6.5, 11), (12.5, 4.5).
        def seg(ax, ay, bx, by):
            dx, dy = bx - ax, by - ay
            t = clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0, 1)
            return math.hypot(x - (ax + t * dx), y - (ay + t * dy))
        return min(seg(3.5, 8.0, 6.5, 11.0), seg(6.5, 11.0, 12.5, 4.5))

    def box(on, hover, round_shape):
        rows = []
        for y in range(16):
            row = []
            for x in range(16):
                cx, cy = x + 0.5, y + 0.5
                if round_shape:
                    d = math.hypot(cx - 8, cy - 8)
                    outer, inner = clamp(7.5 - d + 0.5, 0, 1), clamp(6.5 - d + 0.5, 0, 1)
                else:
                    outer = rounded_coverage(x, y, 16, 16, 3)
                    inner = rounded_coverage(x, y, 16, 16, 3, inset=1.0)
                rim = ACCENT if hover else BORDER
                fill = mix((30, 31, 34), (40, 42, 46), y / 15.0)
                if on:
                    fill = mix(ACCENT, (64, 118, 180), y / 15.0)
                    if hover:
                        fill = mix(fill, (255, 255, 255), 0.18)
                px = over((0.0, 0.0, 0.0, 0.0), rim + (255 * outer,))
                px = over(px, fill + (255 * inner,))
                if on:
                    if round_shape:
                        dot = clamp(3.0 - math.hypot(cx - 8, cy - 8) + 0.5, 0, 1)
                        px = over(px, (245, 247, 250, 255 * dot))
                    else:
                        mark = clamp(1.6 - check_mark(cx, cy), 0, 1)
                        px = over(px, (245, 247, 250, 255 * mark))
                row.append(px)
            rows.append(row)
        return rows

    for prefix, round_shape, name in (("CB", False, "check"), ("RB", True, "radio")):
        add(prefix + "OF", name + "_off.png", box(False, False, round_shape), "L", "C")
        add(prefix + "ON", name + "_on.png", box(True, False, round_shape), "L", "C")
        add(prefix + "HV", name + "_over_off.png", box(False, True, round_shape), "L", "C")
        add(prefix + "HO", name + "_over_on.png", box(True, True, round_shape), "L", "C")


def spin_arrows():
    """The arrow buttons of spin controls, 16 x 11 each, up (SAU1-3) and down (SAD1-3) in three states:
    normal, under the pointer, pressed. Drawn whole and centred ('C' fit), so the glyph is never
    stretched."""
    states = (
        ((78, 81, 88), (62, 65, 71), (98, 102, 110), None, (214, 218, 224)),
        ((92, 96, 104), (72, 76, 83), (116, 121, 130), ACCENT + (90,), (240, 243, 247)),
        ((44, 46, 51), (54, 57, 62), None, ACCENT + (170,), (190, 196, 204)),
    )
    for i, (top, bottom, light, accent, glyph) in enumerate(states, 1):
        body = Frame(3, BORDER, top, bottom, highlight=light, w=16, h=11, accent=accent).render()
        down = arrow(7, 4, glyph)
        for name, tri in (("SAD", down), ("SAU", down[::-1])):
            rows = [list(r) for r in body]
            # Pressed glyphs sit one pixel lower, as the button seems pushed in.
            y0, x0 = 4 if i == 3 else 3, 4
            for y, row in enumerate(tri):
                for x, px in enumerate(row):
                    rows[y0 + y][x0 + x] = over(rows[y0 + y][x0 + x], px)
            add("%s%d" % (name, i), "spin_%s%d.png" % ("up" if name == "SAU" else "down", i), rows, "C", "C")


def control_menus():
    """The rows of a check-box menu and the long form of an expandable window. On a light menu list a
    row that is on shows a dark tick at its left ("CMON"; off rows show nothing), and the highlighted
    row, filled with the accent colour, a white one ("CMHC"). The expanded window is the panel frame
    with an options band at its foot, a groove above it: active "XA" and inactive "XI" pieces."""

    def tick(colour):
        rows = []
        for y in range(16):
            row = []
            for x in range(16):
                cx, cy = x + 0.5, y + 0.5

                def seg(ax, ay, bx, by):
                    dx, dy = bx - ax, by - ay
                    t = clamp(((cx - ax) * dx + (cy - ay) * dy) / (dx * dx + dy * dy), 0, 1)
                    return math.hypot(cx - (ax + t * dx), cy - (ay + t * dy))

                d = min(seg(4.5, 8.5, 7.0, 11.0), seg(7.0, 11.0, 12.0, 5.0))
                row.append(colour + (255 * clamp(1.4 - d, 0, 1),))
            rows.append(row)
        # Room at the left of the row, before the label.
        return [[(0.0, 0.0, 0.0, 0.0)] * 2 + r for r in rows]

    add("CMON", "menu_check_on.png", tick((40, 42, 47)), "L", "C")
    add("CMHC", "menu_check_hilite.png", tick((255, 255, 255)), "L", "C")

    def expanded(border, top, bottom, band, highlight):
        w, h, foot = 24, 48, 22
        rows = Frame(5, border, top, bottom, highlight=highlight, w=w, h=h).render()
        for y in range(h - foot, h):
            for x in range(w):
                px = rows[y][x]
                if px[3] == 0:
                    continue
                inner = rounded_coverage(x, y, w, h, 5, inset=1.0)
                if y == h - foot:
                    fill = (20, 21, 24)
                elif y == h - foot + 1:
                    fill = (70, 73, 79)
                else:
                    fill = mix(band, bottom, (y - (h - foot)) / float(foot))
                rows[y][x] = over(px, fill + (255 * inner,))
        return rows, w, h, foot

    for code, colours in (("XA", (BORDER, PANEL_TOP, PANEL_BOTTOM, (40, 42, 46), HIGHLIGHT)),
                          ("XI", ((20, 21, 23), (42, 44, 48), (38, 40, 44), (34, 35, 38), None))):
        rows, w, h, foot = expanded(*colours)
        cut_nine(code, rows, w, h, 6, bottom=foot)


def layer_rows():
    """The layers palette's row controls: the expand triangle (LXOF right, LXON down), the visibility eye
    (LVON open, LVOF closed), the composite mark (LCON two overlapping squares, LCOF their outline), the
    group-composite strip (LGRC) and the padlock of fixed rows (LFIX)."""
    light, dim = (214, 217, 222), (110, 114, 121)

    def canvas(w, h):
        return [[(0.0, 0.0, 0.0, 0.0) for _ in range(w)] for _ in range(h)]

    def plot(rows, cover, colour):
        h, w = len(rows), len(rows[0])
        for y in range(h):
            for x in range(w):
                c = cover(x + 0.5, y + 0.5)
                if c > 0:
                    rows[y][x] = over(rows[y][x], colour + (255 * clamp(c, 0, 1),))
        return rows

    def triangle(points):
        (ax, ay), (bx, by), (cx, cy) = points

        def inside(x, y):
            def side(px, py, qx, qy):
                return (qx - px) * (y - py) - (qy - py) * (x - px)
            d1, d2, d3 = side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)
            return 1.0 if (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0) else 0.0
        return lambda x, y: sum(inside(x - 0.5 + (i + 0.5) / 4, y - 0.5 + (j + 0.5) / 4)
                                for i in range(4) for j in range(4)) / 16.0

    add("LXOF", "row_expand_off.png", plot(canvas(12, 12), triangle([(4, 2), (9, 6), (4, 10)]), light), "C", "C")
    add("LXON", "row_expand_on.png", plot(canvas(12, 12), triangle([(2, 4), (10, 4), (6, 9)]), light), "C", "C")

    def eye(open_):
        def cover(x, y):
            dx, dy = (x - 8) / 7.0, (y - 8) / 4.2
            lid = clamp(1.0 - abs(math.hypot(dx, dy) - 1.0) * 6, 0, 1)
            if not open_:
                return clamp(1.2 - abs(y - 8 - 0.15 * (x - 8) ** 2 / 4) * 1.4, 0, 1) if 2 <= x <= 14 else 0
            pupil = clamp(2.6 - math.hypot(x - 8, y - 8) + 0.5, 0, 1)
            return max(lid, pupil)
        return plot(canvas(16, 16), cover, light if open_ else dim)

    add("LVON", "row_visible_on.png", eye(True), "C", "C")
    add("LVOF", "row_visible_off.png", eye(False), "C", "C")

    def squares(filled):
        def square(x0, y0, x1, y1):
            def cover(x, y):
                if not (x0 <= x <= x1 and y0 <= y <= y1):
                    return 0.0
                edge = min(x - x0, x1 - x, y - y0, y1 - y)
                return 1.0 if filled or edge < 1.2 else 0.0
            return cover
        rows = plot(canvas(16, 16), square(2, 2, 10, 10), ACCENT if filled else dim)
        return plot(rows, square(6, 6, 14, 14), light if filled else dim)

    add("LCON", "row_composite_on.png", squares(True), "C", "C")
    add("LCOF", "row_composite_off.png", squares(False), "C", "C")

    def padlock(x, y):
        body = 1.0 if 11 <= x <= 23 and 7 <= y <= 14 else 0.0
        r = math.hypot(x - 17, y - 7)
        shackle = clamp(1.0 - abs(r - 4.0) * 1.5, 0, 1) if y <= 7 else 0.0
        return max(body, shackle)

    add("LFIX", "row_fixed.png", plot(canvas(34, 16), padlock, dim), "C", "C")


def drag_icons():
    """What follows the pointer while layers are dragged, 32 x 32: an image layer (CIIL) is a framed
    landscape, an effect layer (CIEL) a light throwing rays over a dark card, a bare picture (CIII) the
    landscape without the card's frame."""
    s, n = 32, 4
    sky, hill, sun = (92, 140, 196), (74, 128, 82), (250, 214, 120)

    def landscape(x, y):
        if (x - 22) ** 2 + (y - 11) ** 2 <= 12:
            return sun
        ridge = 21 - 5 * math.sin((x - 4) / 24.0 * math.pi)
        return hill if y >= ridge else mix(sky, (170, 200, 230), y / 24.0)

    def rays(x, y):
        dx, dy = x - 9, 23 - y
        d = math.hypot(dx, dy)
        if d < 3.2:
            return sun
        angle = math.atan2(dy, dx)
        if 0 <= angle <= math.pi / 2 and d < 19:
            phase = angle / (math.pi / 2) * 4
            if abs(phase - round(phase)) < 0.16:
                return mix(sun, (58, 62, 70), d / 19.0)
        return (58, 62, 70)

    def sample(kind, x, y):
        inside = 2 <= x <= 30 and 4 <= y <= 28
        if not inside:
            return None
        edge = x < 3.5 or x > 28.5 or y < 5.5 or y > 26.5
        if kind == "image":
            return landscape(x, y) + (255,)
        if edge:
            return (214, 217, 222, 255) if kind == "image layer" else ACCENT + (255,)
        return (landscape(x, y) if kind == "image layer" else rays(x, y)) + (255,)

    def draw(kind):
        rows = [[(0.0, 0.0, 0.0, 0.0) for _ in range(s)] for _ in range(s)]
        for y in range(s):
            for x in range(s):
                acc = [0.0, 0.0, 0.0, 0.0]
                for j in range(n):
                    for i in range(n):
                        c = sample(kind, x + (i + 0.5) / n, y + (j + 0.5) / n)
                        if c:
                            for k in range(3):
                                acc[k] += c[k] / (n * n)
                            acc[3] += 255.0 / (n * n)
                if acc[3] > 0:
                    rows[y][x] = (acc[0] * 255 / acc[3], acc[1] * 255 / acc[3], acc[2] * 255 / acc[3], acc[3])
        return rows

    add("CIIL", "drag_image_layer.png", draw("image layer"), "C", "C", tint=False)
    add("CIEL", "drag_effect_layer.png", draw("effect layer"), "C", "C", tint=False)
    add("CIII", "drag_image.png", draw("image"), "C", "C", tint=False)


def memory_dots():
    """The layers palette's eight memory buttons, 14 x 14: an empty slot is a hollow grey ring (MDOF), a
    slot holding a stored layer set a lit dot inside a blue ring (MDON)."""

    def dot(filled):
        rows = []
        for y in range(14):
            row = []
            for x in range(14):
                d = math.hypot(x + 0.5 - 7, y + 0.5 - 7)
                ring = clamp(1.0 - abs(d - 5.5) * 1.2, 0, 1)
                px = over((0.0, 0.0, 0.0, 0.0), (ACCENT if filled else (110, 114, 121)) + (255 * ring,))
                if filled:
                    core = clamp(4.3 - d + 0.5, 0, 1)
                    light = mix((150, 196, 242), ACCENT, clamp(d / 4.3, 0, 1))
                    px = over(px, light + (255 * core,))
                row.append(px)
            rows.append(row)
        return rows

    add("MDOF", "memory_dot_off.png", dot(False), "C", "C")
    add("MDON", "memory_dot_on.png", dot(True), "C", "C")

# ---- document view: the desktop texture shown behind the document ('DTEX').
def docview_tiles():
    # Desktop texture: a seamless fine-grained grey weave from a fixed seed (tiled by the view).
    n = 128
    seed = [20261215]

    def rnd():
        seed[0] = (seed[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return seed[0] / float(0x7FFFFFFF)

    noise = [[rnd() for _ in range(n)] for _ in range(n)]
    tex = []
    for y in range(n):
        row = []
        for x in range(n):
            # A 3 x 3 blur of the wrapped noise, plus faint diagonal threads that repeat every 8 pixels.
            v = sum(noise[(y + dy) % n][(x + dx) % n] for dy in (-1, 0, 1) for dx in (-1, 0, 1)) / 9.0
            thread = 0.5 + 0.5 * math.sin((x + y) * math.pi / 4.0)
            g = 44 + (v - 0.5) * 18 + thread * 4
            row.append((clamp(g - 2), clamp(g - 1), clamp(g + 2), 255))
        tex.append(row)
    data = to_bytes(tex)
    write_png(os.path.join(OUT, "desktop_texture.png"), n, n, data)


# ---- vector tool: arrows along a light vector's direction, the move and turn cursors, bring-to-front
# and delete. Directions are measured from straight down towards the right, in eighths of a turn.
def arrow_cursor(directions, size=32, shaft=11, head=4):
    """Arrows from the centre (15, 15), one per direction k (k x 45 degrees from straight down)."""
    c = 15
    inside = set()
    for k in directions:
        a = k * math.pi / 4.0
        dx, dy = math.sin(a), math.cos(a)
        for i in range(0, shaft + 1):
            inside.add((c + int(round(dx * i)), c + int(round(dy * i))))
        # The head: two short strokes back from the tip at 45 degrees to each side.
        tx, ty = c + dx * shaft, c + dy * shaft
        for side in (-1, 1):
            b = a + math.pi + side * math.pi / 4.0
            for i in range(1, head + 1):
                inside.add((int(round(tx + math.sin(b) * i)), int(round(ty + math.cos(b) * i))))
    return outlined(size, inside, (c, c))


def vector_turn_arrow(size=32):
    """Three quarters of a ring with a head at its end: the cursor that turns."""
    c, r = 15, 8
    inside = set()
    for step in range(0, 271, 3):
        a = math.radians(step)
        inside.add((c + int(round(r * math.cos(a))), c + int(round(r * math.sin(a)))))
    ex, ey = c + int(round(r * math.cos(math.radians(270)))), c + int(round(r * math.sin(math.radians(270))))
    for i in range(1, 4):
        inside.add((ex - i, ey - i))
        inside.add((ex - i, ey + i))
    return outlined(size, inside, (c, c))


def bring_to_front(size=32):
    """Two overlapping squares, the front one whole: the vector of another kind comes to the front."""
    inside = set()
    for i in range(0, 11):
        for (x0, y0) in ((6, 6), (13, 13)):
            inside.add((x0 + i, y0))
            inside.add((x0 + i, y0 + 10))
            inside.add((x0, y0 + i))
            inside.add((x0 + 10, y0 + i))
    inside = {(x, y) for (x, y) in inside if not (13 < x < 23 and 13 < y < 23)}
    return outlined(size, inside, (15, 15))


def cross_out(size=32):
    """A diagonal cross: the vector under the pointer is deleted by a click."""
    c = 15
    inside = set()
    for i in range(-7, 8):
        inside.add((c + i, c + i))
        inside.add((c + i, c - i))
    return outlined(size, inside, (c, c))


def vector_tool_cursors():
    for k in range(8):
        add("VCD%d" % k, "cursor_vector_%d.png" % k, arrow_cursor([k]), "L", "L", tint=False)
    add("VCNS", "cursor_vector_ns.png", arrow_cursor([0, 4]), "L", "L", tint=False)
    add("VCEW", "cursor_vector_ew.png", arrow_cursor([2, 6]), "L", "L", tint=False)
    add("VCSE", "cursor_vector_se.png", arrow_cursor([1, 5]), "L", "L", tint=False)
    add("VCNE", "cursor_vector_ne.png", arrow_cursor([3, 7]), "L", "L", tint=False)
    add("VCMV", "cursor_vector_move.png", four_way(), "L", "L", tint=False)
    add("VCRT", "cursor_vector_turn.png", vector_turn_arrow(), "L", "L", tint=False)
    add("VCFR", "cursor_vector_front.png", bring_to_front(), "L", "L", tint=False)
    add("VCDL", "cursor_vector_delete.png", cross_out(), "L", "L", tint=False)


def quoted(tile):
    return tile if tile.isalpha() else "'" + tile + "'"


def write_skin_file(path=SKIN_FILE, folders=None):
    """folders: the folder prefix of each file name that lies elsewhere than the default's folder."""
    folders = folders or {}
    lines = [""]
    for tile, name, hfit, vfit, tint in entries:
        lines.append("%s \"%s%s\" %s %s" % (quoted(tile), folders.get(name, PATH_PREFIX), name, hfit, vfit))
        lines.append("\tLayers{ } Trim(N) Color{ 255 255 255 0} %s 85 { }" % ("Y" if tint else "N"))
    lines.append("Done")
    lines.append("END")
    # The first line ends in CR LF as the others do; the digest covers what follows it.
    first = 'IQSK "Written by %s, not by hand {digest}" Version(1.31)\r' % SCRIPT
    FILES.add(os.path.relpath(path, ROOT), generated.text(first, "\r\n".join(lines) + "\r\n"))


def hash01(*values):
    """A fixed pseudo-random number in [0, 1) for integer coordinates: the same input, the same number."""
    h = 2166136261
    for v in values:
        for byte in (v & 0xFFFFFFFF).to_bytes(4, "little"):
            h = ((h ^ byte) * 16777619) & 0xFFFFFFFF
    h ^= h >> 13
    h = (h * 0x5BD1E995) & 0xFFFFFFFF
    h ^= h >> 15
    return h / 4294967296.0


def smooth_noise(x, y, period, seed):
    """Value noise that repeats every `period` pixels, bilinear between lattice points 8 pixels apart."""
    cells = period // 8
    gx, gy = x / 8.0, y / 8.0
    x0, y0 = int(gx), int(gy)
    fx, fy = gx - x0, gy - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def at(i, j):
        return hash01(i % cells, j % cells, seed)

    top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx
    bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx
    return top * (1 - fy) + bottom * fy


def texture(kind, base, n):
    """A 64 x 64 tile that repeats seamlessly: the panel ground in one of several weaves."""
    size = 64
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if kind == "grain":  # brushed: long horizontal streaks
                v = smooth_noise(x // 8, y, size, n) * 0.6 + hash01(x, y, n) * 0.4
                d = (v - 0.5) * 18
            elif kind == "linen":  # a fine weave of threads
                d = (6 if (x + y // 2) % 4 < 2 else -4) * (0.6 + 0.4 * hash01(y, n)) + (4 if y % 3 == 0 else 0)
            elif kind == "dots":  # a grid of soft dots
                cx, cy = (x % 8) - 3.5, (y % 8) - 3.5
                d = 10 * max(0.0, 1 - math.hypot(cx, cy) / 2.5) - 2
            elif kind == "grid":  # thin lines every 16 pixels
                d = 8 if x % 16 == 0 or y % 16 == 0 else 0
            elif kind == "diagonal":  # fine diagonal stripes
                d = 6 if (x + y) % 6 < 2 else -2
            elif kind == "cloud":  # soft blotches
                d = (smooth_noise(x, y, size, n) - 0.5) * 26
            elif kind == "sand":  # fine noise
                d = (hash01(x, y, n) - 0.5) * 16
            elif kind == "carbon":  # a twill of small blocks
                d = 7 if ((x // 4) + (y // 4)) % 2 == 0 else -5
                d += 3 if (x % 4 == 0) else 0
            elif kind == "bricks":  # offset courses
                mortar = y % 16 == 0 or (x + (8 if (y // 16) % 2 else 0)) % 32 == 0
                d = -10 if mortar else (hash01(x // 32, y // 16, n) - 0.5) * 8
            elif kind == "waves":  # gentle horizontal waves
                d = 7 * math.sin(2 * math.pi * (y / 16.0 + 0.15 * math.sin(2 * math.pi * x / 64.0)))
            elif kind == "hex":  # honeycomb-ish cells
                d = 8 * abs(math.sin(math.pi * x / 8.0) * math.sin(math.pi * (y + (x // 8) % 2 * 4) / 8.0)) - 3
            elif kind == "checks":  # large quiet checks
                d = 4 if ((x // 16) + (y // 16)) % 2 == 0 else -4
            else:  # "plain": the quietest ground
                d = (hash01(x, y, n) - 0.5) * 4
            row.append(tuple(clamp(c + d) for c in base) + (255.0,))
        rows.append(row)
    return rows


TEXTURE_KINDS = ["grain", "linen", "dots", "grid", "diagonal", "cloud", "sand", "carbon", "bricks", "waves",
                 "hex", "checks", "plain"]
# The coloured set's grounds, one hue each across the wheel (the fourteenth a warm neutral).
TEXTURE_HUES = [0, 28, 55, 90, 130, 165, 190, 215, 240, 265, 290, 320, 345]


def hsl_bytes(hue, sat, light):
    r, g, b = colorsys.hls_to_rgb((hue % 360) / 360.0, light, sat)
    return (r * 255, g * 255, b * 255)


def panel_textures():
    """The panel grounds the preferences choose ('PRET'): 'TE01'-'TE13' on the panels' grey, 'Tc01'-'Tc14'
    on muted colours, 'QNDc' the plain ground; each 64 x 64 and repeated ('T')."""
    for n, kind in enumerate(TEXTURE_KINDS, 1):
        add("TE%02d" % n, "texture_grey_%02d.png" % n, texture(kind, PANEL_BOTTOM, n), "T", "T")
    for n, kind in enumerate(TEXTURE_KINDS, 1):
        base = hsl_bytes(TEXTURE_HUES[n - 1], 0.28, 0.2)
        add("Tc%02d" % n, "texture_colour_%02d.png" % n, texture(kind, base, 100 + n), "T", "T")
    add("Tc14", "texture_colour_14.png", texture("linen", (58, 52, 46), 114), "T", "T")
    add("QNDc", "texture_quiet.png", texture("plain", PANEL_TOP, 200), "T", "T")


# The interface-colour swatches in the order of the dialogs' buttons: (hue turn in degrees, saturation
# factor) as each choice tints the interface; the accent blue is the colour they turn.
SWATCHES = [(40, 0.7), (78, 0.7), (105, 0.7), (130, 0.7), (150, 0.7), (175, 0.7), (-30, 0.7), (-50, 0.7),
            (-75, 0.7), (-105, 0.7), (-160, 0.7), (-170, 0.17), (0, 0.5), (0, 1.0)]


def swatches():
    r, g, b = (c / 255.0 for c in ACCENT)
    hue, light, sat = colorsys.rgb_to_hls(r, g, b)
    for n, (turn, factor) in enumerate(SWATCHES, 1):
        colour = hsl_bytes(hue * 360 + turn, sat * factor, light)
        rows = []
        for y in range(22):
            row = []
            for x in range(30):
                edge = x in (0, 29) or y in (0, 21)
                row.append((BORDER + (255.0,)) if edge else (mix(colour, (0, 0, 0), y / 60.0) + (255.0,)))
            rows.append(row)
        add("FS%02d" % n, "swatch_%02d.png" % n, rows, "S", "S", tint=False)
    # The swatch frame's grid (SWGR, 384 x 72): the edges of 16 x 3 cells of 24 x 24, open inside, laid
    # over the swatches so that each keeps its own border.
    grid = [[(BORDER + (255.0,)) if x % 24 in (0, 23) or y % 24 in (0, 23) else (0.0, 0.0, 0.0, 0.0)
             for x in range(384)] for y in range(72)]
    add("SWGR", "swatch_grid.png", grid, "L", "L", tint=False)


SLATE_OUT = os.path.join(ROOT, "styles", "Skins", "Slate")
SLATE_FILE = os.path.join(ROOT, "styles", "Skins", "Slate.iqk")
SLATE_PREFIX = ".\\Styles\\Skins\\Slate\\"
# The tiles the second skin draws anew: grounds, panels, dialogs, menus and lists.
SLATE_TILES = ("BKG0", "PN", "DG", "DI", "MN", "ML", "MBAR")


def slate_skin():
    """'SK2L': the default skin with its grounds and frames turned cooler and lighter; everything else is
    the default's own files."""
    folders = {}
    for tile, name, _, _, _ in entries:
        # The frames' nine pieces only: other tiles of those letters (the pen's cursors) keep their
        # colour codes.
        if not (tile in SLATE_TILES or (tile[:2] in SLATE_TILES and tile[2:] in PIECES)):
            continue
        rows = []
        for row in pixels[name]:
            out = []
            for (r, g, b, a) in row:
                # Lighter, with a blue-grey cast.
                out.append((clamp(r * 1.18 + 8), clamp(g * 1.22 + 12), clamp(b * 1.3 + 22), a))
            rows.append(out)
        data = to_bytes(rows)
        write_png(os.path.join(SLATE_OUT, name), len(data[0]), len(data), data)
        folders[name] = SLATE_PREFIX
    write_skin_file(SLATE_FILE, folders)


def browser_tiles():
    """The browser trees' expander: a dark triangle pointing down while the row is open and right while
    it is collapsed, drawn on the light rows of the browser."""
    down = arrow(9, 5, (62, 66, 74))
    add("KXOP", "browser_expander_open.png", down, "C", "C", tint=False)
    add("KXCL", "browser_expander_closed.png", transpose(down), "C", "C", tint=False)
    # The light ground the browser's black names stand on: a faint falloff from top to bottom.
    ground = [[mix((242, 243, 245), (228, 230, 234), y / 63.0) + (255.0,)] for y in range(64)]
    add("BRBG", "browser_ground.png", ground, "S", "S", tint=False)


def main():
    backgrounds()
    frames()
    inactive_windows()
    menus()
    click_masks()
    cursors()
    view_tool_cursors()
    curve_tool_cursors()
    placement_cursors()
    document_bevel()
    icons()
    slider_tiles()
    check_boxes()
    spin_arrows()
    sphere_tiles()
    control_menus()
    range_and_direction_tiles()
    layer_rows()
    drag_icons()
    memory_dots()
    docview_tiles()
    vector_tool_cursors()
    browser_tiles()
    panel_textures()
    swatches()
    write_skin_file()
    slate_skin()
    drawn = {os.path.normpath(os.path.join(ROOT, relative)) for relative, _, _ in FILES.files}
    left_over = [os.path.join(folder, name) for folder in (OUT, SLATE_OUT) if os.path.isdir(folder)
                 for name in sorted(os.listdir(folder))
                 if name.endswith(".png") and os.path.normpath(os.path.join(folder, name)) not in drawn]
    if FILES.check and left_over:
        for path in left_over:
            print("%s is a picture %s no longer draws: remove it" % (os.path.relpath(path, ROOT), SCRIPT),
                  file=sys.stderr)
        return 1
    status = FILES.finish()
    if status == 0 and not FILES.check:
        for path in left_over:
            os.remove(path)
        print("%d tiles written to %s" % (len(entries), OUT))
    return status


if __name__ == "__main__":
    sys.exit(main())
