#!/usr/bin/python3
"""Chooses the lattice each tone takes in the gradients of the best method
(kGradientLattices in core/convert/best/Lattices.hpp) and prints the table.

A lattice puts paper on m of every n lines x + k y = s (mod n). Each is scored
on a flat area of each tone t in 64ths as the doodle is judged: the pattern
blurred by a Gaussian of sigma 1.2, then structural similarity with the flat
tone in Gaussian windows of sigma 1.5 (the area wraps round, so n divides its
side). For mid and light tones many lattices come within a hair of the best,
and one lattice shared by many tones lets a gradient keep one pattern instead
of a seam at every step of tone: so of the fewest lattices that serve every
such tone within TOLERANCE of its best (a greedy cover), each tone takes the
one that scores best for it. A lattice serves a tone only if its share of
paper is within SHARE of the tone. The darkest tones, where no lattice scores
above DARK (a flat area that dark never looks much like itself), each keep
the lattice chosen for exactly that tone, listed in kDarkest.

    /usr/bin/python3 core/convert/tools/choose_lattices.py

Needs Debian's python3-numpy and python3-scipy.
"""
import numpy as np
from scipy.ndimage import gaussian_filter

TOLERANCE = 0.01
# A lattice serves a tone only with a share of paper this near it: a
# gradient keeps its tones within a few percent.
SHARE = 0.05
DARK = 0.9
SIDE = 120
SIDES = [1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 24, 30, 40, 60]
# Tones 0 to 5: ink, then the lattices found best for exactly those tones
# among n up to 20 (up to 60 with one line in n for the two darkest).
kDarkest = [(1, 0, 0), (58, 22, 1), (24, 5, 1), (15, 11, 1), (15, 11, 1), (20, 7, 2)]
C1, C2 = 0.01 ** 2, 0.03 ** 2


def lattices():
    y, x = np.mgrid[0:SIDE, 0:SIDE]
    seen = {}
    for n in SIDES:
        for k in range(n):
            s = (x + k * y) % n
            for m in range(n + 1):
                paper = ((s + 1) * m // n) > (s * m // n)
                key = paper.tobytes()
                if key not in seen:
                    seen[key] = ((n, k, m), paper.astype(np.float64))
    return list(seen.values())


def scores(patterns, tones):
    """Rows: tones; columns: patterns."""
    table = np.zeros((len(tones), len(patterns)))
    for j, (_, paper) in enumerate(patterns):
        blurred = gaussian_filter(paper, 1.2, mode='wrap', truncate=3.4)
        mean = gaussian_filter(blurred, 1.5, mode='wrap', truncate=2.7)
        variance = gaussian_filter(blurred * blurred, 1.5, mode='wrap', truncate=2.7) - mean * mean
        # A lattice whose lines bunch now and then modulates the tone over
        # more than a window: it is judged by the larger of the variance in
        # the windows and the variance over the whole area.
        variance = np.maximum(variance, blurred.var())
        for i, t in enumerate(tones):
            table[i, j] = (((2 * t * mean + C1) * C2) / ((t * t + mean * mean + C1) * (variance + C2))).mean()
    return table


def main():
    patterns = lattices()
    levels = list(range(len(kDarkest), 65))
    table = scores(patterns, [level / 64 for level in levels])
    best = table.max(axis=1)
    assert best.min() >= DARK, 'a tone below DARK is not among kDarkest'
    shares = np.array([m / n for (n, _, m), _ in patterns])
    near = np.abs(shares[None, :] - np.array(levels)[:, None] / 64) <= SHARE
    table = np.where(near, table, -1.0)
    best = table.max(axis=1)
    serves = table >= best[:, None] - TOLERANCE
    uncovered = set(range(len(levels)))
    chosen = []
    while uncovered:
        j = max(range(len(patterns)),
                key=lambda j: (sum(serves[i, j] for i in uncovered), table[list(uncovered), j].sum()))
        chosen.append(j)
        uncovered -= {i for i in range(len(levels)) if serves[i, j]}
    entries = list(kDarkest) + [patterns[max(chosen, key=lambda j: table[i, j])][0] for i in range(len(levels))]
    print('constexpr std::array<Lattice, 65> kGradientLattices{{')
    for row in range(0, 65, 9):
        print('    ' + ', '.join('{%d, %d, %d}' % entry for entry in entries[row:row + 9]) + ',')
    print('}};')


if __name__ == '__main__':
    main()
