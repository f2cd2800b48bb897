"""Particle files (particle-designer property lists) and their textures.

Textures are white or light shapes tinted by each particle's colour; every texture sits beside
its property list. Blend: normal (770, 771) where the effect must show on light screens,
additive (770, 1) for glows over darker art.
"""

import math
import os

from kit import WHITE, Canvas, circle, ellipse, fill, poly, radgrad, rgb, rrect, shape, star_pts, with_alpha

NORMAL, ADDITIVE = 771, 1


def tex_spark(c):
    c.set_source(radgrad(0, 0, 15, [(0, WHITE), (0.25, with_alpha(WHITE, 0.9)), (1, with_alpha(WHITE, 0))]))
    circle(c, 0, 0, 15)
    c.fill()
    pts = []
    for i in range(8):
        r = 15 if i % 2 == 0 else 3
        a = math.pi / 2 + i * math.pi / 4
        pts.append((r * math.cos(a), -r * math.sin(a)))
    fill(c, lambda k: poly(k, pts), WHITE)


def tex_star(c):
    pts = star_pts(0, 0, 15, 7)
    shape(c, lambda k: poly(k, pts), WHITE, line=1.6, outline=rgb('#C9A040', 0.8), shadow=False)
    # the top point and the two corners left of it: light from the upper left
    fill(c, lambda k: poly(k, [(0, 0), pts[0], pts[-1], pts[-2]]), with_alpha(WHITE, 0.6))


def tex_puff(c):
    c.set_source(radgrad(0, 0, 22, [(0, with_alpha(WHITE, 0.9)), (0.6, with_alpha(WHITE, 0.5)), (1, with_alpha(WHITE, 0))]))
    circle(c, 0, 0, 22)
    c.fill()


def tex_bubble(c):
    shape(c, lambda k: ellipse(k, 0, 0, 13, 13), with_alpha(WHITE, 0.25), line=2.2, outline=with_alpha(WHITE, 0.95),
          shadow=False)
    fill(c, lambda k: ellipse(k, -5, -5, 4, 3), with_alpha(WHITE, 0.95))


def tex_confetti(c):
    fill(c, lambda k: rrect(k, -12, -6, 24, 12, 3), WHITE)


def tex_shard(c):
    fill(c, lambda k: poly(k, [(-10, 6), (12, 2), (2, -9)]), with_alpha(WHITE, 0.95))


TEXTURES = {'spark': (32, tex_spark), 'star': (32, tex_star), 'puff': (48, tex_puff), 'bubble': (32, tex_bubble),
            'confetti': (28, tex_confetti), 'shard': (28, tex_shard)}


def particle(name, texture, *, duration, count, life, life_var=0.0, angle=90, angle_var=0, speed=0, speed_var=0,
             gravity=(0, 0), source_var=(0, 0), size=(16, 4), size_var=(0, 0), start=(1, 1, 1, 1), finish=(1, 1, 1, 0),
             start_var=(0, 0, 0, 0), finish_var=(0, 0, 0, 0), spin=(0, 0), spin_var=(0, 0), blend=NORMAL, free=True,
             radial=0, tangential=0):
    return {
        'configName': name, 'duration': duration, 'emitterType': 0, 'maxParticles': count,
        'particleLifespan': life, 'particleLifespanVariance': life_var,
        'angle': angle, 'angleVariance': angle_var, 'speed': speed, 'speedVariance': speed_var,
        'gravityx': gravity[0], 'gravityy': gravity[1],
        'radialAcceleration': radial, 'radialAccelVariance': 0, 'tangentialAcceleration': tangential,
        'tangentialAccelVariance': 0,
        'sourcePositionx': 0, 'sourcePositiony': 0,
        'sourcePositionVariancex': source_var[0], 'sourcePositionVariancey': source_var[1],
        'startParticleSize': size[0], 'startParticleSizeVariance': size_var[0],
        'finishParticleSize': size[1], 'finishParticleSizeVariance': size_var[1],
        'rotationStart': spin[0], 'rotationStartVariance': spin_var[0],
        'rotationEnd': spin[1], 'rotationEndVariance': spin_var[1],
        **{'startColor' + c: v for c, v in zip(('Red', 'Green', 'Blue', 'Alpha'), start)},
        **{'startColorVariance' + c: v for c, v in zip(('Red', 'Green', 'Blue', 'Alpha'), start_var)},
        **{'finishColor' + c: v for c, v in zip(('Red', 'Green', 'Blue', 'Alpha'), finish)},
        **{'finishColorVariance' + c: v for c, v in zip(('Red', 'Green', 'Blue', 'Alpha'), finish_var)},
        'blendFuncSource': 770, 'blendFuncDestination': blend,
        # 0: particles stay where they were emitted when the emitter moves (a trail).
        'positionType': 0 if free else 1,
        'textureFileName': texture + '.png',
    }


GOLD4 = (1.0, 0.82, 0.25, 1)
GOLD4_END = (1.0, 0.95, 0.6, 0)

EFFECTS = {
    # Coins taken in the race: a quick golden sparkle.
    'effect/effect_jinbi_2.plist': particle('effect_jinbi_2', 'star', duration=0.15, count=36, life=0.45, life_var=0.12,
                                            angle_var=180, speed=170, speed_var=60, gravity=(0, -260), size=(24, 6),
                                            size_var=(6, 2), start=GOLD4, finish=GOLD4_END, spin=(0, 180), spin_var=(90, 90)),
    # Something unlocked: confetti of every colour.
    'animation/effect_jiesuo.plist': particle('effect_jiesuo', 'confetti', duration=0.4, count=70, life=1.2, life_var=0.3,
                                              angle_var=180, speed=260, speed_var=90, gravity=(0, -320), size=(22, 16),
                                              size_var=(6, 4), start=(0.9, 0.6, 0.5, 1), start_var=(0.1, 0.4, 0.5, 0),
                                              finish=(0.9, 0.7, 0.5, 0), finish_var=(0.1, 0.3, 0.5, 0), spin=(0, 540),
                                              spin_var=(180, 180)),
    # An item received: gold stars floating up.
    'animation/effect_huodedaoju_star2.plist': particle('effect_huodedaoju_star2', 'star', duration=1.0, count=28, life=1.3,
                                                        life_var=0.4, angle=90, angle_var=45, speed=110, speed_var=40,
                                                        gravity=(0, -40), source_var=(90, 30), size=(34, 12), size_var=(10, 4),
                                                        start=GOLD4, finish=GOLD4_END, spin=(0, 120), spin_var=(30, 60)),
    # The finger's trail while a care tool is dragged.
    'animation/TouchEffect.plist': particle('TouchEffect', 'spark', duration=-1, count=40, life=0.4, life_var=0.1,
                                            angle_var=180, speed=30, speed_var=15, size=(22, 4), size_var=(6, 2),
                                            start=(0.8, 0.97, 1, 1), finish=(1, 1, 1, 0)),
    # A care task done: a burst of big stars in the middle of the screen.
    'animation/effect_wancheng_star.plist': particle('effect_wancheng_star', 'star', duration=0.5, count=50, life=1.3,
                                                     life_var=0.3, angle_var=180, speed=280, speed_var=90,
                                                     gravity=(0, -180), size=(44, 12), size_var=(12, 4), start=GOLD4,
                                                     finish=GOLD4_END, spin=(0, 360), spin_var=(60, 120)),
    # The ice pack's cold: mist rising.
    'effect/effect_bingdai_lengqi.plist': particle('effect_bingdai_lengqi', 'puff', duration=-1, count=30, life=1.4,
                                                   life_var=0.4, angle=90, angle_var=25, speed=30, speed_var=12,
                                                   gravity=(0, 10), source_var=(30, 10), size=(26, 64), size_var=(8, 12),
                                                   start=(0.85, 0.95, 1, 0.75), finish=(0.9, 0.97, 1, 0)),
    # Rings of sparkles on home and reward screens.
    'effect/Home/effect_circle_particle.plist': particle('effect_circle_particle', 'spark', duration=-1, count=24, life=0.7,
                                                         life_var=0.2, angle_var=180, speed=24, speed_var=10,
                                                         source_var=(6, 6), size=(20, 4), size_var=(6, 0),
                                                         start=(1, 0.95, 0.6, 1), finish=(1, 0.8, 0.2, 0), blend=ADDITIVE),
    'effect/Reward/effect_rectangle_single.plist': particle('effect_rectangle_single', 'spark', duration=-1, count=24,
                                                            life=0.8, life_var=0.2, angle=90, angle_var=20, speed=40,
                                                            speed_var=15, source_var=(60, 6), size=(18, 4), size_var=(6, 0),
                                                            start=(1, 0.95, 0.6, 1), finish=(1, 0.85, 0.3, 0),
                                                            blend=ADDITIVE),
    # Race pick-ups: the magnet's pull and the shield's burst.
    'imgs/Race/Items/Magnet_Effect/effect_magnet.plist': particle('effect_magnet', 'spark', duration=-1, count=18, life=0.8,
                                                                  life_var=0.2, angle_var=180, speed=-60, speed_var=20,
                                                                  source_var=(70, 70), size=(18, 6), size_var=(6, 2),
                                                                  start=(0.5, 0.8, 1, 1), finish=(0.8, 0.9, 1, 0)),
    'imgs/Race/Items/Shield_Effect/effect_baohuazhaoxiaoshi.plist': particle('effect_baohuazhaoxiaoshi', 'shard', duration=0.15,
                                                                             count=30, life=0.6, life_var=0.15, angle_var=180,
                                                                             speed=240, speed_var=80, gravity=(0, -200),
                                                                             size=(22, 8), size_var=(6, 2),
                                                                             start=(0.55, 0.85, 1, 1), finish=(0.8, 0.95, 1, 0),
                                                                             spin=(0, 360), spin_var=(180, 180)),
    # Mini-games: bubbles rising through the pond; the blast and stars of a hit mouse.
    'Minigames/Fishing/effect_diaoyu_paopao.plist': particle('effect_diaoyu_paopao', 'bubble', duration=-1, count=30, life=4.0,
                                                             life_var=1.0, angle=90, angle_var=6, speed=60, speed_var=18,
                                                             source_var=(520, 0), size=(10, 18), size_var=(4, 6),
                                                             start=(1, 1, 1, 0.9), finish=(1, 1, 1, 0.2)),
    'Minigames/HitMouse/effect_dalaoshu_bao_add.plist': particle('effect_dalaoshu_bao_add', 'puff', duration=0.1, count=24,
                                                                 life=0.45, life_var=0.1, angle_var=180, speed=160,
                                                                 speed_var=50, size=(30, 60), size_var=(8, 10),
                                                                 start=(1, 0.95, 0.8, 0.95), finish=(1, 1, 1, 0)),
    'Minigames/HitMouse/effect_dalaoshu_star.plist': particle('effect_dalaoshu_star', 'star', duration=0.1, count=16, life=0.7,
                                                              life_var=0.2, angle=90, angle_var=70, speed=220, speed_var=60,
                                                              gravity=(0, -420), size=(26, 12), size_var=(6, 2), start=GOLD4,
                                                              finish=GOLD4_END, spin=(0, 360), spin_var=(90, 90)),
}

def plist_value(v):
    if isinstance(v, str):
        return '<string>%s</string>' % v
    if isinstance(v, int):
        return '<integer>%d</integer>' % v
    return '<real>%s</real>' % ('%g' % v)


def write_plist(path, d):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for k, v in d.items():
        lines.append('\t<key>%s</key>' % k)
        lines.append('\t' + plist_value(v))
    lines += ['</dict>', '</plist>']
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def main(out):
    written = set()
    for rel, d in EFFECTS.items():
        write_plist(os.path.join(out, rel), d)
        directory = os.path.dirname(os.path.join(out, rel))
        texture = d['textureFileName'][:-4]
        if (directory, texture) in written:
            continue
        written.add((directory, texture))
        size, draw = TEXTURES[texture]
        pic = Canvas(size - 4, size - 4, centred=True)
        draw(pic.c)
        pic.save(os.path.join(directory, texture + '.png'), quantize=True)


if __name__ == '__main__':
    import sys
    main(sys.argv[1])
