#!/usr/bin/env python3
"""Renders every shipped effect preset over photographs and writes a contact sheet.

    scripts/make_contact_sheet.py [--build build] [--out docs/contact-sheet.png]

The photographs come from Debian's mate-backgrounds package, installed when missing (apt-get, as root or
through sudo). Each is reduced to 480 x 320; the program's own renderer (the shipped-preset test of
test_app, asked for tiles through ORVELLE_PRESET_SHEET) applies each preset as a user applies it, its
shapes following the picture's size. ImageMagick lays the tiles out, one preset a tile, the photographs
taking turns, and writes the sheet as a palette PNG so the README can carry it.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

PACKAGE = "mate-backgrounds"
PHOTOS = [
    "/usr/share/backgrounds/mate/nature/Dune.jpg",
    "/usr/share/backgrounds/mate/nature/Storm.jpg",
    "/usr/share/backgrounds/mate/nature/Garden.jpg",
]
TILE = "480x320"


def ensure_photos():
    if all(os.path.isfile(p) for p in PHOTOS):
        return
    command = ["apt-get", "install", "-y", PACKAGE]
    if os.geteuid() != 0:
        command = ["sudo"] + command
    subprocess.run(command, check=True)
    missing = [p for p in PHOTOS if not os.path.isfile(p)]
    if missing:
        sys.exit("the package gave no " + ", ".join(missing))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(root, "build"))
    parser.add_argument("--out", default=os.path.join(root, "docs", "contact-sheet.png"))
    parser.add_argument("--columns", type=int, default=6)
    args = parser.parse_args()
    for tool in ("convert", "montage"):
        if not shutil.which(tool):
            sys.exit(tool + " (ImageMagick) is needed")
    test_app = os.path.join(args.build, "test_app")
    if not os.access(test_app, os.X_OK):
        sys.exit("build test_app first (-DORVELLE_TESTS=ON): " + test_app)
    ensure_photos()

    with tempfile.TemporaryDirectory(prefix="orvelle-sheet-") as work:
        photos = []
        for i, source in enumerate(PHOTOS):
            photo = os.path.join(work, "photo%d.png" % i)
            subprocess.run(["convert", source, "-resize", TILE + "^", "-gravity", "center", "-extent", TILE,
                            "-strip", photo], check=True)
            photos.append(photo)
        tiles = os.path.join(work, "tiles")
        os.mkdir(tiles)
        env = dict(os.environ, ORVELLE_PRESET_SHEET=tiles, ORVELLE_PRESET_PHOTOS=":".join(photos))
        subprocess.run([test_app, "--gtest_filter=ShippedPresets.RenderOverPhotographsWhenAsked"], env=env,
                       check=True, stdout=subprocess.DEVNULL)
        # Tiles are named "<photo>|<class>|<preset>.png"; one tile a preset, photographs in turn.
        presets = sorted({name.split("|", 1)[1] for name in os.listdir(tiles) if name.endswith(".png")},
                         key=lambda n: (n.split("|")[0], n))
        chosen = []
        for i, preset in enumerate(presets):
            tile = os.path.join(tiles, "%d|%s" % (i % len(photos), preset))
            label = os.path.join(work, "label%03d.png" % i)
            effect = preset.split("|")[0].replace("VoEffect", "").replace("Vo", "")
            title = "%s: %s" % (effect, preset.split("|")[1][:-4])
            subprocess.run(["convert", tile, "-resize", "216x144", "-gravity", "south", "-background", "white",
                            "-splice", "0x16", "-pointsize", "12", "-annotate", "+0+1", title, label], check=True)
            chosen.append(label)
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        sheet = os.path.join(work, "sheet.png")
        subprocess.run(["montage"] + chosen + ["-tile", "%dx" % args.columns, "-geometry", "+3+3",
                                               "-background", "white", sheet], check=True)
        subprocess.run(["convert", sheet, "-dither", "FloydSteinberg", "-colors", "160", "-strip",
                        "PNG8:" + args.out], check=True)
    print("%s: %d presets" % (args.out, len(chosen)))


if __name__ == "__main__":
    main()
