"""The drawing kit of all sample art: the house palette, outlined flat shapes, text, canvases
and PNG output. The screens' images (ui/) and the animated art (anim/) both draw with it.

One convention throughout: points, y down (as cairo and every image have it), colours as
(r, g, b, a) tuples of 0..1. A canvas may hold more pixels per point than one, so a button
placed at 180x76 can carry 360x152 pixels. Skeleton and armature files count y up; their
writers turn a picture's box over, never the drawing.
"""
import math
import os

import cairo
from PIL import Image as PILImage
from PIL import features

FONT = "Comfortaa"


def rgb(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    return tuple(c1[i] * (1 - t) + c2[i] * t for i in range(4))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1, c[3]), t)


def darker(c, t=0.2):
    return mix(c, (0, 0, 0, c[3]), t)


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


# The house palette.
OUTLINE = rgb("#4A3020", 0.9)
INK = rgb("#4A3020")
WHITE = rgb("#FFFFFF")
SHADOW = (0, 0, 0, 0.22)
SKY_TOP, SKY_LOW = rgb("#7EC8F2"), rgb("#CDEBFA")
GRASS_FAR, GRASS_MID, GRASS_NEAR = rgb("#A9D977"), rgb("#7CC36E"), rgb("#5FA857")
ROAD, ROAD_EDGE = rgb("#D9B37C"), rgb("#B88A52")
WOOD, WOOD_DARK, WOOD_LIGHT = rgb("#C98B55"), rgb("#8E5A32"), rgb("#E3B27F")
CREAM, CREAM_EDGE = rgb("#FFF6E2"), rgb("#E9C98F")
GOLD, GOLD_SHADE, GOLD_SHINE = rgb("#FFC83D"), rgb("#E09A1B"), rgb("#FFF1B0")
GREEN, GREEN_SHADE = rgb("#6CC04A"), rgb("#4E9A33")
RED, RED_SHADE = rgb("#EF6A5B"), rgb("#C24A3D")
BLUE, BLUE_SHADE = rgb("#4BA3E3"), rgb("#2F7DBA")
POWER, EXP, CLEAN, HEALTH = rgb("#FF9F43"), rgb("#9B6CE3"), rgb("#4BC6D8"), rgb("#6CC04A")
DIRT, MUD, HAIR = rgb("#8A6A45"), rgb("#6B4E2E"), rgb("#C9B79C")
GREY, GREY_DARK = rgb("#B9BCC4"), rgb("#7E828C")
SILVER, SILVER_SHADE = rgb("#C9CED6"), rgb("#8E96A3")
PINK = rgb("#F49AB4")

# Coats of the four horses: coat, mane and tail, hooves.
COATS = [
    (rgb("#C0732F"), rgb("#7A3F14"), rgb("#4A3020")),
    (rgb("#8E5A2E"), rgb("#2E1E12"), rgb("#2E1E12")),
    (rgb("#E4E4E8"), rgb("#A9A9B3"), rgb("#6E6E78")),
    (rgb("#E9C27A"), rgb("#FFF3D1"), rgb("#8E6A3A")),
]


MARGIN = 2  # pixels of clear border round a picture that is packed or stretched over a box


class Canvas:
    """A transparent canvas of w x h points at `scale` pixels per point, its origin at the top
    left. A picture for a bone or an atlas frame (`centred`) has its origin in the middle and a
    clear border of MARGIN pixels round the w x h points."""

    def __init__(self, w, h, scale=1.0, centred=False):
        self.w, self.h, self.scale = w, h, scale
        margin = MARGIN if centred else 0
        self.pw = max(1, math.ceil(w * scale)) + 2 * margin
        self.ph = max(1, math.ceil(h * scale)) + 2 * margin
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.pw, self.ph)
        self.c = cairo.Context(self.surface)
        if centred:
            self.c.translate(self.pw / 2, self.ph / 2)
        self.c.scale(scale, scale)
        self.c.set_line_join(cairo.LINE_JOIN_ROUND)
        self.c.set_line_cap(cairo.LINE_CAP_ROUND)
        fo = cairo.FontOptions()
        fo.set_hint_style(cairo.HINT_STYLE_NONE)
        fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
        self.c.set_font_options(fo)

    @property
    def points(self):
        """The canvas's size in points, border included (what an attachment box spans)."""
        return self.pw / self.scale, self.ph / self.scale

    def image(self):
        """The pixels as a Pillow image, straight alpha."""
        self.surface.flush()
        # Cairo holds premultiplied BGRA.
        return PILImage.frombuffer("RGBA", (self.pw, self.ph), bytes(self.surface.get_data()), "raw", "BGRa",
                                   self.surface.get_stride(), 1).copy()

    def save(self, path, quantize=False):
        save_png(self.image(), path, quantize)


def save_png(im, path, quantize=False):
    """Writes a PNG; an opaque image without its alpha channel. quantize: as a 256-colour palette
    image when that looks the same (flat art quantises well; soft gradients may not)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if quantize:
        method = PILImage.Quantize.LIBIMAGEQUANT if features.check("libimagequant") else PILImage.Quantize.FASTOCTREE
        q = im.quantize(colors=256, method=method, dither=PILImage.Dither.NONE)
        # Compared premultiplied: the colour of a transparent pixel does not matter.
        a, b = im.convert("RGBa").tobytes(), q.convert("RGBA").convert("RGBa").tobytes()
        step = 7
        diff = sum(abs(x - y) for x, y in zip(a[::step], b[::step])) / max(1, len(a) // step)
        if diff < 1.0:
            q.save(path, optimize=True)
            return
    if all(a == 255 for a in im.getchannel("A").getextrema()):
        im = im.convert("RGB")
    im.save(path, optimize=True)


# ---- paths ----

def rrect(c, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    c.close_path()


def ellipse(c, cx, cy, rx, ry):
    c.save()
    c.translate(cx, cy)
    c.scale(max(rx, 1e-3), max(ry, 1e-3))
    c.new_sub_path()
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()


def circle(c, cx, cy, r):
    c.new_sub_path()
    c.arc(cx, cy, r, 0, 2 * math.pi)


def poly(c, pts, close=True):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    if close:
        c.close_path()


def smooth(c, pts, close=True, tension=0.5):
    """A smooth curve through the points (Catmull-Rom as Beziers)."""
    n = len(pts)
    if n < 3:
        poly(c, pts, close)
        return
    get = (lambda i: pts[i % n]) if close else (lambda i: pts[max(0, min(n - 1, i))])
    c.move_to(*pts[0])
    last = n if close else n - 1
    for i in range(last):
        p0, p1, p2, p3 = get(i - 1), get(i), get(i + 1), get(i + 2)
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        c.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if close:
        c.close_path()


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    """The 2n corners of a star, the first at angle `rot` (degrees; -90 points up), then clockwise."""
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(c, cx, cy, ro, ri=None, n=5, rot=-90):
    ri = ro * 0.48 if ri is None else ri
    pts = star_pts(cx, cy, ro, ri, n, rot)
    poly(c, pts)


def heart(c, cx, cy, s):
    """A heart about 2s wide, centred on (cx, cy)."""
    c.move_to(cx, cy + s * 0.95)
    c.curve_to(cx - s * 0.2, cy + s * 0.7, cx - s * 1.05, cy + s * 0.25, cx - s * 1.0, cy - s * 0.3)
    c.curve_to(cx - s * 0.95, cy - s * 0.95, cx - s * 0.15, cy - s * 1.05, cx, cy - s * 0.45)
    c.curve_to(cx + s * 0.15, cy - s * 1.05, cx + s * 0.95, cy - s * 0.95, cx + s * 1.0, cy - s * 0.3)
    c.curve_to(cx + s * 1.05, cy + s * 0.25, cx + s * 0.2, cy + s * 0.7, cx, cy + s * 0.95)
    c.close_path()


def drop(c, cx, cy, s):
    """A water drop about 1.5s wide and 2.2s high, round end down."""
    c.move_to(cx, cy - s * 1.25)
    c.curve_to(cx + s * 0.3, cy - s * 0.6, cx + s * 0.85, cy - s * 0.1, cx + s * 0.8, cy + s * 0.35)
    c.curve_to(cx + s * 0.75, cy + s * 0.95, cx - s * 0.75, cy + s * 0.95, cx - s * 0.8, cy + s * 0.35)
    c.curve_to(cx - s * 0.85, cy - s * 0.1, cx - s * 0.3, cy - s * 0.6, cx, cy - s * 1.25)
    c.close_path()


def bolt(c, cx, cy, s):
    poly(c, [(cx + 0.15 * s, cy - s), (cx - 0.55 * s, cy + 0.12 * s), (cx - 0.05 * s, cy + 0.12 * s),
             (cx - 0.2 * s, cy + s), (cx + 0.55 * s, cy - 0.15 * s), (cx + 0.05 * s, cy - 0.15 * s)])


def blob(c, cx, cy, r, seed, lobes=7, wobble=0.22):
    """A soft irregular round shape (dirt, mud, clouds of dust): deterministic from `seed`."""
    pts = []
    for i in range(lobes):
        a = 2 * math.pi * i / lobes + seed * 0.7
        k = 1 + wobble * math.sin(seed * 3.1 + i * 2.3)
        pts.append((cx + r * k * math.cos(a), cy + r * k * math.sin(a)))
    n = len(pts)
    c.move_to((pts[0][0] + pts[1][0]) / 2, (pts[0][1] + pts[1][1]) / 2)
    for i in range(n):
        p1 = pts[(i + 1) % n]
        p2 = pts[(i + 2) % n]
        c.curve_to(p1[0], p1[1], p1[0], p1[1], (p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2)
    c.close_path()


def at(x, y, draw):
    """`draw` (a function of the context) moved by (x, y)."""
    def moved(c):
        c.save()
        c.translate(x, y)
        draw(c)
        c.restore()
    return moved


# ---- painting ----

def lingrad(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


def radgrad(cx, cy, r, stops):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


def _source(c, fill):
    if isinstance(fill, cairo.Pattern):
        c.set_source(fill)
    else:
        c.set_source_rgba(*fill)


def shape(c, path, fill, line=3.0, outline=OUTLINE, shadow=True, shine=None, shade=None, shadow_dy=None, shading=None,
          edge=None):
    """Fills `path` (a callable adding the path) in the house style: a soft drop shadow, the fill,
    a lighter top band (`shine`, 0..1 of white) or a darker bottom band (`shade`, a colour), any
    `shading` (a callable drawing over the fill, clipped to it), and the warm outline of width
    `line` round the whole, or only along `edge` (a callable adding part of the edge) when a
    part's base hides in another."""
    if shadow:
        dy = line * 4 / 3 if shadow_dy is None else shadow_dy
        c.save()
        c.translate(0, dy)
        path(c)
        c.set_source_rgba(*SHADOW)
        c.fill()
        c.restore()
    path(c)
    _source(c, fill)
    c.fill()
    if shade is not None or shine:
        x0, y0, x1, y1 = _extents(c, path)
        c.save()
        path(c)
        c.clip()
        if shade is not None:
            c.rectangle(x0 - 1, y0 + (y1 - y0) * 0.62, x1 - x0 + 2, y1 - y0)
            _source(c, shade)
            c.fill()
        if shine:
            rrect(c, x0 + (x1 - x0) * 0.08, y0 + (y1 - y0) * 0.07, (x1 - x0) * 0.84, (y1 - y0) * 0.38,
                  (y1 - y0) * 0.19)
            c.set_source_rgba(1, 1, 1, shine)
            c.fill()
        c.restore()
    if shading is not None:
        c.save()
        path(c)
        c.clip()
        shading(c)
        c.restore()
    if line and outline:
        (edge or path)(c)
        c.set_line_width(line)
        c.set_source_rgba(*outline)
        c.stroke()


def _extents(c, path):
    c.save()
    c.new_path()
    path(c)
    e = c.fill_extents()
    c.new_path()
    c.restore()
    return e


def stroke(c, path, color=OUTLINE, width=3.0):
    path(c)
    c.set_line_width(width)
    _source(c, color)
    c.stroke()


def fill(c, path, color):
    path(c)
    _source(c, color)
    c.fill()


def united(c, paths, color, line=3.0):
    """Fills several paths as one figure with one outline round the whole (an outline underlay)."""
    for p in paths:
        p(c)
    c.set_line_width(line * 2)
    c.set_source_rgba(*OUTLINE)
    c.stroke()
    for p in paths:
        p(c)
    _source(c, color)
    c.fill()


# ---- text ----

def _font(c, size, bold=True):
    c.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)


def text(c, s, cx, cy, size, color=WHITE, outline=OUTLINE, line=None, maxw=None, shadow=True, bold=True,
         baseline=False):
    """Centres `s` on (cx, cy) by its ink box, or with `baseline` puts the middle of its baseline
    there (words of a row then stand on one line); shrinks it to fit `maxw` if given."""
    _font(c, size, bold)
    ext = c.text_extents(s)
    if maxw and ext.width > maxw:
        size *= maxw / ext.width
        _font(c, size, bold)
        ext = c.text_extents(s)
    if baseline:
        x, y = cx - ext.x_advance / 2, cy
    else:
        x = cx - ext.width / 2 - ext.x_bearing
        y = cy - ext.height / 2 - ext.y_bearing
    line = size * 0.16 if line is None else line

    def path(cc):
        cc.move_to(x, y)
        cc.text_path(s)

    if shadow:
        c.save()
        c.translate(0, max(1.0, size * 0.06))
        path(c)
        c.set_source_rgba(*SHADOW)
        c.fill_preserve()
        c.set_line_width(line * 2)
        c.stroke()
        c.restore()
    if outline and line:
        path(c)
        c.set_line_width(line * 2)
        c.set_source_rgba(*outline)
        c.stroke()
    path(c)
    _source(c, color)
    c.fill()
    return size
