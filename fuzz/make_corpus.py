#!/usr/bin/env python3
"""Writes the seed corpus of each fuzzer under the folder given:
picture_fuzzer/, doodle_bitmap_fuzzer/, save_fuzzer/ and
command_line_fuzzer/. Plain Python, no third-party modules. Pictures and
command lines that once went wrong are among the seeds, so every fuzzing run
tries them again."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "picture", "fixtures"))
from make_fixtures import bmp, bmp24_rows, gif, png, png_chunk, ramp  # noqa: E402

# 16 x 8 pictures that Varnel's own decoder wrote once, as JPEG, kept here so
# that the seeds need nothing but Python.
JPEG_BASELINE = bytes.fromhex(
    "ffd8ffe000104a46494600010101006400640000ffdb0043001b12141714111b1716171e1c1b2028422b28252528513a"
    "3d3042605565645f555d5b6a7899816a7190735b5d85b586909ea3abadab6780bcc9baa6c799a8aba4ffdb0043011c1e"
    "1e2823284e2b2b4ea46e5d6ea4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4"
    "a4a4a4a4a4a4a4a4a4a4a4a4a4a4ffc00011080008001003012200021101031101ffc4001f0000010501010101010100"
    "000000000000000102030405060708090a0bffc400b5100002010303020403050504040000017d010203000411051221"
    "31410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a3435363738393a"
    "434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a9293949596979899"
    "9aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1"
    "f2f3f4f5f6f7f8f9faffc4001f0100030101010101010101010000000000000102030405060708090a0bffc400b51100"
    "020102040403040705040400010277000102031104052131061241510761711322328108144291a1b1c109233352f015"
    "6272d10a162434e125f11718191a262728292a35363738393a434445464748494a535455565758595a63646566676869"
    "6a737475767778797a82838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4"
    "c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9faffda000c03010002110311003f00a5"
    "169dfecd5c8b4eff00668a2b05366787ad3ee7ffd9"
)
JPEG_PROGRESSIVE = bytes.fromhex(
    "ffd8ffe000104a46494600010101006400640000ffdb0043001b12141714111b1716171e1c1b2028422b28252528513a"
    "3d3042605565645f555d5b6a7899816a7190735b5d85b586909ea3abadab6780bcc9baa6c799a8aba4ffdb0043011c1e"
    "1e2823284e2b2b4ea46e5d6ea4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4a4"
    "a4a4a4a4a4a4a4a4a4a4a4a4a4a4ffc20011080008001003012200021101031101ffc400150001010000000000000000"
    "0000000000000003ffc4001501010100000000000000000000000000000203ffda000c0301000210031000000185899f"
    "ffc400161000030000000000000000000000000000000103ffda00080101000105025314cfffc4001711000301000000"
    "0000000000000000000000010203ffda0008010301013f01ced9ffc40015110101000000000000000000000000000000"
    "11ffda0008010201013f01afffc40014100100000000000000000000000000000010ffda0008010100063f023fffc400"
    "1510010100000000000000000000000000000061ffda0008010100013f21820fffda000c03010002000300000010fbff"
    "c4001511010100000000000000000000000000000051ffda0008010301013f10a5ffc400151101010000000000000000"
    "0000000000000100ffda0008010201013f101dffc40014100100000000000000000000000000000010ffda0008010100"
    "013f1036ffd9"
)
JPEG_GREY = bytes.fromhex(
    "ffd8ffe000104a46494600010101006400640000ffdb0043001b12141714111b1716171e1c1b2028422b28252528513a"
    "3d3042605565645f555d5b6a7899816a7190735b5d85b586909ea3abadab6780bcc9baa6c799a8aba4ffc0000b080008"
    "001001011100ffc4001f0000010501010101010100000000000000000102030405060708090a0bffc400b51000020103"
    "03020403050504040000017d01020300041105122131410613516107227114328191a1082342b1c11552d1f024336272"
    "82090a161718191a25262728292a3435363738393a434445464748494a535455565758595a636465666768696a737475"
    "767778797a838485868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9"
    "cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9faffda0008010100003f00ac9a5153c2d5a86c"
    "197b57ffd9"
)

# The 16 x 8 ramp written once as WebP, lossless and lossy, kept here for the
# same reason.
WEBP_LOSSLESS = bytes.fromhex(
    "524946462e000000574542505650384c210000002f0fc00100998ce87f6c220adfff309049db5449fd3bedb57ff4a107"
    "3101a73a0700"
)
WEBP_LOSSY = bytes.fromhex(
    "5249464650000000574542505650382044000000f001009d012a1000080001402625b00274b7000190202dc800fefdf4"
    "6566645c8d77f56de3ee5feffa41e51d64e5d74b3787ff9bebfb05d96cff264dd7fcfc6c14d10000"
)


METHODS = ["thresholds", "floyd-steinberg", "atkinson", "ordered", "blue-noise", "best"]


def options(low=256, high=512, x=0, y=0, scale=1.0, method="thresholds", area=None, invert=False, contrast=0,
            gamma=0):
    """The picture fuzzer's 19-byte prefix: the conversion options, then the
    method, its sampling and tone (gamma as a byte, 0 for 1.0)."""
    choice = METHODS.index(method) | {None: 0, True: 8, False: 16}[area] | (32 if invert else 0)
    return struct.pack("<hhiifBbB", low, high, 2 * x, 2 * y, scale, choice, contrast, gamma)


def tiff(width, height, pixels, strip_bytes=None):
    """An uncompressed TIFF of 8-bit grey in one strip."""
    entries = [(256, 4, width), (257, 4, height), (258, 3, 8), (259, 3, 1), (262, 3, 1),
               (273, 4, 8 + 2 + 9 * 12 + 4), (277, 3, 1), (278, 4, height),
               (279, 4, width * height if strip_bytes is None else strip_bytes)]
    out = b"II*\0" + struct.pack("<IH", 8, len(entries))
    for tag, kind, value in entries:
        out += struct.pack("<HHI", tag, kind, 1) + (struct.pack("<HH", value, 0) if kind == 3 else
                                                     struct.pack("<I", value))
    return out + struct.pack("<I", 0) + pixels


def pictures():
    """Picture files by name, sound and broken."""
    grey = b"".join(bytes([i, i, i, 0]) for i in range(256))
    out = {
        "ramp.bmp": bmp(16, 8, 24, bmp24_rows(16, 8, ramp)),
        # Rows stored top first: once refused.
        "top-down.bmp": bmp(16, 8, 24, bmp24_rows(16, 8, ramp, top_down=True), top_down=True),
        # Rows cut short: once completed from whatever the heap held.
        "truncated.bmp": bmp(16, 8, 24, bmp24_rows(16, 8, ramp))[:-100],
        # 67 bytes declaring 10 x 16,383,749 pixels: once seconds and 655 MB.
        "declared-huge.bmp": bmp(10, 16383749, 24, b"\x10" * 13),
        # Run-length with a jump and an early end: rows left unset.
        "rle-holes.bmp": bmp(16, 8, 8, bytes([4, 200, 0, 2, 2, 3, 3, 100, 0, 1]), compression=1,
                             palette=grey),
        "rle-cut.bmp": bmp(192, 64, 8, bytes([50, 10, 0, 2, 5, 3, 30, 3]), compression=1, palette=grey),
        "rle4.bmp": bmp(16, 8, 4, bytes([6, 0x12, 0, 0, 0, 3, 0x21, 0x30, 0, 1]), compression=2,
                        palette=grey[:64]),
        "mono.bmp": bmp(16, 8, 1, b"\xa5\x5a\0\0" * 8, palette=b"\0\0\0\0\xff\xff\xff\0"),
        "bitfields16.bmp": bmp(16, 8, 16, struct.pack("<III", 0xF800, 0x07E0, 0x001F) + b"\x1f\xf8" * 128,
                               compression=3),
        "argb32.bmp": bmp(16, 8, 32, bytes(range(256)) * 2),
        "core-header.bmp": b"BM" + struct.pack("<IHHI", 26 + 6 + 32, 0, 0, 32) +
                           struct.pack("<IHHHH", 12, 16, 8, 1, 1) + b"\0\0\0\xff\xff\xff" + b"\xf0\x0f\0\0" * 8,
        "rgba.png": png(3, 1, 6, [[60, 120, 180, 0, 128, 128, 128, 64, 255, 255, 255, 255]]),
        "palette.png": png(2, 1, 3, [[0, 1]], png_chunk(b"PLTE", bytes([200, 20, 40, 1, 2, 3])) +
                           png_chunk(b"tRNS", b"\x00\xff")),
        "grey16.png": png(2, 2, 0, [[0, 0, 255, 255], [128, 0, 1, 2]], bit_depth=16),
        "huge.png": png(60000, 60000, 2, [[0, 0, 0]])[:60],
        "transparent.gif": gif(2, 1, [(255, 255, 255), (10, 200, 30), (0, 0, 0), (90, 90, 90)], [[0, 1]],
                               transparent=1),
        "animated.gif": gif(2, 2, [(0, 0, 0), (255, 255, 255), (0, 0, 0), (0, 0, 0)],
                            [[0, 0, 0, 0], [1, 1, 1, 1]]),
        "baseline.jpg": JPEG_BASELINE,
        "progressive.jpg": JPEG_PROGRESSIVE,
        "grey.jpg": JPEG_GREY,
        "truncated.jpg": JPEG_BASELINE[:len(JPEG_BASELINE) // 2],
        "grey.tif": tiff(16, 8, bytes(ramp(x, y)[0] for y in range(8) for x in range(16))),
        "cut.tif": tiff(16, 8, bytes(range(40))),
        "lying-strip.tif": tiff(4, 3, bytes(12), strip_bytes=4000000000),
        "declared-huge.tif": tiff(60000, 60000, bytes(16)),
        "lossless.webp": WEBP_LOSSLESS,
        "lossy.webp": WEBP_LOSSY,
        "truncated.webp": WEBP_LOSSY[:len(WEBP_LOSSY) // 2],
    }
    # 16383 x 16383 screen, 1 x 1 frame: once 2.1 GB at its peak.
    screen = b"GIF89a" + struct.pack("<HHBBB", 16383, 16383, 0x80, 0, 0) + bytes(6)
    frame = gif(1, 1, [(0, 0, 0), (255, 255, 255)], [[0]])
    out["huge-screen.gif"] = screen + frame[frame.index(b"\x2c"):]
    return out


def doodle_bitmaps():
    """192 x 64 pictures as write --doodle reads them."""
    def ink(x, y):
        return (0, 0, 0) if x == y or x == 0 or y == 63 else (255, 255, 255)
    stored = bmp(192, 64, 24, bmp24_rows(192, 64, ink))
    return {
        "exported.bmp": stored,
        "top-down.bmp": bmp(192, 64, 24, bmp24_rows(192, 64, ink, top_down=True), top_down=True),
        "cut.bmp": stored[:2000],
        "mono.bmp": bmp(192, 64, 1, b"\xaa\x55" * 12 * 64, palette=b"\0\0\0\0\xff\xff\xff\0"),
        "rle-holes.bmp": bmp(192, 64, 8, bytes([0, 2, 3, 3, 90, 0, 0, 1]), compression=1,
                             palette=b"".join(bytes([i, i, i, 0]) for i in range(256))),
        "grey-edge.bmp": bmp(192, 64, 24, bmp24_rows(192, 64, lambda x, y: (127, 128, 128 + (x & 1)))),
    }


def saves():
    """Inputs of the save fuzzer: mode byte, then a spoiled synthetic save or a file."""
    out = {}
    for selected in (0, 1):
        for pair in (0, 1):
            # An unspoiled save of either pair, selected as either pair.
            out["pair%d-as%d" % (pair, selected)] = bytes([selected, 7, pair])
            out["pair%d-as%d-dsv" % (pair, selected)] = bytes([selected, 9, pair | 2])
        # Cut one byte short of the last byte a write touches, and much shorter.
        out["cut-%d" % selected] = bytes([selected, 3, selected | 4]) + struct.pack("<I", 0x4BFA3)[:3]
        out["short-%d" % selected] = bytes([selected, 3, selected | 4]) + struct.pack("<I", 0x1C100)[:3]
        # A doodle byte, a block checksum and a table byte spoiled.
        out["spoiled-%d" % selected] = bytes([selected, 5, selected]) + struct.pack("<I", 0x1C105) + \
            struct.pack("<I", 0x1C75A | 0x55 << 24) + struct.pack("<I", 0x23F10 | 0x01 << 24)
    out["empty"] = bytes([2])
    out["text"] = bytes([3]) + b"not a save\n"
    out["all-ff"] = bytes([2]) + b"\xff" * 4096
    return out


def command_lines():
    """Command lines over the fuzzer's folder, arguments separated by NUL."""
    lines = [
        ["--help"],
        ["read", "b2w2.sav", "-o", "out.bmp"],
        ["read", "bw.dsv", "--output=out\xe9.bmp"],
        ["convert", "square.png", "-o", "out.bmp", "--zoom", "150", "--offset=-3,2"],
        ["convert", "square.png", "-o", "out.bmp", "--scale", "0.25", "--low", "0", "--high", "768"],
        ["write", "b2w2.sav", "--doodle", "doodle.bmp"],
        ["write", "bw.dsv", "--picture", "square.png", "--game", "bw"],
        ["write", "b2w2.sav", "--picture", "square.png", "--game", "bw"],
        ["write", "notes.txt", "--doodle", "doodle.bmp"],
        ["check", "b2w2.sav"],
        ["check", "bw.dsv"],
        # A FIFO once hung a picture's loading; a folder, and names that are not UTF-8.
        ["convert", "pipe", "-o", "out.bmp"],
        ["write", "b2w2.sav", "--doodle", "pipe"],
        ["convert", "folder", "-o", "out.bmp"],
        ["read", "b2w2.sav", "-o", "folder"],
        ["read", "b2w2.sav", "-o", "pipe"],
        ["convert", "square.png", "-o", "\udcff\udcfe.bmp"],
        ["draw", "b2w2.sav", "-o", "out.png", "--line", "0,0,191,63", "--color", "paper", "--fill", "5,5"],
        ["draw", "doodle.bmp", "-o", "out.bmp", "--rect=-5,-5,300,40", "--shift", "-1,70", "--flip-h", "--invert"],
        ["draw", "doodle.bmp", "-o", "out.bmp", "--text", "--at", "--at", "1,1", "--size", "8"],
        ["draw", "pipe", "-o", "out.png", "--fill-rect", "1,1,2,2"],
        ["convert", "square.png", "-o", "out.bmp", "--method", "best", "--fit", "--gamma", "2.5"],
        ["convert", "square.png", "-o", "out.bmp", "--method", "blue-noise", "--resample", "nearest", "--invert"],
        ["convert", "square.png", "-o", "out.bmp", "--resample", "area", "--zoom", "0", "--contrast=-100"],
        ["write", "b2w2.sav", "--picture", "square.png", "--method", "atkinson", "--gamma", "0.5"],
    ]
    return {"line%02d" % i: b"\0".join(a.encode("utf-8", "surrogateescape") for a in line)
            for i, line in enumerate(lines)}


def write_all(folder, files):
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_corpus.py FOLDER")
    out = sys.argv[1]
    picture_seeds = {}
    for name, data in pictures().items():
        picture_seeds[name] = options() + data
        picture_seeds["zoomed-" + name] = options(100, 600, -7, 3, 2.5) + data
    picture_seeds["smallest-zoom-ramp.bmp"] = options(scale=0.1) + pictures()["ramp.bmp"]
    for i, method in enumerate(METHODS):
        for name in ("ramp.bmp", "lossless.webp", "grey.tif"):
            picture_seeds["%s-%s" % (method, name)] = options(
                scale=0.3 + i, method=method, area=[None, True, False][i % 3], invert=i % 2 == 1,
                contrast=-40 + 20 * i, gamma=40 * i) + pictures()[name]
    write_all(os.path.join(out, "picture_fuzzer"), picture_seeds)
    write_all(os.path.join(out, "doodle_bitmap_fuzzer"), doodle_bitmaps())
    write_all(os.path.join(out, "save_fuzzer"), saves())
    write_all(os.path.join(out, "command_line_fuzzer"), command_lines())


if __name__ == "__main__":
    main()
