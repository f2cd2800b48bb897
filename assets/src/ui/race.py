"""The race: four maps' scrolling layers, map tiles, obstacles, pick-ups, the HUD and the
race pop-ups (imgs/Race, imgs/Common/ui_daojishi_hong_*)."""
import math
import random

from horse import draw_horse, place
from parts import *  # noqa: F401,F403
from registry import add, art
from scenery import *  # noqa: F401,F403

W = 960  # every layer is one design width wide and tiles with itself

# Each map: name, sky (top, low), far hills, near hills, trees, road, road edge, fence, flowers.
SEASONS = [
    dict(name="meadow", sky=(SKY_TOP, SKY_LOW), far=GRASS_FAR, near=GRASS_MID, near2=GRASS_NEAR, tree="round",
         leaf=GRASS_NEAR, road=ROAD, edge=ROAD_EDGE, verge=GRASS_NEAR, fence=WHITE, bloom=(WHITE, rgb("#FFD84A"), PINK),
         sun=rgb("#FFE680")),
    dict(name="beach", sky=(rgb("#5FB8F0"), rgb("#D8F1FF")), far=rgb("#3FA7D6"), near=rgb("#F3DDA0"),
         near2=rgb("#E9C982"), tree="palm", leaf=rgb("#5FB84A"), road=rgb("#F2DCA4"), edge=rgb("#D9B878"),
         verge=rgb("#EED193"), fence=rgb("#E3B27F"), bloom=(rgb("#FF8A80"), WHITE, rgb("#FFD84A")), sun=rgb("#FFF08A")),
    dict(name="snow", sky=(rgb("#9CC9EA"), rgb("#EAF5FC")), far=rgb("#DDEBF5"), near=rgb("#F4F9FC"),
         near2=rgb("#FFFFFF"), tree="pine", leaf=rgb("#4E9A6A"), road=rgb("#E8EEF4"), edge=rgb("#B8C8D8"),
         verge=rgb("#FFFFFF"), fence=WOOD, bloom=(rgb("#BFE0F5"), WHITE), sun=rgb("#FFF6D8")),
    dict(name="canyon", sky=(rgb("#6E63B8"), rgb("#FFB27A")), far=rgb("#C8746A"), near=rgb("#D98D5A"),
         near2=rgb("#E3A56A"), tree="cactus", leaf=rgb("#6FA85A"), road=rgb("#E8B880"), edge=rgb("#C08850"),
         verge=rgb("#E0A868"), fence=WOOD_DARK, bloom=(rgb("#FFD84A"), rgb("#FF8A80")), sun=rgb("#FFD27A")),
]


def palm(c, x, ground, s, leaf):
    def trunk(cc):
        cc.move_to(x - s * 0.08, ground)
        cc.curve_to(x - s * 0.05, ground - s * 0.6, x + s * 0.1, ground - s * 1.1, x + s * 0.2, ground - s * 1.5)
        cc.line_to(x + s * 0.3, ground - s * 1.48)
        cc.curve_to(x + s * 0.2, ground - s * 1.1, x + s * 0.08, ground - s * 0.6, x + s * 0.1, ground)
        cc.close_path()
    shape(c, trunk, rgb("#B88A52"), line=2.5, shadow=False)
    tx, ty = x + s * 0.25, ground - s * 1.5
    for a in (-160, -120, -60, -20, 20):
        aa = math.radians(a)
        c.save()
        c.translate(tx, ty)
        c.rotate(aa)
        shape(c, lambda cc: ellipse(cc, s * 0.45, 0, s * 0.48, s * 0.12), leaf, line=2.5, shadow=False)
        c.restore()


def cactus(c, x, ground, s, leaf):
    def p(cc):
        rrect(cc, x - s * 0.14, ground - s * 1.3, s * 0.28, s * 1.3, s * 0.14)
        rrect(cc, x - s * 0.55, ground - s * 0.95, s * 0.22, s * 0.5, s * 0.11)
        rrect(cc, x - s * 0.55, ground - s * 0.6, s * 0.5, s * 0.2, s * 0.1)
        rrect(cc, x + s * 0.33, ground - s * 1.1, s * 0.22, s * 0.55, s * 0.11)
        rrect(cc, x + s * 0.05, ground - s * 0.72, s * 0.5, s * 0.2, s * 0.1)
    p(c)
    c.set_line_width(5)
    c.set_source_rgba(*OUTLINE)
    c.stroke()
    p(c)
    c.set_source_rgba(*leaf)
    c.fill()


def any_tree(c, x, ground, s, season):
    kind = season["tree"]
    if kind == "palm":
        palm(c, x, ground, s, season["leaf"])
    elif kind == "cactus":
        cactus(c, x, ground, s * 0.8, season["leaf"])
    else:
        tree(c, x, ground, s, season["leaf"], kind=kind)
        if kind == "pine" and season["name"] == "snow":
            for w, y in ((0.48, -1.55), (0.65, -1.15)):
                fill(c, lambda cc, w=w, y=y: poly(cc, [(x - s * w * 0.55, ground + s * (y - 0.32)),
                                                       (x, ground + s * (y - 0.75)),
                                                       (x + s * w * 0.55, ground + s * (y - 0.32))]), WHITE)


def _repeat(c, w, draw):
    """Draws at x and x +- w so shapes crossing an edge tile."""
    for dx in (-w, 0, w):
        c.save()
        c.translate(dx, 0)
        draw(c)
        c.restore()


def race_sky(cv, s, i):
    """The still sky: gradient, sun or moon, clouds and the farthest hills at its foot."""
    c, w, h = cv.c, cv.w, cv.h
    top, low = s["sky"]
    sky(c, 0, 0, w, h, top, low)
    if s["name"] == "canyon":
        fill(c, lambda cc: circle(cc, 700, h - 90, 60), radgrad(700, h - 90, 110, [(0, s["sun"]), (0.5, s["sun"]),
                                                                              (1, (1, 0.8, 0.5, 0))]))
        rnd = random.Random(3)
        for k in range(30):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h * 0.45)
            fill(c, lambda cc, x=x, y=y: circle(cc, x, y, rnd.uniform(0.8, 2)), (1, 1, 1, 0.8))
    else:
        fill(c, lambda cc: circle(cc, 760, 80, 40), radgrad(760, 80, 80, [(0, s["sun"]), (0.55, s["sun"]),
                                                                          (1, (1, 1, 0.8, 0))]))
    rnd = random.Random(i + 10)
    for k in range(4):
        x, y, sc = 120 + k * 240 + rnd.uniform(-40, 40), rnd.uniform(60, 170), rnd.uniform(26, 44)
        col = rgb("#FFD9C8") if s["name"] == "canyon" else WHITE
        _repeat(c, w, lambda cc, x=x, y=y, sc=sc, col=col: cloud(cc, x, y, sc, col))
    # far hills (or the sea) at the sky's foot
    if s["name"] == "beach":
        fill(c, lambda cc: cc.rectangle(0, h - 70, w, 70), lingrad(0, h - 70, 0, h, [(0, rgb("#3FA7D6")), (1, rgb("#7ECDF0"))]))
        for x in range(0, w, 60):
            stroke(c, lambda cc, x=x: (cc.move_to(x, h - 40), cc.curve_to(x + 15, h - 46, x + 30, h - 46, x + 45, h - 40)),
                   (1, 1, 1, 0.7), 2.5)
        stroke(c, lambda cc: (cc.move_to(0, h - 70), cc.line_to(w, h - 70)), (OUTLINE[0], OUTLINE[1], OUTLINE[2], 0.4), 2)
    else:
        far = s["far"]
        hills(c, 0, w, hill_line(w, h - 40, 38, [(1, 2), (0.5, 5), (0.25, 9)], i * 0.7), h, far, line=2.5)


# Room above the near hills for the tallest tree crowns, which the image's top edge would cut.
TREE_ROOM = 60


def race_mountain(cv, s, i):
    """Near hills with trees, a third of the road's speed; solid below so no sky shows through."""
    c, w, h = cv.c, cv.w, cv.h - TREE_ROOM
    c.translate(0, TREE_ROOM)
    # The sky ends 290 up; the hills' part of this image is 400 high, so every hill top stays
    # above y 100 in it.
    f = hill_line(w, 58, 26, [(1, 1), (0.6, 3), (0.3, 4)], i * 1.3)
    hills(c, 0, w, f, h, s["near"])
    rnd = random.Random(i * 7 + 1)
    spots = [60 + k * 120 + rnd.uniform(-30, 30) for k in range(8)]
    for k, x in enumerate(spots):
        sc = rnd.uniform(30, 46)
        _repeat(c, w, lambda cc, x=x, sc=sc: any_tree(cc, x, f(x % w) + 14, sc, s))
    f2 = hill_line(w, 150, 16, [(1, 2), (0.5, 5)], i * 2.1)
    hills(c, 0, w, f2, h, s["near2"])
    if s["name"] == "meadow":
        flowers(c, 0, w, 200, h - 10, 40, i + 30, s["bloom"], 3)
    if s["name"] == "snow":
        rnd = random.Random(5)
        for k in range(40):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            fill(c, lambda cc, x=x, y=y: circle(cc, x, y, rnd.uniform(1.5, 3)), (1, 1, 1, 0.9))


def race_road(cv, s, i):
    """The fence along the back and the track the horse runs on (its feet at y 200 up)."""
    c, w, h = cv.c, cv.w, cv.h  # h = 290: the road's far edge at y 250 (design, up)
    far_edge = h - 250
    fence(c, 0, w, far_edge + 6, 46, s["fence"], spacing=120)
    fill(c, lambda cc: cc.rectangle(0, far_edge, w, h - far_edge), s["road"])
    stroke(c, lambda cc: (cc.move_to(0, far_edge), cc.line_to(w, far_edge)), s["edge"], 5)
    near_edge = h - 120
    rnd = random.Random(i + 40)
    for k in range(70):
        x, y = rnd.uniform(0, w), rnd.uniform(far_edge + 10, near_edge - 6)
        r = rnd.uniform(2, 5)
        _repeat(c, w, lambda cc, x=x, y=y, r=r: fill(cc, lambda q: ellipse(q, x, y, r * 1.6, r * 0.6), s["edge"]))
    # wheel ruts and the verge nearest the viewer
    for y in (far_edge + 34, near_edge - 26):
        stroke(c, lambda cc, y=y: (cc.move_to(0, y), cc.line_to(w, y)), (s["edge"][0], s["edge"][1], s["edge"][2], 0.5), 3)
    fill(c, lambda cc: cc.rectangle(0, near_edge, w, h - near_edge), s["verge"])
    f = hill_line(w, near_edge, 4, [(1, 8), (0.5, 15)], i)
    hills(c, 0, w, f, h, s["verge"], line=3)
    fill(c, lambda cc: cc.rectangle(0, near_edge + 8, w, h), s["verge"])
    if s["name"] in ("meadow", "snow"):
        grass_tufts(c, 0, w, near_edge + 20, h - 4, 40, i + 50, darker(s["verge"], 0.15), 9)


def race_road_mask(cv, s, i):
    """Tufts, stones and bushes passing in front of the horse at twice the road's speed."""
    c, w, h = cv.c, cv.w, cv.h
    rnd = random.Random(i + 60)
    for k in range(6):
        x = 80 + k * 160 + rnd.uniform(-40, 40)
        kind = k % 3
        if s["name"] == "snow":
            _repeat(c, w, lambda cc, x=x: shape(cc, lambda q: blob(q, x, h - 10, 34, k + 1, 7, 0.12), WHITE, line=3,
                                                shadow=False))
        elif s["name"] == "canyon" and kind != 0:
            _repeat(c, w, lambda cc, x=x: shape(cc, lambda q: blob(q, x, h - 8, 24, k + 2, 6, 0.2), rgb("#B56E4A"), line=3,
                                                shadow=False))
        elif s["name"] == "beach" and kind == 1:
            _repeat(c, w, lambda cc, x=x: shape(cc, lambda q: (q.new_sub_path(), q.arc(x, h, 22, math.pi, 2 * math.pi),
                                                                q.close_path()), rgb("#FFB0A0"), line=3, shadow=False))
        else:
            col = darker(s["verge"], 0.12) if s["name"] != "meadow" else GRASS_NEAR

            def bush(cc, x=x, col=col):
                united(cc, [lambda q: circle(q, x - 22, h - 6, 22), lambda q: circle(q, x + 4, h - 18, 28),
                            lambda q: circle(q, x + 30, h - 4, 20)], col, 1.5)
            _repeat(c, w, bush)
        if s["name"] == "meadow":
            _repeat(c, w, lambda cc, x=x: flowers(cc, x - 30, 60, h - 40, h - 10, 4, k + i, s["bloom"], 4))


for i, s in enumerate(SEASONS):
    n = i + 1
    add(f"imgs/Race/Bg/sky_{n}.png", W, 350, lambda cv, s=s, i=i: race_sky(cv, s, i))
    add(f"imgs/Race/Bg/mountain_{n}.png", W, 400 + TREE_ROOM, lambda cv, s=s, i=i: race_mountain(cv, s, i))
    add(f"imgs/Race/Bg/road_{n}.png", W, 290, lambda cv, s=s, i=i: race_road(cv, s, i))
    add(f"imgs/Race/Bg/road_mask_{n}.png", W, 90, lambda cv, s=s, i=i: race_road_mask(cv, s, i))


# ---- map tiles and their decorations ----

MAP_NAMES = ["Green Meadow", "Sunny Beach", "Snowy Hills", "Desert Canyon"]


def map_tile(cv, s, i):
    c, w, h = cv.c, cv.w, cv.h
    k = w / 200
    c.save()
    c.scale(k, k)
    shape(c, lambda cc: rrect(cc, 6, 6, 188, 186, 30), WOOD, line=3.5)
    c.save()
    rrect(c, 16, 16, 168, 166, 22)
    c.clip()
    top, low = s["sky"]
    sky(c, 0, 0, 200, 200, top, low)
    hills(c, 0, 200, hill_line(200, 100, 16, [(1, 1), (0.5, 2)], i), 200, s["far"] if s["name"] != "beach" else rgb("#3FA7D6"),
          line=2.5)
    hills(c, 0, 200, hill_line(200, 130, 10, [(1, 1), (0.4, 3)], i + 2), 200, s["near"], line=2.5)
    any_tree(c, 50, 140, 24, s)
    any_tree(c, 150, 136, 20, s)
    fill(c, lambda cc: cc.rectangle(0, 150, 200, 50), s["road"])
    stroke(c, lambda cc: (cc.move_to(0, 150), cc.line_to(200, 150)), s["edge"], 3)
    c.restore()
    stroke(c, lambda cc: rrect(cc, 16, 16, 168, 166, 22), OUTLINE, 3)
    shape(c, lambda cc: rrect(cc, 24, 158, 152, 30, 15), CREAM, line=2.5, shadow=False)
    text(c, MAP_NAMES[i], 100, 173, 17, INK, outline=None, shadow=False, maxw=140)
    c.restore()


for i, s in enumerate(SEASONS):
    add(f"imgs/Race/Map/ui_map_{i + 1}.png", 200, 200, lambda cv, s=s, i=i: map_tile(cv, s, i), 1.5)


def _deco(cv, i):
    c = cv.c
    if i == 0:
        for a in range(0, 360, 60):
            aa = math.radians(a)
            shape(c, lambda cc, aa=aa: circle(cc, 35 + math.cos(aa) * 14, 35 + math.sin(aa) * 14, 11), PINK, line=2.5,
                  shadow=False)
        shape(c, lambda cc: circle(cc, 35, 35, 10), GOLD, line=2.5, shadow=False)
    elif i == 1:
        for a in range(0, 360, 30):
            aa = math.radians(a)
            stroke(c, lambda cc, aa=aa: (cc.move_to(35 + math.cos(aa) * 22, 35 + math.sin(aa) * 22),
                                         cc.line_to(35 + math.cos(aa) * 31, 35 + math.sin(aa) * 31)), GOLD_SHADE, 4)
        shape(c, lambda cc: circle(cc, 35, 35, 18), GOLD, line=2.5, shadow=False, shine=0.3)
    elif i == 2:
        for a in range(0, 180, 60):
            aa = math.radians(a)
            for col, wdt in ((OUTLINE, 8), (WHITE, 4.5)):
                stroke(c, lambda cc, aa=aa: (cc.move_to(35 - math.cos(aa) * 28, 35 - math.sin(aa) * 28),
                                             cc.line_to(35 + math.cos(aa) * 28, 35 + math.sin(aa) * 28)), col, wdt)
        shape(c, lambda cc: circle(cc, 35, 35, 7), rgb("#BFE0F5"), line=2.5, shadow=False)
    else:
        cactus(c, 35, 64, 44, rgb("#6FA85A"))


for i in range(4):
    add(f"imgs/Race/Map/ani_map_{i + 1}.png", 70, 70, lambda cv, i=i: _deco(cv, i))


# ---- obstacles ----

def _fence_ob(c):
    for x in (16, 64):
        shape(c, lambda cc, x=x: rrect(cc, x - 6, 14, 12, 62, 4), WOOD_DARK, line=2.5, shadow=False)
    for y in (26, 48):
        shape(c, lambda cc, y=y: rrect(cc, 4, y, 72, 12, 4), WOOD, line=2.5, shadow=False, shine=0.2)
    for x, y in ((40, 32), (40, 54)):
        stroke(c, lambda cc, x=x, y=y: (cc.move_to(x - 4, y), cc.line_to(x + 4, y)), WOOD_DARK, 1.5)


def _puddle(c):
    shape(c, lambda cc: ellipse(cc, 40, 66, 37, 12), BLUE, line=2.5, shadow=False, shade=BLUE_SHADE)
    fill(c, lambda cc: ellipse(cc, 30, 63, 14, 3.5), (1, 1, 1, 0.55))
    for x, y, s in ((22, 46, 5), (56, 42, 4), (40, 36, 3.5)):
        shape(c, lambda cc, x=x, y=y, s=s: drop(cc, x, y, s), rgb("#7CC9F0"), line=1.6, shadow=False)


def _bale(c):
    shape(c, lambda cc: rrect(cc, 6, 22, 68, 54, 12), rgb("#F2D46B"), line=3, shadow=False, shade=rgb("#D9B23F"))
    for x in (24, 56):
        stroke(c, lambda cc, x=x: (cc.move_to(x, 22), cc.line_to(x, 76)), RED, 3.5)
    rnd = random.Random(2)
    for k in range(14):
        x, y = rnd.uniform(12, 68), rnd.uniform(28, 70)
        stroke(c, lambda cc, x=x, y=y: (cc.move_to(x, y), cc.line_to(x + 6, y + 2)), rgb("#C9A032"), 1.5)


def _log(c):
    shape(c, lambda cc: rrect(cc, 6, 44, 62, 32, 14), WOOD, line=3, shadow=False, shade=WOOD_DARK)
    shape(c, lambda cc: ellipse(cc, 66, 60, 11, 16), WOOD_LIGHT, line=3, shadow=False)
    for r in (8, 4):
        stroke(c, lambda cc, r=r: ellipse(cc, 66, 60, r * 0.7, r), WOOD_DARK, 1.5)
    shape(c, lambda cc: poly(cc, [(28, 44), (34, 30), (40, 44)]), GREEN, line=2, shadow=False)


def _drift(c):
    shape(c, lambda cc: (cc.move_to(4, 76), cc.curve_to(10, 40, 30, 30, 44, 40), cc.curve_to(56, 26, 76, 40, 76, 76),
                         cc.close_path()), WHITE, line=3, shadow=False, shade=rgb("#DCE8F2"))
    for x, y in ((26, 50), (52, 44)):
        fill(c, lambda cc, x=x, y=y: ellipse(cc, x, y, 8, 3), rgb("#CFE4F2"))


def _cactus_ob(c):
    cactus(c, 40, 76, 56, rgb("#6FA85A"))
    shape(c, lambda cc: circle(cc, 40, 12, 6), PINK, line=2, shadow=False)


OBSTACLES = [_fence_ob, _puddle, _bale, _log, _drift, _cactus_ob]
for i, draw in enumerate(OBSTACLES):
    add(f"imgs/Race/Obstacle/ui_obstacle_{i + 1}.png", 80, 80, lambda cv, draw=draw: draw(cv.c), 2)


# ---- pick-ups and their effects ----

def magnet(c, cx, cy, r):
    def p(cc):
        cc.new_sub_path()
        cc.arc(cx, cy, r, math.pi, 2 * math.pi)
        cc.line_to(cx + r, cy + r * 0.7)
        cc.line_to(cx + r * 0.45, cy + r * 0.7)
        cc.line_to(cx + r * 0.45, cy)
        cc.arc_negative(cx, cy, r * 0.45, 2 * math.pi, math.pi)
        cc.line_to(cx - r * 0.45, cy + r * 0.7)
        cc.line_to(cx - r, cy + r * 0.7)
        cc.close_path()
    shape(c, p, RED, line=max(1.5, r * 0.1), shine=0.25)
    for d in (-1, 1):
        shape(c, lambda cc, d=d: cc.rectangle(cx + d * r * 0.725 - r * 0.275, cy + r * 0.42, r * 0.55, r * 0.3), GREY,
              line=max(1.5, r * 0.1), shadow=False)


def shield(c, cx, cy, r):
    def p(cc):
        cc.move_to(cx, cy - r)
        cc.curve_to(cx + r * 0.5, cy - r * 0.75, cx + r * 0.8, cy - r * 0.8, cx + r * 0.9, cy - r * 0.75)
        cc.curve_to(cx + r * 0.95, cy + r * 0.1, cx + r * 0.6, cy + r * 0.7, cx, cy + r)
        cc.curve_to(cx - r * 0.6, cy + r * 0.7, cx - r * 0.95, cy + r * 0.1, cx - r * 0.9, cy - r * 0.75)
        cc.curve_to(cx - r * 0.8, cy - r * 0.8, cx - r * 0.5, cy - r * 0.75, cx, cy - r)
        cc.close_path()
    shape(c, p, BLUE, line=max(1.5, r * 0.1), shine=0.25, shade=BLUE_SHADE)
    fill(c, lambda cc: star(cc, cx, cy, r * 0.45, r * 0.2), GOLD)
    stroke(c, lambda cc: star(cc, cx, cy, r * 0.45, r * 0.2), OUTLINE, max(1, r * 0.06))


def _pickup(cv, draw):
    c = cv.c
    fill(c, lambda cc: circle(cc, 35, 35, 33), radgrad(35, 35, 33, [(0, (1, 1, 1, 0.85)), (0.7, (1, 1, 0.7, 0.4)),
                                                                    (1, (1, 1, 0.7, 0))]))
    draw(c, 35, 35, 22)


add("imgs/Race/Items/ui_magnet.png", 70, 70, lambda cv: _pickup(cv, magnet))
add("imgs/Race/Items/ui_shield.png", 70, 70, lambda cv: _pickup(cv, shield))
add("imgs/Race/Items/ui_item_shield_icon.png", 60, 60, lambda cv: shield(cv.c, 30, 30, 24), 2)


@art("imgs/Race/Items/ui_item_shield.png", 300, 300)
def _shield_bubble(cv):
    c = cv.c
    fill(c, lambda cc: circle(cc, 150, 150, 140), radgrad(150, 150, 140, [(0, rgb("#BFE9F8", 0.05)), (0.8, rgb("#8FD3F5", 0.3)),
                                                                          (1, rgb("#4BA3E3", 0.6))]))
    stroke(c, lambda cc: circle(cc, 150, 150, 140), rgb("#FFFFFF", 0.8), 4)
    fill(c, lambda cc: ellipse(cc, 100, 80, 40, 20), (1, 1, 1, 0.5))


@art("imgs/Race/Items/ui_item_magnet.png", 300, 300)
def _magnet_aura(cv):
    c = cv.c
    for r, a in ((140, 0.35), (110, 0.3), (80, 0.25)):
        c.save()
        c.set_dash([16, 14])
        stroke(c, lambda cc, r=r: circle(cc, 150, 150, r), rgb("#EF6A5B", a + 0.2), 5)
        c.restore()


@art("imgs/Race/Items/ui_item_splash.png", 160, 160)
def _splash(cv):
    c = cv.c
    for a in range(0, 360, 40):
        aa = math.radians(a + 10)
        x, y = 80 + math.cos(aa) * 50, 84 + math.sin(aa) * 40
        shape(c, lambda cc, x=x, y=y: drop(cc, x, y, 9), rgb("#7CC9F0"), line=2.2, shadow=False)
    shape(c, lambda cc: blob(cc, 80, 96, 36, 3, 9, 0.25), rgb("#7CC9F0"), line=2.5, shadow=False, shine=0.3)


@art("imgs/Race/Items/ui_superman_bg.png", 400, 40, 2)
def _super_bg(cv):
    c = cv.c
    shape(c, lambda cc: rrect(cc, 3, 3, 394, 32, 16), rgb("#3A2A20", 0.75), line=2.5, shadow_dy=2.5)
    bolt_icon(c, 20, 19, 14, GOLD, 2)


@art("imgs/Race/Items/ui_superman_progress.png", 380, 26, 1)
def _super_bar(cv):
    c = cv.c
    shape(c, lambda cc: rrect(cc, 2, 2, 376, 22, 11), lingrad(0, 0, 380, 0, [(0, GOLD), (1, POWER)]), line=2,
          shadow=False, shine=0.4)


@art("imgs/Race/Items/ui_superman_glow.png", 440, 70)
def _super_glow(cv):
    c = cv.c
    g = lingrad(0, 0, 0, 70, [(0, rgb("#FFE680", 0)), (0.5, rgb("#FFE680", 0.85)), (1, rgb("#FFE680", 0))])
    fill(c, lambda cc: rrect(cc, 0, 0, 440, 70, 35), g)


# ---- HUD ----

def hud_board(cv, icon=None, divider=None):
    c, w, h = cv.c, cv.w, cv.h
    # dark, so the game's white numbers read on any sky
    shape(c, lambda cc: rrect(cc, 3, 3, w - 6, h - 8, (h - 8) / 2), rgb("#3A2A20", 0.62), line=2.5,
          outline=(1, 1, 1, 0.85), shadow_dy=2.5)
    if divider:
        stroke(c, lambda cc: (cc.move_to(divider + 8, 10), cc.line_to(divider - 8, h - 14)), (1, 1, 1, 0.6), 3)
    if icon:
        icon(c, 24, (h - 5) / 2, (h - 8) / 2 - 5)


add("imgs/Race/UI/ui_time.png", 140, 50, lambda cv: hud_board(cv, lambda c, x, y, r: g_clock(c, x, y, r)), 2)
add("imgs/Race/UI/ui_speed.png", 140, 50, lambda cv: hud_board(cv, lambda c, x, y, r: g_speed(c, x, y, r)), 2)
add("imgs/Race/UI/ui_coin_board.png", 150, 50, lambda cv: hud_board(cv, lambda c, x, y, r: coin(c, x, y, r)), 2)
add("imgs/Race/UI/ui_target_1.png", 200, 60, lambda cv: hud_board(cv, lambda c, x, y, r: g_flag(c, x, y, r * 0.9)), 2)
add("imgs/Race/UI/ui_target_2.png", 260, 60,
    lambda cv: hud_board(cv, lambda c, x, y, r: g_flag(c, x - 6, y, r * 0.8), divider=130), 2)


@art("imgs/Race/UI/ui_max.png", 80, 40, 2)
def _max(cv):
    c = cv.c
    shape(c, lambda cc: rrect(cc, 3, 3, 74, 30, 15), RED, line=2.5, shine=0.3, shade=RED_SHADE)
    text(c, "MAX", 40, 18, 18, WHITE)


@art("imgs/Race/UI/ui_relive.png", 220, 220, 1.5)
def _relive(cv):
    c = cv.c
    shape(c, lambda cc: circle(cc, 110, 108, 100), GREEN, line=4, shine=0.25, shade=GREEN_SHADE)
    heart_icon(c, 110, 96, 46, RED, 3.5)
    g_camera(c, 110, 96, 20)
    text(c, "Revive", 110, 34, 30, WHITE)


@art("imgs/Race/UI/ui_relive_wing.png", 80, 50, 2)
def _wing(cv):
    c = cv.c
    for d in (-1, 1):
        def p(cc, d=d):
            cc.move_to(40, 30)
            cc.curve_to(40 + d * 10, 6, 40 + d * 30, 2, 40 + d * 38, 8)
            cc.curve_to(40 + d * 34, 18, 40 + d * 30, 22, 40 + d * 24, 24)
            cc.curve_to(40 + d * 28, 30, 40 + d * 20, 36, 40 + d * 14, 36)
            cc.curve_to(40 + d * 12, 42, 40 + d * 4, 42, 40, 30)
            cc.close_path()
        shape(c, p, WHITE, line=2.5, shadow=False)


@art("imgs/Race/UI/ui_pause_bg.png", 420, 260, 1.5)
def _pause_bg(cv):
    c = cv.c
    board(c, 6, 30, 408, 224, r=36)
    ribbon(c, 210, 34, 240, 56, BLUE, BLUE_SHADE, "Paused", 28)


@art("imgs/Race/UI/ui_guide_bg.png", 560, 360, 1.5)
def _race_guide(cv):
    c = cv.c
    board(c, 6, 30, 548, 324, r=40)
    ribbon(c, 280, 38, 300, 62, GOLD, GOLD_SHADE, "Ready to race?", 28)
    # a little picture: the horse jumping a fence, and a tapping hand
    fill(c, lambda cc: rrect(cc, 40, 96, 300, 150, 20), lingrad(0, 96, 0, 246, [(0, SKY_TOP), (1, SKY_LOW)]))
    c.save()
    rrect(c, 40, 96, 300, 150, 20)
    c.clip()
    fill(c, lambda cc: cc.rectangle(40, 206, 300, 40), GRASS_MID)
    c.save()
    c.translate(190, 196)
    c.scale(0.55, 0.55)
    OBSTACLES[0](c)
    c.restore()
    c.save()
    c.translate(80, 120)
    c.rotate(math.radians(-12))
    c.scale(0.5, 0.5)
    draw_horse(c, 0, 4)
    c.restore()
    c.restore()
    stroke(c, lambda cc: rrect(cc, 40, 96, 300, 150, 20), OUTLINE, 3)
    text(c, "Tap to jump!", 440, 130, 26, INK, outline=None, shadow=False, maxw=180)
    text(c, "Jump fences,", 440, 176, 20, INK, outline=None, shadow=False, maxw=190)
    text(c, "grab the coins.", 440, 204, 20, INK, outline=None, shadow=False, maxw=190)
    from common import hand
    hand(c, 470, 232, 0.42)


@art("imgs/Race/UI/ui_click_hand.png", 90, 90, 2)
def _click_hand(cv):
    from common import hand
    c = cv.c
    for r, a in ((22, 0.6), (34, 0.35)):
        stroke(c, lambda cc, r=r, a=a: circle(cc, 26, 18, r), (1, 1, 1, a), 4)
    hand(c, 12, 6, 0.72)


@art("imgs/Race/UI/ui_cutdown.png", 200, 200, 1.5)
def _cutdown(cv):
    """The start countdown's disc; its numbers are laid on it."""
    c = cv.c
    shape(c, lambda cc: circle(cc, 100, 98, 90), GOLD, line=4, shine=0.2, shade=GOLD_SHADE)
    stroke(c, lambda cc: circle(cc, 100, 98, 76), (1, 1, 1, 0.6), 5)


def big_digit(cv, s, color, size):
    c = cv.c
    text(c, s, cv.w / 2, cv.h / 2, size, color, line=size * 0.09, maxw=cv.w - 12)


for n in (1, 2, 3):
    add(f"imgs/Race/UI/ui_cutdown_{n}.png", 120, 140, lambda cv, n=n: big_digit(cv, str(n), WHITE, 130), 1.5)
# The race's last seconds: the game shows image N with N - 1 whole seconds left, so image 01
# reads "0" and image 10 reads "9", matching the clock beside it.
for n in range(1, 11):
    add(f"imgs/Common/ui_daojishi_hong_{n:02d}.png", 110, 90, lambda cv, n=n: big_digit(cv, str(n - 1), RED, 80))


# ---- race pop-ups ----

@art("imgs/Race/ui_race_result_bg.png", 560, 420)
def _result_bg(cv):
    c = cv.c
    board(c, 8, 40, 544, 374, r=46)
    fill(c, lambda cc: rrect(cc, 60, 168, 440, 150, 24), rgb("#F6E6C2"))


@art("imgs/Race/ui_race_success.png", 380, 100, 1.5)
def _success(cv):
    c = cv.c
    for x, r in ((40, 16), (340, 16)):
        star_icon(c, x, 26, r)
    ribbon(c, 190, 54, 300, 66, GREEN, GREEN_SHADE, "You win!", 34)


@art("imgs/Race/ui_race_failure.png", 380, 100, 1.5)
def _failure(cv):
    ribbon(cv.c, 190, 54, 300, 66, GREY_DARK, darker(GREY_DARK, 0.2), "Try again", 30)


@art("imgs/Race/ui_race_reward_bg.png", 720, 420)
def _reward_list_bg(cv):
    c = cv.c
    board(c, 8, 36, 704, 378, r=46)
    ribbon(c, 360, 42, 320, 62, GOLD, GOLD_SHADE, "Track bonus", 30)


@art("imgs/Race/ui_reward_item.png", 149, 240, 1.5)
def _reward_item(cv):
    """A track's bonus card: the game writes the track, its number and the coins in white on the
    blue part; the get button sits on the white one."""
    c = cv.c
    shape(c, lambda cc: rrect(cc, 6, 6, 137, 226, 20), WHITE, line=3, shadow_dy=3)
    c.save()
    rrect(c, 6, 6, 137, 226, 20)
    c.clip()
    fill(c, lambda cc: cc.rectangle(0, 0, 149, 150), BLUE)
    c.restore()
    stroke(c, lambda cc: rrect(cc, 6, 6, 137, 226, 20), OUTLINE, 3)


@art("imgs/Race/ui_select_map_bg.png", 720, 460)
def _select_bg(cv):
    c = cv.c
    # the header band is dark enough for the game's white map name and cost
    board(c, 8, 8, 704, 444, r=46, band=(84, BLUE))
    stroke(c, lambda cc: (cc.move_to(14, 92), cc.line_to(706, 92)), OUTLINE, 3)


def track_card(cv, color, draw=None):
    """A track's card: the game writes its number and best score on it in white."""
    c = cv.c
    shape(c, lambda cc: rrect(cc, 8, 8, 133, 196, 22), color, line=3, shadow_dy=3)
    c.save()
    rrect(c, 8, 8, 133, 196, 22)
    c.clip()
    fill(c, lambda cc: cc.rectangle(0, 0, 149, 50), darker(color, 0.18))
    fill(c, lambda cc: cc.rectangle(0, 146, 149, 80), darker(color, 0.22))
    c.restore()
    stroke(c, lambda cc: rrect(cc, 8, 8, 133, 196, 22), OUTLINE, 3)
    if draw:
        draw(c)


add("imgs/Race/ui_track_training.png", 149, 220,
    lambda cv: track_card(cv, GREEN, lambda c: (horseshoe(c, 74, 100, 32, GOLD, 3),
                                               text(c, "Practice", 74, 178, 20, WHITE, line=2))), 1.5)
add("imgs/Race/ui_track_distance.png", 149, 220, lambda cv: track_card(cv, BLUE), 1.5)
add("imgs/Race/ui_track_time.png", 149, 220, lambda cv: track_card(cv, POWER, lambda c: g_clock(c, 74, 100, 30)), 1.5)


@art("imgs/Race/ui_track_shadow.png", 120, 24)
def _track_shadow(cv):
    fill(cv.c, lambda cc: ellipse(cc, 60, 12, 56, 9), radgrad(60, 12, 56, [(0, (0, 0, 0, 0.3)), (1, (0, 0, 0, 0))]))


@art("imgs/Race/ui_track_star.png", 44, 44)
def _track_star(cv):
    star_icon(cv.c, 22, 22, 19, GOLD, GOLD_SHADE, 2.5)


for d, name in ((-1, "left"), (1, "right")):
    add(f"imgs/Race/ui_arrow_{name}.png", 50, 80, lambda cv, d=d: (
        shape(cv.c, lambda cc: poly(cc, [(25 - d * 16, 8), (25 + d * 18, 40), (25 - d * 16, 72)]), GOLD, line=3,
              shine=0.3, shade=GOLD_SHADE)), 2)
