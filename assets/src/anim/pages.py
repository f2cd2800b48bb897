"""Atlas pages and data files of the animated art: pictures shelf-packed into one page, with the
frame list a sprite sheet or a skeleton reads, and compact JSON."""

import json
import os

from PIL import Image

from kit import save_png


def write_json(path, data, compact=True):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        if compact:
            json.dump(data, f, separators=(',', ':'))
        else:
            json.dump(data, f, indent=1)
        f.write('\n')


# ---- packing ----

def pack(images, max_width=1024, pad=2):
    """Shelf-packs named images; returns (page size, {name: (x, y)}). Tallest first."""
    order = sorted(images.items(), key=lambda kv: (-kv[1].size[1], kv[0]))
    widest = max(im.size[0] for _, im in order)
    total = sum((im.size[0] + pad) * (im.size[1] + pad) for _, im in order)
    width = 64
    while width < widest + pad or width * width < total * 1.1:
        width *= 2
    width = min(max(width, widest + pad), max(max_width, widest + pad))
    pos, x, y, shelf = {}, 0, 0, 0
    for name, im in order:
        w, h = im.size
        if x + w > width:
            x, y, shelf = 0, y + shelf + pad, 0
        pos[name] = (x, y)
        x += w + pad
        shelf = max(shelf, h)
    height = y + shelf
    # Heights rounded up to a multiple of 4 keep pages tidy without the waste of powers of two.
    height = (height + 3) // 4 * 4
    return (width, height), pos


def compose(size, images, pos):
    page = Image.new('RGBA', size, (0, 0, 0, 0))
    for name, im in images.items():
        page.paste(im, pos[name])
    return page


def write_spine_atlas(path, page_name, size, images, pos):
    lines = ['', page_name, 'size: %d,%d' % size, 'format: RGBA8888', 'filter: Linear,Linear', 'repeat: none']
    for name in sorted(images):
        w, h = images[name].size
        x, y = pos[name]
        lines += [name, '  rotate: false', '  xy: %d, %d' % (x, y), '  size: %d, %d' % (w, h),
                  '  orig: %d, %d' % (w, h), '  offset: 0, 0', '  index: -1']
    with open(path, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def write_frame_plist(path, texture_name, size, images, pos):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '  <key>frames</key>', '  <dict>']
    for name in sorted(images):
        w, h = images[name].size
        x, y = pos[name]
        out += ['    <key>%s</key>' % name, '    <dict>',
                '      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>' % (x, y, w, h),
                '      <key>offset</key><string>{0,0}</string>',
                '      <key>rotated</key><false/>',
                '      <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>' % (w, h),
                '      <key>sourceSize</key><string>{%d,%d}</string>' % (w, h),
                '    </dict>']
    out += ['  </dict>', '  <key>metadata</key>', '  <dict>',
            '    <key>format</key><integer>2</integer>',
            '    <key>textureFileName</key><string>%s</string>' % texture_name,
            '    <key>size</key><string>{%d,%d}</string>' % size,
            '  </dict>', '</dict>', '</plist>']
    with open(path, 'w') as f:
        f.write('\n'.join(out) + '\n')


def frame_atlas(directory, base, images, max_width=1024):
    """A sprite-frame atlas: base.png and base.plist in the directory."""
    size, pos = pack(images, max_width)
    save_png(compose(size, images, pos), os.path.join(directory, base + '.png'), quantize=True)
    write_frame_plist(os.path.join(directory, base + '.plist'), base + '.png', size, images, pos)


def skeleton_page(directory, base, images, max_width=1024):
    """A skeleton atlas: base.png and base.atlas in the directory."""
    size, pos = pack(images, max_width)
    save_png(compose(size, images, pos), os.path.join(directory, base + '.png'), quantize=True)
    write_spine_atlas(os.path.join(directory, base + '.atlas'), base + '.png', size, images, pos)
