#!/usr/bin/python3
"""Draws every generated image of the screens, pop-ups, race and mini-game UI into assets/res.

    /usr/bin/python3 assets/src/ui/make_ui.py [--sheet FILE] [PATH-PREFIX...]

With prefixes only the matching images are drawn; --sheet also writes a contact sheet of them.
Needs Debian's python3-cairo and python3-pil."""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))  # the drawing kit

import common  # noqa: E402,F401  (each module registers its images)
import food  # noqa: E402,F401
import props  # noqa: E402,F401
import screens  # noqa: E402,F401
import race  # noqa: E402,F401
import minigames  # noqa: E402,F401
from kit import Canvas  # noqa: E402
from registry import ASSETS  # noqa: E402

RES = os.path.normpath(os.path.join(HERE, "..", "..", "res"))


def sheet(paths, out):
    from PIL import Image, ImageDraw
    ims = [(p, Image.open(os.path.join(RES, p)).convert("RGBA")) for p in paths]
    width, x, y, row = 1800, 0, 0, 0
    placed = []
    for p, im in ims:
        im.thumbnail((360, 360))
        if x + im.width > width:
            x, y, row = 0, y + row + 24, 0
        placed.append((x, y, p, im))
        x += im.width + 12
        row = max(row, im.height)
    out_im = Image.new("RGBA", (width, y + row + 24), (205, 225, 205, 255))
    d = ImageDraw.Draw(out_im)
    for x, y, p, im in placed:
        out_im.alpha_composite(im, (x, y))
        d.text((x, y + im.height + 2), os.path.basename(p)[:40], fill=(60, 40, 30, 255))
    out_im.save(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sheet")
    ap.add_argument("prefixes", nargs="*")
    args = ap.parse_args()
    seen = set()
    done = []
    for path, w, h, scale, fn in ASSETS:
        if path in seen:
            sys.exit(f"{path} is registered twice")
        seen.add(path)
        if args.prefixes and not any(path.startswith(p) for p in args.prefixes):
            continue
        cv = Canvas(w, h, scale)
        fn(cv)
        cv.save(os.path.join(RES, path))
        done.append(path)
    print(f"make_ui: {len(done)} images")
    if args.sheet:
        sheet(done, args.sheet)


if __name__ == "__main__":
    main()
