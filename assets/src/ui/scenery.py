"""Landscape pieces shared by the screen backgrounds and the race layers: skies, clouds,
rolling hills that tile, trees, fences, a barn."""
import math
import random

from kit import *  # noqa: F401,F403


def sky(c, x, y, w, h, top=SKY_TOP, low=SKY_LOW):
    fill(c, lambda cc: cc.rectangle(x, y, w, h), lingrad(0, y, 0, y + h, [(0, top), (1, low)]))


def cloud(c, cx, cy, s, color=WHITE, line=2.5, outline=True):
    def p(cc):
        for dx, dy, r in ((-0.55, 0.15, 0.4), (-0.15, -0.15, 0.55), (0.35, -0.05, 0.45), (0.7, 0.2, 0.32),
                          (0.1, 0.25, 0.4)):
            circle(cc, cx + dx * s, cy + dy * s, r * s)
    c.save()
    for q in (p,):
        q(c)
    if outline:
        c.set_line_width(line * 2)
        c.set_source_rgba(*(OUTLINE[0], OUTLINE[1], OUTLINE[2], 0.35))
        c.stroke()
    p(c)
    c.set_source_rgba(*color)
    c.fill()
    c.restore()


def hill_line(w, base, amp, waves, phase=0.0, detail=0.0):
    """Heights along a width w that tile: sums of sines with whole periods over w."""
    def f(x):
        t = 2 * math.pi * x / w
        y = base
        for i, (a, k) in enumerate(waves):
            y -= amp * a * math.sin(k * t + phase * (i + 1))
        if detail:
            y -= detail * math.sin(13 * t + phase * 2.7)
        return y
    return f


def hills(c, x0, w, f, bottom, color, line=3.0, step=4, outline=True):
    def p(cc):
        cc.move_to(x0 - 4, bottom)
        xs = range(-4, int(w) + 5, step)
        for x in xs:
            cc.line_to(x0 + x, f(x))
        cc.line_to(x0 + w + 4, bottom)
        cc.close_path()
    fill(c, p, color)
    if outline:
        def top(cc):
            cc.move_to(x0 - 4, f(-4))
            for x in range(-4, int(w) + 5, step):
                cc.line_to(x0 + x, f(x))
        stroke(c, top, (OUTLINE[0], OUTLINE[1], OUTLINE[2], 0.55), line)


def tree(c, x, ground, s, leaf=GRASS_NEAR, trunk=WOOD_DARK, kind="round", line=2.5):
    shape(c, lambda cc: rrect(cc, x - s * 0.12, ground - s * 0.9, s * 0.24, s * 0.9, s * 0.08), trunk, line=line,
          shadow=False)
    if kind == "pine":
        for k, (w, y) in enumerate(((0.8, -0.7), (0.65, -1.15), (0.48, -1.55))):
            shape(c, lambda cc, w=w, y=y: poly(cc, [(x - s * w, ground + s * y), (x, ground + s * (y - 0.75)),
                                                    (x + s * w, ground + s * y)]), leaf, line=line, shadow=False)
    else:
        def crown(cc):
            for dx, dy, r in ((0, -1.35, 0.6), (-0.42, -1.0, 0.45), (0.45, -1.05, 0.45)):
                circle(cc, x + dx * s, ground + dy * s, r * s)
        crown(c)
        c.set_line_width(line * 2)
        c.set_source_rgba(*OUTLINE)
        c.stroke()
        crown(c)
        c.set_source_rgba(*leaf)
        c.fill()
        fill(c, lambda cc: circle(cc, x - s * 0.2, ground - s * 1.5, s * 0.22), lighter(leaf, 0.18))


def fence(c, x0, w, ground, h, color=WHITE, post=None, spacing=80, line=2.5):
    """A rail fence along a width; posts every `spacing` so it tiles when w is a multiple."""
    post = post or color
    for rail in (0.35, 0.72):
        y = ground - h * rail
        shape(c, lambda cc, y=y: cc.rectangle(x0 - 2, y - h * 0.07, w + 4, h * 0.14), color, line=line, shadow=False)
    n = int(round(w / spacing))
    for i in range(n + 1):
        x = x0 + i * w / n
        shape(c, lambda cc, x=x: rrect(cc, x - h * 0.08, ground - h, h * 0.16, h, h * 0.05), post, line=line,
              shadow=False)


def barn(c, x, ground, s, wall=RED, roof=rgb("#8E4A3A"), line=3.0):
    """A red stable with a white-trimmed door, s wide."""
    w, h = s, s * 0.62
    shape(c, lambda cc: cc.rectangle(x, ground - h, w, h), wall, line=line, shadow=False, shade=darker(wall, 0.08))

    def roofp(cc):
        poly(cc, [(x - s * 0.06, ground - h), (x + w / 2, ground - h - s * 0.42), (x + w + s * 0.06, ground - h)])
    shape(c, roofp, roof, line=line, shadow=False)
    dw, dh = w * 0.32, h * 0.62
    dx = x + (w - dw) / 2
    shape(c, lambda cc: cc.rectangle(dx, ground - dh, dw, dh), WOOD_DARK, line=line, shadow=False)
    for a, b in (((dx, ground - dh), (dx + dw, ground)), ((dx + dw, ground - dh), (dx, ground))):
        stroke(c, lambda cc, a=a, b=b: (cc.move_to(*a), cc.line_to(*b)), WHITE, line * 1.4)
    stroke(c, lambda cc: cc.rectangle(dx, ground - dh, dw, dh), WHITE, line * 1.4)
    shape(c, lambda cc: circle(cc, x + w / 2, ground - h - s * 0.16, s * 0.07), WHITE, line=line, shadow=False)
    for wx in (x + w * 0.1, x + w * 0.72):
        shape(c, lambda cc, wx=wx: cc.rectangle(wx, ground - h * 0.8, w * 0.18, h * 0.22), rgb("#FFE9A8"), line=line,
              shadow=False)


def flowers(c, x0, w, y0, y1, n, seed, colors=(WHITE, rgb("#FFD84A"), PINK), r=3.0):
    rnd = random.Random(seed)
    for i in range(n):
        x, y = x0 + rnd.uniform(0, w), rnd.uniform(y0, y1)
        col = colors[i % len(colors)]
        for a in range(0, 360, 72):
            aa = math.radians(a)
            fill(c, lambda cc, x=x, y=y, aa=aa: circle(cc, x + math.cos(aa) * r, y + math.sin(aa) * r, r * 0.8), col)
        fill(c, lambda cc, x=x, y=y: circle(cc, x, y, r * 0.6), GOLD_SHADE)


def grass_tufts(c, x0, w, y0, y1, n, seed, color, h=10):
    rnd = random.Random(seed)
    for i in range(n):
        x, y = x0 + rnd.uniform(0, w), rnd.uniform(y0, y1)
        for d in (-1, 0, 1):
            stroke(c, lambda cc, x=x, y=y, d=d: (cc.move_to(x + d * h * 0.3, y),
                                                 cc.line_to(x + d * h * 0.6, y - h * (1 - abs(d) * 0.3))), color, 2)
