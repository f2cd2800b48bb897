"""Glyphs, icons and the common pieces (buttons, boards, badges) built on the drawing kit."""
import math

from kit import *  # noqa: F401,F403  (the kit is this module's vocabulary)


# ---- white glyphs for buttons: each draws within a square of side 2s around (cx, cy) ----

def _glyph(c, path, color=WHITE, s=10):
    shape(c, path, color, line=max(1.2, s * 0.12), shadow=False)


def g_cross(c, cx, cy, s, color=WHITE):
    w = s * 0.2  # half the bar width
    L = s * 0.9  # half the bar length
    pts = [(-w, -L), (w, -L), (w, -w), (L, -w), (L, w), (w, w), (w, L), (-w, L), (-w, w), (-L, w), (-L, -w), (-w, -w)]
    a = math.radians(45)
    rot = [(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)) for x, y in pts]
    _glyph(c, lambda cc: poly(cc, rot), color, s)


def g_check(c, cx, cy, s, color=WHITE):
    def p(cc):
        cc.move_to(cx - s * 0.85, cy + s * 0.05)
        cc.line_to(cx - s * 0.25, cy + s * 0.65)
        cc.line_to(cx + s * 0.9, cy - s * 0.6)
    c.save()
    p(c)
    c.set_line_width(s * 0.5)
    c.set_source_rgba(*OUTLINE)
    c.stroke()
    p(c)
    c.set_line_width(s * 0.32)
    c.set_source_rgba(*color)
    c.stroke()
    c.restore()


def g_house(c, cx, cy, s, color=WHITE, door=None):
    def p(cc):
        poly(cc, [(cx, cy - s * 0.95), (cx + s * 0.95, cy - s * 0.05), (cx + s * 0.68, cy - s * 0.05),
                  (cx + s * 0.68, cy + s * 0.85), (cx - s * 0.68, cy + s * 0.85), (cx - s * 0.68, cy - s * 0.05),
                  (cx - s * 0.95, cy - s * 0.05)])
    _glyph(c, p, color, s)
    fill(c, lambda cc: rrect(cc, cx - s * 0.22, cy + s * 0.25, s * 0.44, s * 0.6, s * 0.12), door or WOOD_DARK)


def g_chevron(c, cx, cy, s, direction=1, color=WHITE):
    d = direction

    def p(cc):
        cc.move_to(cx - d * s * 0.35, cy - s * 0.8)
        cc.line_to(cx + d * s * 0.45, cy)
        cc.line_to(cx - d * s * 0.35, cy + s * 0.8)
    c.save()
    p(c)
    c.set_line_width(s * 0.62)
    c.set_source_rgba(*OUTLINE)
    c.stroke()
    p(c)
    c.set_line_width(s * 0.42)
    c.set_source_rgba(*color)
    c.stroke()
    c.restore()


def g_back(c, cx, cy, s, color=WHITE):
    """A U-turn arrow: back."""
    def p(cc):
        cc.new_sub_path()
        cc.arc(cx + s * 0.05, cy + s * 0.1, s * 0.7, -math.pi / 2, math.pi / 2)
        cc.arc_negative(cx + s * 0.05, cy + s * 0.1, s * 0.32, math.pi / 2, -math.pi / 2)
        cc.line_to(cx - s * 0.1, cy - s * 0.22)
        cc.line_to(cx - s * 0.1, cy + s * 0.05)
        cc.line_to(cx - s * 0.85, cy - s * 0.4)
        cc.line_to(cx - s * 0.1, cy - s * 0.92)
        cc.line_to(cx - s * 0.1, cy - s * 0.6)
        cc.close_path()
    _glyph(c, p, color, s)


def g_play(c, cx, cy, s, color=WHITE):
    def p(cc):
        cc.move_to(cx - s * 0.5, cy - s * 0.75)
        cc.line_to(cx + s * 0.8, cy)
        cc.line_to(cx - s * 0.5, cy + s * 0.75)
        cc.close_path()
    _glyph(c, p, color, s)


def g_pause(c, cx, cy, s, color=WHITE):
    def p(cc):
        rrect(cc, cx - s * 0.62, cy - s * 0.75, s * 0.42, s * 1.5, s * 0.14)
        rrect(cc, cx + s * 0.2, cy - s * 0.75, s * 0.42, s * 1.5, s * 0.14)
    _glyph(c, p, color, s)


def g_retry(c, cx, cy, s, color=WHITE):
    r = s * 0.62
    a0, a1 = math.radians(-40), math.radians(250)

    def arc(cc):
        cc.new_sub_path()
        cc.arc(cx, cy, r, a0, a1)
    stroke(c, arc, OUTLINE, s * 0.46)
    stroke(c, arc, color, s * 0.28)
    hx, hy = cx + r * math.cos(a0), cy + r * math.sin(a0)
    tx, ty = -math.sin(a0), math.cos(a0)  # direction of travel at the arc's start (backwards)
    nx, ny = math.cos(a0), math.sin(a0)
    k = s * 0.42
    pts = [(hx - tx * k * 1.2, hy - ty * k * 1.2), (hx + nx * k + tx * k * 0.4, hy + ny * k + ty * k * 0.4),
           (hx - nx * k + tx * k * 0.4, hy - ny * k + ty * k * 0.4)]
    _glyph(c, lambda cc: poly(cc, pts), color, s)


def g_speaker(c, cx, cy, s, on=True, color=WHITE):
    def p(cc):
        poly(cc, [(cx - s * 0.9, cy - s * 0.32), (cx - s * 0.5, cy - s * 0.32), (cx - s * 0.05, cy - s * 0.78),
                  (cx - s * 0.05, cy + s * 0.78), (cx - s * 0.5, cy + s * 0.32), (cx - s * 0.9, cy + s * 0.32)])
    _glyph(c, p, color, s)
    if on:
        for r in (0.45, 0.8):
            def arc(cc, r=r):
                cc.new_sub_path()
                cc.arc(cx + s * 0.05, cy, s * r, -math.pi / 3.2, math.pi / 3.2)
            stroke(c, arc, OUTLINE, s * 0.3)
            stroke(c, arc, color, s * 0.16)
    else:
        g_cross(c, cx + s * 0.5, cy, s * 0.42, RED)


def g_grid(c, cx, cy, s, colors=None):
    colors = colors or [RED, GOLD, GREEN, BLUE]
    k = 0
    for dy in (-1, 1):
        for dx in (-1, 1):
            shape(c, lambda cc, dx=dx, dy=dy: rrect(cc, cx + dx * s * 0.5 - s * 0.4, cy + dy * s * 0.5 - s * 0.4,
                                                     s * 0.8, s * 0.8, s * 0.2),
                  colors[k], line=max(1.2, s * 0.1), shadow=False)
            k += 1


def g_camera(c, cx, cy, s, color=WHITE):
    """A film camera: video."""
    def p(cc):
        rrect(cc, cx - s * 0.9, cy - s * 0.5, s * 1.25, s * 1.0, s * 0.2)
        poly(cc, [(cx + s * 0.35, cy - s * 0.12), (cx + s * 0.92, cy - s * 0.5), (cx + s * 0.92, cy + s * 0.5),
                  (cx + s * 0.35, cy + s * 0.12)])
    c.save()
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    _glyph(c, p, color, s)
    c.restore()
    fill(c, lambda cc: circle(cc, cx - s * 0.28, cy, s * 0.22), RED)


def g_envelope(c, cx, cy, s, color=WHITE):
    _glyph(c, lambda cc: rrect(cc, cx - s * 0.9, cy - s * 0.6, s * 1.8, s * 1.2, s * 0.15), color, s)

    def flap(cc):
        cc.move_to(cx - s * 0.8, cy - s * 0.5)
        cc.line_to(cx, cy + s * 0.12)
        cc.line_to(cx + s * 0.8, cy - s * 0.5)
    stroke(c, flap, OUTLINE, s * 0.12)


def g_share(c, cx, cy, s, color=WHITE):
    pts = [(cx + s * 0.55, cy - s * 0.55), (cx - s * 0.55, cy), (cx + s * 0.55, cy + s * 0.55)]

    def lines(cc):
        poly(cc, pts, close=False)
    stroke(c, lines, OUTLINE, s * 0.34)
    stroke(c, lines, color, s * 0.18)
    for x, y in pts:
        _glyph(c, lambda cc, x=x, y=y: circle(cc, x, y, s * 0.3), color, s)


def g_download(c, cx, cy, s, color=WHITE):
    def p(cc):
        poly(cc, [(cx - s * 0.2, cy - s * 0.9), (cx + s * 0.2, cy - s * 0.9), (cx + s * 0.2, cy - s * 0.15),
                  (cx + s * 0.55, cy - s * 0.15), (cx, cy + s * 0.4), (cx - s * 0.55, cy - s * 0.15),
                  (cx - s * 0.2, cy - s * 0.15)])
    _glyph(c, p, color, s)
    _glyph(c, lambda cc: rrect(cc, cx - s * 0.85, cy + s * 0.55, s * 1.7, s * 0.32, s * 0.14), color, s)


def g_person(c, cx, cy, s, color=WHITE):
    _glyph(c, lambda cc: circle(cc, cx, cy - s * 0.45, s * 0.38), color, s)

    def body(cc):
        cc.new_sub_path()
        cc.arc(cx, cy + s * 0.75, s * 0.72, math.pi, 2 * math.pi)
        cc.close_path()
    _glyph(c, body, color, s)


def g_parents(c, cx, cy, s):
    """A grown-up and a child: the parents' corner."""
    g_person(c, cx - s * 0.3, cy - s * 0.05, s * 0.78)
    g_person(c, cx + s * 0.5, cy + s * 0.25, s * 0.5, GOLD_SHINE)


def g_gift(c, cx, cy, s, box=RED, ribbon=GOLD):
    shape(c, lambda cc: rrect(cc, cx - s * 0.8, cy - s * 0.2, s * 1.6, s * 1.05, s * 0.14), box, line=max(1.2, s * 0.1),
          shadow=False, shade=darker(box, 0.12))
    shape(c, lambda cc: rrect(cc, cx - s * 0.95, cy - s * 0.55, s * 1.9, s * 0.42, s * 0.12), lighter(box, 0.15),
          line=max(1.2, s * 0.1), shadow=False)
    fill(c, lambda cc: c.rectangle(cx - s * 0.16, cy - s * 0.55, s * 0.32, s * 1.4), ribbon)
    for d in (-1, 1):
        shape(c, lambda cc, d=d: ellipse(cc, cx + d * s * 0.32, cy - s * 0.75, s * 0.32, s * 0.2), ribbon,
              line=max(1.0, s * 0.08), shadow=False)
    shape(c, lambda cc: circle(cc, cx, cy - s * 0.68, s * 0.15), GOLD_SHADE, line=max(1.0, s * 0.08), shadow=False)


def g_lock(c, cx, cy, s, body=GOLD, shackle=GREY):
    def hoop(cc):
        cc.new_sub_path()
        cc.arc(cx, cy - s * 0.2, s * 0.45, math.pi, 2 * math.pi)
    stroke(c, hoop, OUTLINE, s * 0.36)
    stroke(c, hoop, shackle, s * 0.2)
    shape(c, lambda cc: rrect(cc, cx - s * 0.72, cy - s * 0.22, s * 1.44, s * 1.1, s * 0.22), body,
          line=max(1.2, s * 0.1), shadow=False, shade=GOLD_SHADE if body == GOLD else darker(body))
    fill(c, lambda cc: circle(cc, cx, cy + s * 0.2, s * 0.15), INK)
    fill(c, lambda cc: rrect(cc, cx - s * 0.06, cy + s * 0.2, s * 0.12, s * 0.35, s * 0.05), INK)


def g_clock(c, cx, cy, s, face=WHITE, rim=BLUE):
    shape(c, lambda cc: circle(cc, cx, cy, s * 0.9), rim, line=max(1.2, s * 0.1), shadow=False)
    fill(c, lambda cc: circle(cc, cx, cy, s * 0.68), face)

    def hands(cc):
        cc.move_to(cx, cy - s * 0.48)
        cc.line_to(cx, cy)
        cc.line_to(cx + s * 0.34, cy + s * 0.12)
    stroke(c, hands, INK, s * 0.14)
    fill(c, lambda cc: circle(cc, cx, cy, s * 0.1), INK)


def g_speed(c, cx, cy, s):
    """A speedometer: a half dial with a needle."""
    def dial(cc):
        cc.new_sub_path()
        cc.arc(cx, cy + s * 0.35, s * 0.92, math.pi, 2 * math.pi)
        cc.close_path()
    shape(c, dial, WHITE, line=max(1.2, s * 0.1), shadow=False)
    for i, col in enumerate((GREEN, GOLD, RED)):
        def seg(cc, i=i):
            cc.new_sub_path()
            cc.arc(cx, cy + s * 0.35, s * 0.7, math.pi + i * math.pi / 3 + 0.08, math.pi + (i + 1) * math.pi / 3 - 0.08)
        stroke(c, seg, col, s * 0.22)

    def needle(cc):
        cc.move_to(cx, cy + s * 0.35)
        cc.line_to(cx + s * 0.45, cy - s * 0.2)
    stroke(c, needle, INK, s * 0.14)
    fill(c, lambda cc: circle(cc, cx, cy + s * 0.35, s * 0.14), INK)


def g_flag(c, cx, cy, s):
    stroke(c, lambda cc: (cc.move_to(cx - s * 0.55, cy + s * 0.95), cc.line_to(cx - s * 0.55, cy - s * 0.9)), OUTLINE, s * 0.22)
    stroke(c, lambda cc: (cc.move_to(cx - s * 0.55, cy + s * 0.95), cc.line_to(cx - s * 0.55, cy - s * 0.9)), WOOD_DARK, s * 0.12)

    def banner(cc):
        cc.move_to(cx - s * 0.5, cy - s * 0.85)
        cc.curve_to(cx, cy - s * 1.0, cx + s * 0.3, cy - s * 0.55, cx + s * 0.85, cy - s * 0.7)
        cc.line_to(cx + s * 0.85, cy - s * 0.05)
        cc.curve_to(cx + s * 0.3, cy + s * 0.1, cx, cy - s * 0.35, cx - s * 0.5, cy - s * 0.2)
        cc.close_path()
    shape(c, banner, RED, line=max(1.2, s * 0.1), shadow=False)


# ---- icons in their own colours ----

def coin(c, cx, cy, r, line=None):
    line = max(1.2, r * 0.12) if line is None else line
    shape(c, lambda cc: circle(cc, cx, cy, r), GOLD, line=line, shade=GOLD_SHADE)
    stroke(c, lambda cc: circle(cc, cx, cy, r * 0.72), GOLD_SHADE, max(0.8, r * 0.09))
    fill(c, lambda cc: star(cc, cx, cy + r * 0.04, r * 0.42, r * 0.2), GOLD_SHADE)
    fill(c, lambda cc: ellipse(cc, cx - r * 0.4, cy - r * 0.45, r * 0.2, r * 0.12), (1, 1, 1, 0.6))


def coin_pile(c, cx, cy, r):
    """Three coins in a small pile centred on (cx, cy)."""
    for dx, dy in ((-0.7, 0.35), (0.7, 0.35), (0, -0.35)):
        coin(c, cx + dx * r, cy + dy * r, r)


def star_icon(c, cx, cy, r, color=GOLD, shade=GOLD_SHADE, line=None):
    line = max(1.2, r * 0.12) if line is None else line
    shape(c, lambda cc: star(cc, cx, cy + r * 0.06, r, r * 0.5), color, line=line, shade=shade)


def heart_icon(c, cx, cy, r, color=RED, line=None):
    line = max(1.2, r * 0.12) if line is None else line
    shape(c, lambda cc: heart(cc, cx, cy, r * 0.95), color, line=line, shade=darker(color, 0.12))
    fill(c, lambda cc: ellipse(cc, cx - r * 0.45, cy - r * 0.4, r * 0.2, r * 0.14), (1, 1, 1, 0.55))


def drop_icon(c, cx, cy, r, color=CLEAN, line=None):
    line = max(1.2, r * 0.12) if line is None else line
    shape(c, lambda cc: drop(cc, cx, cy + r * 0.1, r * 0.8), color, line=line, shade=darker(color, 0.12))
    fill(c, lambda cc: ellipse(cc, cx - r * 0.25, cy + r * 0.2, r * 0.12, r * 0.2), (1, 1, 1, 0.6))


def bolt_icon(c, cx, cy, r, color=POWER, line=None):
    line = max(1.2, r * 0.12) if line is None else line
    shape(c, lambda cc: bolt(cc, cx, cy, r), color, line=line, shade=darker(color, 0.12))


def cross_icon(c, cx, cy, r, color=HEALTH, line=None):
    """A plus in a round badge: health."""
    line = max(1.2, r * 0.12) if line is None else line
    shape(c, lambda cc: circle(cc, cx, cy, r), color, line=line, shade=darker(color, 0.12))

    def plus(cc):
        w = r * 0.42
        rrect(cc, cx - w / 2, cy - r * 0.62, w, r * 1.24, w * 0.3)
        rrect(cc, cx - r * 0.62, cy - w / 2, r * 1.24, w, w * 0.3)
    c.save()
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    fill(c, plus, WHITE)
    c.restore()


def xp_icon(c, cx, cy, r):
    star_icon(c, cx, cy, r, EXP, darker(EXP, 0.15))
    text(c, "XP", cx, cy + r * 0.1, r * 0.55, WHITE, line=r * 0.06, shadow=False)


def horseshoe(c, cx, cy, r, color=GREY, line=None, holes=True):
    line = max(1.2, r * 0.1) if line is None else line

    def p(cc):
        cc.new_sub_path()
        cc.arc_negative(cx, cy, r, math.radians(60), math.radians(120))
        cc.arc(cx, cy, r * 0.55, math.radians(120), math.radians(60))
        cc.close_path()
    shape(c, p, color, line=line, shade=darker(color, 0.15))
    if holes:
        for a in (150, 190, 230, 270, 310, 350, 30):
            a = math.radians(a)
            fill(c, lambda cc, a=a: circle(cc, cx + r * 0.78 * math.cos(a), cy + r * 0.78 * math.sin(a), r * 0.06), INK)


# ---- buttons, boards, badges ----

def button(cv, color, shade, word=None, glyph=None, pill=True, gscale=0.32, word_size=None, glyph_dx=None):
    """A coloured button filling the canvas: lighter top band, outline, shadow, a white word
    and/or glyph. `glyph` is a callable (c, cx, cy, s)."""
    c, w, h = cv.c, cv.w, cv.h
    m = 3.0
    line = max(2.0, min(w, h) * 0.045)
    bw, bh = w - 2 * m, h - 2 * m - line
    r = bh / 2 if pill else min(bw, bh) * 0.22
    shape(c, lambda cc: rrect(cc, m, m, bw, bh, r), color, line=line, shine=0.28,
          shade=shade, shadow_dy=line)
    cy = m + bh / 2
    if glyph and word:
        s = bh * gscale
        gx = m + bh * 0.5 + s * 0.3 if glyph_dx is None else glyph_dx
        glyph(c, gx, cy, s)
        left = gx + s * 1.45
        right = w - m - bh * 0.3
        text(c, word, (left + right) / 2, cy, word_size or bh * 0.42, WHITE, maxw=right - left)
    elif glyph:
        glyph(c, w / 2, cy, bh * gscale)
    elif word:
        text(c, word, w / 2, cy, word_size or bh * 0.46, WHITE, maxw=bw - bh * 0.5)


def round_button(cv, color, shade, glyph, gscale=0.34):
    c, w, h = cv.c, cv.w, cv.h
    line = max(2.0, w * 0.05)
    r = min(w, h) / 2 - 2 - line
    shape(c, lambda cc: circle(cc, w / 2, h / 2 - line / 2, r), color, line=line, shine=0.28, shade=shade,
          shadow_dy=line)
    glyph(c, w / 2, h / 2 - line / 2, r * 2 * gscale)


def board(c, x, y, w, h, r=None, fill_=CREAM, edge=CREAM_EDGE, line=3.0, band=None, shadow=True):
    """A cream pop-up board with its tan border and the warm outline."""
    r = min(w, h) * 0.12 if r is None else r
    shape(c, lambda cc: rrect(cc, x, y, w, h, r), edge, line=line, shadow=shadow)
    k = max(4.0, min(w, h) * 0.035)
    fill(c, lambda cc: rrect(cc, x + k, y + k, w - 2 * k, h - 2 * k, max(1, r - k)), fill_)
    if band:
        c.save()
        rrect(c, x + k, y + k, w - 2 * k, h - 2 * k, max(1, r - k))
        c.clip()
        fill(c, lambda cc: cc.rectangle(x, y, w, band[0]), band[1])
        c.restore()


def wood_board(c, x, y, w, h, r=None, line=3.0, planks=True, shadow=True):
    r = min(w, h) * 0.18 if r is None else r
    shape(c, lambda cc: rrect(cc, x, y, w, h, r), WOOD, line=line, shadow=shadow, shade=darker(WOOD, 0.08))
    if planks and h > 30:
        c.save()
        rrect(c, x, y, w, h, r)
        c.clip()
        n = max(2, int(h // 28))
        for i in range(1, n):
            yy = y + h * i / n
            stroke(c, lambda cc, yy=yy: (cc.move_to(x, yy), cc.line_to(x + w, yy)), WOOD_DARK, max(1.0, line * 0.5))
        c.restore()
        stroke(c, lambda cc: rrect(cc, x, y, w, h, r), OUTLINE, line)
    fill(c, lambda cc: rrect(cc, x + w * 0.06, y + h * 0.08, w * 0.88, max(2, h * 0.1), h * 0.05), (1, 1, 1, 0.18))


def badge(cv, color, shade, draw, ring=None):
    """A round badge filling the canvas with a drawing in the middle: draw(c, cx, cy, r)."""
    c, w, h = cv.c, cv.w, cv.h
    line = max(1.8, w * 0.045)
    r = min(w, h) / 2 - 2 - line
    shape(c, lambda cc: circle(cc, w / 2, h / 2 - line / 2, r), color, line=line, shade=shade, shadow_dy=line)
    if ring:
        stroke(c, lambda cc: circle(cc, w / 2, h / 2 - line / 2, r * 0.86), ring, line * 0.8)
    draw(c, w / 2, h / 2 - line / 2, r)


def ribbon(c, cx, cy, w, h, color=RED, shade=RED_SHADE, word=None, size=None, line=3.0):
    """A title ribbon with folded tails, centred on (cx, cy)."""
    tail = h * 0.55
    for d in (-1, 1):
        def t(cc, d=d):
            x0 = cx + d * (w / 2 - tail * 0.9)
            x1 = cx + d * (w / 2 + tail * 0.35)
            poly(cc, [(x0, cy - h * 0.22), (x1, cy - h * 0.22), (x1 - d * tail * 0.45, cy + h * 0.2),
                      (x1, cy + h * 0.62), (x0, cy + h * 0.62)])
        shape(c, t, shade, line=line)

    def body(cc):
        cc.move_to(cx - w / 2 + tail * 0.6, cy - h / 2)
        cc.curve_to(cx - w * 0.2, cy - h * 0.62, cx + w * 0.2, cy - h * 0.62, cx + w / 2 - tail * 0.6, cy - h / 2)
        cc.line_to(cx + w / 2 - tail * 0.6, cy + h * 0.42)
        cc.curve_to(cx + w * 0.2, cy + h * 0.3, cx - w * 0.2, cy + h * 0.3, cx - w / 2 + tail * 0.6, cy + h * 0.42)
        cc.close_path()
    shape(c, body, color, line=line, shine=0.22)
    if word:
        text(c, word, cx, cy - h * 0.08, size or h * 0.5, WHITE, maxw=w - 2 * tail)


def light_rays(cv, n, color, inner=0.08):
    c, w, h = cv.c, cv.w, cv.h
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    g = radgrad(cx, cy, r, [(0, color), (0.55, (color[0], color[1], color[2], color[3] * 0.6)),
                            (1, (color[0], color[1], color[2], 0))])
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n * 0.8
        c.move_to(cx + r * inner * math.cos(a0), cy + r * inner * math.sin(a0))
        c.arc(cx, cy, r, a0, a1)
        c.close_path()
    c.set_source(g)
    c.fill()
    fill(c, lambda cc: circle(cc, cx, cy, r * 0.5), radgrad(cx, cy, r * 0.5, [(0, (1, 1, 1, 0.7)), (1, (1, 1, 1, 0))]))
