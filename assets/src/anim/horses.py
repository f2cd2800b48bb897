"""The four horses: parts, skeleton, animations, and the equipment images worn on them.

Side view facing right, origin between the feet on the ground, points. Bones count y up, as
the skeleton file does; the parts are drawn y down in their bones' frames. All four share one
geometry, so the equipment images (one file per item, stretched over its attachment's box)
fit every horse; only coats and markings differ.
"""

import math
import os

import cairo

import kit
import spine
from kit import (BLUE, EXP, GOLD, GOLD_SHINE, HAIR, MUD, DIRT, OUTLINE, RED, RED_SHADE, SILVER, WHITE, darker, ellipse, fill,
                 lighter, poly, radgrad, rgb, rrect, save_png, shape, smooth, star_pts, stroke, with_alpha)
from spine import Part

S = 2.0  # pixels per point on the pages
FAR = 'd9d9d9'  # far legs: 15 % darker


def coat(n, marking, socks=(), points=False):
    """Horse n's house colours (coat, mane and tail, hooves) with its markings."""
    body, mane, hoof = kit.COATS[n - 1]
    return dict(coat=body, mane=mane, hoof=hoof, marking=marking, socks=socks, points=points)


COATS = {1: coat(1, 'blaze'), 2: coat(2, 'star', points=True), 3: coat(3, 'dapples'),
         4: coat(4, 'blaze', socks=('front', 'hind'))}

# ---- geometry (points) ----
BODY_Y = 124
NECK_AT, NECK_ROT, NECK_LEN = (64, 24), 55, 76
HEAD_ROT, HEAD_LEN = -90, 64
EAR_AT, EAR_ROT = (6, 16), 125
EYE_AT = (20, 6)
TAIL_AT, TAIL_ROT = (-98, 36), 225
LEGS = {
    # slot stem: (hip in body space, upper length, upper rotation, lower length, front)
    'wuai_qian': ((62, -28), 48, -90, 46, True),
    'li_qian': ((42, -28), 48, -90, 46, True),
    'wuai_hou': ((-60, -20), 54, -100, 48, False),
    'li_hou': ((-82, -20), 54, -100, 48, False),
}
EQUIP_DIR = 'imgs/Props/Equip'


# ---- parts ----

def body_path(c):
    smooth(c, [(102, -4), (96, -28), (76, -42), (44, -38), (4, -36), (-36, -40), (-70, -44), (-96, -32),
               (-106, -8), (-100, 16), (-84, 32), (-56, 36), (-20, 40), (24, 44), (62, 42), (88, 28)])


def draw_body(h):
    coat = h['coat']

    def shading(c):
        fill(c, lambda k: ellipse(k, 0, 58, 130, 34), with_alpha(darker(coat, 0.2), 0.55))
        fill(c, lambda k: ellipse(k, -6, -46, 92, 14), with_alpha(lighter(coat, 0.25), 0.45))
        if h['marking'] == 'dapples':
            for x, y, r in [(-70, -14, 7), (-52, 6, 6), (-30, -16, 8), (-8, 4, 6), (14, -18, 7), (36, 0, 6),
                            (-84, 8, 5), (-40, 22, 5), (56, -14, 5), (0, -26, 5)]:
                fill(c, lambda k: ellipse(k, x, y, r, r * 0.9), with_alpha(darker(coat, 0.14), 0.8))

    return lambda c: shape(c, body_path, coat, shadow=False, shading=shading)


def draw_neck(h):
    coat = h['coat']

    # The base is hidden in the body: only the crest, the top and the throat are outlined.
    def edge(c):
        smooth(c, [(-16, -30), (30, -24), (66, -20), (82, -8), (80, 12), (66, 20), (30, 22), (-16, 32)], close=False)

    def path(c):
        edge(c)
        c.line_to(-22, 0)
        c.close_path()

    return lambda c: shape(c, path, coat, edge=edge, shadow=False,
                           shading=lambda k: fill(k, lambda q: ellipse(q, 40, 34, 70, 16), with_alpha(darker(coat, 0.18), 0.5)))


def head_path(c):
    smooth(c, [(-6, -18), (14, -22), (40, -16), (62, -11), (72, -2), (70, 10), (58, 15), (36, 16),
               (16, 26), (-4, 22), (-12, 6)])


def draw_head(h):
    coat = h['coat']
    muzzle = darker(coat, 0.3) if h['marking'] != 'dapples' else rgb('#8A8A94')

    def shading(c):
        fill(c, lambda k: ellipse(k, 70, 4, 16, 16), with_alpha(muzzle, 0.55))
        fill(c, lambda k: ellipse(k, 14, 12, 16, 12), with_alpha(darker(coat, 0.14), 0.6))
        if h['marking'] == 'blaze':
            fill(c, lambda k: smooth(k, [(10, -24), (30, -17), (52, -13), (64, -9), (60, -2), (44, -6), (24, -10), (8, -14)]),
                 with_alpha(WHITE, 0.95))
        elif h['marking'] == 'star':
            fill(c, lambda k: poly(k, star_pts(18, -16, 7, 3, 4)), with_alpha(WHITE, 0.95))

    def draw(c):
        shape(c, head_path, coat, shadow=False, shading=shading)
        # nostril and mouth
        fill(c, lambda k: ellipse(k, 64, -3, 3.2, 2.2), with_alpha(OUTLINE, 0.85))
        stroke(c, lambda k: (k.move_to(71, 7), k.curve_to(66, 10, 62, 9, 58, 8)), width=2)
        # cheek line
        stroke(c, lambda k: (k.move_to(2, 14), k.curve_to(10, 6, 22, 8, 30, 14)), with_alpha(OUTLINE, 0.5), 1.6)

    return draw


def draw_ear(h):
    coat = h['coat']

    def path(c):
        smooth(c, [(-2, -7), (12, -8), (26, -1), (14, 6), (-2, 6)])

    def draw(c):
        shape(c, path, coat, shadow=False)
        fill(c, lambda k: smooth(k, [(2, -3), (12, -4), (21, -0.5), (12, 2), (2, 2)]), with_alpha(darker(coat, 0.4), 0.7))

    return draw


def draw_eye(open_eye):
    def draw(c):
        if open_eye:
            shape(c, lambda k: ellipse(k, 0, 0, 6, 6.6), WHITE, line=1.8, shadow=False)
            fill(c, lambda k: ellipse(k, 1.6, 0.6, 3.6, 4.4), rgb('#2B1A10'))
            fill(c, lambda k: ellipse(k, 2.8, -1.4, 1.3, 1.3), WHITE)
        else:
            stroke(c, lambda k: (k.move_to(-5.5, -1.5), k.curve_to(-3, 3.5, 3, 3.5, 5.5, -1.5)), width=2.2)
            stroke(c, lambda k: (k.move_to(4.5, 0), k.line_to(7, 2)), width=1.6)
    return draw


def crest(x):
    """The neck's top edge in the neck's frame."""
    pts = [(-16, -30), (30, -24), (66, -20), (82, -10), (94, 0)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return pts[-1][1]


def draw_mane(h):
    mane = h['mane']

    def path(c):
        top = [(x, crest(x) - 9 - 5 * abs(math.sin(math.pi * (x + 14) / 24))) for x in range(-14, 92, 4)]
        bottom = [(x, crest(x) + 5 + 7 * max(0.0, math.sin(math.pi * x / 17)) ** 2) for x in range(90, -16, -4)]
        smooth(c, top + [(97, 6)] + bottom, tension=0.5)

    def shine(c):
        smooth(c, [(x, crest(x) - 8) for x in range(-14, 90, 8)] + [(x, crest(x) - 13) for x in range(86, -18, -8)])

    def draw(c):
        shape(c, path, mane, shadow=False, shading=lambda k: fill(k, shine, with_alpha(lighter(mane, 0.25), 0.45)))
        for x in range(0, 84, 16):
            stroke(c, lambda k, x=x: (k.move_to(x, crest(x) - 8), k.curve_to(x + 3, crest(x) - 2, x + 4, crest(x) + 2, x + 2, crest(x) + 6)),
                   with_alpha(OUTLINE, 0.4), 1.4)

    return draw


def draw_tail(h):
    mane = h['mane']

    def path(c):
        smooth(c, [(-6, -9), (18, -18), (44, -22), (70, -18), (90, -6), (100, 10), (92, 8), (84, 18), (74, 10),
                   (62, 20), (50, 12), (34, 17), (16, 11), (0, 8)], tension=0.45)

    def draw(c):
        shape(c, path, mane, shadow=False,
              shading=lambda k: fill(k, lambda q: ellipse(q, 46, -16, 52, 7), with_alpha(lighter(mane, 0.22), 0.5)))
        for y in (-6, 2, 9):
            stroke(c, lambda k, y=y: (k.move_to(10, y), k.curve_to(36, y - 8, 60, y - 6, 84, y + 8)), with_alpha(OUTLINE, 0.4), 1.4)

    return draw


FRONT_UPPER = [(-15, -14), (-13, 14), (-10, 40), (-9, 50), (0, 56), (9, 50), (10, 40), (14, 14), (15, -14)]
HIND_UPPER = [(-17, -16), (-18, 10), (-12, 34), (-9, 54), (0, 60), (9, 52), (12, 32), (18, 6), (19, -16)]


def draw_leg(h, front, upper):
    """An upright leg piece, its joint at (0, 0), hanging down."""
    coat = h['coat']
    sock = ('front' if front else 'hind') in h['socks']
    lower_colour = rgb('#2E1E12') if h['points'] else (WHITE if sock else coat)
    length = 46 if front else 48

    def draw(c):
        if upper:
            pts = FRONT_UPPER if front else HIND_UPPER
            edge = lambda k: smooth(k, pts, close=False, tension=0.4)
            # The top fades into the body, so only the leg below the belly line shows.
            c.push_group()
            shape(c, lambda k: (edge(k), k.close_path()), coat, edge=edge, shadow=False,
                  shading=lambda k: fill(k, lambda q: ellipse(q, 12, 24, 8, 40), with_alpha(darker(coat, 0.18), 0.5)))
            c.set_source(c.pop_group())
            fade = cairo.LinearGradient(0, -8, 0, 16)
            fade.add_color_stop_rgba(0, 0, 0, 0, 0)
            fade.add_color_stop_rgba(1, 0, 0, 0, 1)
            c.mask(fade)
            return
        def cannon(k):
            smooth(k, [(-8, -4), (-8.5, 10), (-7, length - 14), (-9, length - 6), (0, length - 4),
                       (9, length - 6), (7, length - 14), (8.5, 10), (8, -4), (0, -9)], tension=0.4)

        shape(c, cannon, lower_colour, shadow=False,
              shading=lambda k: fill(k, lambda q: ellipse(q, 8, 20, 4, 30), with_alpha(darker(lower_colour, 0.18), 0.5)))
        shape(c, lambda k: poly(k, [(-9, length - 7), (9, length - 7), (12, length + 3), (-11, length + 3)]), h['hoof'],
              shadow=False)
    return draw


def draw_shadow(c):
    c.save()
    c.scale(1, 0.1)
    c.set_source(radgrad(0, 0, 120, [(0, (0, 0, 0, 0.32)), (0.75, (0, 0, 0, 0.22)), (1, (0, 0, 0, 0))]))
    c.arc(0, 0, 120, 0, 2 * math.pi)
    c.fill()
    c.restore()


# ---- equipment (one image per item; drawn in the frame of the bone that wears it) ----

def strap(c, path, colour, width=5.0):
    stroke(c, path, OUTLINE, width + 3)
    stroke(c, path, colour, width)


TIERS = {
    # class: [tier 1, tier 2, tier 3] colours (main, trim)
    'reins': [(rgb('#8E5A32'), SILVER), (RED, WHITE), (GOLD, GOLD_SHINE)],
    'saddle': [(rgb('#A0663A'), rgb('#7A4A26')), (BLUE, GOLD), (rgb('#7B3FB8'), GOLD)],
    'stirrup': [(rgb('#7E858F'), rgb('#5C626B')), (SILVER, WHITE), (GOLD, GOLD_SHINE)],
    'leggings': [(rgb('#F4EEE2'), rgb('#D8CBB0')), (EXP, WHITE), (BLUE, GOLD)],
}

REINS_BOX = (-44, -28, 76, 46)
SADDLE_BOX = (-46, -64, 38, 0)
CLOAK_BOX = (-50, -46, 40, 12)
STIRRUP_BOX = (-18, -16, 6, 44)
LEGGINGS_BOX = (-13, 2, 13, 38)


def draw_reins(tier):
    main, trim = TIERS['reins'][tier]

    def draw(c):
        rein = lambda k: (k.move_to(57, 9), k.curve_to(30, 40, -10, 44, -40, 30))
        strap(c, rein, main, 4)
        if tier == 1:  # braided: a white twist along the rein
            c.set_dash([4, 4])
            stroke(c, rein, with_alpha(trim, 0.9), 2)
            c.set_dash([])
        strap(c, lambda k: (k.move_to(6, -21), k.curve_to(24, -10, 44, 0, 56, 8)), main)  # cheek piece
        strap(c, lambda k: (k.move_to(44, -16), k.curve_to(45, -4, 47, 6, 48, 16)), main)  # noseband
        strap(c, lambda k: (k.move_to(6, -21), k.line_to(20, -23)), main, 4)  # browband
        shape(c, lambda k: ellipse(k, 57, 9, 5, 5), trim, line=2, shadow=False)
        fill(c, lambda k: ellipse(k, 57, 9, 2, 2), with_alpha(OUTLINE, 0.7))
        if tier == 2:
            for x, y in ((26, -8), (46, -4)):
                shape(c, lambda k, x=x, y=y: poly(k, star_pts(x, y, 4, 1.8)), trim, line=1.2, shadow=False)
    return draw


def draw_saddle(tier):
    main, trim = TIERS['saddle'][tier]

    def draw(c):
        flap = lambda k: rrect(k, -28, -44, 42, 40, 10)
        shape(c, flap, darker(main, 0.15), shadow=False)
        stroke(c, lambda k: rrect(k, -24, -40, 34, 32, 7), with_alpha(trim, 0.8), 1.6)
        seat = lambda k: smooth(k, [(-40, -40), (-42, -60), (-30, -52), (-6, -44), (18, -48), (32, -58), (34, -44),
                                    (10, -36), (-20, -36)], tension=0.5)
        shape(c, seat, main, shadow=False,
              shading=lambda k: fill(k, lambda q: ellipse(q, -4, -54, 30, 6), with_alpha(lighter(main, 0.3), 0.6)))
        if tier == 2:
            shape(c, lambda k: poly(k, star_pts(-6, -24, 7, 3)), GOLD, line=1.5, shadow=False)
    return draw


def draw_cloak(tier):
    main, trim = TIERS['saddle'][max(tier, 1)]
    cloth = lighter(main, 0.35) if tier < 2 else rgb('#EF6A5B')

    def draw(c):
        path = lambda k: smooth(k, [(-46, -40), (-48, 2), (-40, 8), (30, 8), (36, 2), (36, -40)], tension=0.3)
        shape(c, path, cloth, shadow=False)
        stroke(c, lambda k: smooth(k, [(-44, 1), (-38, 4), (28, 4), (33, 1)], close=False), trim, 3)
        if tier == 2:
            for x in (-34, -14, 6, 24):
                shape(c, lambda k, x=x: poly(k, star_pts(x, -6, 4, 1.8)), GOLD, line=1, shadow=False)
    return draw


def draw_stirrup(tier):
    main, trim = TIERS['stirrup'][tier]
    leather = rgb('#7A4A26')

    def draw(c):
        strap(c, lambda k: (k.move_to(-6, -12), k.line_to(-6, 26)), leather, 4)
        iron = lambda k: smooth(k, [(-15, 40), (-14, 30), (-6, 24), (2, 30), (3, 40)], close=False)
        strap(c, iron, main, 3.4)
        strap(c, lambda k: (k.move_to(-16, 40), k.line_to(4, 40)), main, 4)
        fill(c, lambda k: ellipse(k, -8, 29, 1.6, 1.6), trim)
    return draw


def draw_leggings(tier):
    main, trim = TIERS['leggings'][tier]

    def draw(c):
        wrap = lambda k: rrect(k, -11, 4, 22, 32, 5)
        def stripes(k):
            if tier == 0:
                stroke(k, lambda q: [(q.move_to(-11, y), q.line_to(11, y - 3)) for y in (10, 20, 30)], trim, 1.6)
            elif tier == 1:
                fill(k, lambda q: [poly(q, [(-12, y), (12, y - 8), (12, y - 12), (-12, y - 4)]) for y in range(44, -6, -9)],
                     with_alpha(trim, 0.95))
            else:
                fill(k, lambda q: [poly(q, star_pts(x, y, 5, 2.2)) for x, y in ((-3, 12), (4, 26))], trim)
        shape(c, wrap, main, shadow=False, shading=stripes)
    return draw


# ---- dirt and wounds ----

def lump_pts(cx, cy, rx, ry, seed, n=9, wobble=0.25):
    """Corners of a lumpy round shape, deterministic from `seed`."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + wobble * math.sin(seed * 3.1 + i * 2.3) * math.cos(seed + i * 1.7)
        pts.append((cx + rx * k * math.cos(a), cy - ry * k * math.sin(a)))
    return pts


def draw_dirt(seed, colour, rx, ry):
    def draw(c):
        shape(c, lambda k: smooth(k, lump_pts(0, 0, rx, ry, seed)), with_alpha(colour, 0.92), line=2, shadow=False)
        for i in range(4):
            x = rx * 0.5 * math.sin(seed + i * 2.1)
            y = -ry * 0.45 * math.cos(seed * 1.3 + i * 1.7)
            fill(c, lambda k: ellipse(k, x, y, 2.2 + i % 2, 2 + i % 2), with_alpha(darker(colour, 0.3), 0.9))
        fill(c, lambda k: ellipse(k, -rx * 0.3, -ry * 0.35, rx * 0.25, ry * 0.15), with_alpha(lighter(colour, 0.3), 0.5))
    return draw


def draw_mud(seed):
    def draw(c):
        # A splash around the fetlock with drops thrown up the cannon.
        shape(c, lambda k: smooth(k, lump_pts(0, 37, 12.5, 8, seed, 10, 0.2)), MUD, line=2, shadow=False)
        for x, y, r in ((-6, 24, 2.6), (5, 27, 2.2), (-1, 21, 1.8)):
            shape(c, lambda k, x=x, y=y, r=r: ellipse(k, x, y, r, r * 1.2), MUD, line=1.2, shadow=False)
        fill(c, lambda k: ellipse(k, -4, 34, 4, 2.2), with_alpha(lighter(MUD, 0.45), 0.6))
    return draw


def draw_hair(c):
    for i, (x, y) in enumerate(((-12, -4), (0, 4), (12, -3), (4, -8), (-6, 6))):
        path = lambda k, x=x, y=y, i=i: (k.move_to(x - 6, y), k.curve_to(x - 2, y - 6, x + 2, y + 6, x + 7, y - (i % 2) * 2))
        stroke(c, path, with_alpha(OUTLINE, 0.6), 3.6)
        stroke(c, path, HAIR, 2.2)


def draw_swelling(r):
    def draw(c):
        glow = radgrad(-r * 0.2, -r * 0.2, r * 1.1, [(0, rgb('#FF9C8F')), (0.7, RED), (1, RED_SHADE)])
        shape(c, lambda k: ellipse(k, 0, 0, r, r * 0.85), glow, line=1.8, shadow=False)
        fill(c, lambda k: ellipse(k, -r * 0.35, -r * 0.3, r * 0.28, r * 0.18), with_alpha(WHITE, 0.7))
    return draw


def draw_wound(seed):
    def draw(c):
        shape(c, lambda k: smooth(k, lump_pts(0, 0, 7, 5.5, seed, 8, 0.2)), rgb('#F3A49A'), line=1.5, shadow=False)
        for dx in (-2.5, 0.5, 3.5):
            stroke(c, lambda k, dx=dx: (k.move_to(dx - 2, -3), k.line_to(dx + 1, 3)), RED_SHADE, 1.8)
    return draw


# ---- the skeleton ----

def box_at(x, y, w, h):
    return (x - w / 2, y - h / 2, x + w / 2, y + h / 2)


# Spots: slot -> (bone, attachment, (x, y) in the part's picture frame, size, draw, upright)
def spot_parts():
    return {
        'dirty_1': ('body', 'ani_dirty_01', (-52, -6), (40, 32), draw_dirt(1, DIRT, 17, 12), False),
        'dirty_2': ('body', 'ani_dirty_02', (26, 24), (34, 26), draw_dirt(2, DIRT, 14, 10), False),
        'wound_1': ('body', 'ani_swelling_01', (56, -8), (26, 24), draw_swelling(10), False),
        'wound_2': ('body', 'ani_swelling_02', (-74, -22), (22, 20), draw_swelling(8), False),
        'hair_1': ('neck', 'ani_hair_01', (34, 6), (36, 24), draw_hair, False),
        'mud_1': ('leg_wuai_hou2', 'ani_mud_01', (0, 0), None, draw_mud(1), True),
        'mud_2': ('leg_wuai_qian2', 'ani_mud_02', (0, 0), None, draw_mud(2), True),
        'wound_3': ('leg_wuai_qian', 'ani_wound_01', (0, 26), (20, 18), draw_wound(1), True),
        'wound_4': ('leg_wuai_hou', 'ani_wound_02', (0, 30), (20, 18), draw_wound(2), True),
    }


MUD_BOX = (-17, 20, 17, 52)


def build(n, out_root):
    h = COATS[n]
    sk = spine.Skeleton('horse%d' % n, 260, 250)
    sk.bone('root')
    sk.bone('body', 'root', 0, BODY_Y)
    sk.bone('tail', 'body', *TAIL_AT, rotation=TAIL_ROT, length=80)
    for stem, (hip, up_len, up_rot, low_len, front) in LEGS.items():
        sk.bone('leg_' + stem, 'body', hip[0], hip[1], up_rot, up_len)
        sk.bone('leg_' + stem + '2', 'leg_' + stem, up_len, 0, -90 - up_rot, low_len)
    sk.bone('neck', 'body', *NECK_AT, rotation=NECK_ROT, length=NECK_LEN)
    sk.bone('head', 'neck', NECK_LEN, 0, HEAD_ROT, HEAD_LEN)
    sk.bone('ear', 'head', *EAR_AT, rotation=EAR_ROT, length=26)
    sk.bone('ear_far', 'head', EAR_AT[0] - 6, EAR_AT[1] - 2, EAR_ROT + 12, 24)

    parts = {
        'shadow': Part((-122, -13, 122, 13), draw_shadow, S),
        'tail': Part((-10, -26, 104, 24), draw_tail(h), S),
        'body': Part((-108, -50, 104, 48), draw_body(h), S),
        'neck': Part((-24, -34, 86, 34), draw_neck(h), S),
        'mane': Part((-20, -46, 102, 10), draw_mane(h), S),
        'head': Part((-16, -26, 76, 30), draw_head(h), S),
        'ear': Part((-5, -10, 29, 9), draw_ear(h), S),
        'eye': Part((-8, -8, 8, 8), draw_eye(True), S),
        'eye_closed': Part((-8, -8, 8, 8), draw_eye(False), S),
        'leg_front_up': Part((-17, -16, 17, 58), draw_leg(h, True, True), S),
        'leg_front_down': Part((-14, -11, 14, 52), draw_leg(h, True, False), S),
        'leg_hind_up': Part((-20, -18, 21, 62), draw_leg(h, False, True), S),
        'leg_hind_down': Part((-14, -11, 14, 54), draw_leg(h, False, False), S),
    }
    equipment = {
        'reins': [Part(REINS_BOX, draw_reins(t), S) for t in range(3)],
        'saddle': [Part(SADDLE_BOX, draw_saddle(t), S) for t in range(3)],
        'saddle_cloak': [Part(CLOAK_BOX, draw_cloak(t), S) for t in range(3)],
        'stirrup': [Part(STIRRUP_BOX, draw_stirrup(t), S) for t in range(3)],
        'leggings': [Part(LEGGINGS_BOX, draw_leggings(t), S) for t in range(3)],
    }

    sk.slot('shadow', 'root', 'shadow')
    sk.region('shadow', 'shadow', parts['shadow'], y=2)
    sk.slot('tail', 'tail', 'tail')
    sk.region('tail', 'tail', parts['tail'])

    def leg_slots(stem, near):
        front = LEGS[stem][4]
        kind = 'front' if front else 'hind'
        colour = None if near else FAR + 'ff'
        sk.slot('leg_%s_up' % stem, 'leg_' + stem, 'leg', colour)
        sk.region('leg_%s_up' % stem, 'leg', parts['leg_%s_up' % kind], upright=True, region='leg_%s_up' % kind)
        sk.slot('leg_%s_down' % stem, 'leg_' + stem + '2', 'leg', colour)
        sk.region('leg_%s_down' % stem, 'leg', parts['leg_%s_down' % kind], upright=True, region='leg_%s_down' % kind)
        legging = 'ani_leggings_%s_01' % ('wuai' if near else 'li')
        sk.slot('leggings_' + stem, 'leg_' + stem + '2', legging, (FAR if not near else 'ffffff') + '00')
        sk.region('leggings_' + stem, legging, equipment['leggings'][0], upright=True, region='ani_leggings')

    def spot(slot):
        bone, name, (x, y), size, draw, upright = spots[slot]
        box = MUD_BOX if size is None else box_at(x, y, *size)
        sk.slot(slot, bone)
        sk.region(slot, name, Part(box, kit.at(x, y, draw) if size else draw, S), upright=upright)

    spots = spot_parts()
    leg_slots('li_hou', False)
    leg_slots('li_qian', False)
    sk.slot('neck', 'neck', 'neck')
    sk.region('neck', 'neck', parts['neck'])
    spot('hair_1')
    sk.slot('mane', 'neck', 'mane')
    sk.region('mane', 'mane', parts['mane'])
    sk.slot('body', 'body', 'body')
    sk.region('body', 'body', parts['body'])
    for s in ('dirty_1', 'dirty_2', 'wound_1', 'wound_2'):
        spot(s)
    sk.slot('ani_saddle_cloak', 'body', 'ani_saddle_cloak', 'ffffff00')
    sk.region('ani_saddle_cloak', 'ani_saddle_cloak', equipment['saddle_cloak'][1])
    sk.slot('saddle', 'body', 'ani_saddle_01', 'ffffff00')
    sk.region('saddle', 'ani_saddle_01', equipment['saddle'][0])
    sk.slot('stirrup', 'body', 'ani_stirrup_01', 'ffffff00')
    sk.region('stirrup', 'ani_stirrup_01', equipment['stirrup'][0])
    sk.slot('ear_far', 'ear_far', 'ear', FAR + 'ff')
    sk.region('ear_far', 'ear', parts['ear'])
    sk.slot('ear', 'ear', 'ear')
    sk.region('ear', 'ear', parts['ear'])
    sk.slot('head', 'head', 'head')
    sk.region('head', 'head', parts['head'])
    sk.slot('eye', 'head', 'eye')
    sk.region('eye', 'eye', parts['eye'], x=EYE_AT[0], y=EYE_AT[1])
    sk.region('eye', 'eye_closed', parts['eye_closed'], x=EYE_AT[0], y=EYE_AT[1])
    sk.slot('reins', 'head', 'ani_reins_01', 'ffffff00')
    sk.region('reins', 'ani_reins_01', equipment['reins'][0])
    for stem, mud, wound in (('wuai_hou', 'mud_1', 'wound_4'), ('wuai_qian', 'mud_2', 'wound_3')):
        leg_slots(stem, True)
        spot(mud)
        spot(wound)

    sk.events = {'eat': {}, 'eat02': {}, 'eat03': {}}
    sk.animations = animations()
    sk.write(os.path.join(out_root, 'skeleton', 'horse%d' % n))
    return equipment


def write_equipment(equipment, out_root):
    names = {'reins': 'ani_reins_%d', 'saddle': 'ani_saddle_%d', 'stirrup': 'ani_stirrup_%d',
             'leggings': 'ani_leggings_%d', 'saddle_cloak': 'ani_saddle_cloak_%d'}
    for kind, parts in equipment.items():
        for tier, part in enumerate(parts, start=1):
            if kind == 'saddle_cloak' and tier == 1:
                continue  # the plain saddle has no cloth
            save_png(part.image, os.path.join(out_root, EQUIP_DIR, names[kind] % tier + '.png'), quantize=True)


# ---- animations ----

NEAR_FAR = ('wuai_hou', 'li_hou', 'wuai_qian', 'li_qian')


def ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * max(0.0, min(1.0, t)))


def gait(stance, reach, back, lift, phase):
    """Upper and lower leg angles over one cycle for a leg starting `phase` into it."""
    def upper(p):
        q = (p + phase) % 1
        if q < stance:
            return reach + (back - reach) * q / stance
        return back + (reach - back) * ease((q - stance) / (1 - stance))

    def lower(p):
        q = (p + phase) % 1
        return 0 if q < stance else -lift * math.sin(math.pi * (q - stance) / (1 - stance))
    return upper, lower


def rot(samples):
    return {'rotate': spine.rotate_keys(samples)}


def keyed(times_values):
    """[(t, v)] with v a rotation -> rotate keys."""
    return spine.rotate_keys(times_values)


def cycle_anim(duration, steps, legs, extra):
    bones = {}
    for stem, (upper, lower) in legs.items():
        bones['leg_' + stem] = rot(spine.cycle(duration, steps, upper))
        bones['leg_' + stem + '2'] = rot(spine.cycle(duration, steps, lower))
    for bone, timelines in extra.items():
        bones.setdefault(bone, {}).update(timelines)
    return {'bones': bones}


def blink(at_time, length=0.12):
    return {'eye': {'attachment': spine.attachment_keys([(0, 'eye'), (at_time, 'eye_closed'), (at_time + length, 'eye')])}}


def closed_eyes(start, end):
    return {'eye': {'attachment': spine.attachment_keys([(0, 'eye'), (start, 'eye_closed'), (end, 'eye')])}}


def animations():
    cyc, sine = spine.cycle, spine.sine
    a = {}

    # Idle: breathing, a slow head bob, tail sway, an ear flick and a blink.
    d = 2.0
    a['stand00'] = {
        'bones': {
            'body': {'scale': spine.xy_keys([(t, 1 + 0.006 * math.sin(2 * math.pi * t / d), 1 + 0.018 * math.sin(2 * math.pi * t / d))
                                             for t, _ in cyc(d, 8, lambda p: 0)])},
            'neck': rot(cyc(d, 8, sine(-3))),
            'head': rot(cyc(d, 8, sine(3, 0.1))),
            'tail': rot(cyc(d, 8, sine(6, 0.25))),
            'ear': rot([(0, 0), (1.1, 0), (1.2, -18), (1.3, 4), (1.4, 0), (d, 0)]),
        },
        'slots': blink(1.6),
    }

    # First idle: looks about, swishes its tail and paws the ground once.
    d = 3.2
    a['stand02'] = {
        'bones': {
            'neck': rot([(0, 0), (0.6, 8), (1.4, 8), (2.0, -4), (2.6, -4), (d, 0)]),
            'head': rot([(0, 0), (0.6, -10), (1.4, -6), (2.0, 8), (2.6, 8), (d, 0)]),
            'tail': rot(cyc(d, 12, sine(14, 0, 2))),
            'ear': rot([(0, 0), (0.6, 10), (1.4, 10), (2.0, -12), (2.6, -12), (d, 0)]),
            'leg_wuai_qian': rot([(0, 0), (2.1, 0), (2.3, 24), (2.5, 10), (2.7, 24), (2.9, 0), (d, 0)]),
            'leg_wuai_qian2': rot([(0, 0), (2.1, 0), (2.3, -70), (2.5, -30), (2.7, -70), (2.9, 0), (d, 0)]),
        },
        'slots': blink(1.0),
    }

    # Walk: four beats, near hind, near front, far hind, far front.
    d = 1.0
    legs = {stem: gait(0.65, 16 if 'qian' in stem else 14, -16 if 'qian' in stem else -14, 50 if 'qian' in stem else 40, ph)
            for stem, ph in (('wuai_hou', 0.0), ('wuai_qian', 0.25), ('li_hou', 0.5), ('li_qian', 0.75))}
    a['foot'] = cycle_anim(d, 16, legs, {
        'body': {'translate': spine.xy_keys([(t, 0, v) for t, v in cyc(d, 16, sine(1.5, 0, 4, 0.5))])},
        'neck': rot(cyc(d, 16, sine(3, 0, 2))),
        'head': rot(cyc(d, 16, sine(-3, 0.1, 2))),
        'tail': rot(cyc(d, 16, sine(5))),
    })

    # Gallop: hind pair then front pair; one leap per stride; mane and tail stream.
    d = 0.5
    legs = {stem: gait(0.42, 34, -36, 75 if 'qian' in stem else 55, ph)
            for stem, ph in (('wuai_hou', 0.0), ('li_hou', 0.92), ('wuai_qian', 0.55), ('li_qian', 0.47))}
    a['run'] = cycle_anim(d, 12, legs, {
        'body': {'translate': spine.xy_keys([(t, 0, v) for t, v in cyc(d, 12, lambda p: 4 + 5 * math.sin(2 * math.pi * (p - 0.1)))]),
                 'rotate': spine.rotate_keys(cyc(d, 12, sine(3, 0.15)))},
        'neck': rot(cyc(d, 12, sine(5, 0.3, 1, -14))),
        'head': rot(cyc(d, 12, sine(4, 0.4, 1, 6))),
        'tail': rot(cyc(d, 12, sine(6, 0.2, 1, 34))),
        'ear': rot(cyc(d, 12, lambda p: 24)),
        'ear_far': rot(cyc(d, 12, lambda p: 24)),
    })

    # Jump (0.9 s; the body node rises and falls in code): crouch, take off nose up, tuck,
    # reach for the ground, land.
    t = [0, 0.12, 0.3, 0.5, 0.72, 0.9]
    def keys(*values):
        return rot(list(zip(t, values)))
    a['jump'] = {'bones': {
        'body': dict(keys(0, -4, 14, 2, -10, 0), translate=spine.xy_keys([(0, 0, 0), (0.12, 0, -8), (0.3, 0, 4), (0.9, 0, 0)])),
        'neck': keys(0, 6, -12, -18, 4, 0),
        'head': keys(0, 0, 10, 8, -6, 0),
        'leg_wuai_qian': keys(0, 10, 70, 60, 30, 0), 'leg_wuai_qian2': keys(0, -20, -110, -100, -10, 0),
        'leg_li_qian': keys(0, 14, 76, 64, 36, 0), 'leg_li_qian2': keys(0, -24, -114, -96, -8, 0),
        'leg_wuai_hou': keys(0, 8, -40, 30, -20, 0), 'leg_wuai_hou2': keys(0, -30, -10, -80, -40, 0),
        'leg_li_hou': keys(0, 10, -36, 36, -16, 0), 'leg_li_hou2': keys(0, -34, -14, -84, -36, 0),
        'tail': keys(0, 0, 30, 40, 20, 0),
        'ear': keys(0, 0, 20, 20, 10, 0),
    }}

    # Fall (the race holds it 2 s, then runs again): stumbles nose first onto its knees,
    # lies dazed, gets up.
    t = [0, 0.2, 0.4, 0.55, 1.3, 1.7, 1.9]
    a['fall'] = {'bones': {
        'body': dict(keys(0, -16, -12, -10, -10, -4, 0),
                     translate=spine.xy_keys(list(zip(t, [0] * 7, [0, -24, -34, -32, -32, -12, 0])))),
        'neck': keys(0, -30, -40, -36, -36, -10, 0),
        'head': keys(0, 10, 20, 16, 16, 4, 0),
        'leg_wuai_qian': keys(0, -20, -40, -44, -44, -16, 0), 'leg_wuai_qian2': keys(0, -60, -100, -104, -104, -40, 0),
        'leg_li_qian': keys(0, -14, -36, -40, -40, -12, 0), 'leg_li_qian2': keys(0, -60, -96, -100, -100, -36, 0),
        'leg_wuai_hou': keys(0, 20, 34, 36, 36, 12, 0), 'leg_wuai_hou2': keys(0, -40, -70, -74, -74, -20, 0),
        'leg_li_hou': keys(0, 18, 30, 32, 32, 10, 0), 'leg_li_hou2': keys(0, -36, -66, -70, -70, -18, 0),
        'tail': keys(0, 10, 16, 14, 14, 6, 0),
        'ear': keys(0, 30, 40, 40, 40, 10, 0),
    }, 'slots': closed_eyes(0.3, 1.5)}

    # Spirit (happy): rears on its hind legs, paws the air with its head up, comes down.
    d = 1.5
    t = [0, 0.3, 0.5, 0.7, 0.9, 1.1, 1.5]
    rear = 26
    # Turning about the body's centre would sink the hind feet; the shift keeps them planted.
    hx, hy = -72, -122
    ca, sa = math.cos(math.radians(rear)), math.sin(math.radians(rear))
    shift = (hx - (hx * ca - hy * sa), hy - (hx * sa + hy * ca))
    lift = [0, 1, 1, 1, 1, 1, 0]
    a['spirit'] = {'bones': {
        'body': dict(keys(*[rear * k for k in lift]),
                     translate=spine.xy_keys([(tt, shift[0] * k, shift[1] * k) for tt, k in zip(t, lift)])),
        'leg_wuai_hou': keys(*[-rear * k - 6 * k for k in lift]), 'leg_wuai_hou2': keys(*[12 * k for k in lift]),
        'leg_li_hou': keys(*[-rear * k + 2 * k for k in lift]), 'leg_li_hou2': keys(*[6 * k for k in lift]),
        'leg_wuai_qian': keys(0, 60, 20, 60, 20, 50, 0), 'leg_wuai_qian2': keys(0, -100, -50, -100, -50, -90, 0),
        'leg_li_qian': keys(0, 40, 66, 30, 66, 40, 0), 'leg_li_qian2': keys(0, -70, -110, -60, -110, -70, 0),
        'neck': keys(0, 4, 10, 4, 10, 4, 0),
        'head': keys(0, 16, 24, 16, 24, 16, 0),
        'tail': keys(0, -20, -6, -20, -6, -14, 0),
        'ear': keys(0, -10, -16, -10, -16, -10, 0),
    }}

    # Comfortable: eyes shut with pleasure, a head shake, a tail swish, a little bounce.
    t = [0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.6]
    a['comfortable'] = {'bones': {
        'neck': keys(0, 10, -2, 10, -2, 6, 0),
        'head': keys(0, -14, 10, -14, 10, -6, 0),
        'tail': keys(0, 22, -18, 22, -18, 10, 0),
        'ear': keys(0, -20, 10, -20, 10, -8, 0),
        'ear_far': keys(0, -14, 12, -14, 12, -6, 0),
        'body': {'translate': spine.xy_keys(list(zip(t, [0] * 7, [0, 3, 0, 3, 0, 2, 0])))},
    }, 'slots': closed_eyes(0.15, 1.35)}

    # Eat (2.4 s): head down to the ground, three bites (the events), head back up.
    t = [0, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 2.4]
    a['eat'] = {'bones': {
        'body': keys(0, -6, -6, -6, -6, -6, -6, -6, -6, -6, 0),
        'neck': keys(0, -96, -99, -94, -99, -99, -94, -99, -99, -94, 0),
        'head': keys(0, 40, 46, 38, 46, 46, 38, 46, 46, 38, 0),
        'leg_wuai_qian': keys(0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0),
        'leg_li_qian': keys(0, -4, -4, -4, -4, -4, -4, -4, -4, -4, 0),
        'tail': keys(0, 8, 4, 8, 4, 8, 4, 8, 4, 8, 0),
        'ear': keys(0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 0),
    }, 'slots': {'eye': {'attachment': spine.attachment_keys([(0, 'eye'), (0.6, 'eye_closed'), (0.7, 'eye'), (1.2, 'eye_closed'),
                                                               (1.3, 'eye'), (1.8, 'eye_closed'), (1.9, 'eye')])}},
        'events': [{'time': 0.6, 'name': 'eat'}, {'time': 1.2, 'name': 'eat02'}, {'time': 1.8, 'name': 'eat03'}]}
    return a


def main(out_root):
    equipment = None
    for n in sorted(COATS):
        equipment = build(n, out_root)
    write_equipment(equipment, out_root)


if __name__ == '__main__':
    import sys
    main(sys.argv[1])
