"""The four horses: parts, skeleton, animations, and the equipment images worn on them.

Side view facing right, origin between the feet on the ground, points, y up. All four share
one geometry, so the equipment images (one file per item, stretched over its attachment's
box) fit every horse; only coats and markings differ.
"""

import math
import os

import cairo

import art
import spine
from art import ellipse, polygon, rgb, rounded_rect, shade, shape, smooth, stroke
from spine import Part

S = 2.0  # pixels per point on the pages
FAR = 'd9d9d9'  # far legs: 15 % darker

COATS = {
    1: dict(coat=rgb('#C0732F'), mane=rgb('#7A3F14'), hoof=rgb('#4A3020'), marking='blaze', socks=(), points=False),
    2: dict(coat=rgb('#8E5A2E'), mane=rgb('#2E1E12'), hoof=rgb('#2E1E12'), marking='star', socks=(), points=True),
    3: dict(coat=rgb('#E4E4E8'), mane=rgb('#A9A9B3'), hoof=rgb('#6E6E78'), marking='dapples', socks=(), points=False),
    4: dict(coat=rgb('#E9C27A'), mane=rgb('#FFF3D1'), hoof=rgb('#8E6A3A'), marking='blaze', socks=('front', 'hind'),
            points=False),
}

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

def body_path(ctx):
    smooth(ctx, [(102, 4), (96, 28), (76, 42), (44, 38), (4, 36), (-36, 40), (-70, 44), (-96, 32),
                 (-106, 8), (-100, -16), (-84, -32), (-56, -36), (-20, -40), (24, -44), (62, -42), (88, -28)])


def draw_body(c):
    coat = c['coat']

    def shading(ctx):
        ellipse(ctx, 0, -58, 130, 34)
        art.fill(ctx, shade(coat, 0.8), 0.55)
        ellipse(ctx, -6, 46, 92, 14)
        art.fill(ctx, shade(coat, 1.25), 0.45)
        if c['marking'] == 'dapples':
            for x, y, r in [(-70, 14, 7), (-52, -6, 6), (-30, 16, 8), (-8, -4, 6), (14, 18, 7), (36, 0, 6),
                            (-84, -8, 5), (-40, -22, 5), (56, 14, 5), (0, 26, 5)]:
                ellipse(ctx, x, y, r, r * 0.9)
                art.fill(ctx, shade(coat, 0.86), 0.8)

    return lambda ctx: shape(ctx, body_path, coat, shading=shading)


def draw_neck(c):
    coat = c['coat']

    # The base is hidden in the body: only the crest, the top and the throat are outlined.
    def edge(ctx):
        smooth(ctx, [(-16, 30), (30, 24), (66, 20), (82, 8), (80, -12), (66, -20), (30, -22), (-16, -32)], close=False)

    def path(ctx):
        edge(ctx)
        ctx.line_to(-22, 0)
        ctx.close_path()

    return lambda ctx: shape(ctx, path, coat, edge=edge,
                             shading=lambda k: (ellipse(k, 40, -34, 70, 16), art.fill(k, shade(coat, 0.82), 0.5)))


def head_path(ctx):
    smooth(ctx, [(-6, 18), (14, 22), (40, 16), (62, 11), (72, 2), (70, -10), (58, -15), (36, -16),
                 (16, -26), (-4, -22), (-12, -6)])


def draw_head(c):
    coat = c['coat']
    muzzle = shade(coat, 0.7) if c['marking'] != 'dapples' else rgb('#8A8A94')

    def shading(ctx):
        ellipse(ctx, 70, -4, 16, 16)
        art.fill(ctx, muzzle, 0.55)
        ellipse(ctx, 14, -12, 16, 12)
        art.fill(ctx, shade(coat, 0.86), 0.6)
        if c['marking'] == 'blaze':
            ctx.new_path()
            smooth(ctx, [(10, 24), (30, 17), (52, 13), (64, 9), (60, 2), (44, 6), (24, 10), (8, 14)])
            art.fill(ctx, art.WHITE, 0.95)
        elif c['marking'] == 'star':
            ctx.new_path()
            polygon(ctx, art.star_points(18, 16, 7, 3, 4, 90))
            art.fill(ctx, art.WHITE, 0.95)

    def draw(ctx):
        shape(ctx, head_path, coat, shading=shading)
        # nostril and mouth
        ctx.new_path()
        ellipse(ctx, 64, 3, 3.2, 2.2)
        art.fill(ctx, art.OUTLINE, 0.85)
        stroke(ctx, lambda k: (k.move_to(71, -7), k.curve_to(66, -10, 62, -9, 58, -8)), width=2)
        # cheek line
        stroke(ctx, lambda k: (k.move_to(2, -14), k.curve_to(10, -6, 22, -8, 30, -14)), width=1.6, alpha=0.5)

    return draw


def draw_ear(c):
    coat = c['coat']

    def path(ctx):
        smooth(ctx, [(-2, 7), (12, 8), (26, 1), (14, -6), (-2, -6)])

    def draw(ctx):
        shape(ctx, path, coat)
        ctx.new_path()
        smooth(ctx, [(2, 3), (12, 4), (21, 0.5), (12, -2), (2, -2)])
        art.fill(ctx, shade(coat, 0.6), 0.7)

    return draw


def draw_eye(open_eye):
    def draw(ctx):
        if open_eye:
            shape(ctx, lambda k: ellipse(k, 0, 0, 6, 6.6), art.WHITE, line=1.8)
            ctx.new_path()
            ellipse(ctx, 1.6, -0.6, 3.6, 4.4)
            art.fill(ctx, rgb('#2B1A10'))
            ellipse(ctx, 2.8, 1.4, 1.3, 1.3)
            art.fill(ctx, art.WHITE)
        else:
            stroke(ctx, lambda k: (k.move_to(-5.5, 1.5), k.curve_to(-3, -3.5, 3, -3.5, 5.5, 1.5)), width=2.2)
            stroke(ctx, lambda k: (k.move_to(4.5, 0), k.line_to(7, -2)), width=1.6)
    return draw


def crest(x):
    """The neck's top edge in the neck's frame."""
    pts = [(-16, 30), (30, 24), (66, 20), (82, 10), (94, 0)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return pts[-1][1]


def draw_mane(c):
    mane = c['mane']

    def path(ctx):
        top = [(x, crest(x) + 9 + 5 * abs(math.sin(math.pi * (x + 14) / 24))) for x in range(-14, 92, 4)]
        bottom = [(x, crest(x) - 5 - 7 * max(0.0, math.sin(math.pi * x / 17)) ** 2) for x in range(90, -16, -4)]
        smooth(ctx, top + [(97, -6)] + bottom, tension=0.5)

    def draw(ctx):
        shape(ctx, path, mane, shading=lambda k: (smooth(k, [(x, crest(x) + 8) for x in range(-14, 90, 8)] +
                                                          [(x, crest(x) + 13) for x in range(86, -18, -8)]),
                                                   art.fill(k, shade(mane, 1.25), 0.45)))
        for x in range(0, 84, 16):
            stroke(ctx, lambda k, x=x: (k.move_to(x, crest(x) + 8), k.curve_to(x + 3, crest(x) + 2, x + 4, crest(x) - 2, x + 2, crest(x) - 6)),
                   width=1.4, alpha=0.4)

    return draw


def draw_tail(c):
    mane = c['mane']

    def path(ctx):
        smooth(ctx, [(-6, 9), (18, 18), (44, 22), (70, 18), (90, 6), (100, -10), (92, -8), (84, -18), (74, -10),
                     (62, -20), (50, -12), (34, -17), (16, -11), (0, -8)], tension=0.45)

    def draw(ctx):
        shape(ctx, path, mane, shading=lambda k: (ellipse(k, 46, 16, 52, 7), art.fill(k, shade(mane, 1.22), 0.5)))
        for y in (6, -2, -9):
            stroke(ctx, lambda k, y=y: (k.move_to(10, y), k.curve_to(36, y + 8, 60, y + 6, 84, y - 8)), width=1.4, alpha=0.4)

    return draw


FRONT_UPPER = [(-15, 14), (-13, -14), (-10, -40), (-9, -50), (0, -56), (9, -50), (10, -40), (14, -14), (15, 14)]
HIND_UPPER = [(-17, 16), (-18, -10), (-12, -34), (-9, -54), (0, -60), (9, -52), (12, -32), (18, -6), (19, 16)]


def draw_leg(c, front, upper):
    """An upright leg piece, its joint at (0, 0), hanging down."""
    coat = c['coat']
    sock = ('front' if front else 'hind') in c['socks']
    lower_colour = rgb('#2E1E12') if c['points'] else (art.WHITE if sock else coat)
    length = 46 if front else 48

    def draw(ctx):
        if upper:
            pts = FRONT_UPPER if front else HIND_UPPER
            edge = lambda k: smooth(k, pts, close=False, tension=0.4)
            # The top fades into the body, so only the leg below the belly line shows.
            ctx.push_group()
            shape(ctx, lambda k: (edge(k), k.close_path()), coat, edge=edge,
                  shading=lambda k: (ellipse(k, 12, -24, 8, 40), art.fill(k, shade(coat, 0.82), 0.5)))
            ctx.set_source(ctx.pop_group())
            fade = cairo.LinearGradient(0, 8, 0, -16)
            fade.add_color_stop_rgba(0, 0, 0, 0, 0)
            fade.add_color_stop_rgba(1, 0, 0, 0, 1)
            ctx.mask(fade)
            return
        def cannon(k):
            smooth(k, [(-8, 4), (-8.5, -10), (-7, -length + 14), (-9, -length + 6), (0, -length + 4),
                       (9, -length + 6), (7, -length + 14), (8.5, -10), (8, 4), (0, 9)], tension=0.4)

        shape(ctx, cannon, lower_colour,
              shading=lambda k: (ellipse(k, 8, -20, 4, 30), art.fill(k, shade(lower_colour, 0.82), 0.5)))
        shape(ctx, lambda k: polygon(k, [(-9, -length + 7), (9, -length + 7), (12, -length - 3), (-11, -length - 3)]),
              c['hoof'])
    return draw


def draw_shadow(ctx):
    ctx.save()
    ctx.scale(1, 0.1)
    art.radial(ctx, 0, 0, 120, [(0, (0, 0, 0), 0.32), (0.75, (0, 0, 0), 0.22), (1, (0, 0, 0), 0)])
    ctx.arc(0, 0, 120, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


# ---- equipment (one image per item; drawn in the frame of the bone that wears it) ----

def strap(ctx, path, colour, width=5.0):
    stroke(ctx, path, art.OUTLINE, width + 3, art.OUTLINE_ALPHA)
    stroke(ctx, path, colour, width, 1.0)


TIERS = {
    # class: [tier 1, tier 2, tier 3] colours (main, trim)
    'reins': [(rgb('#8E5A32'), art.SILVER), (art.RED, art.WHITE), (art.GOLD, art.GOLD_SHINE)],
    'saddle': [(rgb('#A0663A'), rgb('#7A4A26')), (art.BLUE, art.GOLD), (rgb('#7B3FB8'), art.GOLD)],
    'stirrup': [(rgb('#7E858F'), rgb('#5C626B')), (art.SILVER, art.WHITE), (art.GOLD, art.GOLD_SHINE)],
    'leggings': [(rgb('#F4EEE2'), rgb('#D8CBB0')), (art.PURPLE, art.WHITE), (art.BLUE, art.GOLD)],
}

REINS_BOX = (-44, -46, 76, 28)
SADDLE_BOX = (-46, 0, 38, 64)
CLOAK_BOX = (-50, -12, 40, 46)
STIRRUP_BOX = (-18, -44, 6, 16)
LEGGINGS_BOX = (-13, -38, 13, -2)


def draw_reins(tier):
    main, trim = TIERS['reins'][tier]

    def draw(ctx):
        rein = lambda k: (k.move_to(57, -9), k.curve_to(30, -40, -10, -44, -40, -30))
        strap(ctx, rein, main, 4)
        if tier == 1:  # braided: a white twist along the rein
            ctx.set_dash([4, 4])
            stroke(ctx, rein, trim, 2, 0.9)
            ctx.set_dash([])
        strap(ctx, lambda k: (k.move_to(6, 21), k.curve_to(24, 10, 44, 0, 56, -8)), main)  # cheek piece
        strap(ctx, lambda k: (k.move_to(44, 16), k.curve_to(45, 4, 47, -6, 48, -16)), main)  # noseband
        strap(ctx, lambda k: (k.move_to(6, 21), k.line_to(20, 23)), main, 4)  # browband
        shape(ctx, lambda k: ellipse(k, 57, -9, 5, 5), trim, line=2)
        ctx.new_path()
        ellipse(ctx, 57, -9, 2, 2)
        art.fill(ctx, art.OUTLINE, 0.7)
        if tier == 2:
            for x, y in ((26, 8), (46, 4)):
                shape(ctx, lambda k, x=x, y=y: polygon(k, art.star_points(x, y, 4, 1.8)), trim, line=1.2)
    return draw


def draw_saddle(tier):
    main, trim = TIERS['saddle'][tier]

    def draw(ctx):
        flap = lambda k: rounded_rect(k, -28, 4, 42, 40, 10)
        shape(ctx, flap, shade(main, 0.85))
        stroke(ctx, lambda k: rounded_rect(k, -24, 8, 34, 32, 7), trim, 1.6, 0.8)
        seat = lambda k: smooth(k, [(-40, 40), (-42, 60), (-30, 52), (-6, 44), (18, 48), (32, 58), (34, 44),
                                    (10, 36), (-20, 36)], tension=0.5)
        shape(ctx, seat, main,
              shading=lambda k: (ellipse(k, -4, 54, 30, 6), art.fill(k, shade(main, 1.3), 0.6)))
        if tier == 2:
            shape(ctx, lambda k: polygon(k, art.star_points(-6, 24, 7, 3)), art.GOLD, line=1.5)
    return draw


def draw_cloak(tier):
    main, trim = TIERS['saddle'][max(tier, 1)]
    cloth = shade(main, 1.35) if tier < 2 else rgb('#EF6A5B')

    def draw(ctx):
        path = lambda k: smooth(k, [(-46, 40), (-48, -2), (-40, -8), (30, -8), (36, -2), (36, 40)], tension=0.3)
        shape(ctx, path, cloth)
        stroke(ctx, lambda k: smooth(k, [(-44, -1), (-38, -4), (28, -4), (33, -1)], close=False), trim, 3, 1)
        if tier == 2:
            for x in (-34, -14, 6, 24):
                shape(ctx, lambda k, x=x: polygon(k, art.star_points(x, 6, 4, 1.8)), art.GOLD, line=1)
    return draw


def draw_stirrup(tier):
    main, trim = TIERS['stirrup'][tier]
    leather = rgb('#7A4A26')

    def draw(ctx):
        strap(ctx, lambda k: (k.move_to(-6, 12), k.line_to(-6, -26)), leather, 4)
        iron = lambda k: smooth(k, [(-15, -40), (-14, -30), (-6, -24), (2, -30), (3, -40)], close=False)
        strap(ctx, iron, main, 3.4)
        strap(ctx, lambda k: (k.move_to(-16, -40), k.line_to(4, -40)), main, 4)
        ctx.new_path()
        ellipse(ctx, -8, -29, 1.6, 1.6)
        art.fill(ctx, trim)
    return draw


def draw_leggings(tier):
    main, trim = TIERS['leggings'][tier]

    def draw(ctx):
        wrap = lambda k: rounded_rect(k, -11, -36, 22, 32, 5)
        def stripes(k):
            if tier == 0:
                for y in (-10, -20, -30):
                    k.move_to(-11, y)
                    k.line_to(11, y + 3)
                k.set_source_rgba(*trim, 1)
                k.set_line_width(1.6)
                k.stroke()
            elif tier == 1:
                for y in range(-44, 6, 9):
                    polygon(k, [(-12, y), (12, y + 8), (12, y + 12), (-12, y + 4)])
                art.fill(k, trim, 0.95)
            else:
                for x, y in ((-3, -12), (4, -26)):
                    polygon(k, art.star_points(x, y, 5, 2.2))
                art.fill(k, trim)
        shape(ctx, wrap, main, shading=stripes)
    return draw


# ---- dirt and wounds ----

def blob(cx, cy, rx, ry, seed, n=9, wobble=0.25):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + wobble * math.sin(seed * 3.1 + i * 2.3) * math.cos(seed + i * 1.7)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return pts


def draw_dirt(seed, colour, rx, ry):
    def draw(ctx):
        shape(ctx, lambda k: smooth(k, blob(0, 0, rx, ry, seed)), colour, line=2, alpha=0.92)
        for i in range(4):
            x = rx * 0.5 * math.sin(seed + i * 2.1)
            y = ry * 0.45 * math.cos(seed * 1.3 + i * 1.7)
            ctx.new_path()
            ellipse(ctx, x, y, 2.2 + i % 2, 2 + i % 2)
            art.fill(ctx, shade(colour, 0.7), 0.9)
        ctx.new_path()
        ellipse(ctx, -rx * 0.3, ry * 0.35, rx * 0.25, ry * 0.15)
        art.fill(ctx, shade(colour, 1.3), 0.5)
    return draw


def draw_mud(seed):
    def draw(ctx):
        # A splash around the fetlock with drops thrown up the cannon.
        shape(ctx, lambda k: smooth(k, blob(0, -37, 12.5, 8, seed, 10, 0.2)), art.MUD, line=2)
        for x, y, r in ((-6, -24, 2.6), (5, -27, 2.2), (-1, -21, 1.8)):
            shape(ctx, lambda k, x=x, y=y, r=r: ellipse(k, x, y, r, r * 1.2), art.MUD, line=1.2)
        ctx.new_path()
        ellipse(ctx, -4, -34, 4, 2.2)
        art.fill(ctx, shade(art.MUD, 1.45), 0.6)
    return draw


def draw_hair(ctx):
    for i, (x, y) in enumerate(((-12, 4), (0, -4), (12, 3), (4, 8), (-6, -6))):
        path = lambda k, x=x, y=y, i=i: (k.move_to(x - 6, y), k.curve_to(x - 2, y + 6, x + 2, y - 6, x + 7, y + (i % 2) * 2))
        stroke(ctx, path, art.OUTLINE, 3.6, 0.6)
        stroke(ctx, path, art.LOOSE_HAIR, 2.2, 1)


def draw_swelling(r):
    def draw(ctx):
        art.radial(ctx, -r * 0.2, r * 0.2, r * 1.1, [(0, rgb('#FF9C8F'), 1), (0.7, art.RED, 1), (1, art.RED_SHADE, 1)])
        ellipse(ctx, 0, 0, r, r * 0.85)
        ctx.fill_preserve()
        art.outline(ctx, 1.8)
        ctx.new_path()
        ellipse(ctx, -r * 0.35, r * 0.3, r * 0.28, r * 0.18)
        art.fill(ctx, art.WHITE, 0.7)
    return draw


def draw_wound(seed):
    def draw(ctx):
        shape(ctx, lambda k: smooth(k, blob(0, 0, 7, 5.5, seed, 8, 0.2)), rgb('#F3A49A'), line=1.5)
        for dx in (-2.5, 0.5, 3.5):
            stroke(ctx, lambda k, dx=dx: (k.move_to(dx - 2, 3), k.line_to(dx + 1, -3)), art.RED_SHADE, 1.8, 1)
    return draw


# ---- the skeleton ----

def box_at(x, y, w, h):
    return (x - w / 2, y - h / 2, x + w / 2, y + h / 2)


# Spots: slot -> (bone, attachment, (x, y) in the bone's frame, size, draw, upright)
def spot_parts():
    return {
        'dirty_1': ('body', 'ani_dirty_01', (-52, 6), (40, 32), draw_dirt(1, art.MUD_DIRT, 17, 12), False),
        'dirty_2': ('body', 'ani_dirty_02', (26, -24), (34, 26), draw_dirt(2, art.MUD_DIRT, 14, 10), False),
        'wound_1': ('body', 'ani_swelling_01', (56, 8), (26, 24), draw_swelling(10), False),
        'wound_2': ('body', 'ani_swelling_02', (-74, 22), (22, 20), draw_swelling(8), False),
        'hair_1': ('neck', 'ani_hair_01', (34, -6), (36, 24), draw_hair, False),
        'mud_1': ('leg_wuai_hou2', 'ani_mud_01', (0, 0), None, draw_mud(1), True),
        'mud_2': ('leg_wuai_qian2', 'ani_mud_02', (0, 0), None, draw_mud(2), True),
        'wound_3': ('leg_wuai_qian', 'ani_wound_01', (0, -26), (20, 18), draw_wound(1), True),
        'wound_4': ('leg_wuai_hou', 'ani_wound_02', (0, -30), (20, 18), draw_wound(2), True),
    }


MUD_BOX = (-17, -52, 17, -20)


def build(n, out_root):
    c = COATS[n]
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
        'tail': Part((-10, -24, 104, 26), draw_tail(c), S),
        'body': Part((-108, -48, 104, 50), draw_body(c), S),
        'neck': Part((-24, -34, 86, 34), draw_neck(c), S),
        'mane': Part((-20, -10, 102, 46), draw_mane(c), S),
        'head': Part((-16, -30, 76, 26), draw_head(c), S),
        'ear': Part((-5, -9, 29, 10), draw_ear(c), S),
        'eye': Part((-8, -8, 8, 8), draw_eye(True), S),
        'eye_closed': Part((-8, -8, 8, 8), draw_eye(False), S),
        'leg_front_up': Part((-17, -58, 17, 16), draw_leg(c, True, True), S),
        'leg_front_down': Part((-14, -52, 14, 11), draw_leg(c, True, False), S),
        'leg_hind_up': Part((-20, -62, 21, 18), draw_leg(c, False, True), S),
        'leg_hind_down': Part((-14, -54, 14, 11), draw_leg(c, False, False), S),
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
        sk.region(slot, name, Part(box, art.at(x, y, draw) if size else draw, S), upright=upright)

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
            art.save_png(part.image, os.path.join(out_root, EQUIP_DIR, names[kind] % tier + '.png'))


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
