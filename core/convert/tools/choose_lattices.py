#!/usr/bin/python3
"""Chooses the lattice each tone takes in the best method, on a flat area
(kLattices in core/convert/best/Lattices.hpp) and in a gradient
(kGradientLattices), and prints both tables as the header lays them out.

A lattice puts paper on m of every n lines x + k y = s (mod n). Each is scored
on a flat area of each tone t in 64ths as the doodle is judged: the pattern
blurred by a Gaussian of sigma 1.2, then structural similarity with the flat
tone in Gaussian windows of sigma 1.5. The area wraps round, so its side is
a multiple of n: SIDE, or the first multiple of n above it. A lattice whose
lines bunch now and then modulates the tone over more than a window: it is
judged by the larger of the variance in the windows and the variance over
the whole area. Lattices that lay the same pixels on the doodle are one, under
the smallest n, then k, then m; of lattices that score alike (a lattice and
its mirror image) the first is taken.

A flat area takes, among the lattices with n up to 20 or with one line in n
up to 60 (the only ones as sparse as the darkest tones) whose share of paper
is within FLAT_SHARE of its tone, the one whose score less that distance is
highest: the measure forgives a flat area a share a little off its tone, the
eye less so, and a dark area drawn a fifth lighter shows.
The two lightest tones are left to the search (n = 0), which does far better
there than any lattice; pure ink and paper at the ends.

For mid and light tones many lattices come within a hair of the best, and one
lattice shared by many tones lets a gradient keep one pattern instead of a
seam at every step of tone: so of the fewest lattices that serve every such
tone within TOLERANCE of its best (a greedy cover), each tone takes the one
that scores best for it. A lattice serves a tone only if its share of paper is
within SHARE of the tone. The darkest tones, where no lattice scores above
DARK (a flat area that dark never looks much like itself), keep their flat
lattices.

    /usr/bin/python3 core/convert/tools/choose_lattices.py
    /usr/bin/python3 core/convert/tools/choose_lattices.py --check core/convert/best/Lattices.hpp

With --check it prints nothing and fails unless the header holds the tables
as printed. Needs Debian's python3-numpy and python3-scipy; takes minutes.
"""
import sys

import numpy as np
from scipy.ndimage import gaussian_filter

# A flat area keeps its tone: the lattice's share of paper is at most this
# far off it, and each 0.01 off costs 0.01 of the score (bench/README.md:
# "flat areas' lattices as choose_lattices.py chooses them: within 0.027 of
# the tone, the score less the share's distance from it").
FLAT_SHARE = 0.027
# The most lines in a lattice, and in a lattice of one line in n
# (bench/README.md: "smooth areas drawn as the lattice of their tone and
# kept; search elsewhere", of lattices with n up to 20, and "+ one line in 58
# and in 24 for the two darkest tones").
MOST_LINES = 20
MOST_SPARSE_LINES = 60
# The tones the search draws better than any lattice (bench/README.md:
# "for 62/64 and 63/64 the search does far better (0.97 to 0.99) than any
# lattice").
SEARCHED = (62, 63)
# The gradients' lattices (bench/README.md: "lattices shared by neighbouring
# tones everywhere (the fewest within 0.01 of each tone's best on a flat
# area)" and "the same, each lattice's share of paper within 0.03 / 0.05 of
# the tone").
TOLERANCE = 0.01
SHARE = 0.05
DARK = 0.9
SIDE = 120
SIDES = [1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 24, 30, 40, 60]
DOODLE_WIDTH, DOODLE_HEIGHT = 192, 64
C1, C2 = 0.01 ** 2, 0.03 ** 2
# Scores this close are alike: a lattice and its mirror image differ only
# in the order of rounding.
ALIKE = 1e-9


def paper(lattice, width, height):
    n, k, m = lattice
    y, x = np.mgrid[0:height, 0:width]
    s = (x + k * y) % n
    return ((s + 1) * m // n) > (s * m // n)


def side_for(n):
    return -(-SIDE // n) * n


def distinct(candidates, width, height):
    """The candidates that lay different pixels on a width x height area, each
    under the first of its names."""
    seen = set()
    for lattice in candidates:
        key = paper(lattice, width, height).tobytes()
        if key not in seen:
            seen.add(key)
            yield lattice


def score(lattice, tones):
    area = paper(lattice, side_for(lattice[0]), side_for(lattice[0])).astype(np.float64)
    blurred = gaussian_filter(area, 1.2, mode='wrap', truncate=3.4)
    mean = gaussian_filter(blurred, 1.5, mode='wrap', truncate=2.7)
    variance = gaussian_filter(blurred * blurred, 1.5, mode='wrap', truncate=2.7) - mean * mean
    variance = np.maximum(variance, blurred.var())
    return [(((2 * t * mean + C1) * C2) / ((t * t + mean * mean + C1) * (variance + C2))).mean() for t in tones]


def scores(lattices, tones):
    """Rows: tones; columns: lattices."""
    return np.array([score(lattice, tones) for lattice in lattices]).T


def share(lattice):
    n, _, m = lattice
    return m / n


def best_within(row, allowed):
    row = np.where(allowed, row, -np.inf)
    return int(np.flatnonzero(row >= row.max() - ALIKE)[0])


def flat_lattices():
    candidates = [(n, k, m) for n in range(1, MOST_LINES + 1) for k in range(n) for m in range(n + 1)]
    candidates += [(n, k, 1) for n in range(MOST_LINES + 1, MOST_SPARSE_LINES + 1) for k in range(n)]
    lattices = list(distinct(candidates, DOODLE_WIDTH, DOODLE_HEIGHT))
    levels = [level for level in range(1, 64) if level not in SEARCHED]
    table = scores(lattices, [level / 64 for level in levels])
    shares = np.array([share(lattice) for lattice in lattices])
    entries = [(1, 0, 0)] + [(0, 0, 0)] * 63 + [(1, 0, 1)]
    for row, level in zip(table, levels):
        off = np.abs(shares - level / 64)
        entries[level] = lattices[best_within(row - off, off <= FLAT_SHARE)]
    return entries


def gradient_lattices(flat):
    candidates = [(n, k, m) for n in SIDES for k in range(n) for m in range(n + 1)]
    lattices = list(distinct(candidates, SIDE, SIDE))
    table = scores(lattices, [level / 64 for level in range(65)])
    darkest = 1 + max(level for level, best in enumerate(table.max(axis=1)) if best < DARK)
    levels = list(range(darkest, 65))
    table = table[darkest:]
    shares = np.array([share(lattice) for lattice in lattices])
    near = np.abs(shares[None, :] - np.array(levels)[:, None] / 64) <= SHARE
    table = np.where(near, table, -1.0)
    best = table.max(axis=1)
    serves = table >= best[:, None] - TOLERANCE
    uncovered = set(range(len(levels)))
    chosen = []
    while uncovered:
        j = max(range(len(lattices)),
                key=lambda j: (sum(serves[i, j] for i in uncovered), table[list(uncovered), j].sum()))
        chosen.append(j)
        uncovered -= {i for i in range(len(levels)) if serves[i, j]}
    return flat[:darkest] + [lattices[max(chosen, key=lambda j: table[i, j])] for i in range(len(levels))]


def layout(name, entries, per_row):
    lines = ['constexpr std::array<Lattice, 65> %s{{' % name]
    for row in range(0, 65, per_row):
        lines.append('    ' + ', '.join('{%d, %d, %d}' % entry for entry in entries[row:row + per_row]) + ',')
    lines.append('}};')
    return '\n'.join(lines)


def main():
    flat = flat_lattices()
    tables = [layout('kLattices', flat, 5), layout('kGradientLattices', gradient_lattices(flat), 9)]
    if len(sys.argv) == 3 and sys.argv[1] == '--check':
        header = open(sys.argv[2], encoding='utf-8').read()
        missing = [table.split('{{')[0] for table in tables if table not in header]
        if missing:
            sys.exit('%s: not as %s prints: %s' % (sys.argv[2], sys.argv[0], ', '.join(missing)))
        return
    print('\n\n'.join(tables))


if __name__ == '__main__':
    main()
