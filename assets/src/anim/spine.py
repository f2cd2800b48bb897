"""A small writer of skeleton JSON (3.8 layout) with its atlas page.

Parts are pictures drawn in a local frame; a part placed on a bone becomes a region
attachment whose box is exactly the picture, so one atlas pixel is 1 / scale points.
Pictures are drawn y down like every picture of the kit; bones, attachments and keys are in
the file's own axes, y up.
"""

import math
import os

import pages
from kit import Canvas


class Part:
    """A picture of the content box [x0, x1] x [y0, y1] of a local frame (points, y down); the
    frame's x axis is the bone's, its y axis the bone's turned over."""

    def __init__(self, box, draw, scale):
        x0, y0, x1, y1 = box
        self.cx, self.cy = (x0 + x1) / 2, (y0 + y1) / 2
        pic = Canvas(x1 - x0, y1 - y0, scale, centred=True)
        pic.c.translate(-self.cx, -self.cy)
        draw(pic.c)
        self.image = pic.image()
        self.width, self.height = pic.points

    def attachment(self, upright=False, **extra):
        """Region attachment values (the bone's axes). upright: the part was drawn hanging from
        its frame's origin down the picture, along the bone's x (a limb on a bone that points
        down)."""
        if upright:
            a = {'x': self.cy, 'y': self.cx, 'rotation': 90}
        else:
            a = {'x': self.cx, 'y': -self.cy}
        a.update({'width': round(self.width, 2), 'height': round(self.height, 2)})
        a.update(extra)
        return {k: (round(v, 2) if isinstance(v, float) else v) for k, v in a.items() if v != 0 or k in ('width', 'height')}


class Skeleton:
    def __init__(self, name, width, height):
        self.name, self.width, self.height = name, width, height
        self.bones, self.slots = [], []
        self.skins = {'default': {}}
        self.regions = {}  # atlas region name -> image
        self.events = {}
        self.animations = {}

    def bone(self, name, parent='root', x=0, y=0, rotation=0, length=0):
        b = {'name': name}
        if name != 'root':
            b['parent'] = parent
        for k, v in (('length', length), ('x', x), ('y', y), ('rotation', rotation)):
            if v:
                b[k] = round(v, 2)
        self.bones.append(b)

    def slot(self, name, bone, attachment=None, color=None, blend=None):
        s = {'name': name, 'bone': bone}
        if color:
            s['color'] = color
        if attachment:
            s['attachment'] = attachment
        if blend:
            s['blend'] = blend
        self.slots.append(s)

    def region(self, slot, attachment, part, upright=False, region=None, skin='default', **extra):
        """Puts a part on a slot as attachment `attachment`, packed as atlas region `region`
        (default: the attachment's name)."""
        region = region or attachment
        a = part.attachment(upright, **extra)
        if region != attachment:
            a['path'] = region
        self.skins.setdefault(skin, {}).setdefault(slot, {})[attachment] = a
        self.regions.setdefault(region, part.image)

    def write(self, directory, base=None):
        base = base or self.name
        os.makedirs(directory, exist_ok=True)
        pages.skeleton_page(directory, base, self.regions)
        data = {
            'skeleton': {'hash': 'stablemate-' + base, 'spine': '3.8.99', 'x': -self.width / 2, 'y': 0,
                         'width': self.width, 'height': self.height, 'images': './images/', 'audio': ''},
            'bones': self.bones,
            'slots': self.slots,
            'skins': [{'name': n, 'attachments': a} for n, a in self.skins.items()],
            'animations': self.animations,
        }
        if self.events:
            data['events'] = self.events
        pages.write_json(os.path.join(directory, base + '.json'), data)


# ---- keys ----

def r2(v):
    return round(v, 2)


def rotate_keys(samples):
    """[(time, angle)] -> rotate timeline."""
    return [dict({'angle': r2(a)}, **({'time': r2(t)} if t else {})) for t, a in samples]


def xy_keys(samples):
    """[(time, x, y)] -> translate or scale timeline."""
    return [dict({'x': r2(x), 'y': r2(y)}, **({'time': r2(t)} if t else {})) for t, x, y in samples]


def cycle(duration, steps, f):
    """Samples f(phase) for phase 0..1 (inclusive) at `steps` even steps over the duration."""
    return [(duration * i / steps, f(i / steps)) for i in range(steps + 1)]


def sine(amp, phase=0.0, harmonics=1, offset=0.0):
    return lambda p: offset + amp * math.sin(2 * math.pi * (p * harmonics + phase))


def attachment_keys(samples):
    """[(time, name or None)] -> attachment timeline."""
    return [dict({'name': n}, **({'time': r2(t)} if t else {})) for t, n in samples]
