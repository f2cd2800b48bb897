"""The horse in the house style, side view facing right, for pictures and head icons.

Coordinates are in a 200 x 170 box (hooves on y = 160) that callers scale and place."""
from kit import *  # noqa: F401,F403


def _belly_shade(c, paths, shade):
    """Darkens the figure's lower part, below the body's middle line."""
    c.save()
    for p in paths:
        p(c)
    c.clip()
    x0, y0, x1, y1 = c.clip_extents()
    c.rectangle(x0, 92, x1 - x0, y1)
    c.set_source_rgba(*shade)
    c.fill()
    c.restore()


def _leg(c, x, top, coat, hoof, line, bend=0.0):
    """A two-segment leg from the body (top) to the hoof on y = 160; `bend` shifts the lower leg."""
    knee = 126
    b = bend

    def p(cc):
        cc.move_to(x - 10, top)
        cc.line_to(x + 10, top)
        cc.curve_to(x + 9, top + 14, x + 6, knee - 10, x + 5 + b, knee)
        cc.line_to(x + 5 + b * 1.6, 150)
        cc.line_to(x - 5 + b * 1.6, 150)
        cc.line_to(x - 6 + b, knee)
        cc.curve_to(x - 8, knee - 10, x - 10, top + 14, x - 10, top)
        cc.close_path()
    shape(c, p, coat, line=line, shadow=False)
    hx = x + b * 1.6
    shape(c, lambda cc: rrect(cc, hx - 7.5, 147, 15, 13, 3.5), hoof, line=line, shadow=False)


HEAD = [(148, 20), ((156, 8), (172, 10), (178, 20)), ((186, 30), (194, 40), (197, 50)),
        ((199, 60), (190, 66), (182, 63)), ((172, 60), (166, 58), (160, 58)), ((146, 58), (140, 44), (142, 34)),
        ((143, 28), (145, 23), (148, 20))]


def _head_path(cc):
    cc.move_to(*HEAD[0])
    for a, b, d in HEAD[1:]:
        cc.curve_to(*a, *b, *d)
    cc.close_path()


def _face(c, coat, mane, line, ear_coat=None):
    # ear, behind the forelock
    shape(c, lambda cc: poly(cc, [(150, 18), (154, -3), (164, 14)]), ear_coat or coat, line=line, shadow=False)
    fill(c, lambda cc: poly(cc, [(153.5, 14), (155, 3), (160.5, 13)]), PINK)
    shape(c, _head_path, coat, line=line, shadow=False)
    fill(c, lambda cc: ellipse(cc, 188, 55, 9, 7), lighter(coat, 0.2))
    fill(c, lambda cc: ellipse(cc, 152, 46, 8, 7), lighter(coat, 0.12))
    # forelock
    shape(c, lambda cc: (cc.move_to(148, 16), cc.curve_to(158, 8, 168, 14, 166, 24),
                         cc.curve_to(160, 20, 154, 22, 150, 26), cc.close_path()), mane, line=line * 0.8, shadow=False)
    # eye, nostril, mouth
    fill(c, lambda cc: circle(cc, 168, 31, 5.6), WHITE)
    stroke(c, lambda cc: circle(cc, 168, 31, 5.6), OUTLINE, line * 0.6)
    fill(c, lambda cc: circle(cc, 169.6, 31.6, 3.3), INK)
    fill(c, lambda cc: circle(cc, 170.8, 30.0, 1.2), WHITE)
    fill(c, lambda cc: ellipse(cc, 192, 52, 2.6, 2.0), INK)
    stroke(c, lambda cc: (cc.move_to(183, 60.5), cc.curve_to(187, 62.5, 191, 62, 194, 59)), OUTLINE, line * 0.55)


def draw_horse(c, coat_index=0, line=3.0):
    coat, mane, hoof = COATS[coat_index]
    far = darker(coat, 0.15)
    fill(c, lambda cc: ellipse(cc, 100, 160, 72, 7), (0, 0, 0, 0.18))
    # far legs, then near legs, all behind the body
    _leg(c, 68, 92, far, darker(hoof, 0.15), line, bend=-3)
    _leg(c, 140, 92, far, darker(hoof, 0.15), line, bend=3)
    # tail
    def tail(cc):
        cc.move_to(44, 64)
        cc.curve_to(18, 62, 10, 96, 16, 126)
        cc.curve_to(20, 142, 36, 142, 32, 124)
        cc.curve_to(28, 104, 36, 88, 48, 80)
        cc.close_path()
    shape(c, tail, mane, line=line, shadow=False, shade=darker(mane, 0.1))
    _leg(c, 56, 94, coat, hoof, line, bend=2)
    _leg(c, 128, 94, coat, hoof, line, bend=-2)
    # body, chest, rump and neck as one figure
    body = lambda cc: ellipse(cc, 96, 82, 56, 27)
    rump = lambda cc: circle(cc, 56, 78, 24)
    chest = lambda cc: circle(cc, 134, 82, 23)

    def neck(cc):
        cc.move_to(112, 70)
        cc.curve_to(118, 50, 134, 30, 146, 22)
        cc.line_to(166, 34)
        cc.curve_to(162, 48, 160, 66, 156, 88)
        cc.close_path()
    figure = [body, rump, chest, neck]
    united(c, figure, coat, line)
    _belly_shade(c, figure, darker(coat, 0.06))
    # mane along the crest
    def mane_path(cc):
        cc.move_to(146, 14)
        cc.curve_to(132, 24, 118, 44, 110, 70)
        cc.curve_to(118, 66, 120, 62, 124, 58)
        cc.curve_to(124, 62, 130, 60, 132, 50)
        cc.curve_to(136, 52, 140, 46, 140, 38)
        cc.curve_to(144, 40, 148, 32, 148, 24)
        cc.close_path()
    shape(c, mane_path, mane, line=line, shadow=False, shade=darker(mane, 0.1))
    _face(c, coat, mane, line)


def draw_head(c, coat_index=0, line=3.0):
    """Head and upper neck for icons, fitting a 100 x 100 box facing right."""
    coat, mane, hoof = COATS[coat_index]
    c.save()
    c.translate(-104, 8)
    c.scale(1.0, 1.0)

    def neck(cc):
        cc.move_to(112, 96)
        cc.curve_to(118, 60, 132, 32, 146, 22)
        cc.line_to(166, 34)
        cc.curve_to(162, 52, 162, 74, 164, 96)
        cc.close_path()
    shape(c, neck, coat, line=line, shadow=False, shade=darker(coat, 0.06))

    def mane_path(cc):
        cc.move_to(146, 14)
        cc.curve_to(130, 26, 116, 56, 108, 96)
        cc.line_to(120, 96)
        cc.curve_to(122, 76, 126, 66, 130, 58)
        cc.curve_to(134, 60, 138, 50, 138, 44)
        cc.curve_to(142, 44, 148, 34, 148, 24)
        cc.close_path()
    shape(c, mane_path, mane, line=line, shadow=False, shade=darker(mane, 0.1))
    _face(c, coat, mane, line)
    c.restore()


def place(c, x, y, w, h, box_w=200, box_h=170, flip=False, top=-4):
    """Maps the horse box onto (x, y, w, h), keeping its aspect; call inside save/restore."""
    box_h -= top
    k = min(w / box_w, h / box_h)
    c.translate(x + (w - box_w * k) / 2, y + (h - box_h * k) / 2 - top * k)
    if flip:
        c.translate(box_w * k, 0)
        c.scale(-k, k)
    else:
        c.scale(k, k)
    return k
