"""An independent model of the games' saves, written from the published
layout, to make realistic saves and to judge what a write did to one."""
import random

BW, B2W2 = 'bw', 'b2w2'

_COMMON = [(0x0, 0x3E0)] + [(0x400 + 0x1000 * k, 0xFF0) for k in range(24)]
_REST = {
    BW: '''18400:9C0 18E00:534 19400:68 19500:9C 19600:1338 1AA00:7C4 1B200:D54 1C000:2C
           1C100:658 1C800:A94 1D300:1AC 1D500:3EC 1D900:5C 1DA00:1E0 1DC00:A8 1DD00:460
           1E200:1400 1F700:2A4 1FA00:2DC 1FD00:34C 20100:3EC 20500:F8 20600:2FC 20900:94
           20A00:35C 20E00:1CC 21000:168 21200:EC 21300:1B0 21500:1C 21600:4D4 21B00:34
           21C00:3C 21D00:1AC 21F00:B90 22B00:9C 22C00:850 23500:28 23600:284 23900:10
           23A00:5C 23B00:16C 23D00:40 23E00:FC 23F00:8C''',
    B2W2: '''18400:9EC 18E00:534 19400:B0 19500:A8 19600:1338 1AA00:7C4 1B200:D54 1C000:94
             1C100:658 1C800:A94 1D300:1AC 1D500:3EC 1D900:5C 1DA00:1E0 1DC00:A8 1DD00:460
             1E200:1400 1F700:2A4 1FA00:E0 1FB00:34C 1FF00:4E0 20400:F8 20500:2FC 20800:94
             20900:35C 20D00:1D4 20F00:1E0 21100:F0 21200:1B4 21400:4DC 21900:34 21A00:3C
             21B00:1AC 21D00:B90 22900:AC 22A00:850 23300:284 23600:10 23700:A8 23800:16C
             23A00:80 23B00:FC 23C00:16A8 25300:498 25800:60 25900:FC 25A00:3E4 25E00:F0 25F00:94''',
}
BLOCKS = {pair: _COMMON + [tuple(int(v, 16) for v in item.split(':')) for item in text.split()]
          for pair, text in _REST.items()}
STRIDE = {BW: 0x24000, B2W2: 0x26000}
DOODLE = 0x1C100
DOODLE_INDEX = 33
SAVE_SIZE = 0x80000


# The earlier games: general block size, footer size, doodle offset within it.
GENERAL = {'dp': (0xC100, 0x14, 0x5904), 'pt': (0xCF2C, 0x14, 0x5BA8), 'hgss': (0xF628, 0x10, 0x4538)}
GENERAL_STRIDE = 0x40000


def make_general_save(game, seed, counters=(7, 6)):
    """A save of an earlier game: both copies' general blocks whole, different."""
    block_size, footer_size, _ = GENERAL[game]
    rng = random.Random(seed)
    save = bytearray(rng.randrange(256) for _ in range(SAVE_SIZE))
    for copy, counter in enumerate(counters):
        base = GENERAL_STRIDE * copy
        footer = base + block_size - footer_size
        fields = [counter, counter] if footer_size == 0x14 else [counter]
        for i, value in enumerate(fields + [block_size, 0x20060623]):
            save[footer + 4 * i:footer + 4 * i + 4] = value.to_bytes(4, 'little')
        put16(save, base + block_size - 2, crc16(save[base:footer]))
    return bytes(save)


def crc16(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else crc << 1
            crc &= 0xFFFF
    return crc


def u16(data, at):
    return data[at] | data[at + 1] << 8


def put16(data, at, value):
    data[at] = value & 0xFF
    data[at + 1] = value >> 8


def table_checksum_at(pair):
    offset, length = BLOCKS[pair][-1]
    return offset + length + 14


def seal(save, pair, copy):
    """Makes every checksum of one copy hold."""
    base = STRIDE[pair] * copy
    table, table_length = BLOCKS[pair][-1]
    for index, (offset, length) in enumerate(BLOCKS[pair][:-1]):
        crc = crc16(save[base + offset:base + offset + length])
        put16(save, base + offset + length + 2, crc)
        put16(save, base + table + 2 * index, crc)
    put16(save, base + table_checksum_at(pair), crc16(save[base + table:base + table + table_length]))


def make_save(pair, seed, doodle_block=None):
    """A 512 KiB save: random block contents, 0xFF between blocks, both copies
    identical and every checksum right."""
    rng = random.Random(seed)
    save = bytearray(b'\xff' * SAVE_SIZE)
    for offset, length in BLOCKS[pair][:-1]:
        save[offset:offset + length] = rng.randbytes(length)
        put16(save, offset + length, rng.randrange(1, 60000))  # write counter
    if doodle_block is not None:
        save[DOODLE:DOODLE + len(doodle_block)] = doodle_block
    table, length = BLOCKS[pair][-1]
    footer = table + length
    save[table:footer] = bytes(length)
    save[footer:footer + 14] = (rng.randrange(1, 999).to_bytes(4, 'little') + (footer + 16).to_bytes(4, 'little')
                                + (0x31053527).to_bytes(4, 'little') + bytes(2))
    seal(save, pair, 0)
    copy = STRIDE[pair]
    save[copy:copy + STRIDE[pair]] = save[:STRIDE[pair]]
    return bytes(save)


def bad_checksums(save, pair):
    """Every checksum of both copies that does not hold, as (copy, what)."""
    bad = []
    table, table_length = BLOCKS[pair][-1]
    for copy in range(2):
        base = STRIDE[pair] * copy
        for index, (offset, length) in enumerate(BLOCKS[pair][:-1]):
            crc = crc16(save[base + offset:base + offset + length])
            if u16(save, base + offset + length + 2) != crc or u16(save, base + table + 2 * index) != crc:
                bad.append((copy, index))
        if u16(save, base + table_checksum_at(pair)) != crc16(save[base + table:base + table + table_length]):
            bad.append((copy, 'table'))
    return bad


def allowed_changes(pair):
    """The byte ranges a doodle write may change: in each copy the block, its
    checksum, its table entry and the table checksum."""
    ranges = []
    for copy in range(2):
        base = STRIDE[pair] * copy
        table = BLOCKS[pair][-1][0]
        ranges += [(base + DOODLE, base + DOODLE + 1536), (base + DOODLE + 0x65A, base + DOODLE + 0x65C),
                   (base + table + 2 * DOODLE_INDEX, base + table + 2 * DOODLE_INDEX + 2),
                   (base + table_checksum_at(pair), base + table_checksum_at(pair) + 2)]
    return ranges


def changed_outside(before, after, pair):
    ranges = allowed_changes(pair)
    return [i for i in range(max(len(before), len(after)))
            if (i >= len(before) or i >= len(after) or before[i] != after[i])
            and not any(start <= i < end for start, end in ranges)]


def doodle_block(save):
    return save[DOODLE:DOODLE + 1536]


if __name__ == '__main__':
    # save_model.py bw|b2w2 SEED OUT: a realistic save, for tests in other languages.
    import sys
    with open(sys.argv[3], 'wb') as out:
        out.write(make_save(sys.argv[1], int(sys.argv[2])))
