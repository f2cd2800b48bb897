"""The list of generated images: output path (under assets/res), size in points, pixels per
point, and the function that draws it on a Canvas."""

ASSETS = []


def art(path, w, h, scale=1):
    def deco(fn):
        ASSETS.append((path, w, h, scale, fn))
        return fn
    return deco


def add(path, w, h, fn, scale=1):
    ASSETS.append((path, w, h, scale, fn))
