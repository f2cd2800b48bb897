"""Shared pop-up pieces, buttons and icons (imgs/Common, imgs/Guide, imgs/Photo, imgs/Horse, imgs/Nav)."""
import math

from horse import draw_head, draw_horse, place
from parts import *  # noqa: F401,F403
from registry import add, art

# ---- buttons with a word ----

WORD_BUTTONS = [
    ("imgs/Common/btn_ok.png", 180, 76, GREEN, GREEN_SHADE, "OK", None),
    ("imgs/Common/btn_yes.png", 160, 70, GREEN, GREEN_SHADE, "Yes", None),
    ("imgs/Common/btn_no.png", 160, 70, RED, RED_SHADE, "No", None),
    ("imgs/Common/btn_get.png", 180, 80, GREEN, GREEN_SHADE, "Get", None),
    ("imgs/Common/btn_get_video.png", 180, 80, BLUE, BLUE_SHADE, "Get x2", g_camera),
    ("imgs/Common/btn_video.png", 200, 80, BLUE, BLUE_SHADE, "Watch", g_camera),
    ("imgs/Common/btn_facebook.png", 180, 76, BLUE, BLUE_SHADE, "Share", g_share),
    ("imgs/Common/btn_rate.png", 200, 70, GOLD, GOLD_SHADE, "Rate",
     lambda c, x, y, s: star_icon(c, x, y, s * 0.95, WHITE, rgb("#FFE9A0"))),
    ("imgs/Photo/btn_photo_save.png", 150, 70, GREEN, GREEN_SHADE, "Save", g_download),
    ("imgs/Photo/btn_photo_share.png", 150, 70, BLUE, BLUE_SHADE, "Share", g_share),
    ("imgs/Photo/btn_photo_email.png", 150, 70, GOLD, GOLD_SHADE, "Mail", g_envelope),
    ("imgs/Race/btn_get.png", 120, 56, GREEN, GREEN_SHADE, "Get", None),
    ("imgs/Race/UI/ui_start.png", 220, 80, GREEN, GREEN_SHADE, "Start", g_play),
]
for path, w, h, col, shade, word, glyph in WORD_BUTTONS:
    add(path, w, h, lambda cv, col=col, shade=shade, word=word, glyph=glyph: button(cv, col, shade, word, glyph), 2)


@art("imgs/Common/btn_buy.png", 200, 80, 2)
def _buy(cv):
    # The price is written by the game at x 120; the coin sits on the left.
    button(cv, GREEN, GREEN_SHADE)
    coin(cv.c, 48, cv.h / 2 - 2, 20)


@art("imgs/Race/ui_got_it.png", 120, 56, 2)
def _got_it(cv):
    c = cv.c
    shape(c, lambda cc: rrect(cc, 4, 4, 112, 44, 22), rgb("#E8E2D0"), line=2.5, shadow_dy=2.5)
    g_check(c, 30, 26, 12, GREEN)
    text(c, "Got", 76, 26, 20, GREEN_SHADE, outline=None, shadow=False)


# ---- round buttons ----

ROUND_BUTTONS = [
    ("imgs/Common/btn_close.png", 70, RED, RED_SHADE, g_cross, 0.34),
    ("imgs/Common/ui_back.png", 60, WOOD, WOOD_DARK, g_back, 0.36),
    ("imgs/Home/btn_sound_on.png", 70, BLUE, BLUE_SHADE, lambda c, x, y, s: g_speaker(c, x, y, s, True), 0.34),
    ("imgs/Home/btn_sound_off.png", 70, GREY_DARK, darker(GREY_DARK), lambda c, x, y, s: g_speaker(c, x, y, s, False), 0.34),
    ("imgs/Home/btn_parent.png", 70, GOLD, GOLD_SHADE, g_parents, 0.36),
    ("imgs/Home/btn_moregame.png", 80, WOOD_LIGHT, WOOD, g_grid, 0.3),
    ("imgs/Race/UI/ui_pause.png", 70, GOLD, GOLD_SHADE, g_pause, 0.32),
    ("imgs/Race/UI/ui_home.png", 120, WOOD, WOOD_DARK, g_house, 0.34),
    ("imgs/Race/UI/ui_resume.png", 120, GREEN, GREEN_SHADE, g_play, 0.34),
    ("imgs/NavMenu/ui_nav_home.png", 84, WOOD, WOOD_DARK, g_house, 0.34),
]
for path, size, col, shade, glyph, k in ROUND_BUTTONS:
    add(path, size, size, lambda cv, col=col, shade=shade, glyph=glyph, k=k: round_button(cv, col, shade, glyph, k), 2)


# ---- boards ----

@art("imgs/Common/ui_dialog_bg.png", 120, 120)
def _dialog(cv):
    board(cv.c, 4, 3, 112, 110, r=30)


@art("imgs/Guide/guide_board.png", 120, 120)
def _guide_board(cv):
    board(cv.c, 4, 3, 112, 110, r=30, fill_=rgb("#FFFDF6"), edge=rgb("#8FCB6B"))


@art("imgs/Common/ui_mask_bg.png", 16, 16)
def _mask(cv):
    fill(cv.c, lambda cc: cc.rectangle(0, 0, 16, 16), rgb("#1E140C"))


@art("imgs/Common/ui_block.png", 130, 130, 2)
def _block(cv):
    c = cv.c
    shape(c, lambda cc: rrect(cc, 5, 4, 120, 118, 24), rgb("#FFFDF6"), line=3, shadow_dy=3)
    stroke(c, lambda cc: rrect(cc, 13, 12, 104, 102, 17), CREAM_EDGE, 3)


@art("imgs/Common/ui_levelup_bg.png", 600, 400)
def _levelup_bg(cv):
    c = cv.c
    board(c, 8, 40, 584, 352, r=46)
    stroke(c, lambda cc: rrect(cc, 26, 58, 548, 316, 32), (CREAM_EDGE[0], CREAM_EDGE[1], CREAM_EDGE[2], 0.7), 3)
    ribbon(c, 300, 52, 380, 78, GOLD, GOLD_SHADE, "Level Up!", 38)


@art("imgs/Common/ui_welldone_title.png", 400, 120, 2)
def _welldone(cv):
    c = cv.c
    for x, r in ((56, 18), (344, 18), (200, 0)):
        if r:
            star_icon(c, x, 30, r)
    ribbon(c, 200, 70, 320, 76, GREEN, GREEN_SHADE, "Well done!", 36)


# ---- light effects ----

@art("imgs/Common/ani_common_light.png", 400, 400)
def _light(cv):
    light_rays(cv, 12, rgb("#FFF1B0", 0.75))


@art("imgs/Common/ani_common_light2.png", 400, 400)
def _light2(cv):
    light_rays(cv, 18, rgb("#FFFFFF", 0.45), inner=0.2)


@art("imgs/Common/ui_dot_light.png", 720, 520)
def _dot_light(cv):
    c = cv.c
    import random
    rnd = random.Random(7)
    for i in range(70):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.25, 1.0)
        x = 360 + math.cos(a) * d * 340
        y = 260 + math.sin(a) * d * 240
        r = rnd.uniform(2, 7)
        col = (GOLD_SHINE if i % 3 else WHITE)
        glow = radgrad(x, y, r * 3, [(0, (col[0], col[1], col[2], 0.7)), (1, (col[0], col[1], col[2], 0))])
        fill(c, lambda cc, x=x, y=y, r=r: circle(cc, x, y, r * 3), glow)
        if i % 5 == 0:
            fill(c, lambda cc, x=x, y=y, r=r: star(cc, x, y, r * 1.8, r * 0.5, 4), (1, 1, 1, 0.9))
        else:
            fill(c, lambda cc, x=x, y=y, r=r: circle(cc, x, y, r * 0.6), (1, 1, 1, 0.9))


@art("imgs/Common/ui_login_light.png", 112, 142)
def _login_light(cv):
    c = cv.c
    for k, a in ((9, 0.25), (6, 0.45), (3.5, 0.9)):
        stroke(c, lambda cc: rrect(cc, 6, 6, 100, 130, 18), (1, 0.86, 0.35, a), k)


# ---- small marks ----

def _red_dot(cv):
    c = cv.c
    r = cv.w / 2 - 3
    shape(c, lambda cc: circle(cc, cv.w / 2, cv.h / 2, r), RED, line=max(1.5, r * 0.28), outline=WHITE + (), shadow=False)
    fill(c, lambda cc: ellipse(cc, cv.w / 2 - r * 0.3, cv.h / 2 - r * 0.35, r * 0.3, r * 0.2), (1, 1, 1, 0.6))


add("imgs/Common/ui_red_dot.png", 24, 24, _red_dot, 2)
add("imgs/Common/ui_reddot.png", 24, 24, _red_dot, 2)


@art("imgs/Common/ui_lock.png", 60, 60)
def _lock(cv):
    g_lock(cv.c, 30, 33, 23)


@art("imgs/Common/ui_login_check.png", 60, 60)
def _check(cv):
    c = cv.c
    shape(c, lambda cc: circle(cc, 30, 29, 25), GREEN, line=3, shade=GREEN_SHADE)
    g_check(c, 30, 29, 15)


# ---- coins, rewards and care icons ----

@art("imgs/Common/ui_jinbi_02.png", 50, 50)
def _coin(cv):
    coin(cv.c, 25, 24, 21, 2.5)


@art("imgs/Common/ui_reward_0.png", 56, 56)
def _reward0(cv):
    coin(cv.c, 28, 27, 24, 2.5)


@art("imgs/Common/Shop/ui_shangcheg_jinbi.png", 64, 64)
def _coin_pile(cv):
    coin_pile(cv.c, 32, 33, 15)


@art("imgs/Common/ui_reward_1.png", 150, 150)
def _reward1(cv):
    """A sack of coins."""
    c = cv.c

    def sack(cc):
        cc.move_to(56, 40)
        cc.curve_to(20, 70, 16, 132, 75, 134)
        cc.curve_to(134, 132, 130, 70, 94, 40)
        cc.close_path()
    shape(c, sack, rgb("#D9A066"), line=3.5, shade=rgb("#BC8348"))
    shape(c, lambda cc: ellipse(cc, 75, 36, 26, 12), rgb("#D9A066"), line=3.5, shadow=False)
    shape(c, lambda cc: rrect(cc, 52, 42, 46, 10, 5), RED, line=3, shadow=False)
    coin(c, 75, 92, 24, 3)
    for x, y in ((36, 126), (112, 124), (128, 108)):
        coin(c, x, y, 13, 2.5)


@art("imgs/Common/ui_reward_2.png", 160, 160)
def _reward2(cv):
    """A treasure chest spilling coins: the mini-game prize."""
    c = cv.c
    shape(c, lambda cc: rrect(cc, 22, 70, 116, 70, 10), WOOD, line=3.5, shade=WOOD_DARK)

    def lid(cc):
        cc.move_to(20, 76)
        cc.curve_to(20, 36, 140, 36, 140, 76)
        cc.close_path()
    shape(c, lid, WOOD_LIGHT, line=3.5, shadow=False, shade=WOOD)
    for x in (44, 116):
        fill(c, lambda cc, x=x: cc.rectangle(x - 5, 48, 10, 92), GOLD_SHADE)
    shape(c, lambda cc: rrect(cc, 68, 68, 24, 26, 5), GOLD, line=3, shadow=False)
    fill(c, lambda cc: circle(cc, 80, 80, 4), INK)
    for x, y, r in ((34, 142, 13), (60, 146, 12), (104, 146, 12), (128, 140, 13), (80, 36, 14), (50, 30, 10),
                    (112, 30, 11)):
        coin(c, x, y, r, 2.5)


@art("imgs/Common/ui_reward_bg.png", 120, 120, 2)
def _reward_bg(cv):
    # The video gift's prize tile. The prize shows gold (coins, and a food icon the game tints
    # yellow), so the tile is a deep blue that a gold prize stands out on.
    c = cv.c
    shape(c, lambda cc: rrect(cc, 5, 4, 110, 108, 24), radgrad(60, 50, 74, [(0, lighter(BLUE, 0.35)), (1, BLUE_SHADE)]),
          line=3, shadow_dy=3)
    stroke(c, lambda cc: rrect(cc, 12, 11, 96, 94, 18), (1, 1, 1, 0.45), 3)


REWARD_BUTTONS = [
    ("imgs/Common/ui_reward_btn.png", BLUE, lambda c: coin_pile(c, 80, 96, 24)),
    ("imgs/Common/ui_reward_btn_minigame.png", GREEN, lambda c: g_grid(c, 80, 92, 38)),
    ("imgs/Common/ui_reward_btn_video.png", GOLD, lambda c: g_camera(c, 80, 92, 40)),
]


def _reward_button(cv, col, draw):
    c = cv.c
    shape(c, lambda cc: rrect(cc, 5, 4, 150, 188, 28), CREAM, line=3.5, shadow_dy=3.5)
    fill(c, lambda cc: rrect(cc, 14, 13, 132, 122, 20), radgrad(80, 74, 80, [(0, lighter(col, 0.45)), (1, col)]))
    stroke(c, lambda cc: rrect(cc, 14, 13, 132, 122, 20), OUTLINE, 2.5)
    draw(c)
    # room for the coin count written by the game at the bottom
    shape(c, lambda cc: rrect(cc, 20, 146, 120, 36, 18), GOLD, line=2.5, shadow=False, shade=GOLD_SHADE)


for path, col, draw in REWARD_BUTTONS:
    add(path, 160, 200, lambda cv, col=col, draw=draw: _reward_button(cv, col, draw), 2)


@art("imgs/Common/ui_login_day.png", 100, 130, 2)
def _login_day(cv):
    c = cv.c
    shape(c, lambda cc: rrect(cc, 4, 4, 92, 120, 18), CREAM, line=3, shadow_dy=3)
    c.save()
    rrect(c, 4, 4, 92, 120, 18)
    c.clip()
    fill(c, lambda cc: cc.rectangle(0, 0, 100, 22), GOLD)
    fill(c, lambda cc: cc.rectangle(0, 96, 100, 40), rgb("#F6E6C2"))
    c.restore()
    stroke(c, lambda cc: rrect(cc, 4, 4, 92, 120, 18), OUTLINE, 3)
    # the gold band is left plain: the layout writes the card's day on it


def _power(cv):
    bolt_icon(cv.c, 22, 22, 18, POWER, 2.5)


# The race's power cost and the purchase pop-up's power cost show the same bolt.
add("imgs/Common/ui_power.png", 44, 44, _power)
add("imgs/Common/ui_shandian.png", 44, 44, _power)


@art("imgs/Common/ui_xin.png", 40, 40)
def _xin(cv):
    heart_icon(cv.c, 20, 21, 16, POWER, 2.2)


@art("imgs/Common/ui_exp.png", 50, 50)
def _exp(cv):
    xp_icon(cv.c, 25, 25, 22)


@art("imgs/Common/ui_jingyan_01.png", 44, 44)
def _exp_fly(cv):
    xp_icon(cv.c, 22, 22, 19)


@art("imgs/Common/ui_cleaning_icon.png", 48, 48)
def _clean_icon(cv):
    drop_icon(cv.c, 24, 24, 20, CLEAN, 2.5)


@art("imgs/Common/ui_health_icon.png", 48, 48)
def _health_icon(cv):
    cross_icon(cv.c, 24, 24, 19, HEALTH, 2.5)


@art("imgs/Common/ui_food_icon.png", 56, 56)
def _food_icon(cv):
    """The hungry horse's wish: a carrot."""
    from food import carrot
    carrot(cv.c, 28, 28, 24)


@art("imgs/Common/ui_daohangdian_map.png", 56, 56)
def _race_icon(cv):
    """The horse wants to race: a flag."""
    g_flag(cv.c, 30, 30, 22)


@art("imgs/Common/horse_shaddow.png", 140, 30)
def _shadow(cv):
    fill(cv.c, lambda cc: ellipse(cc, 70, 15, 66, 12), radgrad(70, 15, 66, [(0, (0, 0, 0, 0.35)), (1, (0, 0, 0, 0))]))


@art("imgs/Common/ui_lubiao.png", 140, 100)
def _road_board(cv):
    """A signpost by the track; the game writes the distance on it."""
    c = cv.c
    # the game's distance text is centred 74 up from the bottom
    fill(c, lambda cc: rrect(cc, 64, 50, 12, 48, 4), WOOD_DARK)
    stroke(c, lambda cc: rrect(cc, 64, 50, 12, 48, 4), OUTLINE, 2.5)
    wood_board(c, 4, 2, 132, 54, r=12, line=3)
    fill(c, lambda cc: rrect(cc, 12, 9, 116, 40, 8), CREAM)


@art("imgs/Horse/Body/ui_horse_dialog.png", 120, 110, 2)
def _speech(cv):
    """The horse's speech bubble; its wish icon is laid on top."""
    c = cv.c

    def bubble(cc):
        rrect(cc, 6, 6, 108, 80, 30)
        cc.move_to(26, 78)
        cc.line_to(16, 104)
        cc.line_to(52, 82)
        cc.close_path()
    c.save()
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    for p in (bubble,):
        p(c)
    c.set_line_width(6)
    c.set_source_rgba(*OUTLINE)
    c.stroke()
    bubble(c)
    c.set_source_rgba(*WHITE)
    c.fill()
    c.restore()


# ---- guide ----

@art("imgs/Guide/guide_hand.png", 100, 110)
def _hand(cv):
    hand(cv.c, 0, 0, 1.0)


def hand(c, x, y, k):
    """A pointing hand, fingertip near (20, 10) of a 100 x 110 box."""
    c.save()
    c.translate(x, y)
    c.scale(k, k)
    skin = rgb("#FFD9B8")

    def p(cc):
        cc.move_to(14, 16)
        cc.curve_to(14, 4, 32, 4, 32, 16)
        cc.line_to(32, 46)
        cc.curve_to(36, 40, 50, 40, 52, 50)
        cc.curve_to(56, 44, 70, 44, 72, 54)
        cc.curve_to(76, 48, 92, 50, 92, 62)
        cc.line_to(92, 82)
        cc.curve_to(92, 100, 78, 106, 60, 106)
        cc.line_to(44, 106)
        cc.curve_to(30, 106, 22, 98, 16, 86)
        cc.line_to(4, 62)
        cc.curve_to(0, 52, 12, 46, 18, 56)
        cc.line_to(14, 50)
        cc.close_path()
    shape(c, p, skin, line=3.5, shade=rgb("#F3BF98"))
    for xx in (52, 72):
        stroke(c, lambda cc, xx=xx: (cc.move_to(xx, 52), cc.line_to(xx, 66)), OUTLINE, 2.5)
    fill(c, lambda cc: ellipse(cc, 23, 14, 5, 4), (1, 1, 1, 0.8))
    shape(c, lambda cc: rrect(cc, 36, 96, 50, 12, 5), BLUE, line=3, shadow=False)
    c.restore()


@art("imgs/Guide/guide_arrow.png", 80, 100)
def _arrow(cv):
    c = cv.c

    def p(cc):
        poly(cc, [(26, 6), (54, 6), (54, 48), (74, 48), (40, 92), (6, 48), (26, 48)])
    shape(c, p, GOLD, line=3.5, shine=0.3, shade=GOLD_SHADE)


@art("imgs/Guide/guide_ring.png", 100, 100)
def _ring(cv):
    c = cv.c
    stroke(c, lambda cc: circle(cc, 50, 50, 42), (1, 1, 1, 0.5), 12)
    stroke(c, lambda cc: circle(cc, 50, 50, 42), GOLD, 6)
    stroke(c, lambda cc: circle(cc, 50, 50, 42), OUTLINE, 1.5)


@art("imgs/Guide/guide_skip.png", 120, 52, 1)
def _skip(cv):
    c = cv.c
    shape(c, lambda cc: rrect(cc, 3, 3, 114, 42, 21), (1, 1, 1, 0.85), line=2.5, shadow_dy=2.5)
    text(c, "Skip", 50, 24, 20, INK, outline=None, shadow=False)
    g_chevron(c, 92, 24, 9, 1, INK)


@art("imgs/Props/Cure/ui_circle.png", 70, 70, 2)
def _circle(cv):
    c = cv.c
    stroke(c, lambda cc: circle(cc, 35, 35, 29), (1, 1, 1, 0.55), 9)
    stroke(c, lambda cc: circle(cc, 35, 35, 29), GOLD, 4)


# ---- photo ----

@art("imgs/Photo/ui_photo_frame.png", 150, 150)
def _photo_frame(cv):
    c = cv.c
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)

    def frame(cc):
        rrect(cc, 4, 4, 142, 142, 18)
        rrect(cc, 22, 22, 106, 106, 6)
    shape(c, frame, WOOD, line=3, shade=WOOD_DARK)
    stroke(c, lambda cc: rrect(cc, 12, 12, 126, 126, 12), WOOD_LIGHT, 2)


@art("imgs/common/ui_game_logo.png", 220, 110)
def _logo(cv):
    c = cv.c
    shape(c, lambda cc: rrect(cc, 6, 20, 208, 74, 37), WOOD, line=3, shade=WOOD_DARK)
    text(c, "StableMate", 110, 56, 30, WHITE, maxw=180)
    horseshoe(c, 110, 18, 16, GOLD)


# ---- horse heads ----

def _head_icon(cv, coat):
    c = cv.c
    k = cv.w / 100
    c.save()
    c.scale(k, k)
    shape(c, lambda cc: circle(cc, 50, 50, 45), rgb("#CDEBFA"), line=3)
    c.save()
    circle(c, 50, 50, 43.5)
    c.clip()
    fill(c, lambda cc: cc.rectangle(0, 64, 100, 40), GRASS_MID)
    c.translate(6, 10)
    c.scale(0.85, 0.85)
    draw_head(c, coat, 3.2)
    c.restore()
    stroke(c, lambda cc: circle(cc, 50, 50, 45), OUTLINE, 3)
    c.restore()


for i in range(4):
    add(f"imgs/Horse/ui_head_{i + 1}.png", 120, 120, lambda cv, i=i: _head_icon(cv, i))
    add(f"imgs/Nav/ui_nav_head_{i + 1}.png", 56, 56, lambda cv, i=i: _head_icon(cv, i), 2)


@art("imgs/Home/ui_home_horse.png", 280, 280, 2)
def _home_horse(cv):
    c = cv.c
    c.save()
    place(c, 6, 20, 268, 250, flip=True)
    draw_horse(c, 0, 3.2)
    c.restore()


@art("imgs/Common/ui_speed_icon.png", 44, 44, 2)
def _speed_icon(cv):
    g_speed(cv.c, 22, 24, 19)


# ---- pop-up titles ----

for name, word, col, shade in (("login", "Daily Reward", GOLD, GOLD_SHADE), ("coins", "Free Coins", GOLD, GOLD_SHADE),
                               ("gift", "Free Gift", PINK, rgb("#E07C98")), ("pick", "Pick a Gift", PINK, rgb("#E07C98"))):
    add(f"imgs/Common/ui_title_{name}.png", 340, 84,
        lambda cv, word=word, col=col, shade=shade: ribbon(cv.c, 170, 40, 260, 56, col, shade, word, 27), 1.5)
