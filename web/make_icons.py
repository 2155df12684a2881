#!/usr/bin/env python3
"""Writes the page's app icons into web/site/icons/ from Varnel's own icon
(res/make_art.py draws it): the sizes an installed page asks for, and a
maskable one, whose art keeps inside the circle that every mask leaves
whole (80 % of the side), on a background that fills the rest.

    python3 web/make_icons.py

Deterministic, as make_art.py is; the PNGs are kept in the tree, since
drawing them in plain Python takes a while.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'res'))
import make_art  # noqa: E402

SIZES = (192, 512)
MASKABLE_SIZE = 512
# The icon's corners lie 0.6 of its side from its centre, so at 5/8 of the
# maskable side they stay inside the safe circle of radius 0.4.
MASKABLE_ART = 320
MASKABLE_BACKGROUND = (240, 240, 240, 255)


def maskable(shapes):
    art = make_art.rasterize(shapes, MASKABLE_ART)
    margin = (MASKABLE_SIZE - MASKABLE_ART) // 2
    picture = [[MASKABLE_BACKGROUND] * MASKABLE_SIZE for _ in range(MASKABLE_SIZE)]
    for y, row in enumerate(art):
        for x, (r, g, b, a) in enumerate(row):
            br, bg, bb, _ = MASKABLE_BACKGROUND
            blend = lambda top, bottom: round((top * a + bottom * (255 - a)) / 255)
            picture[margin + y][margin + x] = (blend(r, br), blend(g, bg), blend(b, bb), 255)
    return picture


def main():
    folder = os.path.join(HERE, 'site', 'icons')
    os.makedirs(folder, exist_ok=True)
    shapes = make_art.pad_shapes()
    for size in SIZES:
        make_art.write_png(os.path.join(folder, f'varnel-{size}.png'), make_art.rasterize(shapes, size))
    make_art.write_png(os.path.join(folder, f'varnel-maskable-{MASKABLE_SIZE}.png'), maskable(shapes))


if __name__ == '__main__':
    main()
