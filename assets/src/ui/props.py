"""Equipment list icons, care tools, spots on the horse and the hoof and nose close-ups
(imgs/Props/Equip, imgs/Props/Cure, imgs/Treatment). The equipment worn on the horse is drawn
with the horse skeletons (assets/src/anim)."""
import math
import random

from parts import *  # noqa: F401,F403
from registry import add, art

LEATHER = rgb("#8E5A32")
# Equipment levels 1..3: the strap colour and the trim.
LEVELS = [(LEATHER, rgb("#D9B37C")), (BLUE, WHITE), (EXP, GOLD)]


def _l(k):
    return max(1.6, 3 * k)


# ---- equipment: drawings on a unit box, then the list icon and the image worn on the horse ----

def saddle(c, x, y, w, h, level):
    strap, trim = LEVELS[level]
    k = w / 140
    # girth strap
    fill(c, lambda cc: rrect(cc, x + w * 0.46, y + h * 0.55, w * 0.1, h * 0.43, 3 * k), darker(strap, 0.2))
    stroke(c, lambda cc: rrect(cc, x + w * 0.46, y + h * 0.55, w * 0.1, h * 0.43, 3 * k), OUTLINE, _l(k) * 0.8)

    def flap(cc):
        rrect(cc, x + w * 0.28, y + h * 0.32, w * 0.46, h * 0.5, h * 0.12)
    shape(c, flap, darker(strap, 0.1), line=_l(k), shadow=False)

    def seat(cc):
        cc.move_to(x + w * 0.04, y + h * 0.12)
        cc.curve_to(x + w * 0.2, y + h * 0.5, x + w * 0.75, y + h * 0.5, x + w * 0.9, y + h * 0.08)
        cc.curve_to(x + w * 1.0, y + h * 0.15, x + w * 0.96, y + h * 0.5, x + w * 0.82, y + h * 0.55)
        cc.curve_to(x + w * 0.6, y + h * 0.66, x + w * 0.3, y + h * 0.66, x + w * 0.12, y + h * 0.52)
        cc.curve_to(x + w * 0.02, y + h * 0.45, x, y + h * 0.2, x + w * 0.04, y + h * 0.12)
        cc.close_path()
    shape(c, seat, strap, line=_l(k), shadow=False, shine=0.2)
    stroke(c, lambda cc: (cc.move_to(x + w * 0.12, y + h * 0.42), cc.curve_to(x + w * 0.35, y + h * 0.56,
                                                                              x + w * 0.62, y + h * 0.56,
                                                                              x + w * 0.86, y + h * 0.4)), trim, 2.5 * k)


def reins(c, x, y, w, h, level):
    """Bridle and reins as worn on a head facing right: noseband at the right, rein going back."""
    strap, trim = LEVELS[level]
    k = w / 120

    def rein(cc):
        cc.move_to(x + w * 0.78, y + h * 0.72)
        cc.curve_to(x + w * 0.5, y + h * 1.0, x + w * 0.2, y + h * 0.9, x + w * 0.04, y + h * 0.55)
    def cheek(cc):
        cc.move_to(x + w * 0.52, y + h * 0.06)
        cc.curve_to(x + w * 0.56, y + h * 0.3, x + w * 0.66, y + h * 0.55, x + w * 0.78, y + h * 0.72)
    def nose(cc):
        cc.move_to(x + w * 0.64, y + h * 0.5)
        cc.curve_to(x + w * 0.78, y + h * 0.42, x + w * 0.9, y + h * 0.5, x + w * 0.96, y + h * 0.6)
    for p in (rein, cheek, nose):
        stroke(c, p, OUTLINE, 11 * k)
        stroke(c, p, strap, 7 * k)
    stroke(c, cheek, trim, 2 * k)
    shape(c, lambda cc: circle(cc, x + w * 0.78, y + h * 0.72, 7 * k), GOLD if level == 2 else GREY, line=_l(k),
          shadow=False)
    fill(c, lambda cc: circle(cc, x + w * 0.78, y + h * 0.72, 3.2 * k), INK)


def stirrup(c, x, y, w, h, level):
    strap, trim = LEVELS[level]
    k = w / 40
    fill(c, lambda cc: rrect(cc, x + w * 0.36, y, w * 0.28, h * 0.55, 2 * k), strap)
    stroke(c, lambda cc: rrect(cc, x + w * 0.36, y, w * 0.28, h * 0.55, 2 * k), OUTLINE, _l(k) * 0.7)

    def iron(cc):
        cc.new_sub_path()
        cc.arc(x + w / 2, y + h * 0.72, w * 0.36, math.pi, 2 * math.pi)
        cc.line_to(x + w * 0.86, y + h * 0.94)
        cc.line_to(x + w * 0.14, y + h * 0.94)
        cc.close_path()
        cc.new_sub_path()
        cc.arc_negative(x + w / 2, y + h * 0.74, w * 0.22, 2 * math.pi, math.pi)
        cc.line_to(x + w * 0.28, y + h * 0.86)
        cc.line_to(x + w * 0.72, y + h * 0.86)
        cc.close_path()
    c.save()
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    shape(c, iron, GOLD if level == 2 else GREY, line=_l(k) * 0.8, shadow=False)
    c.restore()


def leggings(c, x, y, w, h, level):
    strap, trim = LEVELS[level]
    k = w / 36
    shape(c, lambda cc: rrect(cc, x + 2 * k, y + 2 * k, w - 4 * k, h - 4 * k, w * 0.3), strap, line=_l(k) * 0.8,
          shadow=False, shine=0.2)
    c.save()
    rrect(c, x + 2 * k, y + 2 * k, w - 4 * k, h - 4 * k, w * 0.3)
    c.clip()
    for i in range(4):
        yy = y + h * (0.2 + i * 0.2)
        stroke(c, lambda cc, yy=yy: (cc.move_to(x, yy + h * 0.06), cc.line_to(x + w, yy - h * 0.06)), trim, 3 * k)
    c.restore()
    stroke(c, lambda cc: rrect(cc, x + 2 * k, y + 2 * k, w - 4 * k, h - 4 * k, w * 0.3), OUTLINE, _l(k) * 0.8)


EQUIPS = [("reins", reins, (120, 90)), ("saddle", saddle, (140, 90)), ("stirrup", stirrup, (40, 80)),
          ("leggings", leggings, (36, 64))]


def _equip_icon(cv, draw, box, level):
    c = cv.c
    bw, bh = box
    k = min(64 / bw, 64 / bh)
    w, h = bw * k, bh * k
    shape(c, lambda cc: rrect(cc, 4, 4, 82, 82, 18), radgrad(45, 40, 60, [(0, WHITE), (1, rgb("#F2E6CC"))]), line=2.5,
          shadow=False)
    draw(c, 45 - w / 2, 47 - h / 2, w, h, level)
    for i in range(level + 1):
        star_icon(c, 18 + i * 12, 76, 6, line=1.4)


for name, draw, box in EQUIPS:
    for level in range(3):
        add(f"imgs/Props/Equip/ui_{name}_{level + 1}.png", 90, 90,
            lambda cv, draw=draw, box=box, level=level: _equip_icon(cv, draw, box, level))


# ---- care tools ----

def sponge(c, cx, cy, r):
    shape(c, lambda cc: rrect(cc, cx - r, cy - r * 0.62, r * 2, r * 1.24, r * 0.4), rgb("#FFD84A"), line=_l(r / 30),
          shade=rgb("#F0BE2A"))
    rnd = random.Random(4)
    for i in range(9):
        x = cx + rnd.uniform(-0.75, 0.75) * r
        y = cy + rnd.uniform(-0.4, 0.4) * r
        fill(c, lambda cc, x=x, y=y: ellipse(cc, x, y, r * 0.1, r * 0.07), rgb("#E0A820"))


def brush(c, cx, cy, r):
    k = r / 30
    shape(c, lambda cc: rrect(cc, cx - r, cy - r * 0.55, r * 2, r * 0.62, r * 0.28), WOOD, line=_l(k), shine=0.2)
    for i in range(9):
        x = cx - r * 0.82 + i * r * 0.205
        stroke(c, lambda cc, x=x: (cc.move_to(x, cy + r * 0.1), cc.line_to(x, cy + r * 0.6)), OUTLINE, 5.5 * k)
        stroke(c, lambda cc, x=x: (cc.move_to(x, cy + r * 0.1), cc.line_to(x, cy + r * 0.6)), rgb("#F2E0B0"), 3 * k)
    shape(c, lambda cc: rrect(cc, cx - r * 0.5, cy - r * 0.85, r, r * 0.36, r * 0.18), RED, line=_l(k), shadow=False)


def ice_pack(c, cx, cy, r):
    k = r / 30
    shape(c, lambda cc: rrect(cc, cx - r * 0.9, cy - r * 0.7, r * 1.8, r * 1.4, r * 0.45), rgb("#9ED8F5"), line=_l(k),
          shine=0.35, shade=rgb("#7CC1E8"))
    shape(c, lambda cc: rrect(cc, cx - r * 0.25, cy - r * 0.95, r * 0.5, r * 0.35, r * 0.1), WHITE, line=_l(k),
          shadow=False)
    fill(c, lambda cc: star(cc, cx, cy + r * 0.05, r * 0.42, r * 0.14, 6), WHITE)


def pliers(c, cx, cy, r, open_=0.0):
    k = r / 30
    for d in (-1, 1):
        c.save()
        c.translate(cx, cy)
        c.rotate(math.radians(d * (12 + open_ * 14)))

        def handle(cc):
            cc.move_to(-r * 0.05, 0)
            cc.curve_to(-r * 0.1, r * 0.4, d * r * 0.3, r * 0.7, d * r * 0.35, r * 1.0)
            cc.line_to(d * r * 0.15, r * 1.0)
            cc.curve_to(d * r * 0.1, r * 0.7, -d * r * 0.1, r * 0.4, -r * 0.2, 0)
        shape(c, handle, RED, line=_l(k), shadow=False)
        shape(c, lambda cc: poly(cc, [(-r * 0.12, 0), (d * r * 0.05, -r * 0.95), (d * r * 0.18, -r * 0.9),
                                      (r * 0.14, 0)]), GREY, line=_l(k), shadow=False)
        c.restore()
    shape(c, lambda cc: circle(cc, cx, cy, r * 0.13), GREY_DARK, line=_l(k), shadow=False)


def magnifier(c, cx, cy, r):
    k = r / 30
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(-45))
    shape(c, lambda cc: rrect(cc, -r * 0.13, r * 0.45, r * 0.26, r * 0.75, r * 0.12), WOOD_DARK, line=_l(k), shadow=False)
    c.restore()
    shape(c, lambda cc: circle(cc, cx - r * 0.2, cy - r * 0.2, r * 0.62), GREY, line=_l(k))
    fill(c, lambda cc: circle(cc, cx - r * 0.2, cy - r * 0.2, r * 0.47), rgb("#CFEFFF"))
    fill(c, lambda cc: ellipse(cc, cx - r * 0.38, cy - r * 0.4, r * 0.14, r * 0.08), (1, 1, 1, 0.9))


def watering_can(c, cx, cy, r):
    k = r / 30
    stroke(c, lambda cc: (cc.move_to(cx + r * 0.4, cy + r * 0.1), cc.line_to(cx + r * 1.0, cy - r * 0.55)), OUTLINE, 9 * k)
    stroke(c, lambda cc: (cc.move_to(cx + r * 0.4, cy + r * 0.1), cc.line_to(cx + r * 1.0, cy - r * 0.55)), BLUE, 5 * k)
    shape(c, lambda cc: rrect(cc, cx + r * 0.82, cy - r * 0.72, r * 0.28, r * 0.28, r * 0.08), BLUE_SHADE, line=_l(k),
          shadow=False)
    stroke(c, lambda cc: (cc.new_sub_path(), cc.arc(cx - r * 0.2, cy - r * 0.45, r * 0.42, math.pi, 2 * math.pi)),
           OUTLINE, 8 * k)
    stroke(c, lambda cc: (cc.new_sub_path(), cc.arc(cx - r * 0.2, cy - r * 0.45, r * 0.42, math.pi, 2 * math.pi)),
           BLUE_SHADE, 4 * k)
    shape(c, lambda cc: rrect(cc, cx - r * 0.85, cy - r * 0.45, r * 1.3, r * 1.2, r * 0.25), BLUE, line=_l(k),
          shine=0.25, shade=BLUE_SHADE)


def comb(c, cx, cy, r):
    k = r / 30
    shape(c, lambda cc: rrect(cc, cx - r, cy - r * 0.55, r * 2, r * 0.45, r * 0.2), rgb("#7AC7B8"), line=_l(k))
    for i in range(10):
        x = cx - r * 0.85 + i * r * 0.19
        shape(c, lambda cc, x=x: rrect(cc, x - r * 0.05, cy - r * 0.15, r * 0.1, r * 0.65, r * 0.05), rgb("#7AC7B8"),
              line=_l(k) * 0.6, shadow=False)
    shape(c, lambda cc: rrect(cc, cx - r * 0.25, cy - r * 0.95, r * 0.5, r * 0.45, r * 0.15), rgb("#5AA898"),
          line=_l(k), shadow=False)


def swab(c, cx, cy, r):
    k = r / 30
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(-35))
    shape(c, lambda cc: rrect(cc, -r * 0.07, -r * 0.8, r * 0.14, r * 1.6, r * 0.07), rgb("#F4F0E8"), line=_l(k),
          shadow=False)
    for y in (-0.85, 0.85):
        shape(c, lambda cc, y=y: ellipse(cc, 0, y * r, r * 0.2, r * 0.3), WHITE, line=_l(k), shadow=False)
    c.restore()
    cross_icon(c, cx + r * 0.55, cy - r * 0.55, r * 0.3, RED)


def hoof_pliers_big(c, cx, cy, r):
    pliers(c, cx, cy, r, 0.6)


TOOLS = [
    # (list image, held image, drawing)
    ("imgs/Props/Cure/ui_haimian.png", "imgs/Props/Cure/aniTools/ui_haimian.png", sponge),
    ("imgs/Props/Cure/ui_shuazi.png", "imgs/Props/Cure/aniTools/ain_shuazi.png", brush),
    ("imgs/Props/Cure/ui_icepack.png", "imgs/Props/Cure/aniTools/ain_ice_pack.png", ice_pack),
    ("imgs/Props/Cure/ui_qianzi.png", "imgs/Props/Cure/aniTools/ain_qianzi_00.png", pliers),
    ("imgs/Props/Cure/ui_fangdajing.png", "imgs/Props/Cure/aniTools/ain_fangdajing.png", magnifier),
]
for rest, held, draw in TOOLS:
    add(rest, 64, 64, lambda cv, draw=draw: draw(cv.c, 32, 33, 24))
    add(held, 96, 96, lambda cv, draw=draw: draw(cv.c, 48, 49, 38))
for path, draw in (("imgs/Props/Cure/ui_shuihu.png", watering_can), ("imgs/Props/Cure/ui_tijian.png", comb),
                   ("imgs/Props/Cure/ui_mianqian.png", swab)):
    add(path, 64, 64, lambda cv, draw=draw: draw(cv.c, 30, 34, 22))
add("imgs/Props/Cure/ui_qianzi_big.png", 60, 60, lambda cv: hoof_pliers_big(cv.c, 30, 28, 24), 2)


# ---- spots on the horse ----

@art("imgs/Props/Cure/ani_bubble.png", 40, 40, 2)
def _bubble(cv):
    c = cv.c
    for x, y, r in ((15, 22, 11), (27, 14, 8), (27, 29, 7)):
        fill(c, lambda cc, x=x, y=y, r=r: circle(cc, x, y, r), radgrad(x - r * 0.3, y - r * 0.3, r * 1.3,
                                                                         [(0, (1, 1, 1, 0.95)), (1, rgb("#BFE9F8", 0.75))]))
        stroke(c, lambda cc, x=x, y=y, r=r: circle(cc, x, y, r), BLUE, 1.4)
        fill(c, lambda cc, x=x, y=y, r=r: ellipse(cc, x - r * 0.35, y - r * 0.4, r * 0.25, r * 0.15), WHITE)


@art("imgs/Props/Cure/ani_water.png", 40, 40, 2)
def _water(cv):
    c = cv.c
    for x, y, s in ((14, 20, 8), (27, 14, 6), (26, 30, 5)):
        shape(c, lambda cc, x=x, y=y, s=s: drop(cc, x, y, s), rgb("#7CC9F0"), line=1.6, shadow=False, shine=0.35)


def _spot(cv, color, shade, seed, speckle=None):
    c = cv.c
    shape(c, lambda cc: blob(cc, 20, 20, 13, seed), color, line=1.8, shadow=False, shade=shade)
    fill(c, lambda cc: blob(cc, 31, 30, 4, seed + 1), color)
    fill(c, lambda cc: blob(cc, 8, 9, 3, seed + 2), color)
    if speckle:
        for x, y in ((15, 16), (23, 22), (18, 25)):
            fill(c, lambda cc, x=x, y=y: circle(cc, x, y, 1.6), speckle)


add("imgs/Props/Cure/ani_dirty.png", 40, 40, lambda cv: _spot(cv, DIRT, darker(DIRT, 0.1), 1, lighter(DIRT, 0.3)), 2)
add("imgs/Props/Cure/ani_mud.png", 40, 40, lambda cv: _spot(cv, MUD, darker(MUD, 0.15), 2), 2)


@art("imgs/Props/Cure/ani_wound.png", 40, 40, 2)
def _wound(cv):
    c = cv.c
    shape(c, lambda cc: ellipse(cc, 20, 20, 15, 10), rgb("#F7B6A8"), line=1.8, shadow=False)
    for i in range(3):
        x = 12 + i * 8
        stroke(c, lambda cc, x=x: (cc.move_to(x - 3, 15), cc.line_to(x + 3, 25)), RED_SHADE, 2.6)


@art("imgs/Props/Cure/ani_icelump.png", 40, 40, 2)
def _lump(cv):
    c = cv.c
    fill(c, lambda cc: circle(cc, 20, 21, 16), radgrad(20, 21, 16, [(0, rgb("#F08A7A", 0.95)), (1, rgb("#F08A7A", 0))]))
    shape(c, lambda cc: circle(cc, 20, 21, 9), rgb("#EF6A5B"), line=1.6, shadow=False, shine=0.3)
    for a in (0, 120, 240):
        aa = math.radians(a - 90)
        stroke(c, lambda cc, aa=aa: (cc.move_to(20 + math.cos(aa) * 12, 21 + math.sin(aa) * 12),
                                     cc.line_to(20 + math.cos(aa) * 17, 21 + math.sin(aa) * 17)), RED_SHADE, 2)


def _hair(cv, coat, seed):
    c = cv.c
    rnd = random.Random(seed)
    for i in range(7):
        x0, y0 = rnd.uniform(8, 32), rnd.uniform(8, 32)
        a = rnd.uniform(0, math.pi)
        dx, dy = math.cos(a) * 11, math.sin(a) * 11

        def p(cc, x0=x0, y0=y0, dx=dx, dy=dy):
            cc.move_to(x0 - dx, y0 - dy)
            cc.curve_to(x0 - dx / 3, y0 - dy / 3 + 4, x0 + dx / 3, y0 + dy / 3 - 4, x0 + dx, y0 + dy)
        stroke(c, p, OUTLINE, 3.6)
        stroke(c, p, coat if i % 2 else lighter(coat, 0.2), 2)


for i, (coat, mane, hoof) in enumerate(COATS):
    add(f"imgs/Props/Cure/hair/ui_hair_{i + 1}_1.png", 40, 40, lambda cv, coat=coat, i=i: _hair(cv, coat, i * 2), 2)
    add(f"imgs/Props/Cure/hair/ui_hair_{i + 1}_2.png", 40, 40, lambda cv, mane=mane, i=i: _hair(cv, mane, i * 2 + 1), 2)
    add(f"imgs/Props/Cure/dirty/ui_dirty_{i + 1}.png", 100, 60,
        lambda cv, i=i: [shape(cv.c, lambda cc, k=k: blob(cc, 22 + k * 28, 28 + (k % 2) * 6, 14 - k * 2, i * 3 + k),
                               MUD if k % 2 else DIRT, line=2, shadow=False) for k in range(3)])


# ---- hoof and nose close-ups ----

@art("imgs/Treatment/foot/ui_horseshoe.png", 320, 320, 1.5)
def _hoof(cv):
    c = cv.c
    # the hoof's sole seen from below, the shoe's arms at x 80 and 240
    shape(c, lambda cc: (cc.move_to(160, 18), cc.curve_to(290, 18, 312, 170, 290, 250),
                         cc.curve_to(276, 300, 200, 306, 160, 290), cc.curve_to(120, 306, 44, 300, 30, 250),
                         cc.curve_to(8, 170, 30, 18, 160, 18), cc.close_path()), rgb("#6B5444"), line=4)
    fill(c, lambda cc: (cc.move_to(160, 80), cc.curve_to(220, 80, 230, 200, 200, 270), cc.line_to(160, 240),
                        cc.line_to(120, 270), cc.curve_to(90, 200, 100, 80, 160, 80), cc.close_path()),
         rgb("#8A7060"))
    fill(c, lambda cc: poly(cc, [(160, 150), (190, 262), (160, 240), (130, 262)]), rgb("#5A4436"))

    def shoe(cc):
        cc.move_to(62, 290)
        cc.curve_to(20, 190, 40, 40, 160, 40)
        cc.curve_to(280, 40, 300, 190, 258, 290)
        cc.line_to(222, 290)
        cc.curve_to(256, 190, 240, 82, 160, 82)
        cc.curve_to(80, 82, 64, 190, 98, 290)
        cc.close_path()
    shape(c, shoe, GREY, line=4, shine=0.2, shade=GREY_DARK)
    for x, y in ((72, 230), (60, 120), (160, 60), (260, 120), (248, 230)):
        fill(c, lambda cc, x=x, y=y: circle(cc, x, y, 4), GREY_DARK)


@art("imgs/Treatment/foot/ui_nail.png", 50, 50, 2)
def _nail(cv):
    c = cv.c
    fill(c, lambda cc: ellipse(cc, 25, 40, 14, 5), (0, 0, 0, 0.25))
    shape(c, lambda cc: rrect(cc, 20, 14, 10, 28, 3), GREY, line=2.5, shadow=False)
    shape(c, lambda cc: rrect(cc, 9, 6, 32, 14, 6), rgb("#D5D8DE"), line=2.5, shadow=False, shine=0.4)


@art("imgs/Treatment/nose/ui_nose.png", 320, 360, 1.5)
def _nose(cv):
    """The chestnut's face seen from the front, close up: ears, forelock, eyes at the sides, the
    blaze, and the big soft muzzle where the nose monsters sit."""
    c = cv.c
    coat, mane, _ = COATS[0]
    for d in (-1, 1):
        ear = lambda cc, d=d: smooth(cc, [(160 + d * 60, 80), (160 + d * 92, 20), (160 + d * 110, 6), (160 + d * 114, 28),
                                          (160 + d * 110, 70)], tension=0.4)
        shape(c, ear, coat, line=4, shadow=False)
        fill(c, lambda cc, d=d: smooth(cc, [(160 + d * 76, 66), (160 + d * 96, 30), (160 + d * 106, 22), (160 + d * 104, 62)]),
             darker(coat, 0.3))

    def head(cc):
        smooth(cc, [(160, 30), (226, 36), (274, 76), (290, 138), (276, 196), (262, 246), (160, 270), (58, 246),
                    (44, 196), (30, 138), (46, 76), (94, 36)])

    def blaze(cc):
        smooth(cc, [(160, 52), (176, 70), (184, 140), (196, 210), (160, 226), (124, 210), (136, 140), (144, 70)])
    shape(c, head, coat, line=4, shadow=False,
          shading=lambda cc: (fill(cc, lambda q: ellipse(q, 160, 300, 190, 90), darker(coat, 0.1)),
                              fill(cc, blaze, with_alpha(WHITE, 0.95))))

    def forelock(cc):
        smooth(cc, [(112, 44), (160, 22), (208, 44), (196, 78), (176, 66), (164, 98), (150, 68), (126, 84)])
    shape(c, forelock, mane, line=3, shadow=False, shade=darker(mane, 0.15))
    for x in (70, 250):
        shape(c, lambda cc, x=x: ellipse(cc, x, 122, 15, 19), rgb("#2B1A10"), line=3, shadow=False)
        fill(c, lambda cc, x=x: circle(cc, x + (4 if x < 160 else -4), 114, 5), WHITE)
    shape(c, lambda cc: ellipse(cc, 160, 242, 140, 106), rgb("#E3A28C"), line=4, shadow=False, shade=rgb("#D48C77"))
    # nostrils: long ovals leaning out, open at the top
    for d in (-1, 1):
        c.save()
        c.translate(160 + d * 66, 226)
        c.rotate(math.radians(d * 18))
        shape(c, lambda cc: ellipse(cc, 0, 0, 30, 48), rgb("#5A2E24"), line=4, shadow=False)
        fill(c, lambda cc, d=d: ellipse(cc, -d * 6, -10, 13, 26), rgb("#3A1C16"))
        c.restore()
    stroke(c, lambda cc: (cc.move_to(118, 318), cc.curve_to(142, 332, 178, 332, 202, 318)), OUTLINE, 4)
    fill(c, lambda cc: ellipse(cc, 122, 160, 28, 11), (1, 1, 1, 0.35))


def _monster(cv, body, seed):
    c = cv.c
    shape(c, lambda cc: blob(cc, 30, 32, 21, seed, 9, 0.12), body, line=2.5, shade=darker(body, 0.12))
    for x in (23, 37):
        fill(c, lambda cc, x=x: circle(cc, x, 27, 5.5), WHITE)
        stroke(c, lambda cc, x=x: circle(cc, x, 27, 5.5), OUTLINE, 1.5)
        fill(c, lambda cc, x=x: circle(cc, x + 1, 28, 2.8), INK)
    stroke(c, lambda cc: (cc.move_to(23, 39), cc.curve_to(27, 44, 33, 44, 37, 39)), OUTLINE, 2)
    for a in (-60, -90, -120):
        aa = math.radians(a)
        x, y = 30 + math.cos(aa) * 21, 32 + math.sin(aa) * 21
        shape(c, lambda cc, x=x, y=y: circle(cc, x, y - 3, 3.5), body, line=1.8, shadow=False)


def _splat(cv, body):
    c = cv.c
    shape(c, lambda cc: blob(cc, 30, 32, 18, 5, 11, 0.35), body, line=2.5, shadow=False)
    for x, y in ((8, 12), (52, 16), (50, 50), (10, 50)):
        fill(c, lambda cc, x=x, y=y: circle(cc, x, y, 4), body)
    for x in (24, 36):
        stroke(c, lambda cc, x=x: (cc.move_to(x - 4, 26), cc.line_to(x + 4, 34)), OUTLINE, 2.4)
        stroke(c, lambda cc, x=x: (cc.move_to(x + 4, 26), cc.line_to(x - 4, 34)), OUTLINE, 2.4)


MONSTERS = [rgb("#8DD35F"), rgb("#6FB7F0"), rgb("#F5C842")]
for i, col in enumerate(MONSTERS):
    add(f"imgs/Treatment/nose/ani_treatment_nose_monster_0{i + 1}.png", 60, 60, lambda cv, col=col, i=i: _monster(cv, col, i + 2), 2)
for name, col in (("lv", MONSTERS[0]), ("lan", MONSTERS[1]), ("huang", MONSTERS[2])):
    add(f"imgs/Treatment/nose/siwang_{name}.png", 60, 60, lambda cv, col=col: _splat(cv, col), 2)
