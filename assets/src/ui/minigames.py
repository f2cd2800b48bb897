"""The mini-games' shared screens and HUD (Minigames/UI) and their countdown, star and time
icons (Minigames/Common)."""
import math
import random

from parts import *  # noqa: F401,F403
from registry import add, art
from scenery import *  # noqa: F401,F403

UI = "Minigames/UI/"
PURPLE, PURPLE_SHADE = rgb("#8E7BE0"), rgb("#6E5BC4")

# ---- the digit atlas: '0'..'9' and ':' in cells of one width ----

CELL_W, CELL_H = 22, 36  # narrow cells, digits filling them: no gaps between the figures of a number
DIGITS = "0123456789:"


@art(UI + "ui_digits.png", CELL_W * len(DIGITS), CELL_H)
def _digits(cv):
    c = cv.c
    for i, ch in enumerate(DIGITS):
        cx = i * CELL_W + CELL_W / 2
        text(c, ch, cx, CELL_H / 2, 34, WHITE, line=2.6, shadow=False, maxw=CELL_W - 1)


# ---- backgrounds ----

@art(UI + "ui_bg.png", 960, 640)
def _bg(cv):
    """The mini-games' own backdrop: a playful blue with confetti."""
    c = cv.c
    fill(c, lambda cc: cc.rectangle(0, 0, 960, 640), lingrad(0, 0, 0, 640, [(0, rgb("#6FC3F0")), (1, rgb("#A8E0F8"))]))
    rnd = random.Random(17)
    cols = [GOLD, WHITE, PINK, GREEN, rgb("#FFFFFF", 0.6)]
    for k in range(90):
        x, y = rnd.uniform(0, 960), rnd.uniform(0, 640)
        r = rnd.uniform(3, 9)
        col = cols[k % len(cols)]
        if k % 3 == 0:
            fill(c, lambda cc, x=x, y=y, r=r: star(cc, x, y, r * 1.4, r * 0.6), (col[0], col[1], col[2], 0.55))
        else:
            fill(c, lambda cc, x=x, y=y, r=r: circle(cc, x, y, r), (col[0], col[1], col[2], 0.4))
    hills(c, 0, 960, hill_line(960, 560, 20, [(1, 2), (0.5, 3)], 0.5), 640, GRASS_MID)


@art(UI + "ui_bg_findcat.png", 960, 640)
def _findcat_bg(cv):
    """A cosy room: striped wallpaper, a window, a wooden floor for the boxes."""
    c = cv.c
    floor = 400
    for x in range(0, 960, 40):
        fill(c, lambda cc, x=x: cc.rectangle(x, 0, 40, floor), rgb("#FBE3C8") if (x // 40) % 2 else rgb("#F6D4B0"))
    shape(c, lambda cc: rrect(cc, 380, 60, 200, 150, 12), WOOD_DARK, line=3)
    sky(c, 392, 72, 176, 126)
    cloud(c, 440, 110, 22)
    stroke(c, lambda cc: (cc.move_to(480, 72), cc.line_to(480, 198)), WOOD_DARK, 8)
    fill(c, lambda cc: cc.rectangle(0, floor - 30, 960, 30), WOOD_LIGHT)
    stroke(c, lambda cc: (cc.move_to(0, floor - 30), cc.line_to(960, floor - 30)), OUTLINE, 3)
    fill(c, lambda cc: cc.rectangle(0, floor, 960, 240), WOOD)
    for y in range(floor, 640, 40):
        stroke(c, lambda cc, y=y: (cc.move_to(0, y), cc.line_to(960, y)), WOOD_DARK, 2.5)
        off = (y // 40) % 2 * 90
        for x in range(off, 960, 180):
            stroke(c, lambda cc, x=x, y=y: (cc.move_to(x, y), cc.line_to(x, y + 40)), WOOD_DARK, 2.5)
    shape(c, lambda cc: ellipse(cc, 480, 540, 300, 60), rgb("#E98B7A"), line=3, shadow=False)
    stroke(c, lambda cc: ellipse(cc, 480, 540, 260, 46), rgb("#FFF6E2", 0.7), 4)
    # a picture frame with a horseshoe and a plant
    shape(c, lambda cc: rrect(cc, 120, 100, 110, 90, 8), WOOD, line=3)
    fill(c, lambda cc: cc.rectangle(132, 112, 86, 66), CREAM)
    horseshoe(c, 175, 146, 22, GOLD, 2)
    shape(c, lambda cc: poly(cc, [(770, 330), (830, 330), (820, 380), (780, 380)]), RED, line=3, shadow=False)
    for a in (-40, -10, 20, 45):
        c.save()
        c.translate(800, 330)
        c.rotate(math.radians(a))
        shape(c, lambda cc: ellipse(cc, 0, -34, 10, 30), GREEN, line=2.5, shadow=False)
        c.restore()


@art(UI + "ui_sea.png", 960, 460)
def _sea(cv):
    c = cv.c
    fill(c, lambda cc: cc.rectangle(0, 0, 960, 460), lingrad(0, 0, 0, 460, [(0, rgb("#4FB3E8")), (1, rgb("#1F6FA8"))]))
    for y, a in ((10, 0.6), (40, 0.35)):
        for x in range(0, 960, 80):
            stroke(c, lambda cc, x=x, y=y: (cc.move_to(x, y), cc.curve_to(x + 20, y - 8, x + 40, y - 8, x + 60, y)),
                   (1, 1, 1, a), 3)
    rnd = random.Random(8)
    for k in range(12):
        x = rnd.uniform(0, 960)
        h = rnd.uniform(60, 140)

        def weed(cc, x=x, h=h):
            cc.move_to(x, 460)
            cc.curve_to(x - 20, 460 - h * 0.3, x + 20, 460 - h * 0.7, x, 460 - h)
        stroke(c, weed, OUTLINE, 11)
        stroke(c, weed, rgb("#4E9A6A"), 7)
    shape(c, lambda cc: (cc.move_to(0, 460), cc.line_to(0, 420), cc.curve_to(240, 400, 480, 440, 720, 415),
                         cc.curve_to(840, 405, 900, 410, 960, 420), cc.line_to(960, 460), cc.close_path()),
          rgb("#E9D39A"), line=3, shadow=False)
    for x, y in ((120, 440), (600, 432), (820, 445)):
        shape(c, lambda cc, x=x, y=y: star(cc, x, y, 12, 6), rgb("#FF9F8A"), line=2, shadow=False)


@art(UI + "ui_sky.png", 960, 220)
def _sky(cv):
    c = cv.c
    sky(c, 0, 0, 960, 220)
    for x, y, s in ((140, 60, 34), (520, 40, 26), (800, 80, 40)):
        cloud(c, x, y, s)
    hills(c, 0, 960, hill_line(960, 190, 16, [(1, 2), (0.5, 3)], 1.0), 220, GRASS_FAR, line=2.5)


@art(UI + "ui_boat.png", 200, 60, 2)
def _boat(cv):
    c = cv.c
    shape(c, lambda cc: (cc.move_to(4, 16), cc.line_to(196, 16), cc.curve_to(186, 48, 160, 58, 100, 58),
                         cc.curve_to(40, 58, 14, 48, 4, 16), cc.close_path()), WOOD, line=3, shade=WOOD_DARK)
    shape(c, lambda cc: rrect(cc, 2, 10, 196, 10, 5), WOOD_LIGHT, line=2.5, shadow=False)
    stroke(c, lambda cc: (cc.move_to(30, 34), cc.line_to(170, 34)), WOOD_DARK, 2)
    shape(c, lambda cc: rrect(cc, 84, 26, 32, 14, 6), RED, line=2.5, shadow=False)


@art(UI + "ui_field.png", 700, 640)
def _field(cv):
    """Hit the mouse: the meadow the mice run across."""
    c = cv.c
    fill(c, lambda cc: cc.rectangle(0, 0, 700, 640), lingrad(0, 0, 0, 640, [(0, GRASS_MID), (1, GRASS_NEAR)]))
    grass_tufts(c, 0, 700, 20, 630, 90, 3, darker(GRASS_NEAR, 0.12), 12)
    flowers(c, 0, 700, 20, 630, 40, 5, r=3.5)


@art(UI + "ui_lanes.png", 700, 400)
def _lanes(cv):
    c = cv.c
    for k in range(4):
        y = 12 + k * 100
        fill(c, lambda cc, y=y: rrect(cc, 0, y, 700, 76, 38), ROAD)
        stroke(c, lambda cc, y=y: rrect(cc, 0, y, 700, 76, 38), ROAD_EDGE, 4)


@art(UI + "ui_house.png", 260, 640)
def _house(cv):
    """The larder the mice run for: a barn wall with their holes."""
    c = cv.c
    fill(c, lambda cc: cc.rectangle(0, 0, 260, 640), RED)
    for x in range(0, 260, 44):
        stroke(c, lambda cc, x=x: (cc.move_to(x, 0), cc.line_to(x, 640)), RED_SHADE, 3)
    stroke(c, lambda cc: (cc.move_to(2, 0), cc.line_to(2, 640)), OUTLINE, 4)
    for k in range(4):
        y = 120 + 12 + k * 100 + 38
        shape(c, lambda cc, y=y: (cc.new_sub_path(), cc.arc(40, y + 20, 30, math.pi, 2 * math.pi), cc.close_path()),
              rgb("#3A2418"), line=3, shadow=False)
    for x, y in ((150, 80), (190, 560)):
        shape(c, lambda cc, x=x, y=y: poly(cc, [(x - 40, y + 20), (x + 40, y + 20), (x + 40, y - 10)]), GOLD, line=3,
              shadow=False)
        for hx, hy in ((x + 10, y + 8), (x + 24, y + 12)):
            fill(c, lambda cc, hx=hx, hy=hy: circle(cc, hx, hy, 4), GOLD_SHADE)


@art(UI + "ui_line.png", 8, 64)
def _line(cv):
    fill(cv.c, lambda cc: cc.rectangle(0, 0, 8, 64), WHITE)


@art(UI + "ui_marker.png", 2, 2)
def _marker(cv):
    """Invisible place markers (the boat's rope and catch points)."""


@art(UI + "ui_dot.png", 12, 12, 2)
def _dot(cv):
    shape(cv.c, lambda cc: circle(cc, 6, 6, 4.5), WHITE, line=1.5, shadow=False)


# ---- boards, bars and titles ----

@art(UI + "ui_board.png", 120, 120)
def _board(cv):
    board(cv.c, 4, 3, 112, 110, r=30, edge=rgb("#B9A6F2"))


@art(UI + "ui_board_inner.png", 120, 60)
def _board_inner(cv):
    fill(cv.c, lambda cc: rrect(cc, 2, 2, 116, 56, 20), rgb("#EDE6FF"))
    stroke(cv.c, lambda cc: rrect(cc, 2, 2, 116, 56, 20), rgb("#B9A6F2"), 3)


@art(UI + "ui_bar_top.png", 960, 80)
def _bar_top(cv):
    """The games' top strip; it is stretched across the window, the icons beside the numbers
    are their own images so they stay by them."""
    c = cv.c
    # Opaque wood, so nothing behind (the fishing sky's clouds) shows through the numbers.
    fill(c, lambda cc: cc.rectangle(0, 0, 960, 72), lingrad(0, 0, 0, 72, [(0, rgb("#6B4A34")), (1, rgb("#533726"))]))
    fill(c, lambda cc: cc.rectangle(0, 69, 960, 3), OUTLINE)
    fill(c, lambda cc: cc.rectangle(0, 72, 960, 8), rgb("#3A2A20", 0.25))


add(UI + "ui_icon_time.png", 40, 40, lambda cv: g_clock(cv.c, 20, 20, 18), 2)
add(UI + "ui_icon_round.png", 40, 40, lambda cv: g_flag(cv.c, 20, 20, 16), 2)


@art(UI + "ui_bar_list.png", 960, 100)
def _bar_list(cv):
    c = cv.c
    fill(c, lambda cc: cc.rectangle(0, 0, 960, 90), PURPLE)
    fill(c, lambda cc: cc.rectangle(0, 0, 960, 36), (1, 1, 1, 0.12))
    fill(c, lambda cc: cc.rectangle(0, 90, 960, 10), PURPLE_SHADE)
    stroke(c, lambda cc: (cc.move_to(0, 98), cc.line_to(960, 98)), OUTLINE, 3)


def title(cv, word, color, shade, icon=None):
    c = cv.c
    w, h = cv.w, cv.h
    shape(c, lambda cc: rrect(cc, 4, 4, w - 8, h - 12, (h - 12) / 2), color, line=3, shine=0.25, shade=shade,
          shadow_dy=3)
    text(c, word, w / 2, (h - 8) / 2 + 1, (h - 12) * 0.55, WHITE, maxw=w - 40)
    if icon:
        icon(c, w, h)


add(UI + "ui_title_list.png", 260, 60, lambda cv: title(cv, "Mini Games", GOLD, GOLD_SHADE), 2)
add(UI + "ui_title_pause.png", 300, 70, lambda cv: title(cv, "Paused", BLUE, BLUE_SHADE), 2)


@art(UI + "ui_title_win.png", 320, 80, 2)
def _win(cv):
    c = cv.c
    ribbon(c, 160, 42, 250, 56, GREEN, GREEN_SHADE, "You win!", 29)
    for x, y, r in ((22, 26, 14), (298, 26, 14), (160, 10, 9)):
        star_icon(c, x, y, r)


@art(UI + "ui_title_lose.png", 320, 80, 2)
def _lose(cv):
    """Wordless: each game writes over it how that play was lost."""
    ribbon(cv.c, 160, 42, 250, 56, GREY_DARK, darker(GREY_DARK, 0.2))


@art(UI + "ui_loading.png", 300, 80, 2)
def _loading(cv):
    """A pill with 'Loading'; the game's three dots hop at its right."""
    c = cv.c
    shape(c, lambda cc: rrect(cc, 4, 4, 292, 68, 34), PURPLE, line=3, shine=0.25, shade=PURPLE_SHADE)
    text(c, "Loading", 110, 38, 30, WHITE)


add(UI + "ui_icon_coin.png", 40, 40, lambda cv: coin(cv.c, 20, 20, 17, 2), 2)
add(UI + "ui_icon_target.png", 40, 40, lambda cv: star_icon(cv.c, 20, 21, 18, GOLD, GOLD_SHADE, 2), 2)

BUTTONS = [
    ("ui_btn_pause.png", 60, 60, GOLD, GOLD_SHADE, None, g_pause, True),
    ("ui_btn_play.png", 70, 70, GREEN, GREEN_SHADE, None, g_play, True),
    ("ui_btn_close.png", 80, 80, RED, RED_SHADE, None, g_cross, True),
    ("ui_btn_retry.png", 160, 90, GREEN, GREEN_SHADE, "Again", g_retry, False),
    ("ui_btn_quit.png", 160, 90, RED, RED_SHADE, "Quit", g_house, False),
    ("ui_btn_start.png", 120, 80, GREEN, GREEN_SHADE, "Play", None, False),
]
for name, w, h, col, shade, word, glyph, round_ in BUTTONS:
    if round_:
        add(UI + name, w, h, lambda cv, col=col, shade=shade, glyph=glyph: round_button(cv, col, shade, glyph), 2)
    else:
        add(UI + name, w, h, lambda cv, col=col, shade=shade, word=word, glyph=glyph:
            button(cv, col, shade, word, glyph, pill=False, gscale=0.26), 2)


# ---- countdown, stars, time ----

for n in (1, 2, 3):
    add(f"Minigames/Common/countdown_0{n}.png", 160, 180,
        lambda cv, n=n: text(cv.c, str(n), 80, 90, 160, GOLD, line=12, maxw=150))


@art("Minigames/Common/countdown_go.png", 240, 160)
def _go(cv):
    text(cv.c, "GO!", 120, 80, 110, GREEN, line=10, maxw=228)


@art("Minigames/Common/ui_minigame_floor_stars.png", 44, 44)
def _stars(cv):
    star_icon(cv.c, 22, 22, 19, GOLD, GOLD_SHADE, 2.5)


@art("Minigames/Common/mini_ui_info_time.png", 48, 48)
def _time(cv):
    g_clock(cv.c, 24, 24, 21)
