"""Screen backgrounds and the pieces of the home screen, loading screen, navigation bar and
care modules (imgs/Home, imgs/Loading, imgs/NavMenu, imgs/Module, imgs/Race page)."""
import math
import random

from food import FOODS
from horse import draw_head, draw_horse, place
from parts import *  # noqa: F401,F403
from props import EQUIPS, brush, sponge
from registry import add, art
from scenery import *  # noqa: F401,F403

# Full-screen backgrounds are 1440 x 720: the layouts' 960 x 640 sits in the middle
# (design x + 240, y + 40). The game scales them by the screen's width over 960 and its height
# over 640 about the layout's middle, so the widest screens (up to 3:1, past 21:9) and the
# tallest (4:3) still see only art.
BW, BH = 1440, 720


def Y(y):
    """Canvas y of a design y (the layouts count y up from the bottom)."""
    return BH - 40 - y


def X(x):
    return x + 240


def meadow_sky(c, horizon):
    sky(c, 0, 0, BW, BH)
    for x, y, s in ((100, 90, 46), (260, 120, 60), (640, 80, 44), (980, 150, 70), (1260, 90, 50)):
        cloud(c, x, y, s)


@art("imgs/Home/ui_home_bg.png", BW, BH)
def _home_bg(cv):
    c = cv.c
    horizon = Y(330)
    meadow_sky(c, horizon)
    fill(c, lambda cc: circle(cc, X(920), 130, 54), radgrad(X(920), 130, 90, [(0, rgb("#FFF6C8")), (0.6, rgb("#FFE680")),
                                                                        (1, rgb("#FFE680", 0))]))
    hills(c, 0, BW, hill_line(BW, horizon, 36, [(1, 2), (0.5, 5)], 0.3), BH, GRASS_FAR)
    barn(c, X(120), horizon + 40, 230)
    tree(c, X(40), horizon + 52, 70, GRASS_MID)
    tree(c, X(430), horizon + 46, 56, GRASS_MID)
    tree(c, X(860), horizon + 40, 64, GRASS_MID, kind="pine")
    hills(c, 0, BW, hill_line(BW, horizon + 60, 14, [(1, 1), (0.6, 3)], 1.1), BH, GRASS_MID)
    # the running horses' track (a curve through the layout's four dots) with a rail behind it
    pts = [(X(40), Y(250)), (X(300), Y(340)), (X(660), Y(340)), (X(1000), Y(250))]
    pts = [(pts[0][0] - 300, pts[0][1] + 60)] + pts + [(pts[3][0] + 300, pts[3][1] + 60)]

    def curve(cc, dy=0):
        cc.move_to(pts[0][0], pts[0][1] + dy)
        cc.line_to(pts[1][0], pts[1][1] + dy)
        cc.curve_to(pts[2][0], pts[2][1] + dy, pts[3][0], pts[3][1] + dy, pts[4][0], pts[4][1] + dy)
        cc.line_to(pts[5][0], pts[5][1] + dy)
    stroke(c, lambda cc: curve(cc, -2), OUTLINE, 46)
    stroke(c, lambda cc: curve(cc, -2), ROAD, 40)
    stroke(c, lambda cc: curve(cc, -14), ROAD_EDGE, 4)
    for t in range(0, 21):
        tt = t / 20
        x = (1 - tt) ** 3 * pts[1][0] + 3 * (1 - tt) ** 2 * tt * pts[2][0] + 3 * (1 - tt) * tt ** 2 * pts[3][0] + tt ** 3 * pts[4][0]
        y = (1 - tt) ** 3 * pts[1][1] + 3 * (1 - tt) ** 2 * tt * pts[2][1] + 3 * (1 - tt) * tt ** 2 * pts[3][1] + tt ** 3 * pts[4][1]
        shape(c, lambda cc, x=x, y=y: rrect(cc, x - 3, y - 52, 6, 30, 2), WHITE, line=2, shadow=False)
    stroke(c, lambda cc: curve(cc, -44), OUTLINE, 8)
    stroke(c, lambda cc: curve(cc, -44), WHITE, 5)
    # foreground meadow
    hills(c, 0, BW, hill_line(BW, Y(170), 18, [(1, 1), (0.4, 4)], 2.0), BH, GRASS_NEAR)
    flowers(c, 0, BW, Y(160), BH - 10, 60, 3)
    grass_tufts(c, 0, BW, Y(150), BH, 50, 4, darker(GRASS_NEAR, 0.15))


@art("imgs/Home/ui_home_leaf.png", 260, 160, 2)
def _leaf(cv):
    """A leafy sprig by the top-left corner. Its stem ends round inside the picture: the picture
    stands clear of the screen's edge on wide screens, so a stem cut at its border would show."""
    c = cv.c
    c.translate(22, 22)
    c.scale(0.86, 0.86)
    stroke(c, lambda cc: (cc.move_to(16, 16), cc.curve_to(90, 34, 150, 60, 250, 60)), OUTLINE, 14)
    stroke(c, lambda cc: (cc.move_to(16, 16), cc.curve_to(90, 34, 150, 60, 250, 60)), WOOD_DARK, 9)
    rnd = random.Random(9)
    for i in range(11):
        t = i / 10
        x = 16 + t * 234
        y = 16 + 44 * (1 - (1 - t) ** 2)
        for side in (-1, 1):
            a = math.radians(side * (40 + rnd.uniform(-15, 15)) + 90 * (side < 0))
            c.save()
            c.translate(x, y)
            c.rotate(math.radians(side * 50 + rnd.uniform(-10, 10)))
            col = GRASS_NEAR if (i + side) % 2 else GRASS_MID
            shape(c, lambda cc: ellipse(cc, 0, side * 18, 10, 20), col, line=2.5, shadow=False)
            stroke(c, lambda cc: (cc.move_to(0, 0), cc.line_to(0, side * 30)), darker(col, 0.2), 1.5)
            c.restore()


def _home_icon(cv, color, shade, draw):
    badge(cv, color, shade, draw, ring=(1, 1, 1, 0.5))


add("imgs/Home/ui_home_login_reward.png", 90, 90,
    lambda cv: _home_icon(cv, GOLD, GOLD_SHADE, lambda c, x, y, r: calendar(c, x, y, r * 0.62)), 2)
add("imgs/Home/ui_home_minigame.png", 110, 110,
    lambda cv: _home_icon(cv, GREEN, GREEN_SHADE, lambda c, x, y, r: gamepad(c, x, y, r * 0.62)), 2)
add("imgs/Home/ui_home_moregame.png", 100, 100,
    lambda cv: _home_icon(cv, BLUE, BLUE_SHADE, lambda c, x, y, r: g_grid(c, x, y, r * 0.5)), 2)
add("imgs/Home/ui_home_giftbox.png", 100, 100,
    lambda cv: _home_icon(cv, rgb("#F49AB4"), rgb("#E07C98"), lambda c, x, y, r: g_gift(c, x, y + r * 0.1, r * 0.55)), 2)


def calendar(c, cx, cy, s):
    shape(c, lambda cc: rrect(cc, cx - s, cy - s * 0.8, s * 2, s * 1.75, s * 0.25), WHITE, line=max(1.5, s * 0.1),
          shadow=False)
    c.save()
    rrect(c, cx - s, cy - s * 0.8, s * 2, s * 1.75, s * 0.25)
    c.clip()
    fill(c, lambda cc: cc.rectangle(cx - s, cy - s * 0.8, s * 2, s * 0.5), RED)
    c.restore()
    stroke(c, lambda cc: rrect(cc, cx - s, cy - s * 0.8, s * 2, s * 1.75, s * 0.25), OUTLINE, max(1.5, s * 0.1))
    for x in (-0.5, 0.5):
        shape(c, lambda cc, x=x: rrect(cc, cx + x * s - s * 0.1, cy - s * 1.0, s * 0.2, s * 0.4, s * 0.1), GREY,
              line=max(1.2, s * 0.08), shadow=False)
    text(c, "7", cx, cy + s * 0.32, s * 0.95, RED, line=s * 0.08, shadow=False)


def gamepad(c, cx, cy, s):
    def p(cc):
        rrect(cc, cx - s, cy - s * 0.5, s * 2, s, s * 0.5)
    shape(c, p, WHITE, line=max(1.5, s * 0.1), shadow=False)
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        fill(c, lambda cc, dx=dx, dy=dy: cc.rectangle(cx - s * 0.55 + dx * s * 0.14 - s * 0.07,
                                                      cy + dy * s * 0.14 - s * 0.07, s * 0.14, s * 0.14), INK)
    fill(c, lambda cc: cc.rectangle(cx - s * 0.62, cy - s * 0.07, s * 0.14, s * 0.14), INK)
    for dx, dy, col in ((0.45, -0.12, RED), (0.65, 0.12, BLUE)):
        fill(c, lambda cc, dx=dx, dy=dy: circle(cc, cx + dx * s, cy + dy * s, s * 0.13), col)


# ---- loading screen ----

@art("imgs/Loading/ui_loading_bg.png", BW, BH)
def _loading_bg(cv):
    c = cv.c
    horizon = Y(200)
    sky(c, 0, 0, BW, BH)
    for x, y, s in ((90, 110, 40), (240, 150, 50), (500, 90, 36), (960, 120, 56), (1220, 200, 40), (1370, 110, 44)):
        cloud(c, x, y, s)
    hills(c, 0, BW, hill_line(BW, horizon, 40, [(1, 2), (0.4, 5)], 0.8), BH, GRASS_FAR)
    hills(c, 0, BW, hill_line(BW, horizon + 70, 20, [(1, 3), (0.5, 1)], 1.7), BH, GRASS_MID)
    fence(c, 0, BW, horizon + 120, 40, spacing=80)
    hills(c, 0, BW, hill_line(BW, horizon + 150, 10, [(1, 2)], 0.2), BH, GRASS_NEAR)
    flowers(c, 0, BW, horizon + 160, BH, 50, 8)


@art("imgs/Loading/ui_loading_center.png", 240, 240, 1.5)
def _loading_center(cv):
    c = cv.c
    shape(c, lambda cc: circle(cc, 120, 116, 110), CREAM, line=4)
    stroke(c, lambda cc: circle(cc, 120, 116, 98), CREAM_EDGE, 5)
    horseshoe(c, 120, 112, 78, GOLD, 4, holes=True)
    c.save()
    c.translate(72, 46)
    c.scale(0.95, 0.95)
    draw_head(c, 0, 3.2)
    c.restore()


@art("imgs/Loading/ui_loading_wheel.png", 64, 64, 2)
def _wheel(cv):
    c = cv.c
    for i in range(8):
        a = 2 * math.pi * i / 8
        x, y = 32 + math.cos(a) * 21, 32 + math.sin(a) * 21
        col = mix(GOLD, WHITE, i / 10)
        shape(c, lambda cc, x=x, y=y, i=i: circle(cc, x, y, 4 + i * 0.45), col, line=2, shadow=False)


# ---- care hub: stable, wash bay and race page ----

def planks(c, x, y, w, h, color, line_col, width=64):
    fill(c, lambda cc: cc.rectangle(x, y, w, h), color)
    for i in range(int(w // width) + 1):
        xx = x + i * width
        stroke(c, lambda cc, xx=xx: (cc.move_to(xx, y), cc.line_to(xx, y + h)), line_col, 3)
        for k in range(3):
            ky = y + (i * 53 + k * 97) % max(1, int(h))
            fill(c, lambda cc, xx=xx, ky=ky: ellipse(cc, xx + width / 2, ky, 5, 2.5), line_col)


@art("imgs/Module/ui_stable_bg.png", BW, BH)
def _stable_bg(cv):
    c = cv.c
    floor = Y(190)
    planks(c, 0, 0, BW, floor, WOOD_LIGHT, darker(WOOD_LIGHT, 0.12))
    # beams
    for x in (X(-60), X(470), X(1000)):
        shape(c, lambda cc, x=x: cc.rectangle(x - 22, 0, 44, floor), WOOD, line=3, shadow=False)
    shape(c, lambda cc: cc.rectangle(-4, 140, BW + 8, 40), WOOD, line=3, shadow=False)
    # a window onto the paddock
    wx, wy, ww, wh = X(60), Y(520), 250, 170
    shape(c, lambda cc: rrect(cc, wx - 14, wy - 14, ww + 28, wh + 28, 16), WOOD_DARK, line=3)
    c.save()
    c.rectangle(wx, wy, ww, wh)
    c.clip()
    sky(c, wx, wy, ww, wh)
    cloud(c, wx + 70, wy + 50, 30)
    hills(c, wx, ww, hill_line(ww, wy + wh * 0.7, 12, [(1, 1)], 0.4), wy + wh, GRASS_FAR, outline=False)
    c.restore()
    for a, b in (((wx + ww / 2, wy), (wx + ww / 2, wy + wh)), ((wx, wy + wh / 2), (wx + ww, wy + wh / 2))):
        stroke(c, lambda cc, a=a, b=b: (cc.move_to(*a), cc.line_to(*b)), WOOD_DARK, 10)
    # horseshoe for luck, a hay rack on the wall
    horseshoe(c, X(620), Y(470), 32, GREY, 3)
    shape(c, lambda cc: rrect(cc, X(700), Y(430), 180, 90, 12), WOOD_DARK, line=3)
    for i in range(9):
        x = X(712) + i * 20
        stroke(c, lambda cc, x=x: (cc.move_to(x, Y(425)), cc.line_to(x, Y(350))), rgb("#F2D46B"), 7)
    # straw floor
    fill(c, lambda cc: cc.rectangle(0, floor, BW, BH - floor), lingrad(0, floor, 0, BH, [(0, rgb("#EACB7A")),
                                                                                     (1, rgb("#D9B25C"))]))
    stroke(c, lambda cc: (cc.move_to(0, floor), cc.line_to(BW, floor)), OUTLINE, 3)
    rnd = random.Random(12)
    for i in range(260):
        x, y = rnd.uniform(0, BW), rnd.uniform(floor + 6, BH)
        a = rnd.uniform(-0.5, 0.5)
        L = rnd.uniform(8, 18)
        col = rgb("#F6DE8C") if i % 2 else rgb("#C99E48")
        stroke(c, lambda cc, x=x, y=y, a=a, L=L: (cc.move_to(x, y), cc.line_to(x + math.cos(a) * L, y + math.sin(a) * L)),
               col, 2.5)
    # bales at the back corner
    for x, y in ((X(-120), floor - 10), (X(-50), floor - 10), (X(-85), floor - 70)):
        shape(c, lambda cc, x=x, y=y: rrect(cc, x, y - 60, 110, 70, 12), rgb("#F2D46B"), line=3, shade=rgb("#D9B23F"))
        stroke(c, lambda cc, x=x, y=y: (cc.move_to(x + 30, y - 60), cc.line_to(x + 30, y + 10)), RED, 4)
        stroke(c, lambda cc, x=x, y=y: (cc.move_to(x + 80, y - 60), cc.line_to(x + 80, y + 10)), RED, 4)


@art("imgs/Module/ui_module_bg.png", BW, BH)
def _wash_bg(cv):
    """The wash bay: tiled walls, a wet floor, the hose."""
    c = cv.c
    floor = Y(150)
    fill(c, lambda cc: cc.rectangle(0, 0, BW, floor), rgb("#DDF1F7"))
    for y in range(0, int(floor), 48):
        for x in range(0, BW, 48):
            col = rgb("#EAF7FB") if (x // 48 + y // 48) % 2 else rgb("#CFE9F2")
            fill(c, lambda cc, x=x, y=y: rrect(cc, x + 2, y + 2, 44, 44, 5), col)
    fill(c, lambda cc: cc.rectangle(0, floor - 60, BW, 60), rgb("#7FC6E0"))
    stroke(c, lambda cc: (cc.move_to(0, floor - 60), cc.line_to(BW, floor - 60)), OUTLINE, 3)
    # hose reel and a shelf of care bottles
    hx, hy = X(640), Y(470)
    stroke(c, lambda cc: (cc.move_to(hx, hy + 46), cc.curve_to(hx - 10, Y(330), hx + 90, Y(300), hx + 60, Y(160))),
           OUTLINE, 12)
    stroke(c, lambda cc: (cc.move_to(hx, hy + 46), cc.curve_to(hx - 10, Y(330), hx + 90, Y(300), hx + 60, Y(160))),
           GREEN, 7)
    shape(c, lambda cc: circle(cc, hx, hy, 46), GREEN, line=3, shade=GREEN_SHADE)
    stroke(c, lambda cc: circle(cc, hx, hy, 30), darker(GREEN_SHADE, 0.2), 6)
    shape(c, lambda cc: rrect(cc, X(230), Y(470), 260, 16, 4), WOOD, line=3)
    for i, col in enumerate((RED, BLUE, GOLD, GREEN, PINK)):
        x = X(250) + i * 48
        shape(c, lambda cc, x=x: rrect(cc, x, Y(470) - 56, 30, 56, 8), col, line=2.5, shadow=False, shine=0.3)
        shape(c, lambda cc, x=x: rrect(cc, x + 9, Y(470) - 68, 12, 14, 3), WHITE, line=2, shadow=False)
    # wet floor
    fill(c, lambda cc: cc.rectangle(0, floor, BW, BH - floor), lingrad(0, floor, 0, BH, [(0, rgb("#A9B8C4")),
                                                                                     (1, rgb("#8C9CAA"))]))
    stroke(c, lambda cc: (cc.move_to(0, floor), cc.line_to(BW, floor)), OUTLINE, 3)
    for x in range(-40, BW + 80, 120):
        stroke(c, lambda cc, x=x: (cc.move_to(x, floor), cc.line_to(x - 60, BH)), rgb("#7E8E9C"), 2)
    for x, y, rx in ((X(300), Y(60), 90), (X(700), Y(90), 60), (X(100), Y(20), 70)):
        fill(c, lambda cc, x=x, y=y, rx=rx: ellipse(cc, x, y, rx, rx * 0.22), rgb("#BFE6F5", 0.8))
    shape(c, lambda cc: ellipse(cc, X(560), Y(40), 40, 10), GREY_DARK, line=2.5, shadow=False)
    # a bucket
    shape(c, lambda cc: poly(cc, [(X(-80), Y(160)), (X(-10), Y(160)), (X(-18), Y(95)), (X(-72), Y(95))]), BLUE,
          line=3, shade=BLUE_SHADE)


@art("imgs/Race/ui_module_race_bg.png", BW, BH)
def _race_page_bg(cv):
    """The paddock with the training track, seen from the hub."""
    c = cv.c
    horizon = Y(380)
    meadow_sky(c, horizon)
    hills(c, 0, BW, hill_line(BW, horizon, 34, [(1, 2), (0.5, 3)], 2.2), BH, GRASS_FAR)
    for x in (X(60), X(380), X(880)):
        tree(c, x, horizon + 30, 50, GRASS_MID)
    # grandstand
    sx, sy = X(560), horizon + 34
    shape(c, lambda cc: cc.rectangle(sx, sy - 80, 260, 80), WHITE, line=3, shadow=False)
    for i in range(4):
        stroke(c, lambda cc, i=i: (cc.move_to(sx, sy - 20 - i * 18), cc.line_to(sx + 260, sy - 20 - i * 18)),
               rgb("#C8D2DC"), 3)
    # a crowd on the benches, so the stand reads as one and not as an empty board
    rnd = random.Random(27)
    crowd = [RED, BLUE, GOLD, GREEN, PINK, rgb("#9B6CE3"), WOOD]
    for i in range(3):
        y = sy - 27 - i * 18
        for k in range(12):
            x = sx + 12 + k * 21 + rnd.uniform(-3, 3)
            fill(c, lambda cc, x=x, y=y: rrect(cc, x - 6, y - 2, 12, 10, 4), rnd.choice(crowd))
            shape(c, lambda cc, x=x, y=y: circle(cc, x, y - 5, 4.2), rgb("#FFD9B8"), line=1.2, shadow=False)
    for i in range(6):
        shape(c, lambda cc, i=i: poly(cc, [(sx - 10 + i * 47, sy - 80), (sx + 37 + i * 47, sy - 80),
                                           (sx + 14 + i * 47, sy - 108)]), RED if i % 2 else WHITE, line=2.5,
              shadow=False)
    hills(c, 0, BW, hill_line(BW, horizon + 70, 10, [(1, 1)], 0.0), BH, GRASS_MID)
    # the oval track in front, with its white rail
    top = horizon + 110
    fill(c, lambda cc: cc.rectangle(0, top, BW, 160), ROAD)
    stroke(c, lambda cc: (cc.move_to(0, top), cc.line_to(BW, top)), ROAD_EDGE, 5)
    stroke(c, lambda cc: (cc.move_to(0, top + 160), cc.line_to(BW, top + 160)), ROAD_EDGE, 5)
    fence(c, 0, BW, top + 6, 40, spacing=80)
    fill(c, lambda cc: cc.rectangle(0, top + 160, BW, BH), GRASS_NEAR)
    flowers(c, 0, BW, top + 175, BH, 40, 21)
    grass_tufts(c, 0, BW, top + 170, BH, 40, 22, darker(GRASS_NEAR, 0.15))


@art("imgs/Race/ui_race_entry.png", 260, 200, 2)
def _race_entry(cv):
    """The sign that opens the map board."""
    c = cv.c
    for x in (70, 190):
        shape(c, lambda cc, x=x: rrect(cc, x - 8, 90, 16, 104, 5), WOOD_DARK, line=3, shadow=False)
    wood_board(c, 10, 12, 240, 120, r=22, line=3.5)
    text(c, "RACE", 130, 58, 44, WHITE)
    for x in (40, 220):
        g_flag(c, x, 98, 20)
    text(c, "Tap to choose a map", 130, 108, 15, CREAM, line=1.6, shadow=False)


# The map board keeps its own size: its layout scales it to the screen as a whole.
MW, MH = 1280, 720


@art("imgs/Race/ui_racemap_bg.png", MW, MH)
def _racemap_bg(cv):
    """The map board: a drawn country on parchment in a wooden frame; the maps are laid on it."""
    c = cv.c
    planks(c, 0, 0, MW, MH, WOOD, WOOD_DARK, 80)
    mx, my, mw, mh = 60, 30, MW - 120, MH - 60
    shape(c, lambda cc: rrect(cc, mx, my, mw, mh, 30), rgb("#F6EACB"), line=4)
    c.save()
    rrect(c, mx, my, mw, mh, 30)
    c.clip()
    for x in range(mx, mx + mw, 80):
        stroke(c, lambda cc, x=x: (cc.move_to(x, my), cc.line_to(x, my + mh)), rgb("#E6D4A8"), 1.5)
    for y in range(my, my + mh, 80):
        stroke(c, lambda cc, y=y: (cc.move_to(mx, y), cc.line_to(mx + mw, y)), rgb("#E6D4A8"), 1.5)
    rnd = random.Random(31)
    for k in range(26):
        x, y = rnd.uniform(mx, mx + mw), rnd.uniform(my + 30, my + mh)
        if k % 3 == 0:
            hills(c, x - 40, 80, lambda xx, y=y: y - 14 * math.sin(math.pi * xx / 80), y + 2, rgb("#C9E0A0"), line=2)
        else:
            tree(c, x, y, 14, rgb("#9CCB7A"), line=1.8)
    c.restore()
    # a compass rose in the corner of the part always on screen: the board is scaled by the
    # screen's width over 960 and its height over 640 and centred, so its middle 960 x 640 shows
    cx, cy = MW - 240, MH - 120
    stroke(c, lambda cc: circle(cc, cx, cy, 46), ROAD_EDGE, 3)
    for a in range(0, 360, 90):
        aa = math.radians(a - 90)
        fill(c, lambda cc, aa=aa: poly(cc, [(cx + math.cos(aa) * 56, cy + math.sin(aa) * 56),
                                            (cx + math.cos(aa + 1.57) * 10, cy + math.sin(aa + 1.57) * 10),
                                            (cx - math.cos(aa + 1.57) * 10, cy - math.sin(aa + 1.57) * 10)]),
             RED if a == 0 else ROAD_EDGE)
    stroke(c, lambda cc: rrect(cc, mx + 14, my + 14, mw - 28, mh - 28, 20), (ROAD_EDGE[0], ROAD_EDGE[1], ROAD_EDGE[2], 0.6), 3)


@art("imgs/Race/ui_race_gift.png", 70, 70, 2)
def _race_gift(cv):
    badge(cv, GOLD, GOLD_SHADE, lambda c, x, y, r: g_gift(c, x, y + r * 0.08, r * 0.58))


# ---- care module pieces ----

@art("imgs/Module/ui_tool_button.png", 84, 84, 2)
def _tool_button(cv):
    c = cv.c
    shape(c, lambda cc: circle(cc, 42, 40, 37), CREAM, line=3.5, shadow_dy=3.5)
    stroke(c, lambda cc: circle(cc, 42, 40, 30), CREAM_EDGE, 3)


@art("imgs/Module/ui_tool_icon.png", 40, 40, 2)
def _tool_icon(cv):
    fill(cv.c, lambda cc: star(cc, 20, 20, 15, 5, 4), GOLD)
    stroke(cv.c, lambda cc: star(cc, 20, 20, 15, 5, 4), OUTLINE, 2)


@art("imgs/Module/ui_manger.png", 160, 80, 2)
def _manger(cv):
    c = cv.c
    for x in (24, 136):
        shape(c, lambda cc, x=x: rrect(cc, x - 8, 40, 16, 38, 4), WOOD_DARK, line=3, shadow=False)

    def trough(cc):
        poly(cc, [(6, 22), (154, 22), (140, 64), (20, 64)])
    shape(c, trough, WOOD, line=3.5, shade=WOOD_DARK)
    stroke(c, lambda cc: (cc.move_to(14, 44), cc.line_to(146, 44)), WOOD_DARK, 2.5)
    shape(c, lambda cc: rrect(cc, 2, 14, 156, 14, 6), WOOD_LIGHT, line=3, shadow=False)


@art("imgs/Module/ui_horse_info.png", 240, 120, 2)
def _horse_info(cv):
    """The speed board: the game writes base speed, '+' and the equipment's speed on it."""
    c = cv.c
    board(c, 4, 4, 232, 110, r=24)
    g_speed(c, 38, 30, 18)
    text(c, "Speed", 130, 28, 20, INK, outline=None, shadow=False)
    fill(c, lambda cc: rrect(cc, 18, 48, 204, 52, 16), rgb("#F3E3C0"))


add("imgs/Module/btn_use_horse.png", 160, 70, lambda cv: button(cv, GREEN, GREEN_SHADE, "Ride", g_check), 2)
add("imgs/Module/btn_buy_horse.png", 160, 70,
    lambda cv: button(cv, GOLD, GOLD_SHADE, "Buy", lambda c, x, y, s: coin(c, x, y, s * 0.9)), 2)
add("imgs/Module/ui_horse_locked.png", 160, 70,
    lambda cv: button(cv, GREY, GREY_DARK, "Locked", lambda c, x, y, s: g_lock(c, x, y, s * 0.85)), 2)


@art("imgs/Module/ui_menu_panel.png", 240, 370, 2)
def _menu_panel(cv):
    """The board behind a module's menu: the tabs and the list stand on it, not on the wall."""
    board(cv.c, 4, 4, 232, 362, r=30, fill_=rgb("#F3DDB3"), edge=WOOD)


@art("imgs/Module/ui_equip_none.png", 80, 80)
def _equip_none(cv):
    """The 'take it off' row of the equipment list."""
    c = cv.c
    shape(c, lambda cc: rrect(cc, 4, 4, 72, 72, 16), radgrad(40, 36, 52, [(0, WHITE), (1, rgb("#F2E6CC"))]), line=2.5,
          shadow=False)
    stroke(c, lambda cc: circle(cc, 40, 40, 22), RED, 6)
    stroke(c, lambda cc: (cc.move_to(25, 55), cc.line_to(55, 25)), RED, 6)


def _tab(cv, draw, color=CREAM):
    c = cv.c
    shape(c, lambda cc: circle(cc, 40, 39, 35), color, line=3, shadow_dy=3)
    stroke(c, lambda cc: circle(cc, 40, 39, 29), CREAM_EDGE, 2.5)
    draw(c)


for k, i in enumerate((0, 3, 6, 9)):
    add(f"imgs/Module/ui_tab_food_{k + 1}.png", 80, 80, lambda cv, i=i: _tab(cv, lambda c: FOODS[i](c, 40, 40, 24)), 2)
for k, (name, draw, box) in enumerate(EQUIPS):
    def _eq(c, draw=draw, box=box):
        s = min(46 / box[0], 46 / box[1])
        draw(c, 40 - box[0] * s / 2, 40 - box[1] * s / 2, box[0] * s, box[1] * s, 0)
    add(f"imgs/Module/ui_tab_equip_{k + 1}.png", 80, 80, lambda cv, _eq=_eq: _tab(cv, _eq), 2)


# ---- navigation bar ----

AW = 2400  # wide enough to reach both edges of a 21:9 screen, centred on the layout


@art("imgs/NavMenu/ui_nav_top_bg.png", AW, 176)
def _nav_top(cv):
    """A striped awning along the top; its upper 80 points only show on 4:3 screens."""
    c = cv.c
    h = 150
    c.save()
    c.rectangle(0, 0, AW, h)
    c.clip()
    for i in range(0, AW // 50 + 1):
        fill(c, lambda cc, i=i: cc.rectangle(i * 50, 0, 50, h), RED if i % 2 else CREAM)
    c.restore()
    for i in range(0, AW // 50 + 1):
        def scallop(cc, i=i):
            cc.new_sub_path()
            cc.arc(i * 50 + 25, h, 25, 0, math.pi)
        col = RED if i % 2 else CREAM
        fill(c, scallop, col)
        stroke(c, scallop, OUTLINE, 3)
    fill(c, lambda cc: cc.rectangle(0, h - 8, AW, 8), (0, 0, 0, 0.08))
    stroke(c, lambda cc: (cc.move_to(0, h), cc.line_to(AW, h)), OUTLINE, 3)


@art("imgs/NavMenu/ui_nav_panel_bg.png", 200, 140, 2)
def _nav_panel(cv):
    board(cv.c, 4, 4, 192, 128, r=22)


@art("imgs/NavMenu/ui_nav_user_head.png", 72, 72, 2)
def _user_head(cv):
    """The player: a rider in a helmet."""
    def draw(c, x, y, r):
        skin = rgb("#FFD9B8")
        fill(c, lambda cc: circle(cc, x, y + r * 0.12, r * 0.52), skin)
        stroke(c, lambda cc: circle(cc, x, y + r * 0.12, r * 0.52), OUTLINE, 2.5)

        def helmet(cc):
            cc.new_sub_path()
            cc.arc(x, y + r * 0.02, r * 0.56, math.pi, 2 * math.pi)
            cc.line_to(x + r * 0.8, y + r * 0.02)
            cc.line_to(x - r * 0.56, y + r * 0.02)
            cc.close_path()
        shape(c, helmet, rgb("#2F4F8F"), line=2.5, shadow=False, shine=0.3)
        for dx in (-0.2, 0.2):
            fill(c, lambda cc, dx=dx: circle(cc, x + dx * r, y + r * 0.22, r * 0.07), INK)
        stroke(c, lambda cc: (cc.move_to(x - r * 0.15, y + r * 0.4), cc.curve_to(x - r * 0.05, y + r * 0.48,
                                                                                  x + r * 0.05, y + r * 0.48,
                                                                                  x + r * 0.15, y + r * 0.4)), OUTLINE, 2)
    badge(cv, BLUE, BLUE_SHADE, draw, ring=(1, 1, 1, 0.5))


def _status_board(cv, icon, height=44):
    """A status pill: icon on the left, a slot for the bar (x 40..160) or the number."""
    c = cv.c
    h = height
    shape(c, lambda cc: rrect(cc, 4, 4, cv.w - 8, h - 8, (h - 8) / 2), (1, 1, 1, 0.92), line=2.5, shadow_dy=2.5)
    if icon:
        icon(c, 19, h / 2 - 1, h / 2 - 4)


def _bar_slot(cv):
    c = cv.c
    fill(c, lambda cc: rrect(cc, 38, 12, 124, 20, 10), rgb("#5A4636", 0.3))


for name, icon in (("lv", lambda c, x, y, r: star_icon(c, x, y, r + 2, GOLD, GOLD_SHADE, 2)),
                   ("power", lambda c, x, y, r: heart_icon(c, x, y, r, POWER, 2)),
                   ("cleaning", lambda c, x, y, r: drop_icon(c, x, y, r, CLEAN, 2)),
                   ("health", lambda c, x, y, r: cross_icon(c, x, y, r - 1, HEALTH, 2))):
    add(f"imgs/NavMenu/ui_nav_board_{name}.png", 170, 44,
        lambda cv, icon=icon: (_status_board(cv, icon), _bar_slot(cv)), 2)
# The coin board is wider than the others: it holds up to ten digits (2,147,483,647 coins).
add("imgs/NavMenu/ui_nav_board_coin.png", 210, 48,
    lambda cv: (_status_board(cv, None, 48), coin(cv.c, 24, 23, 17, 2)), 2)


def bar(cv, color):
    c = cv.c
    w, h = cv.w, cv.h
    shape(c, lambda cc: rrect(cc, 1, 1, w - 2, h - 2, (h - 2) / 2), color, line=max(1.2, h * 0.08), shadow=False,
          shine=0.35, shade=darker(color, 0.1))


for name, col in (("lv", EXP), ("power", POWER), ("cleaning", CLEAN), ("health", HEALTH)):
    add(f"imgs/NavMenu/ui_nav_bar_{name}.png", 120, 18, lambda cv, col=col: bar(cv, col), 2)
for name, col in (("", EXP), ("_power", POWER), ("_cleaning", CLEAN), ("_health", HEALTH)):
    add(f"imgs/Common/ui_bar{name}.png", 300, 24, lambda cv, col=col: bar(cv, col))


@art("imgs/Common/ui_bar_track.png", 300, 24)
def _bar_track(cv):
    fill(cv.c, lambda cc: rrect(cc, 1, 1, 298, 22, 11), rgb("#5A4636", 0.25))
    stroke(cv.c, lambda cc: rrect(cc, 1, 1, 298, 22, 11), rgb("#5A4636", 0.35), 1.5)


NAV_TABS = [
    ("foods", GREEN, GREEN_SHADE, lambda c, x, y, r: FOODS[4](c, x, y, r * 0.62)),
    ("equip", BLUE, BLUE_SHADE, lambda c, x, y, r: EQUIPS[1][1](c, x - r * 0.62, y - r * 0.42, r * 1.24, r * 0.8, 0)),
    ("race", GOLD, GOLD_SHADE, lambda c, x, y, r: g_flag(c, x + r * 0.05, y, r * 0.58)),
    ("cleaning", CLEAN, darker(CLEAN, 0.15), lambda c, x, y, r: sponge(c, x, y, r * 0.5)),
    ("health", RED, RED_SHADE, lambda c, x, y, r: cross_icon(c, x, y, r * 0.5, HEALTH)),
]
for name, col, shade, draw in NAV_TABS:
    add(f"imgs/NavMenu/ui_nav_tab_{name}.png", 64, 64, lambda cv, col=col, shade=shade, draw=draw:
        badge(cv, col, shade, draw, ring=(1, 1, 1, 0.45)), 2)
add("imgs/NavMenu/ui_nav_tab_bg.png", 64, 64, lambda cv: badge(cv, WOOD_LIGHT, WOOD, lambda c, x, y, r: None,
                                                              ring=(1, 1, 1, 0.45)), 2)


@art("imgs/NavMenu/ui_nav_selected.png", 70, 70, 2)
def _selected(cv):
    c = cv.c
    stroke(c, lambda cc: circle(cc, 35, 35, 31), (1, 1, 1, 0.6), 7)
    stroke(c, lambda cc: circle(cc, 35, 35, 31), GOLD, 4)
    for a in (-45, 45, 135, 225):
        aa = math.radians(a)
        fill(c, lambda cc, aa=aa: star(cc, 35 + math.cos(aa) * 31, 35 + math.sin(aa) * 31, 6, 2, 4), WHITE)


add("imgs/NavMenu/ui_nav_minigame.png", 72, 72,
    lambda cv: badge(cv, GREEN, GREEN_SHADE, lambda c, x, y, r: gamepad(c, x, y, r * 0.62), (1, 1, 1, 0.45)), 2)
add("imgs/NavMenu/ui_nav_moregame.png", 64, 64,
    lambda cv: badge(cv, BLUE, BLUE_SHADE, lambda c, x, y, r: g_grid(c, x, y, r * 0.5), (1, 1, 1, 0.45)), 2)
add("imgs/NavMenu/ui_nav_giftbox.png", 64, 64,
    lambda cv: badge(cv, PINK, rgb("#E07C98"), lambda c, x, y, r: g_gift(c, x, y + r * 0.1, r * 0.55), (1, 1, 1, 0.45)), 2)
add("imgs/NavMenu/ui_nav_video.png", 80, 80,
    lambda cv: badge(cv, BLUE, BLUE_SHADE, lambda c, x, y, r: g_camera(c, x, y, r * 0.55), (1, 1, 1, 0.45)), 2)


@art("imgs/NavMenu/ui_nav_video_reward.png", 72, 72, 2)
def _video_reward(cv):
    """The reward a video brings: a coin bubble under the camera button."""
    c = cv.c
    shape(c, lambda cc: (rrect(cc, 6, 14, 60, 52, 22), cc.move_to(26, 16), cc.line_to(36, 2), cc.line_to(46, 16)),
          WHITE, line=2.5)
    coin(c, 30, 40, 13, 2)
    coin(c, 44, 46, 11, 2)
