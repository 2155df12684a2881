#!/usr/bin/env python3
"""Makes the pixel font's glyph table from bitmap fonts of
Debian's archive:

  8 px   misc-fixed 5x8 (xfonts-base)
  12 px  efont h12 and f12, half and full width (xfonts-efont-unicode)
  16 px  GNU Unifont (unifont)

Each face keeps two sets of glyphs, narrow and wide, each of one cell size,
so that a glyph's bits are found from its place in its set alone. A set is
its code points, sorted, and its bits: the cell's rows from the top, each
row's pixels from the left, most significant bit first, every glyph padded
to whole bytes.

  make_pixel_font.py --fixed8 5x8.pcf.gz --efont12 h12.pcf.gz f12.pcf.gz \\
      --unifont unifont.hex [--page] OUTPUT

OUTPUT is a .cpp file that builds the table into the program, or else the
table itself, a file the web page loads. --page makes the page's smaller
table: fewer symbols, and of the Han characters only GB 2312's.
"""

import argparse
import gzip
import struct
import sys

# The characters kept, as ranges of code points (the Basic Multilingual
# Plane only: the tables hold 16-bit code points).
KEPT = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x024F),  # Latin-1, Latin Extended-A and -B
    (0x0370, 0x03FF),  # Greek
    (0x0400, 0x04FF),  # Cyrillic
    (0x2000, 0x2BFF),  # punctuation, arrows, shapes, symbols
    (0x3000, 0x30FF),  # CJK punctuation, kana
    (0x3100, 0x312F),  # Bopomofo
    (0x3200, 0x33FF),  # enclosed CJK letters, squared words
    (0x3400, 0x4DBF),  # Han, extension A
    (0x4E00, 0x9FFF),  # Han
    (0xF900, 0xFAFF),  # Han, compatibility
    (0xFE30, 0xFE4F),  # CJK compatibility forms
    (0xFF00, 0xFFEF),  # full-width and half-width forms
    (0xFFFD, 0xFFFD),  # the replacement character
]
# The page's: what names and short texts use.
PAGE_KEPT = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x00FF),  # Latin-1
    (0x2010, 0x203B),  # dashes, quotation marks, ellipsis, reference mark
    (0x2190, 0x2193),  # arrows
    (0x2460, 0x2473),  # circled numbers
    (0x25A0, 0x25CF),  # squares, triangles, circles
    (0x2605, 0x2606),  # stars
    (0x2660, 0x266F),  # card suits, notes
    (0x3000, 0x30FF),  # CJK punctuation, kana
    (0x4E00, 0x9FFF),  # Han (those of GB 2312)
    (0xFF00, 0xFFEF),  # full-width and half-width forms
    (0xFFFD, 0xFFFD),  # the replacement character
]


def is_han(code):
    return 0x3400 <= code <= 0x4DBF or 0x4E00 <= code <= 0x9FFF or 0xF900 <= code <= 0xFAFF


def gb2312_han():
    han = set()
    for first in range(0xB0, 0xF8):
        for second in range(0xA1, 0xFF):
            try:
                han.add(ord(bytes([first, second]).decode('gb2312')))
            except UnicodeDecodeError:
                pass
    return han


def kept(code, ranges, han):
    if not any(low <= code <= high for low, high in ranges):
        return False
    return not is_han(code) or han is None or code in han


class Glyph:
    """A glyph in its cell: width columns, rows as integers (leftmost pixel
    the highest bit)."""

    def __init__(self, width, rows):
        self.width = width
        self.rows = rows


def read_pcf(path, ascent, descent):
    """The glyphs of a PCF font (gzip-compressed or not), each placed in a
    cell of its advance by ascent + descent by its bearing and baseline."""
    with open(path, 'rb') as file:
        data = file.read()
    if data[:2] == b'\x1f\x8b':
        data = gzip.decompress(data)
    if data[:4] != b'\x01fcp':
        sys.exit(f'{path}: not a PCF font')
    (count,) = struct.unpack_from('<i', data, 4)
    tables = {}
    for i in range(count):
        kind, _, _, offset = struct.unpack_from('<iiii', data, 8 + 16 * i)
        tables[kind] = offset

    def table(kind):
        (form,) = struct.unpack_from('<i', data, tables[kind])
        return form, tables[kind] + 4, '>' if form & 4 else '<'

    metrics = []
    form, at, order = table(4)
    if form & 0x100:  # compressed: five bytes, each biased by 0x80
        (n,) = struct.unpack_from(order + 'h', data, at)
        for i in range(n):
            metrics.append(tuple(b - 0x80 for b in data[at + 2 + 5 * i:at + 7 + 5 * i]))
    else:
        (n,) = struct.unpack_from(order + 'i', data, at)
        metrics = [struct.unpack_from(order + '5h', data, at + 4 + 12 * i) for i in range(n)]

    form, at, order = table(8)
    (n,) = struct.unpack_from(order + 'i', data, at)
    offsets = struct.unpack_from(order + f'{n}i', data, at + 4)
    sizes = struct.unpack_from(order + '4i', data, at + 4 + 4 * n)
    pad = 1 << (form & 3)
    unit = 1 << ((form >> 4) & 3)
    start = at + 4 + 4 * n + 16
    bits = bytearray(data[start:start + sizes[form & 3]])
    if bool(form & 8) != bool(form & 4) and unit > 1:  # bytes in the other order within a unit
        for i in range(0, len(bits), unit):
            bits[i:i + unit] = bits[i:i + unit][::-1]
    if not form & 8:  # least significant bit first
        bits = bytearray(int(f'{b:08b}'[::-1], 2) for b in bits)

    form, at, order = table(32)
    low2, high2, low1, high1, _ = struct.unpack_from(order + '5h', data, at)
    columns = high2 - low2 + 1
    indices = struct.unpack_from(order + f'{columns * (high1 - low1 + 1)}H', data, at + 10)
    glyphs = {}
    for i, index in enumerate(indices):
        if index == 0xFFFF:
            continue
        code = ((low1 + i // columns) << 8) | (low2 + i % columns)
        left, right, advance, up, down = metrics[index]
        width = right - left
        stride = ((width + 7) // 8 + pad - 1) // pad * pad
        rows = [0] * (ascent + descent)
        for y in range(up + down):
            row = int.from_bytes(bits[offsets[index] + y * stride:offsets[index] + (y + 1) * stride], 'big')
            row >>= stride * 8 - width
            cell_y = ascent - up + y
            if 0 <= cell_y < len(rows):
                # Pixels left of the cell or right of the advance are cut.
                shift = advance - left - width
                row = row << shift if shift >= 0 else row >> -shift
                rows[cell_y] = row & ((1 << advance) - 1)
        glyphs[code] = Glyph(advance, rows)
    return glyphs


def read_hex(path):
    """The glyphs of a .hex font: 16 rows, 8 or 16 columns."""
    glyphs = {}
    with open(path, encoding='ascii') as file:
        for line in file:
            code, _, bits = line.strip().partition(':')
            width = len(bits) // 4
            rows = [int(bits[y * width // 4:(y + 1) * width // 4], 16) for y in range(16)]
            glyphs[int(code, 16)] = Glyph(width, rows)
    return glyphs


class GlyphSet:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.codes = []
        self.bits = bytearray()

    def add(self, code, glyph):
        value = 0
        for row in glyph.rows:
            value = (value << self.width) | row
        size = (self.width * self.height + 7) // 8
        value <<= size * 8 - self.width * self.height
        self.codes.append(code)
        self.bits += value.to_bytes(size, 'big')


def face(narrow_width, wide_width, height, glyphs, prefer_wide):
    """Glyphs split by width into the face's two sets; a code point that
    more than one font has takes the narrow glyph, unless prefer_wide."""
    narrow, wide = GlyphSet(narrow_width, height), GlyphSet(wide_width, height)
    chosen = {}
    for font in glyphs:
        for code, glyph in font.items():
            if glyph.width not in (narrow_width, wide_width):
                continue
            if code not in chosen or (prefer_wide(code) and glyph.width == wide_width):
                chosen[code] = glyph
    for code in sorted(chosen):
        glyph = chosen[code]
        (narrow if glyph.width == narrow_width else wide).add(code, glyph)
    return narrow, wide


def table(faces):
    """The table's bytes, little-endian: "VPF1", the number of faces, then
    per face its height, ascent, narrow and wide cell widths (a byte each)
    and its numbers of narrow and wide glyphs (32 bits each); then per face
    the narrow code points, the wide code points (16 bits each), the narrow
    glyphs' bits and the wide glyphs' bits."""
    out = bytearray(b'VPF1') + struct.pack('<H', len(faces))
    for height, ascent, narrow, wide in faces:
        out += struct.pack('<BBBBII', height, ascent, narrow.width, wide.width, len(narrow.codes), len(wide.codes))
    for _, _, narrow, wide in faces:
        for glyphs in (narrow, wide):
            out += struct.pack(f'<{len(glyphs.codes)}H', *glyphs.codes)
        out += narrow.bits + wide.bits
    return bytes(out)


def source(data):
    lines = ['// Made at build time by core/draw/tools/make_pixel_font.py: do not edit.',
             '#include <cstddef>', '#include <cstdint>', '', 'namespace varnel {', '',
             f'extern const std::size_t kBuiltInPixelFontSize = {len(data)};',
             f'extern const std::uint8_t kBuiltInPixelFont[{len(data)}] = {{']
    for i in range(0, len(data), 32):
        lines.append(','.join(str(b) for b in data[i:i + 32]) + ',')
    lines += ['};', '', '}  // namespace varnel', '']
    return '\n'.join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--fixed8', required=True)
    parser.add_argument('--efont12', nargs=2, required=True, metavar=('HALF', 'FULL'))
    parser.add_argument('--unifont', required=True)
    parser.add_argument('--page', action='store_true',
                        help="the web page's smaller table: fewer symbols, and of the Han characters only GB 2312's")
    parser.add_argument('output', help='a .cpp file holding the table, or else the table itself')
    arguments = parser.parse_args()
    ranges = PAGE_KEPT if arguments.page else KEPT
    han = gb2312_han() if arguments.page else None

    def only_kept(glyphs):
        return {code: glyph for code, glyph in glyphs.items() if kept(code, ranges, han)}

    # The order of the faces is the renderer's: 8, 12 and 16 pixels.
    faces = [
        (8, 7, *face(5, 10, 8, [only_kept(read_pcf(arguments.fixed8, 7, 1))], lambda code: False)),
        (12, 10, *face(6, 12, 12, [only_kept(read_pcf(path, 10, 2)) for path in arguments.efont12],
                       lambda code: code >= 0x2E80)),
        (16, 14, *face(8, 16, 16, [only_kept(read_hex(arguments.unifont))], lambda code: False)),
    ]
    for height, _, narrow, wide in faces:
        if not narrow.codes:
            sys.exit(f'the {height}-pixel font has no glyphs')
    data = table(faces)
    if arguments.output.endswith('.cpp'):
        with open(arguments.output, 'w', encoding='ascii') as file:
            file.write(source(data))
    else:
        with open(arguments.output, 'wb') as file:
            file.write(data)


if __name__ == '__main__':
    main()
