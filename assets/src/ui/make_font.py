#!/usr/bin/python3
"""Draws the bitmap font of the race HUD from the game's UI font:

    /usr/bin/python3 assets/src/ui/make_font.py [TTF]

writes assets/res/fonts/ARLRDBD.fnt (the AngelCode text form) and its page ARLRDBD.png beside
it, from the TTF the art script ships (assets/res/fonts/ARLRDBD.TTF, Comfortaa Bold).

Glyphs are white with the house outline, so a text's colour tints the fill and leaves the
outline dark. A bitmap font draws one page pixel per design point: the size here is the size
the HUD shows. Needs Debian's python3-pil."""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONTS = os.path.normpath(os.path.join(HERE, "..", "..", "res", "fonts"))
NAME = "ARLRDBD"
SIZE = 24  # pixels per em
STROKE = 2  # outline width in pixels
OUTLINE = (0x4A, 0x30, 0x20, 230)
PAD = 1  # transparent pixels round each glyph, so bilinear sampling never cuts its outline
PAGE_W = 256
CHARS = [chr(c) for c in range(32, 127)]


def glyphs(font):
    ascent, descent = font.getmetrics()
    base = ascent + STROKE
    out = []
    for ch in CHARS:
        advance = round(font.getlength(ch)) + STROKE  # the outline takes room between letters
        if ch == " ":
            out.append((ch, None, 0, 0, advance))
            continue
        x0, y0, x1, y1 = font.getbbox(ch, stroke_width=STROKE, anchor="ls")
        im = Image.new("RGBA", (x1 - x0 + 2 * PAD, y1 - y0 + 2 * PAD), (0, 0, 0, 0))
        ImageDraw.Draw(im).text((PAD - x0, PAD - y0), ch, font=font, anchor="ls", fill=(255, 255, 255, 255),
                                stroke_width=STROKE, stroke_fill=OUTLINE)
        # xoffset from the pen, yoffset from the line's top to the image's top
        out.append((ch, im, x0 - PAD + STROKE // 2, base + y0 - PAD, advance))
    return out, ascent + descent + 2 * STROKE, base


def pack(items):
    x = y = shelf = 0
    places = {}
    for ch, im, *_ in sorted(items, key=lambda g: -(g[1].height if g[1] else 0)):
        if im is None:
            places[ch] = (0, 0)
            continue
        if x + im.width > PAGE_W:
            x, y, shelf = 0, y + shelf + 1, 0
        places[ch] = (x, y)
        x += im.width + 1
        shelf = max(shelf, im.height)
    height = 1
    while height < y + shelf:
        height *= 2
    return places, height


def main():
    ttf = sys.argv[1] if len(sys.argv) > 1 else os.path.join(FONTS, NAME + ".TTF")
    font = ImageFont.truetype(ttf, SIZE)
    items, line_height, base = glyphs(font)
    places, page_h = pack(items)
    page = Image.new("RGBA", (PAGE_W, page_h), (0, 0, 0, 0))
    lines = [
        f'info face="Comfortaa" size={SIZE} bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        f'padding=0,0,0,0 spacing=1,1 outline={STROKE}',
        f"common lineHeight={line_height} base={base} scaleW={PAGE_W} scaleH={page_h} pages=1 packed=0",
        f'page id=0 file="{NAME}.png"',
        f"chars count={len(items)}",
    ]
    for ch, im, xoff, yoff, advance in items:
        x, y = places[ch]
        w, h = (im.width, im.height) if im else (0, 0)
        if im:
            page.alpha_composite(im, (x, y))
        lines.append(f"char id={ord(ch)} x={x} y={y} width={w} height={h} xoffset={xoff} yoffset={yoff} "
                     f"xadvance={advance} page=0 chnl=15")
    os.makedirs(FONTS, exist_ok=True)
    page.save(os.path.join(FONTS, NAME + ".png"), optimize=True)
    with open(os.path.join(FONTS, NAME + ".fnt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"make_font: {len(items)} glyphs, line height {line_height}, page {PAGE_W}x{page_h}")


if __name__ == "__main__":
    main()
