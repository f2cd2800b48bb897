"""The skeletons other than the horses: gift boxes, logo, start button, navigation bubble,
well-done stars and the super-mode effect. Animation and event names are the ones the game
plays and waits for."""

import math
import os

import spine
from kit import (BLUE, EXP, GOLD, GOLD_SHINE, GREEN, GREEN_SHADE, OUTLINE, POWER, RED, SILVER, WHITE, WOOD, WOOD_DARK,
                 WOOD_LIGHT, circle, darker, ellipse, fill, lighter, lingrad, poly, radgrad, rrect, shape, smooth, star_pts,
                 stroke, text, with_alpha)
from spine import Part, attachment_keys, rotate_keys, xy_keys

S = 2.0

BOX_COLOURS = {  # skin: (region suffix, box, ribbon)
    'default': ('red', RED, GOLD),
    'skins': ('red', RED, GOLD),
    'skins1': ('blue', BLUE, GOLD),
    'skins2': ('green', GREEN, RED),
    'skins3': ('purple', EXP, GOLD),
}


# ---- gift boxes ----

def draw_box(colour, ribbon, w, h):
    def draw(c):
        body = lambda k: rrect(k, -w / 2, -h / 2, w, h, w * 0.08)
        shape(c, body, colour, shadow_dy=4,
              shading=lambda k: (fill(k, lambda q: q.rectangle(w * 0.18, -h, w, 2 * h), with_alpha(darker(colour, 0.18), 0.6)),
                                 fill(k, lambda q: q.rectangle(-w / 2, -h * 1.3, w, h), with_alpha(darker(colour, 0.3), 0.5))))
        shape(c, lambda k: k.rectangle(-w * 0.1, -h / 2, w * 0.2, h), ribbon, shadow=False,
              shading=lambda k: fill(k, lambda q: q.rectangle(0, -h, w, 2 * h), with_alpha(darker(ribbon, 0.15), 0.6)))
    return draw


def draw_lid(colour, ribbon, w, h):
    def draw(c):
        lid = lambda k: rrect(k, -w / 2, -h / 2, w, h, h * 0.3)
        shape(c, lid, lighter(colour, 0.08), shadow=False,
              shading=lambda k: fill(k, lambda q: q.rectangle(-w, -h * 1.1, 2 * w, h), with_alpha(lighter(colour, 0.3), 0.5)))
        shape(c, lambda k: k.rectangle(-w * 0.1, -h / 2, w * 0.2, h), ribbon, shadow=False)
    return draw


def draw_bow(ribbon, w):
    def draw(c):
        for side in (-1, 1):
            loop = lambda k, s=side: smooth(k, [(0, 2), (s * w * 0.2, -w * 0.2), (s * w * 0.48, -w * 0.28),
                                                 (s * w * 0.5, -w * 0.06), (s * w * 0.3, w * 0.08)])
            shape(c, loop, ribbon, shadow=False,
                  shading=lambda k, s=side: fill(k, lambda q: ellipse(q, s * w * 0.32, -w * 0.12, w * 0.08, w * 0.06),
                                                 with_alpha(darker(ribbon, 0.3), 0.8)))
            tail = lambda k, s=side: poly(k, [(s * 4, 4), (s * w * 0.28, w * 0.26), (s * w * 0.18, w * 0.3),
                                              (s * w * 0.12, w * 0.22), (0, 6)])
            shape(c, tail, darker(ribbon, 0.1), shadow=False)
        shape(c, lambda k: ellipse(k, 0, 0, w * 0.1, w * 0.09), lighter(ribbon, 0.1), shadow=False)
    return draw


def draw_rays(r, n=12):
    def draw(c):
        for i in range(n):
            a = 2 * math.pi * i / n
            c.move_to(0, 0)
            c.arc(0, 0, r, a - math.pi / n, a)
            c.close_path()
        c.set_source(radgrad(0, 0, r, [(0, with_alpha(GOLD_SHINE, 0.95)), (0.5, with_alpha(GOLD, 0.55)), (1, with_alpha(GOLD, 0))]))
        c.fill()
        c.set_source(radgrad(0, 0, r * 0.45, [(0, with_alpha(WHITE, 0.9)), (1, with_alpha(GOLD_SHINE, 0))]))
        circle(c, 0, 0, r * 0.45)
        c.fill()
    return draw


def draw_star(r, colour=GOLD, line=3.0):
    def draw(c):
        pts = star_pts(0, 0, r, r * 0.48)
        big = star_pts(0, 0, r * 1.2, r * 0.6)
        # the top point and the two corners left of it: light from the upper left
        shape(c, lambda k: smooth(k, pts, tension=0.12), colour, line=line, shadow=False,
              shading=lambda k: fill(k, lambda q: poly(q, [(0, 0), big[0], big[-1], big[-2]]), with_alpha(GOLD_SHINE, 0.5)))
    return draw


def draw_sparkle(r):
    def draw(c):
        pts = []
        for i in range(8):
            rr = r if i % 2 == 0 else r * 0.22
            a = math.pi / 2 + i * math.pi / 4
            pts.append((rr * math.cos(a), -rr * math.sin(a)))
        fill(c, lambda k: poly(k, pts), with_alpha(WHITE, 0.95))
        fill(c, lambda k: ellipse(k, 0, 0, r * 0.3, r * 0.3), GOLD_SHINE)
    return draw


def gift_box(name, size, skins, animations, events, scale_box=1.0):
    w = 150 * scale_box
    h = 108 * scale_box
    sk = spine.Skeleton(name, size, size)
    sk.bone('root')
    sk.bone('light', 'root', 0, 20 * scale_box)
    sk.bone('box', 'root', 0, -h / 2)  # the box squashes from its bottom
    sk.bone('lid', 'box', 0, h + 6 * scale_box)
    sk.bone('bow', 'lid', 0, 18 * scale_box)
    for i in range(4):
        sk.bone('spark%d' % i, 'root', 0, 20 * scale_box)
    sk.slot('light', 'light', None, blend='additive')
    sk.region('light', 'light', Part((-115 * scale_box,) * 2 + (115 * scale_box,) * 2, draw_rays(112 * scale_box), S))
    sk.slot('box', 'box', 'box')
    sk.slot('lid', 'lid', 'lid')
    sk.slot('bow', 'bow', 'bow')
    for skin in skins:
        tag, colour, ribbon = BOX_COLOURS[skin]
        box = lambda c, d=draw_box(colour, ribbon, w, h): (c.translate(0, -h / 2), d(c))  # up from the bone at its foot
        sk.region('box', 'box', Part((-w / 2 - 2, -h - 2, w / 2 + 2, 4), box, S),
                  region='box_' + tag, skin=skin)
        sk.region('lid', 'lid', Part((-w * 0.56, -16 * scale_box, w * 0.56, 16 * scale_box),
                                     draw_lid(colour, ribbon, w * 1.1, 28 * scale_box), S), region='lid_' + tag, skin=skin)
        sk.region('bow', 'bow', Part((-w * 0.4, -w * 0.32, w * 0.4, w * 0.33), draw_bow(ribbon, w * 0.75), S),
                  region='bow_' + tag, skin=skin)
    for i in range(4):
        sk.slot('spark%d' % i, 'spark%d' % i)
        sk.region('spark%d' % i, 'spark', Part((-16, -16, 16, 16), draw_sparkle(15), S))
    sk.animations = animations(h, scale_box)
    sk.events = events
    return sk


def box_idle(d, angle, hop):
    return {'bones': {
        'box': {'rotate': rotate_keys([(0, 0), (d * 0.25, angle), (d * 0.5, 0), (d * 0.75, -angle), (d, 0)]),
                'scale': xy_keys([(0, 1, 1), (d * 0.12, 1.06, 0.92), (d * 0.3, 0.97, 1.05), (d * 0.5, 1, 1), (d, 1, 1)])},
        'lid': {'translate': xy_keys([(0, 0, 0), (d * 0.15, 0, hop), (d * 0.3, 0, 0), (d, 0, 0)])},
    }}


def box_open(h, k, full, event_time):
    """Squash, the lid and bow fly off, light and sparkles burst out."""
    t_pop = event_time
    lid_rise = 150 * k if full else 90 * k
    light_scale = 1.3 if full else 0.8
    bones = {
        'box': {'scale': xy_keys([(0, 1, 1), (t_pop - 0.25, 1.18, 0.78), (t_pop, 0.92, 1.12), (t_pop + 0.15, 1.04, 0.96), (t_pop + 0.3, 1, 1)])},
        'lid': {'translate': xy_keys([(0, 0, 0), (t_pop - 0.25, 0, -8 * k), (t_pop, 0, lid_rise * 0.6), (t_pop + 0.3, -30 * k, lid_rise)]),
                'rotate': rotate_keys([(0, 0), (t_pop, 12), (t_pop + 0.3, 35)])},
        'light': {'scale': xy_keys([(0, 0, 0), (t_pop - 0.01, 0, 0), (t_pop + 0.25, light_scale, light_scale), (t_pop + 0.6, light_scale * 0.9, light_scale * 0.9)]),
                  'rotate': rotate_keys([(0, 0), (t_pop, 0), (t_pop + 0.6, -40)])},
    }
    slots = {'light': {'attachment': attachment_keys([(0, None), (t_pop, 'light')])},
             'lid': {'attachment': attachment_keys([(0, 'lid'), (t_pop + 0.3, None)])},
             'bow': {'attachment': attachment_keys([(0, 'bow'), (t_pop + 0.3, None)])}}
    for i in range(4):
        a = math.radians(35 + i * 36)
        r = (120 if full else 80) * k
        bones['spark%d' % i] = {
            'translate': xy_keys([(0, 0, 0), (t_pop, 0, 0), (t_pop + 0.35, r * math.cos(a), r * math.sin(a))]),
            'scale': xy_keys([(0, 0, 0), (t_pop, 0.3, 0.3), (t_pop + 0.2, 1.2, 1.2), (t_pop + 0.45, 0, 0)]),
        }
        slots['spark%d' % i] = {'attachment': attachment_keys([(0, None), (t_pop, 'spark'), (t_pop + 0.45, None)])}
    return {'bones': bones, 'slots': slots}


def gift_boxes(out):
    # The single gift box: idle "baohe04" (loop), "baohe03" opens with one "open" event.
    def single(h, k):
        a = {'baohe04': box_idle(1.0, 6, 6 * k), 'baohe03': box_open(h, k, True, 0.5)}
        a['baohe03']['events'] = [{'time': 0.5, 'name': 'open'}]
        return a
    sk = gift_box('baohe', 240, ['default'], single, {'open': {}}, 1.0)
    sk.write(os.path.join(out, 'skeleton', 'giftbox'))

    # The four boxes of the video gift: one skin each; "baohe01" idle, "baohe03" the picked
    # one opens, "baohe04" the others open.
    def four(h, k):
        a = {'baohe01': box_idle(1.2, 4, 4 * k), 'baohe03': box_open(h, k, True, 0.5), 'baohe04': box_open(h, k, False, 0.4)}
        a['baohe03']['events'] = [{'time': 0.5, 'name': 'open'}]
        return a
    sk = gift_box('baohe', 180, ['default', 'skins', 'skins1', 'skins2', 'skins3'], four, {'open': {}}, 0.8)
    sk.write(os.path.join(out, 'skeleton', 'baohe'))


# ---- logo ----

def draw_logo(c):
    w, h = 500, 150
    board = lambda k: rrect(k, -w / 2, -h / 2, w, h, 40)
    shape(c, board, WOOD, line=5, shadow_dy=6,
          shading=lambda k: (fill(k, lambda q: q.rectangle(-w, -10 - h, 2 * w, h), with_alpha(WOOD_LIGHT, 0.45)),
                             [stroke(k, lambda q, y=y: (q.move_to(-w / 2, y), q.line_to(w / 2, y)), with_alpha(WOOD_DARK, 0.35), 2)
                              for y in (35, 0, -35)]))
    stroke(c, lambda k: rrect(k, -w / 2 + 10, -h / 2 + 10, w - 20, h - 20, 32), with_alpha(WOOD_DARK, 0.6), 3)
    for x in (-w / 2 + 24, w / 2 - 24):
        for y in (h / 2 - 24, -h / 2 + 24):
            shape(c, lambda k, x=x, y=y: ellipse(k, x, y, 6, 6), SILVER, line=2, shadow=False)
    text(c, 'StableMate', 34, 20, 62, GOLD, line=4, shadow=False, baseline=True)
    # a horseshoe, open at the bottom
    c.save()
    c.translate(-200, -4)
    c.rotate(math.radians(15))
    shoe = lambda k: (k.arc(0, 0, 26, math.radians(130), math.radians(410)),
                      k.arc_negative(0, 0, 13, math.radians(410), math.radians(130)), k.close_path())
    shape(c, shoe, SILVER, line=4, shadow=False,
          shading=lambda k: fill(k, lambda q: ellipse(q, -6, -12, 20, 8), with_alpha(WHITE, 0.5)))
    for a in (-20, 20, 70, 110, 160, 200):
        r = math.radians(a)
        fill(c, lambda k: ellipse(k, 19.5 * math.cos(r), -19.5 * math.sin(r), 2.2, 2.2), with_alpha(OUTLINE, 0.8))
    c.restore()


def logo(out):
    sk = spine.Skeleton('logo', 520, 220)
    sk.bone('root')
    sk.bone('logo', 'root')
    sk.slot('logo', 'logo', 'logo')
    sk.region('logo', 'logo', Part((-258, -80, 258, 84), draw_logo, 1.5))
    stars = [(-236, 70, 1.0), (236, 62, 0.8), (150, -80, 0.7)]
    for i, (x, y, k) in enumerate(stars):
        sk.bone('star%d' % i, 'logo', x, y)
        sk.slot('star%d' % i, 'star%d' % i, 'star')
    sk.region('star0', 'star', Part((-26, -26, 26, 26), draw_star(24), S))
    for i in (1, 2):
        sk.skins['default'].setdefault('star%d' % i, {})['star'] = dict(sk.skins['default']['star0']['star'])
    sk.animations = {
        'chuxian': {'bones': dict({
            'logo': {'scale': xy_keys([(0, 0.2, 0.2), (0.35, 1.12, 1.12), (0.5, 0.96, 0.96), (0.6, 1, 1)]),
                     'translate': xy_keys([(0, 0, 160), (0.35, 0, -10), (0.5, 0, 4), (0.6, 0, 0)])}},
            **{'star%d' % i: {'scale': xy_keys([(0, 0, 0), (0.4 + 0.1 * i, 0, 0), (0.6 + 0.1 * i, k * 1.3, k * 1.3), (0.75 + 0.1 * i, k, k)])}
               for i, (_, _, k) in enumerate(stars)})},
        'xunhuan': {'bones': dict({
            'logo': {'rotate': rotate_keys([(0, 0), (0.75, 1.5), (1.5, 0), (2.25, -1.5), (3.0, 0)]),
                     'translate': xy_keys([(0, 0, 0), (1.5, 0, 4), (3.0, 0, 0)])}},
            **{'star%d' % i: {'scale': xy_keys([(0, k, k), (0.5 + i * 0.5, k * 0.7, k * 0.7), (1.0 + i * 0.5, k * 1.15, k * 1.15), (3.0, k, k)]),
                              'rotate': rotate_keys([(0, 0), (3.0, -72)])}
               for i, (_, _, k) in enumerate(stars)})},
    }
    sk.write(os.path.join(out, 'skeleton', 'logo'))


# ---- start button ----

def draw_start(c):
    w, h = 290, 110
    pill = lambda k: rrect(k, -w / 2, -h / 2, w, h, h / 2)
    shape(c, pill, GREEN, line=5, shadow_dy=6,
          shading=lambda k: (fill(k, lambda q: q.rectangle(-w, -h, 2 * w, h), with_alpha(lighter(GREEN, 0.25), 0.7)),
                             fill(k, lambda q: q.rectangle(-w, h - h * 0.62, 2 * w, h * 0.62), with_alpha(GREEN_SHADE, 0.45))))
    shape(c, lambda k: poly(k, [(-92, -26), (-92, 26), (-52, 0)]), WHITE, line=4, shadow=False)
    text(c, 'PLAY', 30, 18, 56, WHITE, line=5, shadow=False, baseline=True)


def start(out):
    sk = spine.Skeleton('start', 300, 120)
    sk.bone('root')
    sk.bone('button', 'root')
    sk.bone('shine', 'button', -110, 0)
    sk.slot('button', 'button', 'button')
    sk.region('button', 'button', Part((-150, -60, 150, 64), draw_start, S))
    sk.slot('shine', 'shine', None, blend='additive')
    shine = lambda c: fill(c, lambda k: poly(k, [(-6, 42), (14, -42), (6, -42), (-14, 42)]), with_alpha(WHITE, 0.45))
    sk.region('shine', 'shine', Part((-16, -46, 16, 46), shine, S))
    sk.animations = {
        'chuxian': {'bones': {'button': {'scale': xy_keys([(0, 0, 0), (0.3, 1.12, 1.12), (0.42, 0.95, 0.95), (0.5, 1, 1)])}}},
        'xunhuan': {'bones': {'button': {'scale': xy_keys([(0, 1, 1), (0.25, 1.06, 0.95), (0.5, 0.98, 1.03), (0.7, 1, 1), (1.0, 1, 1)])},
                              'shine': {'translate': xy_keys([(0, 0, 0), (0.5, 0, 0), (1.0, 220, 0)])}},
                    'slots': {'shine': {'attachment': attachment_keys([(0, None), (0.5, 'shine'), (1.0, None)])}}},
        'start': {'bones': {'button': {'scale': xy_keys([(0, 1, 1), (0.12, 0.86, 0.86), (0.3, 1.2, 1.2), (0.45, 0.96, 0.96), (0.6, 1, 1)])}}},
    }
    sk.write(os.path.join(out, 'skeleton', 'start'))


# ---- navigation bubble: gift box or mini-game ----

def draw_bubble(icon):
    def draw(c):
        shape(c, lambda k: ellipse(k, 0, -4, 38, 36), WHITE, shadow_dy=3)
        shape(c, lambda k: poly(k, [(-9, 28), (-4, 42), (8, 29)]), WHITE, shadow=False)
        fill(c, lambda k: ellipse(k, 0, -4, 36.5, 34.5), WHITE)
        if icon == 'gift':
            c.save()
            c.scale(0.36, 0.36)
            c.translate(0, 30)
            draw_box(RED, GOLD, 120, 86)(c)
            c.translate(0, -56)
            draw_lid(RED, GOLD, 132, 26)(c)
            c.translate(0, -18)
            draw_bow(GOLD, 90)(c)
            c.restore()
        else:
            pad = lambda k: rrect(k, -26, -18, 52, 30, 14)
            shape(c, pad, BLUE, shadow=False,
                  shading=lambda k: fill(k, lambda q: q.rectangle(-30, -26, 60, 20), with_alpha(lighter(BLUE, 0.25), 0.6)))
            shape(c, lambda k: poly(k, [(-17, -1), (-14, -1), (-14, 2), (-10, 2), (-10, -1), (-7, -1), (-7, -5), (-10, -5),
                                        (-10, -8), (-14, -8), (-14, -5), (-17, -5)]), WHITE, line=1.2, shadow=False)
            for x, y, colour in ((12, -7, RED), (18, -1, GOLD)):
                shape(c, lambda k, x=x, y=y: ellipse(k, x, y, 3.4, 3.4), colour, line=1.2, shadow=False)
    return draw


def nav_bubble(out):
    sk = spine.Skeleton('ui', 100, 100)
    sk.bone('root')
    sk.bone('bubble', 'root')
    sk.slot('giftbox', 'bubble', 'giftbox')
    sk.slot('minigame', 'bubble')
    sk.region('giftbox', 'giftbox', Part((-42, -44, 42, 46), draw_bubble('gift'), S))
    sk.region('minigame', 'minigame', Part((-42, -44, 42, 46), draw_bubble('game'), S))
    appear = {'scale': xy_keys([(0, 0, 0), (0.3, 1.15, 1.15), (0.42, 0.95, 0.95), (0.5, 1, 1)])}
    shows = lambda on, off: {on: {'attachment': attachment_keys([(0, on)])}, off: {'attachment': attachment_keys([(0, None)])}}
    sk.animations = {
        'liwuhe_chuxian': {'slots': shows('giftbox', 'minigame'), 'bones': {'bubble': appear}, 'events': [{'time': 0.5, 'name': 'event'}]},
        'liwuhe_stand': {'slots': shows('giftbox', 'minigame'),
                         'bones': {'bubble': {'rotate': rotate_keys([(0, 0), (0.25, 8), (0.5, -6), (0.75, 4), (1.0, 0), (2.0, 0)])}}},
        'xiaoyouxi_chuxian': {'slots': shows('minigame', 'giftbox'), 'bones': {'bubble': appear}, 'events': [{'time': 0.5, 'name': 'event'}]},
        'xiaoyouxi_stand': {'slots': shows('minigame', 'giftbox'),
                            'bones': {'bubble': {'translate': xy_keys([(0, 0, 0), (0.5, 0, 8), (1.0, 0, 0), (1.3, 0, 3), (1.6, 0, 0)])}}},
    }
    sk.events = {'event': {}}
    sk.write(os.path.join(out, 'skeleton', 'ui'))


# ---- well done: three stars pop in over the title ----

def welldone(out):
    sk = spine.Skeleton('welldone', 300, 200)
    sk.bone('root')
    places = [(-96, 34, -16, 0.85), (0, 58, 0, 1.1), (96, 34, 16, 0.85)]
    for i, (x, y, r, k) in enumerate(places):
        sk.bone('star%d' % i, 'root', x, y, r)
        sk.slot('star%d' % i, 'star%d' % i, 'star')
    for i in range(5):
        sk.bone('spark%d' % i, 'root', -120 + i * 60, 80 + (i % 2) * 30)
        sk.slot('spark%d' % i, 'spark%d' % i, None, blend='additive')
    sk.region('star0', 'star', Part((-44, -44, 44, 44), draw_star(40, line=4), S))
    for i in (1, 2):
        sk.skins['default'].setdefault('star%d' % i, {})['star'] = dict(sk.skins['default']['star0']['star'])
    sk.region('spark0', 'spark', Part((-16, -16, 16, 16), draw_sparkle(15), S))
    for i in range(1, 5):
        sk.skins['default'].setdefault('spark%d' % i, {})['spark'] = dict(sk.skins['default']['spark0']['spark'])
    bones, slots = {}, {}
    for i, (x, y, r, k) in enumerate(places):
        t = 0.15 + i * 0.25
        bones['star%d' % i] = {'scale': xy_keys([(0, 0, 0), (t, 0, 0), (t + 0.2, k * 1.35, k * 1.35), (t + 0.35, k * 0.92, k * 0.92), (t + 0.45, k, k)]),
                               'rotate': rotate_keys([(0, 0), (t, -90), (t + 0.3, 0)])}
    for i in range(5):
        t = 0.3 + i * 0.15
        bones['spark%d' % i] = {'scale': xy_keys([(0, 0, 0), (t, 0, 0), (t + 0.15, 1.3, 1.3), (t + 0.35, 0, 0)])}
        slots['spark%d' % i] = {'attachment': attachment_keys([(0, None), (t, 'spark'), (t + 0.35, None)])}
    sk.animations = {'animation': {'bones': bones, 'slots': slots}}
    sk.write(os.path.join(out, 'skeleton', 'welldone'))


# ---- super mode: a glow round the horse, speed streaks, sparkles ----

def draw_glow(c):
    c.save()
    c.scale(1.25, 1)
    c.set_source(radgrad(0, 0, 120, [(0, with_alpha(GOLD_SHINE, 0.0)), (0.6, with_alpha(GOLD_SHINE, 0.15)), (0.82, with_alpha(GOLD, 0.55)),
                                     (0.9, with_alpha(POWER, 0.4)), (1, with_alpha(GOLD, 0))]))
    circle(c, 0, 0, 120)
    c.fill()
    c.restore()


def draw_streak(c):
    c.set_source(lingrad(-80, 0, 80, 0, [(0, with_alpha(GOLD, 0)), (0.6, with_alpha(GOLD, 0.8)), (1, GOLD_SHINE)]))
    rrect(c, -80, -4, 160, 8, 4)
    c.fill()


def super_effect(out):
    sk = spine.Skeleton('jiesuan', 300, 300)
    sk.bone('root')
    sk.bone('glow', 'root', 0, 125)
    sk.slot('glow', 'glow', 'glow')
    sk.region('glow', 'glow', Part((-152, -122, 152, 122), draw_glow, 1.0))
    streaks = [(-40, 200), (-120, 150), (-70, 90), (-150, 60)]
    for i, (x, y) in enumerate(streaks):
        sk.bone('streak%d' % i, 'root', x, y)
        sk.slot('streak%d' % i, 'streak%d' % i, 'streak')
    sk.region('streak0', 'streak', Part((-82, -7, 82, 7), draw_streak, S))
    for i in range(1, 4):
        sk.skins['default'].setdefault('streak%d' % i, {})['streak'] = dict(sk.skins['default']['streak0']['streak'])
    sparks = [(60, 220), (-20, 40), (130, 120), (-110, 200)]
    for i, (x, y) in enumerate(sparks):
        sk.bone('spark%d' % i, 'root', x, y)
        sk.slot('spark%d' % i, 'spark%d' % i, 'spark', blend='additive')
    sk.region('spark0', 'spark', Part((-16, -16, 16, 16), draw_sparkle(15), S))
    for i in range(1, 4):
        sk.skins['default'].setdefault('spark%d' % i, {})['spark'] = dict(sk.skins['default']['spark0']['spark'])
    d = 0.6
    bones = {'glow': {'scale': xy_keys([(0, 1, 1), (d / 2, 1.1, 1.08), (d, 1, 1)])}}
    for i in range(4):
        ph = i / 4
        # Each streak slides left and starts again from the right where its phase wraps.
        wrap = d * (1 - ph)
        keys = [(0, -160 * ph, 0), (wrap - 0.001, -160, 0), (wrap, 0, 0), (d, -160 * ph, 0)] if ph else [(0, 0, 0), (d, -160, 0)]
        bones['streak%d' % i] = {'translate': xy_keys(keys),
                                 'scale': xy_keys([(0, 1, 1), (d / 2, 0.6, 1), (d, 1, 1)])}
        bones['spark%d' % i] = {'scale': xy_keys([(0, 0.2, 0.2), (d * (0.25 + 0.18 * i) % d, 1.2, 1.2), (d, 0.2, 0.2)]),
                                'rotate': rotate_keys([(0, 0), (d, 90)])}
    sk.animations = {'run': {'bones': bones}}
    sk.write(os.path.join(out, 'skeleton', 'effect_jiasu'), 'jiesuan')


def main(out):
    gift_boxes(out)
    logo(out)
    start(out)
    nav_bubble(out)
    welldone(out)
    super_effect(out)


if __name__ == '__main__':
    import sys
    main(sys.argv[1])
