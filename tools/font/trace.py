#!/usr/bin/python3
"""Turn a Tibetan outline font into the pen strokes of data/font/strokes.txt.

Each stack of data/font/stacks.txt is shaped by HarfBuzz (through Pillow's
raqm layout) and rasterised large; the raster is thinned to its centre lines,
the lines are followed into polylines, short spurs of the thinning are
dropped, and the polylines are scaled onto the screen grid (a letter about 11
pixels wide, pixels 0.73 as wide as they are tall, with a vertical stretch of
the letters so that they stay legible at this size) and written as pen moves.
The vowel signs are drawn by hand in strokes.txt and kept as they are.

This step needs the font packages and python3-skimage; nothing in the build
does. Its output is the starting point a person then corrects: a stack line of
strokes.txt that carries the word "hand" is kept as it is when the file is
written again.

  /usr/bin/python3 tools/font/trace.py [--font FILE] [--only N ...]

tools/font/review.py draws the result beside the font.
"""
import argparse
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont
from skimage.morphology import skeletonize

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fontsrc  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
DEFAULT_FONT = '/usr/share/fonts/truetype/tibetan/DDC_Uchen.ttf'
SIZE = 240            # rasterising size, pixels per em
ASPECT = 0.73046875   # width of a screen pixel over its height
STRETCH = 1.3         # letters drawn this much taller than true proportion
WIDTH = 10            # a letter's centre lines span columns 0 to WIDTH
WIDE = {'y', 'A'}     # letters one column wider (their advance is 15)



class Raster:
    def __init__(self, path):
        self.font = ImageFont.truetype(path, SIZE, layout_engine=ImageFont.Layout.RAQM)

    def ink(self, text):
        im = Image.new('L', (4 * SIZE, 4 * SIZE), 0)
        ImageDraw.Draw(im).text((SIZE, SIZE), text, font=self.font, fill=255,
                                language='bo')
        return np.array(im) > 110


def neighbours(sk, y, x):
    h, w = sk.shape
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            if (dy or dx) and 0 <= y + dy < h and 0 <= x + dx < w and sk[y + dy, x + dx]:
                yield (y + dy, x + dx)


def polylines(sk):
    """Follow the one-pixel lines of a thinned raster from node to node."""
    pts = set(zip(*np.nonzero(sk)))
    deg = {p: sum(1 for _ in neighbours(sk, *p)) for p in pts}
    nodes = {p for p in pts if deg[p] != 2}
    used = set()
    lines = []

    def walk(a, b):
        line = [a, b]
        used.add(frozenset((a, b)))
        prev, cur = a, b
        while cur not in nodes:
            nxt = None
            for q in neighbours(sk, *cur):
                if q != prev and frozenset((cur, q)) not in used:
                    nxt = q
                    break
            if nxt is None:
                break
            used.add(frozenset((cur, nxt)))
            line.append(nxt)
            prev, cur = cur, nxt
        return line

    for n in sorted(nodes):
        for q in neighbours(sk, *n):
            if frozenset((n, q)) not in used:
                lines.append(walk(n, q))
    for p in sorted(pts):           # closed loops without nodes
        for q in neighbours(sk, *p):
            if frozenset((p, q)) not in used:
                nodes.add(p)
                lines.append(walk(p, q))
                nodes.discard(p)
    return lines, deg


def prune(lines, deg, spur):
    """Drop short branches that end freely: corners and serifs of the outline."""
    out = []
    for ln in lines:
        free = deg.get(ln[0], 0) == 1 or deg.get(ln[-1], 0) == 1
        both_free = deg.get(ln[0], 0) == 1 and deg.get(ln[-1], 0) == 1
        if free and not both_free and len(ln) < spur:
            continue
        out.append(ln)
    return out


def rdp(points, eps):
    if len(points) < 3:
        return points
    a, b = np.array(points[0], float), np.array(points[-1], float)
    ab = b - a
    n = np.hypot(*ab)
    best, idx = -1.0, 0
    for i in range(1, len(points) - 1):
        p = np.array(points[i], float)
        if n == 0:
            d = np.hypot(*(p - a))
        else:
            d = abs(ab[0] * (p - a)[1] - ab[1] * (p - a)[0]) / n
        if d > best:
            best, idx = d, i
    if best <= eps:
        return [points[0], points[-1]]
    return rdp(points[:idx + 1], eps)[:-1] + rdp(points[idx:], eps)


def tidy(lines):
    """Drops polylines that add no pixel, after scaling down to the screen grid."""
    lines = sorted(lines, key=len, reverse=True)
    kept, covered = [], set()
    for ln in lines:
        px = set()
        if len(ln) == 1:
            px.add(ln[0])
        for a, b in zip(ln, ln[1:]):
            px.update(fontsrc.line_pixels(a[0], a[1], b[0], b[1]))
        if px - covered:
            kept.append(ln)
            covered |= px
    return kept


class Tracer:
    def __init__(self, raster):
        self.r = raster
        sk = skeletonize(raster.ink('\u0f40'))
        ys, xs = np.nonzero(sk)
        self.head = ys.min()                         # centre of ka's head bar
        self.sx = WIDTH / (xs.max() - xs.min())
        self.sy = self.sx * ASPECT * STRETCH

    def lines_of(self, ink, left=None, sx=None, sy=None):
        sk = skeletonize(ink)
        lines, deg = polylines(sk)
        lines = prune(lines, deg, spur=SIZE * 0.06)
        ys, xs = np.nonzero(sk)
        if left is None:
            left = xs.min()
        sx = sx or self.sx
        sy = sy or self.sy
        out = []
        for ln in lines:
            pts = [((x - left) * sx, (y - self.head) * sy) for (y, x) in ln]
            if len(ln) < 2:
                continue
            pts = rdp(pts, 0.45)
            ipts = []
            for (x, y) in pts:
                p = (int(round(x)), int(round(y)))
                if not ipts or ipts[-1] != p:
                    ipts.append(p)
            out.append(ipts)
        return tidy(out), left

    def stack(self, st):
        """The polylines of a stack: right-aligned in its columns, and scaled
        down to the depth its class of the u sign expects."""
        ink = self.r.ink(st.text)
        sk = skeletonize(ink)
        ys, xs = np.nonzero(sk)
        right = WIDTH + (1 if st.advance == 15 else 0)
        sx = min(self.sx, right / (xs.max() - xs.min()))
        natural = (ys.max() - self.head) * self.sy
        sy = self.sy * bottom_of(st) / natural
        lines, _ = self.lines_of(ink, left=xs.max() - right / sx, sx=sx, sy=sy)
        if fontsrc.vowel_record(st, 'u') == 164 and bottom_of(st) == 15:
            lines = [plumb(l) for l in lines]
        return lines



def plumb(line):
    """Sets the tail of a long-tailed letter straight down column 10, where
    its u sign's stem runs, so that the two never stand side by side."""
    out = []
    for (x, y) in line:
        p = (WIDTH, y) if y >= 10 else (x, y)
        if not out or out[-1] != p:
            out.append(p)
    return out


def bottom_of(st):
    """The lowest row of a stack without vowel: the u sign of its class hangs
    just below it."""
    u = fontsrc.vowel_record(st, 'u')
    if u == 165:
        return 9
    if u == 164:
        return 9 if st.root in ('kh', 'w') else 15
    return {162: 16, 161: 17, 160: 17}[u]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--font', default=DEFAULT_FONT)
    ap.add_argument('--out', default=os.path.join(ROOT, 'data', 'font', 'strokes.txt'))
    ap.add_argument('--only', type=int, nargs='*')
    args = ap.parse_args()
    raster = Raster(args.font)
    tr = Tracer(raster)
    stacks = fontsrc.read_stacks(os.path.join(ROOT, 'data', 'font', 'stacks.txt'))
    kept = {}
    if os.path.exists(args.out):
        for st in fontsrc.read_strokes(args.out).stacks.values():
            if st.hand:
                kept[st.number] = st
    drawings = {}
    for st in stacks:
        if args.only and st.number not in args.only:
            continue
        if st.number in kept:
            continue
        lines = tr.stack(st)
        drawings[st.number] = lines
        print(st.number, st.name, 'lines', len(lines), file=sys.stderr)
    fontsrc.write_traced(args.out, stacks, drawings, kept)


if __name__ == '__main__':
    main()
