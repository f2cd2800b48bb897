"""Drawing and packing helpers shared by the animated-art generators.

Everything is drawn with cairo in points, y up, origin at the centre of the picture; a
picture is `scale` pixels per point with a transparent margin of 2 pixels. Pictures become
Pillow images (straight alpha) for packing into atlas pages.
"""

import json
import math
import os

import cairo
from PIL import Image, features

MARGIN = 2  # pixels of transparent border around every picture

# ---- palette (house style) ----
OUTLINE = (0x4A / 255, 0x30 / 255, 0x20 / 255)
OUTLINE_ALPHA = 0.9


def rgb(hexcode):
    h = hexcode.lstrip('#')
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


def shade(colour, k):
    """k < 1 darkens, k > 1 lightens towards white."""
    if k <= 1:
        return tuple(c * k for c in colour)
    t = k - 1
    return tuple(c + (1 - c) * t for c in colour)


SKY = rgb('#7EC8F2')
GRASS = rgb('#7CC36E')
GRASS_DARK = rgb('#5FA857')
GRASS_LIGHT = rgb('#A9D977')
DIRT = rgb('#D9B37C')
DIRT_EDGE = rgb('#B88A52')
WOOD = rgb('#C98B55')
WOOD_DARK = rgb('#8E5A32')
WOOD_LIGHT = rgb('#E3B27F')
CREAM = rgb('#FFF6E2')
CREAM_BORDER = rgb('#E9C98F')
TEXT = OUTLINE
WHITE = (1.0, 1.0, 1.0)
GOLD = rgb('#FFC83D')
GOLD_SHADE = rgb('#E09A1B')
GOLD_SHINE = rgb('#FFF1B0')
GREEN = rgb('#6CC04A')
GREEN_SHADE = rgb('#4E9A33')
RED = rgb('#EF6A5B')
RED_SHADE = rgb('#C24A3D')
BLUE = rgb('#4BA3E3')
BLUE_SHADE = rgb('#2F7DBA')
ORANGE = rgb('#FF9F43')
PURPLE = rgb('#9B6CE3')
CYAN = rgb('#4BC6D8')
MUD_DIRT = rgb('#8A6A45')
MUD = rgb('#6B4E2E')
LOOSE_HAIR = rgb('#C9B79C')
SILVER = rgb('#C9CED6')
SILVER_SHADE = rgb('#8E96A3')


class Picture:
    """A w x h point picture at `scale` pixels per point; ctx draws in points, y up,
    origin at the centre."""

    def __init__(self, w, h, scale=1.0):
        self.w, self.h, self.scale = w, h, scale
        self.pw = int(math.ceil(w * scale)) + 2 * MARGIN
        self.ph = int(math.ceil(h * scale)) + 2 * MARGIN
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.pw, self.ph)
        self.ctx = cairo.Context(self.surface)
        self.ctx.translate(self.pw / 2, self.ph / 2)
        self.ctx.scale(scale, -scale)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    @property
    def points(self):
        """The picture's size in points, margin included (what an attachment spans)."""
        return self.pw / self.scale, self.ph / self.scale

    def image(self):
        self.surface.flush()
        data = bytes(self.surface.get_data())
        return Image.frombuffer('RGBA', (self.pw, self.ph), data, 'raw', 'BGRa', self.surface.get_stride(), 1).copy()


# ---- paths ----

def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def polygon(ctx, pts, close=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def smooth(ctx, pts, close=True, tension=0.5):
    """A smooth curve through the points (Catmull-Rom as Beziers)."""
    n = len(pts)
    if n < 3:
        polygon(ctx, pts, close)
        return
    get = (lambda i: pts[i % n]) if close else (lambda i: pts[max(0, min(n - 1, i))])
    ctx.move_to(*pts[0])
    last = n if close else n - 1
    for i in range(last):
        p0, p1, p2, p3 = get(i - 1), get(i), get(i + 1), get(i + 2)
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if close:
        ctx.close_path()


def star_points(cx, cy, r_out, r_in, n=5, turn=90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def at(x, y, draw):
    """`draw` moved by (x, y)."""
    def moved(ctx):
        ctx.save()
        ctx.translate(x, y)
        draw(ctx)
        ctx.restore()
    return moved


# ---- painting ----

def fill(ctx, colour, alpha=1.0, keep=False):
    ctx.set_source_rgba(*colour, alpha)
    ctx.fill_preserve() if keep else ctx.fill()


def outline(ctx, width=3.0, colour=OUTLINE, alpha=OUTLINE_ALPHA, keep=False):
    ctx.set_source_rgba(*colour, alpha)
    ctx.set_line_width(width)
    ctx.stroke_preserve() if keep else ctx.stroke()


def shape(ctx, path, colour, line=3.0, alpha=1.0, shading=None, edge=None):
    """Fills the path, optionally shades inside it, then outlines it.

    shading: a function drawing over the filled shape while clipped to it.
    edge: the outline's own path (part of the shape's edge), when not the whole shape."""
    ctx.new_path()
    path(ctx)
    fill(ctx, colour, alpha, keep=True)
    if shading:
        ctx.save()
        ctx.clip_preserve()
        ctx.new_path()
        shading(ctx)
        ctx.restore()
        ctx.new_path()
        path(ctx)
    if edge:
        ctx.new_path()
        edge(ctx)
    if line:
        outline(ctx, line)
    ctx.new_path()


def stroke(ctx, path, colour=OUTLINE, width=3.0, alpha=OUTLINE_ALPHA):
    ctx.new_path()
    path(ctx)
    ctx.set_source_rgba(*colour, alpha)
    ctx.set_line_width(width)
    ctx.stroke()


def drop_shadow(ctx, path, dy=4.0, alpha=0.22):
    ctx.save()
    ctx.translate(0, -dy)
    ctx.new_path()
    path(ctx)
    ctx.set_source_rgba(0, 0, 0, alpha)
    ctx.fill()
    ctx.restore()


def linear(ctx, x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, colour, a in stops:
        g.add_color_stop_rgba(off, *colour, a)
    ctx.set_source(g)


def radial(ctx, cx, cy, r, stops):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    for off, colour, a in stops:
        g.add_color_stop_rgba(off, *colour, a)
    ctx.set_source(g)


FONT = 'Comfortaa'


def text(ctx, s, x, y, size, colour=WHITE, outline_colour=OUTLINE, line=None, bold=True, align='center'):
    """Text with its baseline centre (or left end) at (x, y), drawn upright in a y-up picture."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(1, -1)
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    dx = -(ext.x_advance / 2) if align == 'center' else 0
    ctx.move_to(dx, 0)
    ctx.text_path(s)
    if line is None:
        line = size * 0.16
    if line:
        ctx.set_source_rgba(*outline_colour, OUTLINE_ALPHA)
        ctx.set_line_width(line * 2)
        ctx.stroke_preserve()
    ctx.set_source_rgba(*colour, 1)
    ctx.fill()
    ctx.restore()


# ---- output ----

def save_png(img, path):
    """Writes a PNG, as a 256-colour palette image when that looks the same (flat art
    quantises well; soft gradients may not)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    method = Image.Quantize.LIBIMAGEQUANT if features.check('libimagequant') else Image.Quantize.FASTOCTREE
    q = img.quantize(colors=256, method=method, dither=Image.Dither.NONE)
    # Compared premultiplied: the colour of a transparent pixel does not matter.
    a, b = img.convert('RGBa').tobytes(), q.convert('RGBA').convert('RGBa').tobytes()
    step = 7
    diff = sum(abs(x - y) for x, y in zip(a[::step], b[::step])) / max(1, len(a) // step)
    (q if diff < 1.0 else img).save(path, optimize=True)


def write_json(path, data, compact=True):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        if compact:
            json.dump(data, f, separators=(',', ':'))
        else:
            json.dump(data, f, indent=1)
        f.write('\n')


# ---- packing ----

def pack(images, max_width=1024, pad=2):
    """Shelf-packs named images; returns (page size, {name: (x, y)}). Tallest first."""
    order = sorted(images.items(), key=lambda kv: (-kv[1].size[1], kv[0]))
    widest = max(im.size[0] for _, im in order)
    total = sum((im.size[0] + pad) * (im.size[1] + pad) for _, im in order)
    width = 64
    while width < widest + pad or width * width < total * 1.1:
        width *= 2
    width = min(max(width, widest + pad), max(max_width, widest + pad))
    pos, x, y, shelf = {}, 0, 0, 0
    for name, im in order:
        w, h = im.size
        if x + w > width:
            x, y, shelf = 0, y + shelf + pad, 0
        pos[name] = (x, y)
        x += w + pad
        shelf = max(shelf, h)
    height = y + shelf
    # Heights rounded up to a multiple of 4 keep pages tidy without the waste of powers of two.
    height = (height + 3) // 4 * 4
    return (width, height), pos


def compose(size, images, pos):
    page = Image.new('RGBA', size, (0, 0, 0, 0))
    for name, im in images.items():
        page.paste(im, pos[name])
    return page


def write_spine_atlas(path, page_name, size, images, pos):
    lines = ['', page_name, 'size: %d,%d' % size, 'format: RGBA8888', 'filter: Linear,Linear', 'repeat: none']
    for name in sorted(images):
        w, h = images[name].size
        x, y = pos[name]
        lines += [name, '  rotate: false', '  xy: %d, %d' % (x, y), '  size: %d, %d' % (w, h),
                  '  orig: %d, %d' % (w, h), '  offset: 0, 0', '  index: -1']
    with open(path, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def write_frame_plist(path, texture_name, size, images, pos):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '  <key>frames</key>', '  <dict>']
    for name in sorted(images):
        w, h = images[name].size
        x, y = pos[name]
        out += ['    <key>%s</key>' % name, '    <dict>',
                '      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>' % (x, y, w, h),
                '      <key>offset</key><string>{0,0}</string>',
                '      <key>rotated</key><false/>',
                '      <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>' % (w, h),
                '      <key>sourceSize</key><string>{%d,%d}</string>' % (w, h),
                '    </dict>']
    out += ['  </dict>', '  <key>metadata</key>', '  <dict>',
            '    <key>format</key><integer>2</integer>',
            '    <key>textureFileName</key><string>%s</string>' % texture_name,
            '    <key>size</key><string>{%d,%d}</string>' % size,
            '  </dict>', '</dict>', '</plist>']
    with open(path, 'w') as f:
        f.write('\n'.join(out) + '\n')


def frame_atlas(directory, base, images, max_width=1024):
    """A sprite-frame atlas: base.png and base.plist in the directory."""
    size, pos = pack(images, max_width)
    save_png(compose(size, images, pos), os.path.join(directory, base + '.png'))
    write_frame_plist(os.path.join(directory, base + '.plist'), base + '.png', size, images, pos)


def skeleton_page(directory, base, images, max_width=1024):
    """A skeleton atlas: base.png and base.atlas in the directory."""
    size, pos = pack(images, max_width)
    save_png(compose(size, images, pos), os.path.join(directory, base + '.png'))
    write_spine_atlas(os.path.join(directory, base + '.atlas'), base + '.png', size, images, pos)
