"""Food icons (imgs/Props/Food): the list icon of each food and the heap it makes in the manger."""
import math

from parts import *  # noqa: F401,F403
from registry import add

STRAW, STRAW_DARK = rgb("#F2D46B"), rgb("#D9B23F")
OAT, OAT_DARK = rgb("#F0DDB0"), rgb("#CDB27A")


def _l(r):
    return max(1.5, r * 0.1)


def carrot(c, cx, cy, r):
    for a, col in ((-25, GREEN), (0, GREEN_SHADE), (25, GREEN)):
        c.save()
        c.translate(cx + r * 0.42, cy - r * 0.5)
        c.rotate(math.radians(a - 45))
        shape(c, lambda cc: ellipse(cc, 0, -r * 0.3, r * 0.14, r * 0.34), col, line=_l(r), shadow=False)
        c.restore()

    def body(cc):
        cc.move_to(cx + r * 0.62, cy - r * 0.5)
        cc.curve_to(cx + r * 0.78, cy - r * 0.2, cx + r * 0.2, cy + r * 0.5, cx - r * 0.78, cy + r * 0.82)
        cc.curve_to(cx - r * 0.4, cy - r * 0.05, cx + r * 0.05, cy - r * 0.62, cx + r * 0.62, cy - r * 0.5)
        cc.close_path()
    shape(c, body, rgb("#FF8A2A"), line=_l(r), shade=rgb("#E8701A"))
    for k in (0.0, 0.3):
        stroke(c, lambda cc, k=k: (cc.move_to(cx + r * (0.1 - k), cy - r * (0.05 - k * 0.9)),
                                   cc.line_to(cx + r * (0.3 - k), cy + r * (0.1 + k * 0.6))), OUTLINE, _l(r) * 0.7)


def apple(c, cx, cy, r, color=rgb("#E9483B"), shade=rgb("#C8372D")):
    def body(cc):
        cc.move_to(cx, cy - r * 0.5)
        cc.curve_to(cx + r * 0.5, cy - r * 0.85, cx + r * 0.95, cy - r * 0.4, cx + r * 0.85, cy + r * 0.2)
        cc.curve_to(cx + r * 0.75, cy + r * 0.8, cx + r * 0.3, cy + r * 0.95, cx, cy + r * 0.8)
        cc.curve_to(cx - r * 0.3, cy + r * 0.95, cx - r * 0.75, cy + r * 0.8, cx - r * 0.85, cy + r * 0.2)
        cc.curve_to(cx - r * 0.95, cy - r * 0.4, cx - r * 0.5, cy - r * 0.85, cx, cy - r * 0.5)
        cc.close_path()
    stroke(c, lambda cc: (cc.move_to(cx, cy - r * 0.45), cc.curve_to(cx, cy - r * 0.8, cx + r * 0.1, cy - r * 0.9,
                                                                       cx + r * 0.2, cy - r * 0.95)), OUTLINE, _l(r) * 1.6)
    shape(c, body, color, line=_l(r), shade=shade)
    shape(c, lambda cc: ellipse(cc, cx + r * 0.35, cy - r * 0.72, r * 0.28, r * 0.13), GREEN, line=_l(r) * 0.8,
          shadow=False)
    fill(c, lambda cc: ellipse(cc, cx - r * 0.45, cy - r * 0.15, r * 0.13, r * 0.25), (1, 1, 1, 0.55))


def pear(c, cx, cy, r):
    def body(cc):
        cc.move_to(cx, cy - r * 0.8)
        cc.curve_to(cx + r * 0.3, cy - r * 0.8, cx + r * 0.3, cy - r * 0.3, cx + r * 0.6, cy + r * 0.05)
        cc.curve_to(cx + r * 1.0, cy + r * 0.5, cx + r * 0.6, cy + r * 0.95, cx, cy + r * 0.92)
        cc.curve_to(cx - r * 0.6, cy + r * 0.95, cx - r * 1.0, cy + r * 0.5, cx - r * 0.6, cy + r * 0.05)
        cc.curve_to(cx - r * 0.3, cy - r * 0.3, cx - r * 0.3, cy - r * 0.8, cx, cy - r * 0.8)
        cc.close_path()
    stroke(c, lambda cc: (cc.move_to(cx, cy - r * 0.75), cc.line_to(cx + r * 0.1, cy - r * 1.0)), OUTLINE, _l(r) * 1.5)
    shape(c, body, rgb("#B5D65A"), line=_l(r), shade=rgb("#98BC42"))
    fill(c, lambda cc: ellipse(cc, cx - r * 0.35, cy + r * 0.2, r * 0.12, r * 0.25), (1, 1, 1, 0.5))


def hay(c, cx, cy, r):
    """A tied bundle of hay."""
    for i in range(-4, 5):
        a = math.radians(i * 7)
        x0 = cx + math.sin(a) * r * 0.3
        stroke(c, lambda cc, a=a, x0=x0: (cc.move_to(x0 - math.sin(a) * r * 0.95, cy - r * 0.85),
                                          cc.line_to(x0 + math.sin(a) * r * 0.95, cy + r * 0.85)),
               OUTLINE, r * 0.2)
    for i in range(-4, 5):
        a = math.radians(i * 7)
        x0 = cx + math.sin(a) * r * 0.3
        col = STRAW if i % 2 else STRAW_DARK
        stroke(c, lambda cc, a=a, x0=x0: (cc.move_to(x0 - math.sin(a) * r * 0.95, cy - r * 0.85),
                                          cc.line_to(x0 + math.sin(a) * r * 0.95, cy + r * 0.85)),
               col, r * 0.12)
    shape(c, lambda cc: rrect(cc, cx - r * 0.45, cy - r * 0.12, r * 0.9, r * 0.24, r * 0.08), RED, line=_l(r), shadow=False)


def grains(c, cx, cy, r, color, shade, n=16, seed=1, spread=0.7):
    import random
    rnd = random.Random(seed)
    for i in range(n):
        a = rnd.uniform(0, 2 * math.pi)
        d = math.sqrt(rnd.uniform(0, 1)) * r * spread
        x, y = cx + math.cos(a) * d, cy + math.sin(a) * d * 0.55
        rot = rnd.uniform(0, math.pi)
        c.save()
        c.translate(x, y)
        c.rotate(rot)
        shape(c, lambda cc: ellipse(cc, 0, 0, r * 0.16, r * 0.08), color if i % 3 else shade, line=_l(r) * 0.6,
              shadow=False)
        c.restore()


def bowl(c, cx, cy, r, color=rgb("#7DB7E8"), shade=None):
    def p(cc):
        cc.move_to(cx - r * 0.95, cy)
        cc.curve_to(cx - r * 0.9, cy + r * 0.8, cx + r * 0.9, cy + r * 0.8, cx + r * 0.95, cy)
        cc.close_path()
    shape(c, p, color, line=_l(r), shade=shade or darker(color, 0.15))
    stroke(c, lambda cc: (cc.move_to(cx - r * 0.95, cy), cc.line_to(cx + r * 0.95, cy)), OUTLINE, _l(r))


def oats(c, cx, cy, r, gold=False):
    col, shade = (GOLD, GOLD_SHADE) if gold else (OAT, OAT_DARK)
    fill(c, lambda cc: ellipse(cc, cx, cy, r * 0.9, r * 0.35), shade)
    grains(c, cx, cy - r * 0.05, r, col, shade, 22, seed=3 if gold else 2, spread=0.85)
    bowl(c, cx, cy + r * 0.05, r, GOLD_SHADE if gold else rgb("#C98B55"))
    if gold:
        for x, y, s in ((0.7, -0.6, 0.22), (-0.6, -0.5, 0.16), (0.1, -0.85, 0.14)):
            fill(c, lambda cc, x=x, y=y, s=s: star(cc, cx + x * r, cy + y * r, r * s, r * s * 0.35, 4), WHITE)


def barley(c, cx, cy, r):
    for k, a in ((-1, -16), (0, 0), (1, 16)):
        c.save()
        c.translate(cx + k * r * 0.3, cy + r * 0.9)
        c.rotate(math.radians(a))
        stroke(c, lambda cc: (cc.move_to(0, 0), cc.line_to(0, -r * 1.0)), OUTLINE, r * 0.12)
        stroke(c, lambda cc: (cc.move_to(0, 0), cc.line_to(0, -r * 1.0)), STRAW_DARK, r * 0.06)
        for j in range(5):
            y = -r * (0.9 + j * 0.17)
            for d in (-1, 1):
                c.save()
                c.translate(d * r * 0.09, y)
                c.rotate(math.radians(d * 25))
                shape(c, lambda cc: ellipse(cc, 0, 0, r * 0.08, r * 0.14), GOLD, line=_l(r) * 0.6, shadow=False)
                c.restore()
        c.restore()


def sugar(c, cx, cy, r):
    for dx, dy in ((-0.45, 0.25), (0.45, 0.25), (0.0, -0.4)):
        x, y, s = cx + dx * r, cy + dy * r, r * 0.42
        shape(c, lambda cc, x=x, y=y: rrect(cc, x - s, y - s * 0.7, s * 2, s * 1.6, s * 0.25), WHITE, line=_l(r))
        fill(c, lambda cc, x=x, y=y: rrect(cc, x - s, y - s * 0.7, s * 2, s * 0.5, s * 0.25), rgb("#E8EEF6"))
        stroke(c, lambda cc, x=x, y=y: rrect(cc, x - s, y - s * 0.7, s * 2, s * 1.6, s * 0.25), OUTLINE, _l(r))


def honey_cake(c, cx, cy, r):
    shape(c, lambda cc: rrect(cc, cx - r * 0.85, cy - r * 0.25, r * 1.7, r * 0.95, r * 0.2), rgb("#E7A95A"), line=_l(r),
          shade=rgb("#C98840"))

    def drip(cc):
        cc.move_to(cx - r * 0.88, cy - r * 0.2)
        cc.line_to(cx + r * 0.88, cy - r * 0.2)
        cc.line_to(cx + r * 0.88, cy + r * 0.05)
        for i, x in enumerate((0.6, 0.3, 0.0, -0.3, -0.6)):
            yy = cy + r * (0.35 if i % 2 else 0.15)
            cc.curve_to(cx + r * (x + 0.1), cy + r * 0.05, cx + r * x, yy, cx + r * (x - 0.1), cy + r * 0.05)
        cc.line_to(cx - r * 0.88, cy + r * 0.05)
        cc.close_path()
    shape(c, drip, GOLD, line=_l(r), shadow=False)
    shape(c, lambda cc: ellipse(cc, cx, cy - r * 0.25, r * 0.85, r * 0.28), GOLD, line=_l(r), shadow=False)
    shape(c, lambda cc: circle(cc, cx, cy - r * 0.5, r * 0.2), RED, line=_l(r), shadow=False)


def molasses(c, cx, cy, r):
    for dx, dy, s in ((-0.38, 0.25, 0.5), (0.42, 0.22, 0.48), (0.0, -0.35, 0.5)):
        x, y = cx + dx * r, cy + dy * r
        shape(c, lambda cc, x=x, y=y, s=s: circle(cc, x, y, r * s), rgb("#9A5B2E"), line=_l(r), shade=rgb("#7E4622"))
        for a in range(0, 360, 72):
            aa = math.radians(a + 20)
            fill(c, lambda cc, x=x, y=y, s=s, aa=aa: circle(cc, x + math.cos(aa) * r * s * 0.5,
                                                            y + math.sin(aa) * r * s * 0.5, r * 0.05), rgb("#E8C08A"))


def mineral(c, cx, cy, r):
    shape(c, lambda cc: rrect(cc, cx - r * 0.85, cy + r * 0.35, r * 1.7, r * 0.4, r * 0.1), WOOD, line=_l(r))

    def block(cc):
        poly(cc, [(cx - r * 0.7, cy + r * 0.38), (cx - r * 0.55, cy - r * 0.6), (cx + r * 0.5, cy - r * 0.7),
                  (cx + r * 0.72, cy + r * 0.38)])
    shape(c, block, rgb("#F2B8C6"), line=_l(r), shade=rgb("#DE98AA"))
    for x, y in ((-0.2, -0.2), (0.25, 0.05), (0.1, -0.45)):
        fill(c, lambda cc, x=x, y=y: circle(cc, cx + x * r, cy + y * r, r * 0.07), WHITE)


def vitamins(c, cx, cy, r):
    import random
    rnd = random.Random(5)
    cols = [RED, GOLD, GREEN, BLUE, EXP, POWER]
    fill(c, lambda cc: ellipse(cc, cx, cy, r * 0.9, r * 0.35), rgb("#D8D0C0"))
    for i in range(12):
        a = rnd.uniform(0, 2 * math.pi)
        d = math.sqrt(rnd.uniform(0, 1)) * r * 0.7
        x, y = cx + math.cos(a) * d, cy - r * 0.1 + math.sin(a) * d * 0.45
        shape(c, lambda cc, x=x, y=y: circle(cc, x, y, r * 0.14), cols[i % len(cols)], line=_l(r) * 0.6, shadow=False)
    bowl(c, cx, cy + r * 0.05, r, WHITE, rgb("#DCE4EE"))


FOODS = [hay, lambda c, x, y, r: oats(c, x, y, r), barley, apple, carrot, pear, sugar, honey_cake, molasses,
         mineral, vitamins, lambda c, x, y, r: oats(c, x, y, r, gold=True)]


def _icon(cv, draw):
    draw(cv.c, cv.w / 2, cv.h / 2 + 2, cv.w * 0.38)


def _heap(cv, draw, i):
    """The food lying in the manger: a few of it on a low mound."""
    c, w, h = cv.c, cv.w, cv.h
    r = h * 0.36
    for k, (dx, dy) in enumerate(((-0.3, 0.62), (0.3, 0.62), (0.0, 0.45), (-0.15, 0.7), (0.17, 0.72))):
        if k == 3 and i in (0, 1, 2, 11):
            break
        draw(c, w / 2 + dx * w, h * dy, r)


for i, draw in enumerate(FOODS):
    add(f"imgs/Props/Food/ui_food_{i + 1}.png", 90, 90, lambda cv, draw=draw: _icon(cv, draw))
    add(f"imgs/Props/Food/ani_food_{i + 1}.png", 120, 50, lambda cv, draw=draw, i=i: _heap(cv, draw, i), 2)
