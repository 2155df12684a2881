#!/usr/bin/env python3
"""Writes Varnel's artwork (BMP files) into the folder this script lives in.

Plain Python only, so the pictures can be regenerated anywhere. Output is
deterministic: running it twice gives byte-identical files.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Colours shared by the pictures (R, G, B).
BG = (240, 240, 240)        # usual dialog background, so the badges blend in
DARK = (34, 34, 38)
WHITE = (255, 255, 255)
RED = (220, 30, 30)
BLUE = (38, 110, 210)
ORANGE = (228, 92, 30)


# --- BMP writers ------------------------------------------------------------

def _headers(w, h, bpp, offset, image_size, colours):
    file_header = struct.pack("<2sIHHI", b"BM", offset + image_size, 0, 0, offset)
    # Positive height: rows are stored bottom-up.
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, image_size,
                       2835, 2835, colours, colours)
    return file_header + info


def _rows24(pixels):
    """Bottom-up rows of blue, green, red, each padded to 4 bytes."""
    w = len(pixels[0])
    stride = (w * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(pixels):
        for r, g, b in row:
            body += bytes((b, g, r))
        body += bytes(stride - w * 3)
    return body


def write_bmp24(path, pixels):
    h, w = len(pixels), len(pixels[0])
    body = _rows24(pixels)
    with open(path, "wb") as f:
        f.write(_headers(w, h, 24, 14 + 40, len(body), 0) + body)


def write_ico24(path, pixels):
    """The same 24-bit picture as an icon file, for the Windows executable."""
    h, w = len(pixels), len(pixels[0])
    colour = _rows24(pixels)
    # All-zero AND mask: every pixel opaque. Rows are padded to 4 bytes.
    mask = bytes(((w + 31) // 32) * 4 * h)
    # An icon's DIB header gives twice the height: colour rows, then mask rows.
    dib = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 24, 0, len(colour) + len(mask),
                      0, 0, 0, 0) + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack(
        "<BBBBHHII", w, h, 0, 0, 1, 24, len(dib), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + dib)


def write_bmp4(path, pixels, palette):
    """16-colour BMP; every pixel is mapped to its nearest palette entry."""
    assert len(palette) <= 16
    palette = list(palette) + [(0, 0, 0)] * (16 - len(palette))
    h, w = len(pixels), len(pixels[0])
    stride = ((w * 4 + 31) // 32) * 4

    def index(c):
        return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(c, palette[i])))

    body = bytearray()
    for row in reversed(pixels):
        idx = [index(c) for c in row] + [0]   # pad an odd width
        packed = bytes((idx[i] << 4) | idx[i + 1] for i in range(0, w, 2))
        body += packed + bytes(stride - len(packed))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + 16 * 4
    with open(path, "wb") as f:
        f.write(_headers(w, h, 4, offset, len(body), 16) + table + body)


# --- drawing helpers ----------------------------------------------------------

def render(w, h, scene, ss=4):
    """Samples scene(x, y) ss*ss times per pixel and averages: cheap anti-aliasing."""
    out = []
    for py in range(h):
        row = []
        for px in range(w):
            acc = [0, 0, 0]
            for sy in range(ss):
                for sx in range(ss):
                    c = scene(px + (sx + 0.5) / ss, py + (sy + 0.5) / ss)
                    for k in range(3):
                        acc[k] += c[k]
            row.append(tuple(round(v / (ss * ss)) for v in acc))
        out.append(row)
    return out


def in_rect(x, y, x0, y0, x1, y1):
    return x0 <= x < x1 and y0 <= y < y1


def in_tri(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def mix(a, b, t):
    return tuple(round(p + (q - p) * t) for p, q in zip(a, b))


# --- app icon: a doodle in the red frame the editor draws around it ----------

ICON = [
    "RRRRRRRRRRRRRRRR",
    "R..............R",
    "R..............R",
    "R...##....##...R",
    "R...##....##...R",
    "R..............R",
    "R..............R",
    "R.#..........#.R",
    "R.##........##.R",
    "R..##......##..R",
    "R...########...R",
    "R....######....R",
    "R..............R",
    "R..............R",
    "R..............R",
    "RRRRRRRRRRRRRRRR",
]


def app_icon():
    colours = {"R": RED, ".": WHITE, "#": (0, 0, 0)}
    return [[colours[ch] for ch in row] for row in ICON]


# --- badges: a disc split into a dark and a light half -----------------------

C, R_OUT, RING = 24.0, 22.5, 3.5


def badge_scene(accent, motif):
    def scene(x, y):
        d = math.hypot(x - C, y - C)
        if d > R_OUT:
            return BG
        if d > R_OUT - RING:
            return accent
        m = motif(x, y, d)
        if m:
            return m
        return DARK if x < C else WHITE
    return scene


def two_motif(x, y, d):
    # A blocky "2" built from five bars; blue reads on both halves.
    bars = [(16, 13, 32, 18),   # top
            (27, 13, 32, 26),   # upper right
            (16, 22, 32, 26),   # middle
            (16, 22, 21, 35),   # lower left
            (16, 31, 32, 35)]   # bottom
    if any(in_rect(x, y, *b) for b in bars):
        return BLUE
    return None


def dot_motif(x, y, d):
    # A small disc with the halves swapped, ringed in the accent colour.
    if d <= 6.0:
        return WHITE if x < C else DARK
    if d <= 8.5:
        return ORANGE
    return None


def badge_palette():
    # Base colours plus the blends that anti-aliased edges produce.
    pal = [BG, DARK, WHITE, ORANGE]
    for a, b in [(BG, ORANGE), (DARK, ORANGE), (WHITE, ORANGE), (DARK, WHITE)]:
        for t in (0.25, 0.5, 0.75):
            pal.append(mix(a, b, t))
    return pal


# --- picture file: a sheet with a folded corner and a tiny landscape ---------

SHEET = (9.0, 3.0, 39.0, 45.0)   # x0, y0, x1, y1
FOLD = 10.0
EDGE = (96, 96, 104)
FOLD_FILL = (214, 214, 220)
SKY = (168, 210, 246)
SUN = (250, 196, 36)
HILL_BACK = (110, 170, 110)
HILL_FRONT = (52, 130, 66)


def picture_scene(x, y):
    x0, y0, x1, y1 = SHEET
    fx = x1 - FOLD                      # where the fold starts on the top edge
    # Above the diagonal of the cut corner is outside the sheet.
    diag = ((x - fx) - (y - y0)) / math.sqrt(2)
    if not in_rect(x, y, x0, y0, x1, y1) or diag > 0:
        return BG
    lw = 1.0                            # whole pixels keep the outline crisp
    if min(x - x0, x1 - x, y - y0, y1 - y) < lw or -diag < 1.4:
        return EDGE
    # The folded-over flap: a triangle below the diagonal, outlined.
    if x >= fx and y < y0 + FOLD + lw:
        if x < fx + lw or y >= y0 + FOLD:
            return EDGE
        return FOLD_FILL
    # Landscape window.
    wx0, wy0, wx1, wy1 = 14.0, 19.0, 34.0, 39.0
    if in_rect(x, y, wx0, wy0, wx1, wy1):
        if min(x - wx0, wx1 - x, y - wy0, wy1 - y) < 1.0:
            return EDGE
        if in_tri(x, y, (20, 39), (28, 26), (36, 39)):
            return HILL_BACK
        if in_tri(x, y, (8, 39), (19, 25), (30, 39)):
            return HILL_FRONT
        if math.hypot(x - 29.0, y - 23.5) < 2.8:
            return SUN
        return SKY
    return WHITE


def main():
    write_bmp24(os.path.join(HERE, "app_icon.bmp"), app_icon())
    write_ico24(os.path.join(HERE, "app_icon.ico"), app_icon())
    write_bmp24(os.path.join(HERE, "badge_bw2.bmp"),
                render(48, 48, badge_scene(BLUE, two_motif)))
    write_bmp4(os.path.join(HERE, "badge_bw.bmp"),
               render(48, 48, badge_scene(ORANGE, dot_motif)), badge_palette())
    write_bmp24(os.path.join(HERE, "picture_file.bmp"), render(48, 48, picture_scene))


if __name__ == "__main__":
    main()
