"""The mini-games' actors and pictures: find the cat (boxes and cat, an armature), hit the
mouse (the hammer and three kinds of mice, one armature), fishing (fish, hook, labels and the
glows, a frame atlas; rope and bubble images), and each game's card, preview and title.

Frames are drawn one pixel per point, as sprites show them. Armatures use the bone keys of
docs/armature-format.md; rotations there are degrees clockwise.
"""

import math
import os

from PIL import Image

import pages
from kit import (BLUE, BLUE_SHADE, GOLD, GOLD_SHADE, GOLD_SHINE, GRASS_FAR, GRASS_NEAR, GREEN, INK, OUTLINE, RED, SILVER,
                 SKY_LOW, SKY_TOP, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, CREAM, EXP, Canvas, at, circle, darker, ellipse, fill,
                 lighter, lingrad, poly, radgrad, rgb, rrect, save_png, shape, smooth, star_pts, stroke, text, with_alpha)

CARDBOARD = rgb('#D9A566')
CARDBOARD_DARK = rgb('#B7834A')
CARDBOARD_LIGHT = rgb('#EDC48C')
GINGER = rgb('#F2A048')
GINGER_DARK = rgb('#D47A28')
SKIN_PINK = rgb('#F7A8B8')  # ears, noses, paws and tails


def picture(w, h, draw, scale=1.0):
    pic = Canvas(w, h, scale, centred=True)
    draw(pic.c)
    return pic.image()


def armature_file(path, armatures):
    pages.write_json(path, {'frameRate': 60, 'armatures': armatures})


def key(frame, **values):
    k = {'frame': frame} if frame else {}
    k.update({n: (round(v, 2) if isinstance(v, float) else v) for n, v in values.items()})
    return k


# ---------------------------------------------------------------------------------------------
# Find the cat

def draw_box_front(c):
    front = lambda k: rrect(k, -74, -42, 148, 84, 6)
    shape(c, front, CARDBOARD, shadow_dy=4,
          shading=lambda k: (fill(k, lambda q: q.rectangle(30, -60, 80, 120), with_alpha(CARDBOARD_DARK, 0.35)),
                             fill(k, lambda q: q.rectangle(-80, -46, 160, 20), with_alpha(CARDBOARD_LIGHT, 0.5))))
    # tape and a question mark
    fill(c, lambda k: k.rectangle(-10, -42, 20, 30), rgb('#E8D2A6', 0.9))
    text(c, '?', 0, 24, 40, WHITE, line=3, shadow=False, baseline=True)


def draw_box_top(c):
    shape(c, lambda k: poly(k, [(-74, 10), (74, 10), (64, -10), (-64, -10)]), CARDBOARD_LIGHT, shadow=False)
    stroke(c, lambda k: (k.move_to(0, 10), k.line_to(0, -10)), with_alpha(OUTLINE, 0.6), 2)


def draw_box_hole(c):
    shape(c, lambda k: poly(k, [(-74, 10), (74, 10), (64, -10), (-64, -10)]), CARDBOARD_DARK, shadow=False)
    fill(c, lambda k: poly(k, [(-66, 8), (66, 8), (58, -6), (-58, -6)]), rgb('#5A3A1C'))


def draw_flap(c):
    shape(c, lambda k: poly(k, [(0, 10), (40, 8), (44, -8), (0, -10)]), CARDBOARD_LIGHT, shadow=False,
          shading=lambda k: fill(k, lambda q: q.rectangle(0, 4, 50, 8), with_alpha(CARDBOARD_DARK, 0.35)))


def draw_cat(c):
    # head with ears
    for s in (-1, 1):
        shape(c, lambda k, s=s: poly(k, [(s * 12, -24), (s * 30, -40), (s * 32, -14)]), GINGER, shadow=False)
        fill(c, lambda k, s=s: poly(k, [(s * 17, -23), (s * 28, -34), (s * 29, -18)]), SKIN_PINK)
    head = lambda k: ellipse(k, 0, -6, 36, 28)
    shape(c, head, GINGER, shadow=False,
          shading=lambda k: (stroke(k, lambda q: [(q.move_to(x, -34), q.line_to(x * 0.8, -22)) for x in (-8, 0, 8)], GINGER_DARK, 3),
                             fill(k, lambda q: ellipse(q, 0, 8, 16, 11), WHITE)))
    for s in (-1, 1):
        shape(c, lambda k, s=s: ellipse(k, s * 13, -10, 6, 7), rgb('#7BC96F'), line=2, shadow=False)
        fill(c, lambda k, s=s: ellipse(k, s * 13 + 1, -10, 2.2, 5), INK)
        fill(c, lambda k, s=s: ellipse(k, s * 13 + 2.4, -13, 1.4, 1.4), WHITE)
        for dy in (-2, 3):
            stroke(c, lambda k, s=s, dy=dy: (k.move_to(s * 16, 6 - dy), k.line_to(s * 34, 4 - dy * 1.6)), with_alpha(OUTLINE, 0.8), 1.4)
    shape(c, lambda k: poly(k, [(-4, 2), (4, 2), (0, 6)]), SKIN_PINK, line=1.5, shadow=False)
    stroke(c, lambda k: (k.move_to(-6, 10), k.curve_to(-3, 13, -1, 12, 0, 8), k.curve_to(1, 12, 3, 13, 6, 10)), OUTLINE, 1.6)
    # paws on the rim
    for s in (-1, 1):
        shape(c, lambda k, s=s: ellipse(k, s * 24, 26, 10, 7), GINGER, line=2.5, shadow=False)


def draw_paw(c):
    shape(c, lambda k: rrect(k, -6, -8, 12, 30, 6), GINGER, line=2.5, shadow=False)
    shape(c, lambda k: ellipse(k, 0, -10, 9, 8), GINGER, line=2.5, shadow=False)
    for x in (-4, 0, 4):
        fill(c, lambda k, x=x: ellipse(k, x, -13, 1.6, 1.6), SKIN_PINK)


def draw_dust(c):
    for x, y, r in ((-18, 4, 14), (0, -6, 18), (18, 2, 13), (6, 10, 12)):
        shape(c, lambda k, x=x, y=y, r=r: ellipse(k, x, y, r, r * 0.85), rgb('#D8D2C6'), line=2.5, shadow=False)


def draw_cross(c):
    shape(c, lambda k: ellipse(k, 0, 0, 26, 26), RED, shadow=False)
    for a in (-45, 45):
        c.save()
        c.rotate(math.radians(a))
        shape(c, lambda k: rrect(k, -16, -4.5, 32, 9, 4), WHITE, line=0, shadow=False)
        c.restore()


def findcat(out):
    frames = {
        'findcat_box.png': picture(152, 92, draw_box_front),
        'findcat_box_top.png': picture(152, 24, draw_box_top),
        'findcat_box_hole.png': picture(152, 24, draw_box_hole),
        'findcat_flap.png': picture(48, 24, lambda c: (c.translate(-22, 0), draw_flap(c))),
        'findcat_cat.png': picture(80, 78, lambda c: (c.translate(0, -2), draw_cat(c))),
        'findcat_paw.png': picture(22, 44, lambda c: (c.translate(0, -4), draw_paw(c))),
        'findcat_dust.png': picture(72, 48, draw_dust),
        'findcat_cross.png': picture(56, 56, draw_cross),
    }
    directory = os.path.join(out, 'Minigames', 'FindCat')
    pages.frame_atlas(directory, 'FindCatAni', frames, 512)

    # Bones: the hole (or the closed top) behind the cat, the cat, the box front before it,
    # the flaps, then marks.
    bones = [
        {'name': 'top', 'y': 36, 'z': -2, 'display': 'findcat_box_top.png'},
        {'name': 'cat', 'y': -22, 'z': -1, 'display': 'findcat_cat.png'},
        {'name': 'paw', 'parent': 'cat', 'x': 26, 'y': 2, 'z': -1},
        {'name': 'box', 'y': -16, 'display': 'findcat_box.png'},
        # Flaps turn about their hinges; the images sit half a flap out along them.
        {'name': 'flap_l', 'x': -64, 'y': 46, 'rotation': -140, 'z': 1},
        {'name': 'flap_l_img', 'parent': 'flap_l', 'x': 22, 'z': 1},
        {'name': 'flap_r', 'x': 64, 'y': 46, 'rotation': -40, 'z': 1},
        {'name': 'flap_r_img', 'parent': 'flap_r', 'x': 22, 'z': 1},
        {'name': 'mark', 'y': 70, 'z': 2},
    ]
    open_keys = {'top': [key(0, display='findcat_box_hole.png')],
                 'flap_l': [key(0, rotation=40, scaleX=0.3), key(6)],
                 'flap_r': [key(0, rotation=-40, scaleX=0.3), key(6)],
                 'flap_l_img': [key(0, display='findcat_flap.png')],
                 'flap_r_img': [key(0, display='findcat_flap.png')]}

    def peek(start, end):
        """Flaps pop open, the cat looks out and waves, then ducks and the flaps close."""
        keys = {
            'top': [key(0), key(start, display='findcat_box_hole.png'), key(end, display='findcat_box_top.png')],
            'flap_l': [key(0, rotation=40, scaleX=0.3), key(start, rotation=40, scaleX=0.3), key(start + 6), key(end - 6),
                       key(end, rotation=40, scaleX=0.3)],
            'flap_r': [key(0, rotation=-40, scaleX=0.3), key(start, rotation=-40, scaleX=0.3), key(start + 6), key(end - 6),
                       key(end, rotation=-40, scaleX=0.3)],
            'flap_l_img': [key(0), key(start, display='findcat_flap.png'), key(end, display='')],
            'flap_r_img': [key(0), key(start, display='findcat_flap.png'), key(end, display='')],
            'cat': [key(0), key(start + 2), key(start + 12, y=90), key(start + 18, y=80), key(end - 14, y=80), key(end - 4)],
            'paw': [key(0), key(start + 22, display='findcat_paw.png'), key(start + 28, rotation=-30),
                    key(start + 36, rotation=20), key(start + 44, rotation=-30), key(start + 52, rotation=20),
                    key(start + 58, display='')],
        }
        return keys

    shake = {'box': [key(0), key(5, rotation=-6), key(10, rotation=6), key(15, rotation=-4), key(20)],
             'top': [key(0), key(5, rotation=-6, x=-4), key(10, rotation=6, x=4), key(15, rotation=-4, x=-3), key(20)]}
    animations = [
        # The cat shows itself once at the start of a round, then stays hidden while the boxes move.
        {'name': 'closed_cat', 'frames': 1200, 'loop': True, 'bones': peek(8, 100)},
        {'name': 'closed_empty', 'frames': 1200, 'loop': True},
        {'name': 'shake_cat', 'frames': 20, 'bones': shake},
        {'name': 'shake_empty', 'frames': 20, 'bones': shake},
        {'name': 'open_cat', 'frames': 30, 'bones': dict(open_keys, **{
            'cat': [key(0), key(4), key(12, y=98, scaleY=1.1), key(18, y=80, scaleY=0.94), key(24, y=84)],
            'paw': [key(0), key(12, display='findcat_paw.png', rotation=-30), key(18, rotation=20), key(24, rotation=-30), key(30, rotation=10)],
            'mark': [key(0)],
        })},
        {'name': 'open_empty', 'frames': 30, 'bones': dict(open_keys, **{
            'mark': [key(0, display='findcat_dust.png', scaleX=0.3, scaleY=0.3, y=-20), key(14, y=10, alpha=0.9),
                     key(30, y=30, scaleX=1.3, scaleY=1.3, alpha=0)],
        })},
        {'name': 'open_wrong', 'frames': 30, 'bones': dict(open_keys, **{
            'box': [key(0), key(4, rotation=-5), key(8, rotation=5), key(12, rotation=-4), key(16, rotation=3), key(20)],
            'mark': [key(0, display='findcat_cross.png', scaleX=0, scaleY=0), key(8, scaleX=1.3, scaleY=1.3), key(12),
                     key(30)],
        })},
    ]
    armature_file(os.path.join(directory, 'FindCatAni.json'), [{
        'name': 'FindCatAni', 'size': {'width': 160, 'height': 120}, 'anchor': [0.5, 0.5],
        'bones': bones, 'animations': animations}])
    return frames


# ---------------------------------------------------------------------------------------------
# Hit the mouse

MICE = {  # kind: (fur, belly, extra)
    'slow': (rgb('#A3A9B2'), rgb('#D9DCE1'), None),
    'change': (rgb('#C09A72'), rgb('#EADBC6'), 'scarf'),
    'fast': (rgb('#6F7683'), rgb('#B9BEC7'), 'band'),
}


def draw_mouse_body(kind):
    fur, belly, extra = MICE[kind]
    fat = 1.12 if kind == 'slow' else (0.92 if kind == 'fast' else 1.0)

    def draw(c):
        body = lambda k: smooth(k, [(-38 * fat, 2), (-30 * fat, -20 * fat), (0, -26 * fat), (26, -18), (44, -4), (48, 4),
                                    (36, 12), (0, 20 * fat), (-30 * fat, 18 * fat)], tension=0.5)
        shape(c, body, fur, shadow=False,
              shading=lambda k: (fill(k, lambda q: ellipse(q, 0, 18, 34 * fat, 12), with_alpha(belly, 0.9)),
                                 fill(k, lambda q: ellipse(q, -6, -24, 26, 6), with_alpha(lighter(fur, 0.25), 0.6))))
        shape(c, lambda k: ellipse(k, 48, 3, 5, 4.4), SKIN_PINK, line=2, shadow=False)
        if extra == 'scarf':
            shape(c, lambda k: smooth(k, [(10, -18), (22, -14), (24, 10), (16, 14), (12, 0)]), RED, line=2.5, shadow=False,
                  shading=lambda k: fill(k, lambda q: [q.rectangle(10, y, 20, 3) for y in (5, -3, -11)], with_alpha(WHITE, 0.9)))
            shape(c, lambda k: poly(k, [(14, 8), (4, 22), (12, 24), (20, 10)]), RED, line=2.5, shadow=False)
        elif extra == 'band':
            shape(c, lambda k: smooth(k, [(12, -22), (30, -16), (34, -10), (16, -14)]), RED, line=2.5, shadow=False)
            shape(c, lambda k: poly(k, [(12, -20), (-4, -26), (-2, -18), (12, -16)]), RED, line=2.5, shadow=False)
    return draw


def draw_mouse_ear(kind):
    fur = MICE[kind][0]

    def draw(c):
        shape(c, lambda k: ellipse(k, 0, 0, 13, 14), fur, shadow=False)
        fill(c, lambda k: ellipse(k, 1, 0, 8, 9), SKIN_PINK)
    return draw


def draw_mouse_face(dizzy):
    def draw(c):
        if dizzy:
            for x in (-5, 6):
                for a in (-45, 45):
                    c.save()
                    c.translate(x, -2)
                    c.rotate(math.radians(a))
                    stroke(c, lambda k: (k.move_to(-4, 0), k.line_to(4, 0)), INK, 2.4)
                    c.restore()
        else:
            for x in (-5, 6):
                shape(c, lambda k, x=x: ellipse(k, x, -2, 3.4, 4.4), WHITE, line=1.6, shadow=False)
                fill(c, lambda k, x=x: ellipse(k, x + 1, -2, 2, 3), INK)
                fill(c, lambda k, x=x: ellipse(k, x + 1.8, -3.6, 0.9, 0.9), WHITE)
        for dy in (6, 9):
            stroke(c, lambda k, dy=dy: (k.move_to(14, dy), k.line_to(24, dy + 1 + (dy - 7.5) * 0.8)), with_alpha(OUTLINE, 0.8), 1.2)
    return draw


def draw_mouse_tail(c):
    tail = lambda k: (k.move_to(2, 0), k.curve_to(-10, -10, -22, 8, -34, -4))
    stroke(c, tail, OUTLINE, 5)
    stroke(c, tail, SKIN_PINK, 2.6)


def draw_mouse_foot(c):
    shape(c, lambda k: ellipse(k, 0, 0, 9, 5), SKIN_PINK, line=2, shadow=False)


def draw_hammer(c):
    # along +x from the grip: handle, then the head across it
    shape(c, lambda k: rrect(k, -4, -5, 62, 10, 5), WOOD_LIGHT, shadow=False,
          shading=lambda k: fill(k, lambda q: q.rectangle(-6, 1, 70, 5), with_alpha(WOOD, 0.7)))
    shape(c, lambda k: rrect(k, -6, -6, 18, 12, 4), RED, line=2.5, shadow=False)
    head = lambda k: rrect(k, 54, -24, 30, 48, 8)
    shape(c, head, WOOD, shadow=False,
          shading=lambda k: (fill(k, lambda q: q.rectangle(72, -30, 20, 60), with_alpha(WOOD_DARK, 0.45)),
                             fill(k, lambda q: q.rectangle(50, 22, 40, 8), with_alpha(WOOD_DARK, 0.3))))
    for y in (14, -14):
        stroke(c, lambda k, y=y: (k.move_to(56, y), k.line_to(82, y)), GOLD_SHADE, 3)


def draw_pow(c):
    pts = []
    for i in range(16):
        r = 26 if i % 2 == 0 else 13
        a = math.radians(i * 22.5 + 11)
        pts.append((r * math.cos(a), -r * 0.8 * math.sin(a)))
    shape(c, lambda k: poly(k, pts), GOLD_SHINE, line=2.5, shadow=False)
    shape(c, lambda k: poly(k, [(x * 0.55, y * 0.55) for x, y in pts]), WHITE, line=0, shadow=False)


def draw_dizzy(c):
    stroke(c, lambda k: ellipse(k, 0, 0, 18, 6), with_alpha(OUTLINE, 0.5), 1.5)
    for a in (0, 120, 240):
        x, y = 18 * math.cos(math.radians(a)), -6 * math.sin(math.radians(a))
        shape(c, lambda k, x=x, y=y: poly(k, star_pts(x, y, 6, 2.6)), GOLD, line=1.5, shadow=False)


def draw_label(text_, colour):
    def draw(c):
        text(c, text_, 0, 11, 32, colour, line=3.5, shadow=False, baseline=True)
    return draw


def hitmouse(out):
    frames = {
        'hitmouse_hammer.png': picture(94, 52, lambda c: (c.translate(-39, 0), draw_hammer(c))),
        'hitmouse_pow.png': picture(56, 46, draw_pow),
        'hitmouse_dizzy.png': picture(44, 20, draw_dizzy),
        'hitmouse_tail.png': picture(42, 20, lambda c: (c.translate(16, 2), draw_mouse_tail(c))),
        'hitmouse_foot.png': picture(22, 14, draw_mouse_foot),
        'hitmouse_face.png': picture(32, 24, lambda c: (c.translate(-4, -2), draw_mouse_face(False)(c))),
        'hitmouse_face_hit.png': picture(32, 24, lambda c: (c.translate(-4, -2), draw_mouse_face(True)(c))),
        'ani_suzi_2s.png': picture(60, 36, draw_label('-2s', RED)),
        'ani_suzi_5s.png': picture(60, 36, draw_label('-5s', RED)),
        'ani_suzi_10s.png': picture(76, 36, draw_label('-10s', RED)),
    }
    for kind in MICE:
        frames['hitmouse_mouse_%s.png' % kind] = picture(104, 66, lambda c, k=kind: (c.translate(-4, 0), draw_mouse_body(k)(c)))
        frames['hitmouse_ear_%s.png' % kind] = picture(32, 32, draw_mouse_ear(kind))
    directory = os.path.join(out, 'Minigames', 'HitMouse')
    pages.frame_atlas(directory, 'hitmouse', frames, 512)

    # The mouse parts hang from one scaled root, the hammer from another, so each can be sized
    # to its lane as a whole.
    mouse = lambda b: dict(b, parent=b.get('parent', 'mouse'))
    bones = [{'name': 'mouse', 'scaleX': 1.3, 'scaleY': 1.3}] + [mouse(b) for b in [
        {'name': 'tail', 'x': -36, 'y': -8, 'z': -1},
        {'name': 'tail_img', 'parent': 'tail', 'x': -18, 'y': 2, 'z': -1},
        {'name': 'foot_b', 'x': -18, 'y': -26, 'z': -1},
        {'name': 'body', 'y': -2},
        {'name': 'ear', 'x': 6, 'y': 22},
        {'name': 'face', 'x': 30, 'y': 2, 'z': 1},
        {'name': 'foot_f', 'x': 20, 'y': -28, 'z': 1},
        {'name': 'fx', 'y': 34, 'z': 2},
    ]] + [
        {'name': 'hammer_root', 'scaleX': 1.6, 'scaleY': 1.6},
        # The hammer turns about its grip.
        {'name': 'hammer', 'parent': 'hammer_root', 'x': 36, 'y': -10, 'rotation': -120, 'z': 3},
        {'name': 'hammer_img', 'parent': 'hammer', 'x': 39, 'z': 3},
        {'name': 'pow', 'parent': 'hammer_root', 'x': -8, 'y': -8, 'z': 4},
    ]
    def run(kind, frames_, bob, step):
        n = frames_
        f = lambda i: int(round(n * i / 4))
        return {'name': 'run_' + ('change' if kind == 'change' else kind), 'frames': n, 'loop': True, 'bones': {
            'body': [key(0, display='hitmouse_mouse_%s.png' % kind), key(f(1), y=bob, rotation=-3), key(f(2)),
                     key(f(3), y=bob, rotation=3), key(n)],
            'ear': [key(0, display='hitmouse_ear_%s.png' % kind), key(f(1), y=bob, rotation=-10), key(f(2)),
                    key(f(3), y=bob, rotation=10), key(n)],
            'face': [key(0, display='hitmouse_face.png'), key(f(1), y=bob), key(f(2)), key(f(3), y=bob), key(n)],
            'tail': [key(0, rotation=-15), key(f(2), rotation=15), key(n, rotation=-15)],
            'tail_img': [key(0, display='hitmouse_tail.png')],
            'foot_f': [key(0, display='hitmouse_foot.png', x=step), key(f(1), y=6), key(f(2), x=-step), key(f(3)), key(n, x=step)],
            'foot_b': [key(0, display='hitmouse_foot.png', x=-step), key(f(1)), key(f(2), x=step), key(f(3), y=6), key(n, x=-step)],
            'fx': [key(0, display='')],
        }}

    def hit(kind):
        return {'name': 'hit_' + kind, 'frames': 30, 'bones': {
            'body': [key(0, display='hitmouse_mouse_%s.png' % kind), key(3, scaleX=1.3, scaleY=0.55, y=-12),
                     key(10, scaleX=1.2, scaleY=0.65, y=-10), key(20, scaleX=1.2, scaleY=0.65, y=-10),
                     key(30, scaleX=1.2, scaleY=0.65, y=-10, alpha=0)],
            'ear': [key(0, display='hitmouse_ear_%s.png' % kind), key(3, y=-18, rotation=30), key(20, y=-16, rotation=30),
                    key(30, y=-16, rotation=30, alpha=0)],
            'face': [key(0, display='hitmouse_face_hit.png'), key(3, y=-12), key(20, y=-10), key(30, y=-10, alpha=0)],
            'tail': [key(0), key(3, rotation=30, y=-6)],
            'tail_img': [key(0, display='hitmouse_tail.png'), key(20), key(30, alpha=0)],
            'foot_f': [key(0, display='hitmouse_foot.png'), key(3, x=10, y=6), key(30, x=10, y=6, alpha=0)],
            'foot_b': [key(0, display='hitmouse_foot.png'), key(3, x=-10, y=6), key(30, x=-10, y=6, alpha=0)],
            'fx': [key(0, display='hitmouse_dizzy.png', y=-20, scaleX=0.2, scaleY=0.2), key(6, y=-20), key(12, y=-18, rotation=20),
                   key(18, y=-20, rotation=-20), key(30, y=-18, alpha=0)],
        }}

    animations = [
        {'name': 'hammer_strike', 'frames': 12, 'bones': {
            'hammer': [key(0), key(2, rotation=20), key(4, rotation=-62), key(7, rotation=-58), key(12)],
            'hammer_img': [key(0, display='hitmouse_hammer.png')],
            'pow': [key(0, display=''), key(4, display='hitmouse_pow.png', scaleX=0.3, scaleY=0.3), key(6, scaleX=1.2, scaleY=1.2),
                    key(10, alpha=0), key(12, display='')],
        }},
        {'name': 'hammer_rest', 'frames': 60, 'loop': True, 'bones': {
            'hammer': [key(0), key(30, rotation=5, y=3), key(60)],
            'hammer_img': [key(0, display='hitmouse_hammer.png')],
        }},
        run('change', 24, 3, 6), hit('change'),
        run('fast', 12, 2, 9), hit('fast'),
        run('slow', 30, 4, 5), hit('slow'),
    ]
    armature_file(os.path.join(directory, 'HitMouseAni.json'), [{
        'name': 'HitMouseAni', 'size': {'width': 120, 'height': 80}, 'anchor': [0.5, 0.5],
        'bones': bones, 'animations': animations}])
    return frames


# ---------------------------------------------------------------------------------------------
# Fishing

FISH = {
    # frame number: (length, height, body, fin, kind, pattern)
    1: (110, 64, rgb('#FF9F43'), rgb('#E67A1E'), 'coins', 'stripes'),
    2: (150, 86, rgb('#4BA3E3'), rgb('#2F7DBA'), 'coins', 'spots'),
    3: (92, 54, rgb('#6CC04A'), rgb('#4E9A33'), 'coins', 'plain'),
    4: (104, 88, rgb('#9B6CE3'), rgb('#6E45B0'), 'penalty', 'spikes'),
    5: (124, 62, rgb('#7A7F8C'), rgb('#4F5461'), 'penalty', 'teeth'),
    6: (100, 62, rgb('#FFC83D'), rgb('#E09A1B'), 'bonus', 'clock'),
    7: (88, 54, rgb('#FFC83D'), rgb('#E09A1B'), 'bonus', 'clock'),
    8: (78, 46, rgb('#4BC6D8'), rgb('#2E98AA'), 'coins', 'stripes'),
    9: (62, 38, rgb('#F78FB3'), rgb('#D9658F'), 'coins', 'spots'),
}


def draw_fish(n):
    """A fish facing left (the game mirrors it when it swims right)."""
    L, H, body, fin, kind, pattern = FISH[n]

    def draw(c):
        hl, hh = L / 2, H / 2
        tail = lambda k: poly(k, [(hl - 24, 0), (hl, -hh * 0.8), (hl - 6, 0), (hl, hh * 0.8)])
        shape(c, tail, fin, line=2.5, shadow=False)
        shape(c, lambda k: poly(k, [(-hl * 0.1, -hh * 0.7), (hl * 0.3, -hh * 1.0), (hl * 0.4, -hh * 0.55)]), fin, line=2.5,
              shadow=False)
        if pattern == 'spikes':
            for i in range(9):
                a = math.radians(-30 - i * 37)
                x, y = hl * 0.62 * math.cos(a) - 6, hh * 0.78 * math.sin(a)
                shape(c, lambda k, x=x, y=y, a=a: poly(k, [(x + 5 * math.sin(a), y - 5 * math.cos(a)),
                                                           (x + 12 * math.cos(a), y + 12 * math.sin(a)),
                                                           (x - 5 * math.sin(a), y + 5 * math.cos(a))]), fin, line=2,
                      shadow=False)
        body_path = lambda k: ellipse(k, -6, 0, hl * 0.72 if pattern == 'spikes' else hl - 14, hh * 0.8)

        def shading(k):
            fill(k, lambda q: ellipse(q, -6, hh * 0.5, hl, hh * 0.4), with_alpha(WHITE, 0.3))
            if pattern == 'stripes':
                fill(k, lambda q: [q.rectangle(x, -hh, 7, 2 * hh) for x in (-6, 10)], with_alpha(WHITE, 0.85))
            elif pattern == 'spots':
                fill(k, lambda q: [ellipse(q, x * L / 110, y * H / 64, 4 * L / 110, 4 * L / 110)
                                   for x, y in ((4, -6), (16, 4), (-4, 6), (24, -8))], with_alpha(lighter(body, 0.35), 0.9))
            elif pattern == 'teeth':
                fill(k, lambda q: ellipse(q, -hl + 22, hh * 0.2, 8, 14), with_alpha(darker(body, 0.25), 0.6))
        shape(c, body_path, body, line=2.5, shadow=False, shading=shading)
        if pattern == 'teeth':
            for i in range(4):
                x = -hl + 10 + i * 6
                shape(c, lambda k, x=x: poly(k, [(x, hh * 0.18), (x + 3, hh * 0.4), (x + 6, hh * 0.18)]), WHITE, line=1.2,
                      shadow=False)
        if pattern == 'clock':
            shape(c, lambda k: ellipse(k, 4, 0, hh * 0.5, hh * 0.5), WHITE, line=2.5, shadow=False)
            stroke(c, lambda k: (k.move_to(4, -hh * 0.34), k.line_to(4, 0), k.line_to(4 + hh * 0.28, 0)), INK, 2.4)
        # eye; angry brows on the dangerous ones
        ex, ey = -hl * 0.55 if pattern != 'spikes' else -hl * 0.42, -hh * 0.22
        shape(c, lambda k: ellipse(k, ex, ey, 6.5, 6.5), WHITE, line=2, shadow=False)
        fill(c, lambda k: ellipse(k, ex - 1.5, ey, 3.2, 3.6), INK)
        if kind == 'penalty':
            stroke(c, lambda k: (k.move_to(ex - 8, ey - 9), k.line_to(ex + 6, ey - 5)), INK, 3)
        stroke(c, lambda k: (k.move_to(-hl + 12, hh * 0.25), k.curve_to(-hl + 16, hh * 0.35, -hl + 20, hh * 0.32, -hl + 22, hh * 0.2)),
               INK, 2)
    return draw


def draw_hook(c):
    # upright: the eye at the top, the bend at the bottom, the barbed point turned up
    shape(c, lambda k: ellipse(k, 0, -20, 5, 5), SILVER, line=2, shadow=False)
    fill(c, lambda k: ellipse(k, 0, -20, 2, 2), INK)
    hook = lambda k: (k.move_to(0, -15), k.line_to(0, 10), k.arc(-8, 10, 8, 0, math.pi), k.line_to(-16, 4))
    stroke(c, hook, OUTLINE, 6)
    stroke(c, hook, SILVER, 3)
    shape(c, lambda k: poly(k, [(-18, 4), (-12, 2), (-16, -4)]), SILVER, line=1.5, shadow=False)
    shape(c, lambda k: ellipse(k, 0, -6, 6, 4), RED, line=2, shadow=False)


def draw_glow(colour, r, phase):
    def draw(c):
        rr = r * (0.8 + 0.2 * phase)
        c.set_source(radgrad(0, 0, rr, [(0, with_alpha(colour, 0.0)), (0.55, with_alpha(colour, 0.35 + 0.2 * phase)),
                                        (0.8, with_alpha(colour, 0.6)), (1, with_alpha(colour, 0))]))
        circle(c, 0, 0, rr)
        c.fill()
        for i in range(6):
            a = math.radians(i * 60 + phase * 30)
            x, y = rr * 0.8 * math.cos(a), -rr * 0.8 * math.sin(a)
            fill(c, lambda k: poly(k, star_pts(x, y, 6, 2)), with_alpha(WHITE, 0.8))
    return draw


def draw_flash(c):
    c.set_source(radgrad(0, 0, 70, [(0, with_alpha(RED, 0)), (0.6, with_alpha(RED, 0.15)), (1, with_alpha(RED, 0.6))]))
    c.rectangle(-64, -40, 128, 80)
    c.fill()


def fishing(out):
    frames = {}
    for n, (L, H, *_rest) in FISH.items():
        pad = 14 if FISH[n][5] == 'spikes' else 4
        frames['fishing_ani_fiah_%02d.png' % n] = picture(L + pad, H + pad, draw_fish(n))
    frames['fishing_ani_hook.png'] = picture(34, 56, lambda c: (c.translate(2, 0), draw_hook(c)), 1.3)
    frames['fish_attack_effect.png'] = picture(128, 80, draw_flash)
    frames['fish_sub_5s.png'] = picture(60, 36, draw_label('-5s', RED))
    frames['fish_sub_10s.png'] = picture(76, 36, draw_label('-10s', RED))
    frames['fish_add_5s.png'] = picture(60, 36, draw_label('+5s', GREEN))
    frames['fish_add_10s.png'] = picture(76, 36, draw_label('+10s', GREEN))
    for i in range(1, 5):
        p = [0, 1, 0.5, 0.2][i - 1]
        frames['fish_ani_zengyi_%02d.png' % i] = picture(84, 84, draw_glow(GOLD, 40, p))
        frames['fish_ani_jianyi_%02d.png' % i] = picture(84, 84, draw_glow(EXP, 40, p))
    directory = os.path.join(out, 'Minigames', 'Fishing')
    pages.frame_atlas(directory, 'Fishing', frames, 512)

    # The rope: a scale-nine strip, tinted in code.
    rope = Image.new('RGBA', (8, 2), (235, 235, 235, 255))
    save_png(rope, os.path.join(directory, 'fishrope.png'), quantize=True)
    return frames


# ---------------------------------------------------------------------------------------------
# Cards, previews and titles

def scene_bg(c, w, h, kind):
    if kind == 'sea':
        stops = [(0, SKY_TOP), (0.35, SKY_LOW), (0.36, BLUE), (1, BLUE_SHADE)]
    elif kind == 'grass':
        stops = [(0, SKY_TOP), (0.3, SKY_LOW), (0.31, GRASS_FAR), (1, GRASS_NEAR)]
    else:
        stops = [(0, rgb('#F7E3C0')), (0.55, rgb('#F3D6A6')), (0.56, WOOD_LIGHT), (1, WOOD)]
    c.set_source(lingrad(0, -h / 2, 0, h / 2, stops))
    c.rectangle(-w / 2, -h / 2, w, h)
    c.fill()


def draw_scene(game, w, h):
    def draw(c):
        board = lambda k: rrect(k, -w / 2 + 2, -h / 2 + 2, w - 4, h - 4, min(w, h) * 0.08)
        c.save()
        board(c)
        c.clip()
        scene_bg(c, w, h, {'findcat': 'room', 'hitmouse': 'grass', 'fishing': 'sea'}[game])
        k = min(w / 600, h / 400) * 1.0
        if game == 'findcat':
            for x, cat in ((-180, False), (0, True), (180, False)):
                c.save()
                c.translate(x * w / 600, 50 * k)
                c.scale(k * 1.05, k * 1.05)
                if cat:
                    at(0, -56, draw_box_hole)(c)
                    at(0, -72, draw_cat)(c)
                else:
                    at(0, -56, draw_box_top)(c)
                at(0, -4, draw_box_front)(c)
                c.restore()
        elif game == 'hitmouse':
            for i, (x, y, kind) in enumerate(((-160, 110, 'slow'), (-20, 30, 'fast'), (-120, -60, 'change'))):
                c.save()
                c.translate(x * w / 600, y * k)
                c.scale(k * 1.3, k * 1.3)
                draw_mouse_body(kind)(c)
                at(16, -22, draw_mouse_ear(kind))(c)
                at(30, -4, draw_mouse_face(False))(c)
                c.restore()
            c.save()
            c.translate(190 * w / 600, -20 * k)
            c.scale(k * 1.8, k * 1.8)
            c.rotate(math.radians(-150))
            draw_hammer(c)
            c.restore()
        else:
            for n, x, y, s in ((2, -130, 40, 1.0), (6, 130, 120, 1.0), (1, 120, -10, 0.9), (4, -150, 130, 0.9)):
                c.save()
                c.translate(x * w / 600, y * k)
                c.scale(k * s, k * s)
                draw_fish(n)(c)
                c.restore()
            stroke(c, lambda q: (q.move_to(-10 * k, -h / 2), q.line_to(-10 * k, 40 * k)), OUTLINE, 3 * k)
            c.save()
            c.translate(-10 * k, 62 * k)
            c.scale(k * 1.2, k * 1.2)
            draw_hook(c)
            c.restore()
        c.restore()
        stroke(c, board, OUTLINE, 4)
    return draw


TITLES = {'findcat': 'Find the Cat', 'hitmouse': 'Hit the Mouse', 'fishing': 'Fishing'}
FOLDERS = {'findcat': ('FindCat', 'mini_game_findcat.png', 'mini_preview_findcat.png', 'ui_name_findcat.png'),
           'hitmouse': ('HitMouse', 'mini_game_hitmouse.png', 'mini_preview_hitmouse.png', 'ui_name_hitmouse.png'),
           'fishing': ('Fishing', 'mini_game_fishingt.png', 'mini_preview_fishing.png', 'ui_name_fishing.png')}


def draw_title(game, w, h):
    def draw(c):
        # white on the purple title bar: the gold of the cards is too close to it in brightness
        text(c, TITLES[game], 0, h * 0.26, h * 0.62, WHITE, line=4, shadow=False, baseline=True)
    return draw


def draw_card(game, w, h):
    def draw(c):
        card = lambda k: rrect(k, -w / 2 + 2, -h / 2 + 2, w - 4, h - 4, 24)
        shape(c, card, CREAM, line=4, shadow_dy=4)
        c.save()
        c.translate(0, -26)
        draw_scene(game, w - 24, h - 90)(c)
        c.restore()
        size = 30 if len(TITLES[game]) < 10 else 25
        text(c, TITLES[game], 0, h / 2 - 24, size, GOLD, line=3.5, shadow=False, baseline=True)
    return draw


def game_images(out):
    for game, (folder, card, preview, title) in FOLDERS.items():
        d = os.path.join(out, 'Minigames', folder)
        save_png(picture(216, 296, draw_card(game, 216, 296)), os.path.join(d, card), quantize=True)
        save_png(picture(596, 396, draw_scene(game, 596, 396)), os.path.join(d, preview), quantize=True)
        save_png(picture(256, 56, draw_title(game, 256, 56)), os.path.join(d, title), quantize=True)


def main(out):
    findcat(out)
    hitmouse(out)
    fishing(out)
    game_images(out)


if __name__ == '__main__':
    import sys
    main(sys.argv[1])
