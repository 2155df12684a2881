#!/usr/bin/env python3
"""Writes Varnel's artwork into the folder this script lives in.

The window's pictures are BMP files; the application icon is drawn as PNG
files of the desktop's usual sizes and an SVG in icons/, and as the Windows
icon file app_icon.ico.

Plain Python only, so the pictures can be regenerated anywhere. Output is
deterministic: running it twice gives byte-identical files.
"""
import math
import os
import struct
import zlib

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


# --- PNG and ICO writers ---------------------------------------------------
#
# RGBA pictures are lists of rows of (R, G, B, A) tuples, A 0 transparent.

def png_bytes(rgba):
    """An 8-bit RGBA PNG, without filters or any chunk that could vary."""
    h, w = len(rgba), len(rgba[0])
    raw = bytearray()
    for row in rgba:
        raw.append(0)   # filter type None
        for pixel in row:
            raw += bytes(pixel)

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data)))

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_png(path, rgba):
    with open(path, "wb") as f:
        f.write(png_bytes(rgba))


def _ico_dib32(rgba):
    """One icon image as a 32-bit DIB with alpha and the AND mask older
    Windows versions draw with."""
    h, w = len(rgba), len(rgba[0])
    colour = bytearray()
    for row in reversed(rgba):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rgba):
        bits = bytearray(mask_stride)
        for x, pixel in enumerate(row):
            if pixel[3] < 128:          # mostly transparent: let the background show
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    # The header gives twice the height: colour rows, then mask rows.
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + mask


def write_ico(path, images):
    """An icon file holding each picture; 256-pixel ones are stored as PNG."""
    count = len(images)
    directory = struct.pack("<HHH", 0, 1, count)
    offset = 6 + 16 * count
    bodies = []
    for rgba in images:
        size = len(rgba)
        body = png_bytes(rgba) if size >= 256 else _ico_dib32(rgba)
        # A size of 256 is written as 0.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32,
                                 len(body), offset)
        offset += len(body)
        bodies.append(body)
    with open(path, "wb") as f:
        f.write(directory + b"".join(bodies))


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


# --- application icon: a doodle pad, its screen in the red frame ------------
#
# One design in a 256-unit square: a dark pad whose screen shows a doodle of
# one-bit pixels inside the red frame the editor draws round the doodle, and
# the stylus that drew it. It is kept as a list of shapes so that the PNG
# sizes and the SVG share their geometry. At each size rectangle edges are
# moved to whole pixels, which keeps the frame and the doodle's pixels crisp;
# the stylus is smoothed by supersampling. 16 and 24 pixels are too few for
# that, so those two are drawn pixel by pixel.

PAD_UNITS = 256
PAD_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICO_SIZES = (16, 24, 32, 48, 256)

INK = (0, 0, 0)
PAD = (44, 44, 50)
PAD_LIGHT = (84, 84, 92)        # the pad's upper rim
PAD_EDGE = (16, 16, 18)
PAPER = (255, 255, 255)
FRAME = (230, 0, 0)
STYLUS = (238, 238, 242)
STYLUS_EDGE = (16, 16, 18)

SCREEN = (40, 64, 216, 192)     # x0, y0, x1, y1 of the white screen
CELL = 16                       # one doodle pixel on the screen
SCREEN_DOODLE = [
    "...........",
    ".##.##.....",
    "#######....",
    "#######....",
    ".#####.....",
    "..###......",
    "...#.......",
    "...........",
]
STYLUS_TIP, STYLUS_END, STYLUS_WIDTH = (152, 150), (228, 48), 28


def _stylus_shapes():
    """The stylus from its tip to its end: an outline, a pale body, a cone of
    ink at the tip and a red cap at the end."""
    (tx, ty), (ex, ey) = STYLUS_TIP, STYLUS_END
    length = math.hypot(ex - tx, ey - ty)
    ux, uy = (ex - tx) / length, (ey - ty) / length     # along the stylus
    nx, ny = -uy, ux                                    # across it
    half, cone, edge, cap = STYLUS_WIDTH / 2, STYLUS_WIDTH * 1.1, 6, 22

    def at(along, across):
        return (round(tx + ux * along + nx * across, 2),
                round(ty + uy * along + ny * across, 2))

    def band(start, stop):
        return [at(start, half), at(stop, half), at(stop, -half), at(start, -half)]

    outline = [at(-4, 0), at(cone + edge * 0.4, half + edge), at(length + edge, half + edge),
               at(length + edge, -half - edge), at(cone + edge * 0.4, -half - edge)]
    return [
        ("poly", outline, STYLUS_EDGE),
        ("poly", band(cone, length), STYLUS),
        ("poly", [at(0, 0), at(cone, half), at(cone, -half)], INK),
        ("poly", band(length - cap, length), FRAME),
    ]


def pad_shapes():
    """Back to front: ("rect", x0, y0, x1, y1, radius, colour) or
    ("poly", points, colour), in 256 units."""
    x0, y0, x1, y1 = SCREEN
    shapes = [
        ("rect", 8, 32, 248, 224, 36, PAD_EDGE),
        ("rect", 16, 40, 240, 216, 28, PAD_LIGHT),
        ("rect", 16, 48, 240, 216, 28, PAD),
        ("rect", x0 - 8, y0 - 8, x1 + 8, y1 + 8, 0, FRAME),
        ("rect", x0, y0, x1, y1, 0, PAPER),
    ]
    # One rectangle for each run of ink in a row.
    for row, line in enumerate(SCREEN_DOODLE):
        y = y0 + row * CELL
        col = 0
        while col < len(line):
            if line[col] != "#":
                col += 1
                continue
            start = col
            while col < len(line) and line[col] == "#":
                col += 1
            shapes.append(("rect", x0 + start * CELL, y, x0 + col * CELL, y + CELL, 0, INK))
    return shapes + _stylus_shapes()


def _in_rounded_rect(x, y, x0, y0, x1, y1, r):
    if not (x0 <= x < x1 and y0 <= y < y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def _in_polygon(x, y, points):
    inside = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def rasterize(shapes, size, ss=4):
    """Paints the shapes back to front into a size x size RGBA picture,
    ss * ss samples a pixel."""
    k = size / PAD_UNITS
    canvas = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    offsets = [(i + 0.5) / ss for i in range(ss)]
    for shape in shapes:
        colour = shape[-1]
        if shape[0] == "rect":
            x0, y0, x1, y1 = (math.floor(v * k + 0.5) for v in shape[1:5])
            radius = shape[5] * k

            def inside(x, y, box=(x0, y0, x1, y1), radius=radius):
                return _in_rounded_rect(x, y, *box, radius)
        else:
            points = [(x * k, y * k) for x, y in shape[1]]
            x0 = math.floor(min(x for x, _ in points))
            x1 = math.ceil(max(x for x, _ in points))
            y0 = math.floor(min(y for _, y in points))
            y1 = math.ceil(max(y for _, y in points))

            def inside(x, y, points=points):
                return _in_polygon(x, y, points)
        for py in range(max(0, y0), min(size, y1)):
            row = canvas[py]
            for px in range(max(0, x0), min(size, x1)):
                hits = sum(inside(px + sx, py + sy) for sy in offsets for sx in offsets)
                if hits:
                    a = hits / (ss * ss)
                    *under, under_a = row[px]
                    out_a = a + under_a * (1 - a)
                    rgb = [(c * a + u * under_a * (1 - a)) / out_a
                           for c, u in zip(colour, under)]
                    row[px] = (*rgb, out_a)
    return [[tuple(round(c) for c in p[:3]) + (round(p[3] * 255),) for p in row]
            for row in canvas]


PAD_PIXEL_COLOURS = {"E": PAD_EDGE, "P": PAD, "L": PAD_LIGHT, "R": FRAME, "W": PAPER,
                     "#": INK, "S": STYLUS, "k": STYLUS_EDGE, "C": FRAME}

PAD_16 = [
    "................",
    "...............k",
    "..............kC",
    ".EEEEEEEEEEEEkCC",
    "ERRRRRRRRRRRkSSk",
    "ERWWWWWWWWWkSSkE",
    "ERW##W##WWkSSkRE",
    "ERW#####WkSSkWRE",
    "ERW#####WkSkWWRE",
    "ERWW###WW#kWWWRE",
    "ERWWW#WWWWWWWWRE",
    "ERWWWWWWWWWWWWRE",
    "ERWWWWWWWWWWWWRE",
    "ERRRRRRRRRRRRRRE",
    ".EEEEEEEEEEEEEE.",
    "................",
]

PAD_24 = [
    "........................",
    "........................",
    ".......................k",
    "..EEEEEEEEEEEEEEEEEEEEkC",
    ".ELLLLLLLLLLLLLLLLLLLkCC",
    ".EPRRRRRRRRRRRRRRRRRkCCC",
    ".EPRWWWWWWWWWWWWWWWkSSSk",
    ".EPRWWWWWWWWWWWWWWkSSSk.",
    ".EPRWW###W###WWWWkSSSkE.",
    ".EPRW#########WWkSSSkPE.",
    ".EPRW#########WkSSSkRPE.",
    ".EPRWW#######WkSSSkWRPE.",
    ".EPRWWW#####Wk###kWWRPE.",
    ".EPRWWWW###WW###WWWWRPE.",
    ".EPRWWWWW#WWW#WWWWWWRPE.",
    ".EPRWWWWWWWWWWWWWWWWRPE.",
    ".EPRWWWWWWWWWWWWWWWWRPE.",
    ".EPRWWWWWWWWWWWWWWWWRPE.",
    ".EPRRRRRRRRRRRRRRRRRRPE.",
    ".EPPPPPPPPPPPPPPPPPPPPE.",
    "..EEEEEEEEEEEEEEEEEEEE..",
    "........................",
    "........................",
    "........................",
]


def pad_icon(shapes, size):
    for pixels in (PAD_16, PAD_24):
        if len(pixels) == size:
            return [[PAD_PIXEL_COLOURS[ch] + (255,) if ch != "." else (0, 0, 0, 0)
                     for ch in row] for row in pixels]
    return rasterize(shapes, size)


def pad_svg(shapes):
    def hex_colour(c):
        return "#%02x%02x%02x" % c

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % ((PAD_UNITS,) * 4),
             '  <title>Varnel</title>']
    index = 0
    while index < len(shapes):
        shape = shapes[index]
        index += 1
        if shape[0] == "rect" and shape[5] == 0:
            # Square rectangles of one colour that follow each other, such as
            # the doodle's pixels, make one path, so that no seam shows
            # between neighbours when the picture is scaled.
            run = [shape]
            while (index < len(shapes) and shapes[index][0] == "rect" and shapes[index][5] == 0
                   and shapes[index][6] == shape[6]):
                run.append(shapes[index])
                index += 1
            if len(run) > 1:
                path = " ".join("M%g %gH%gV%gH%gZ" % (x0, y0, x1, y1, x0)
                                for _, x0, y0, x1, y1, _, _ in run)
                lines.append('  <path d="%s" fill="%s"/>' % (path, hex_colour(shape[6])))
                continue
        if shape[0] == "rect":
            x0, y0, x1, y1, radius, colour = shape[1:]
            corner = ' rx="%g"' % radius if radius else ""
            lines.append('  <rect x="%g" y="%g" width="%g" height="%g"%s fill="%s"/>'
                         % (x0, y0, x1 - x0, y1 - y0, corner, hex_colour(colour)))
        else:
            points = " ".join("%g,%g" % point for point in shape[1])
            lines.append('  <polygon points="%s" fill="%s"/>' % (points, hex_colour(shape[2])))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    write_bmp24(os.path.join(HERE, "badge_bw2.bmp"),
                render(48, 48, badge_scene(BLUE, two_motif)))
    write_bmp4(os.path.join(HERE, "badge_bw.bmp"),
               render(48, 48, badge_scene(ORANGE, dot_motif)), badge_palette())
    write_bmp24(os.path.join(HERE, "picture_file.bmp"), render(48, 48, picture_scene))

    icons = os.path.join(HERE, "icons")
    os.makedirs(icons, exist_ok=True)
    shapes = pad_shapes()
    pictures = {size: pad_icon(shapes, size) for size in PAD_SIZES}
    for size, rgba in pictures.items():
        write_png(os.path.join(icons, "varnel-%d.png" % size), rgba)
    with open(os.path.join(icons, "varnel.svg"), "w", encoding="utf-8", newline="\n") as f:
        f.write(pad_svg(shapes))
    write_ico(os.path.join(HERE, "app_icon.ico"), [pictures[size] for size in ICO_SIZES])


if __name__ == "__main__":
    main()
