#!/usr/bin/python3
"""The review of the stroke font against the font it was traced from.

  /usr/bin/python3 tools/font/review.py reference    # needs fonts-ddc-uchen
  python3 tools/font/review.py figures
  python3 tools/font/review.py sheet OUT.png [--only N ...] [--vowels aieou] [--zoom 4]
  /usr/bin/python3 tools/font/review.py sheets OUTDIR [--only N ...]   # needs fonts-ddc-uchen

"reference" rasterises every stack of data/font/stacks.txt, alone and with
each vowel, and the print forms of the partner letters below, in the real font
onto the screen's grid (pixels 0.73 as wide as they are tall) with the box each
stack is drawn in: flush right in its columns, the head line at row 0, the
bottom at the row its class of the u sign expects. The bitmaps go to
data/font/reference.txt, so that the test and the sheets need no font package.

"figures" measures the source in data/font/strokes.txt as the test measures the
built font: confusable letters nearer their partner's print form than their
own, u signs not joined to their stack, stacks with u that touch a stack with
i, e or o in the next row of the word browser, and i, e or o signs that touch
the tsa mark of the letters tsa, tsha and dza.

"sheet" draws our strokes (white, vowel signs yellow) beside the real font
(grey) on the same grid, enlarged.

"sheets" draws every stack with each vowel as a learner sees it at three
sizes, beside the real font at the same size: at 1x the screen's own pixels,
at 2x and 3x as the window draws its lines at 2 x 3 and 3 x 5 (a 1280 x 960
and a 1920 x 1440 window): a round pen as wide as two screen pixels stamped
along each line's walk at that resolution, as platform/RenderSharp.cpp does.
The files are OUTDIR/sheet-1x.png, sheet-2x.png and sheet-3x.png, in 16
indexed colours.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fontsrc  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
REFERENCE = os.path.join(ROOT, 'data', 'font', 'reference.txt')
TOP, ROWS = -12, 48       # reference rows -12 to 35
LEFT, COLS = -2, 16       # reference columns -2 to 13
COVER = 0.3               # a grid pixel is ink when the font covers this much of it
ROW_STEP = 28             # the word browser and the quiz draw a row 28 below the last
MARKS = {'a': '', 'i': '\u0f72', 'e': '\u0f7a', 'o': '\u0f7c', 'u': '\u0f74'}

# Print forms that are not stacks of the table but are a stack's look-alike:
# key, text, the stack whose box they are drawn in.
EXTRA = [('n.y', '\u0f53\u0fb1', 83), ('sh.y', '\u0f64\u0fb1', 84), ('th.y', '\u0f50\u0fb1', 82)]

# Letters a reader must tell apart: our drawing of the first must stand
# nearer the print form of the first than of the second. A number is a stack,
# a text a key of EXTRA. tests/unit/glyph_review_test.cpp holds the same table.
PAIRS = [
    (11, 33), (33, 11), (9, 31), (31, 9), (12, 34), (34, 12), (27, 35), (35, 27),
    (10, 32), (32, 10), (31, 11), (35, 8), (8, 35),
    (13, 15), (15, 13), (17, 18), (18, 17), (17, 19), (19, 17), (5, 17), (17, 5),
    (6, 18), (18, 6), (7, 19), (19, 7), (3, 1), (1, 3), (4, 11), (11, 4),
    (80, 69), (69, 80), (83, 'n.y'), (84, 'sh.y'), (82, 'th.y'), (152, 124), (124, 152),
    (81, 48), (48, 81), (114, 94), (94, 114), (115, 95), (95, 115), (116, 96), (96, 116),
    (117, 97), (97, 117), (118, 110), (110, 118),
    (39, 41), (41, 39), (51, 53), (53, 51), (148, 149), (149, 148), (138, 139), (139, 138),
    (159, 160), (160, 159), (164, 165), (165, 164), (98, 100), (100, 98),
    (72, 71), (71, 72), (102, 103), (103, 102),
    (36, 38), (38, 36), (43, 45), (45, 43), (141, 142), (142, 141), (119, 120), (120, 119),
    (131, 132), (132, 131), (162, 163), (163, 162), (157, 158), (158, 157), (153, 154),
    (154, 153), (86, 88), (88, 86), (58, 59), (59, 58), (64, 66), (66, 64),
]


def sign_pairs(stacks):
    """The marks below a letter that a reader tells apart by shape alone: a
    letter with u against the letter with the wa below and with the a-chung
    below, and the wa below against the ra below; both ways. Each side is a
    (stack, vowel) drawing."""
    single = {st.root: st.number for st in stacks[:35]}
    below = {}
    for st in stacks:
        if st.top == 'n' and st.bottom in ('w', 'a', 'r') and st.root in single:
            below[(st.root, st.bottom)] = st.number
    out = []
    for (root, mark), n in sorted(below.items(), key=lambda kv: kv[1]):
        if mark in 'wa':
            out += [((single[root], 'u'), (n, 'a')), ((n, 'a'), (single[root], 'u'))]
        if mark == 'w' and (root, 'r') in below:
            r = below[(root, 'r')]
            out += [((n, 'a'), (r, 'a')), ((r, 'a'), (n, 'a'))]
    return out


# ---- the reference bitmaps -------------------------------------------------

def class_bottom(st):
    """The lowest row of a stack without vowel, which the u of its class joins."""
    import trace
    return trace.bottom_of(st)


class PrintFont:
    """The real font, and the box each stack is drawn in on the screen grid:
    (left edge in the font's raster, horizontal and vertical scale)."""

    def __init__(self, path):
        import trace
        self.raster = trace.Raster(path)
        self.tr = trace.Tracer(self.raster)

    def box(self, st):
        import numpy as np
        from skimage.morphology import skeletonize
        import trace
        tr = self.tr
        sk = skeletonize(self.raster.ink(st.text))
        ys, xs = np.nonzero(sk)
        right = trace.WIDTH + (1 if st.advance == 15 else 0)
        sx = min(tr.sx, right / (xs.max() - xs.min()))
        sy = tr.sy * class_bottom(st) / ((ys.max() - tr.head) * tr.sy)
        return xs.max() - right / sx, sx, sy

    def picture(self, text, box, top, bottom, kx, ky):
        """The print form over grid rows top to bottom and the reference's
        columns, kx x ky output pixels a grid pixel, 0 to 1 for its ink."""
        import numpy as np
        from PIL import Image, ImageDraw
        import trace
        left, sx, sy = box
        im = Image.new('L', (4 * trace.SIZE, 4 * trace.SIZE), 0)
        ImageDraw.Draw(im).text((trace.SIZE, trace.SIZE), text, font=self.raster.font, fill=255, language='bo')
        area = (left + (LEFT - 0.5) / sx, self.tr.head + (top - 0.5) / sy,
                left + (LEFT + COLS - 0.5) / sx, self.tr.head + (bottom + 0.5) / sy)
        size = (COLS * kx, (bottom - top + 1) * ky)
        return np.array(im.resize(size, Image.BOX, box=area)) / 255.0


def make_reference(font):
    import numpy as np
    pf = PrintFont(font)
    raster, tr, box = pf.raster, pf.tr, pf.box
    stacks = fontsrc.read_stacks(os.path.join(ROOT, 'data', 'font', 'stacks.txt'))

    def grid(text, left, sx, sy):
        ink = raster.ink(text).astype(float)
        rows = []
        for gy in range(TOP, TOP + ROWS):
            y0 = int(round(tr.head + (gy - 0.5) / sy))
            y1 = int(round(tr.head + (gy + 0.5) / sy))
            bits = 0
            for k, gx in enumerate(range(LEFT, LEFT + COLS)):
                x0 = int(round(left + (gx - 0.5) / sx))
                x1 = int(round(left + (gx + 0.5) / sx))
                if y1 > y0 and x1 > x0 and ink[y0:y1, x0:x1].mean() >= COVER:
                    bits |= 1 << (COLS - 1 - k)
            rows.append('%04x' % bits)
        return ''.join(rows)

    out = ['# The print forms of the stacks in DDC Uchen (SIL Open Font License 1.1,',
           '# see LICENSE-OFL.txt), rasterised onto the screen grid by',
           '# tools/font/review.py: key, vowel, then %d rows from row %d, each four' % (ROWS, TOP),
           '# hex digits for columns %d to %d (the highest bit is column %d).' % (LEFT, LEFT + COLS - 1, LEFT),
           '# Coordinates are those of the stack drawn with the pen at (0, 0).']
    for st in stacks:
        b = box(st)
        for v in 'aieou':
            out.append('%d %s %s' % (st.number, v, grid(st.text + MARKS[v], *b)))
    for key, text, like in EXTRA:
        out.append('%s a %s' % (key, grid(text, *box(stacks[like - 1]))))
    open(REFERENCE, 'w', encoding='ascii').write('\n'.join(out) + '\n')


def read_reference(path=REFERENCE):
    ref = {}
    for line in open(path, encoding='ascii'):
        if line.startswith('#') or not line.strip():
            continue
        key, v, hexrows = line.split()
        key = int(key) if key.isdigit() else key
        px = set()
        for r in range(ROWS):
            bits = int(hexrows[4 * r:4 * r + 4], 16)
            for k in range(COLS):
                if bits >> (COLS - 1 - k) & 1:
                    px.add((LEFT + k, TOP + r))
        ref[(key, v)] = px
    return ref


# ---- our drawing, measured -------------------------------------------------

class Font:
    def __init__(self):
        self.stacks = fontsrc.read_stacks(os.path.join(ROOT, 'data', 'font', 'stacks.txt'))
        strokes = fontsrc.read_strokes(os.path.join(ROOT, 'data', 'font', 'strokes.txt'))
        self.records, self.pieces = fontsrc.records_of(strokes, self.stacks)

    def lines(self, n, v):
        """(stack lines, vowel-sign lines) with the pen at (0, 0), each line
        (x0, y0, x1, y1) as the drawing string draws it."""
        st = self.stacks[n - 1]
        out, vout = [], []
        pen = (0, 0)
        for r in self.pieces[n]:
            pen = fontsrc.run(self.records[r], pen, lines=out)
        pen = (pen[0], pen[1] - st.end_drop)
        rec = fontsrc.vowel_record(st, v)
        if rec and rec in self.records:
            fontsrc.run(self.records[rec], pen, lines=vout)
        return out, vout

    def draw(self, n, v):
        """(stack pixels, vowel-sign pixels) with the pen at (0, 0)."""
        st = self.stacks[n - 1]
        px, vpx = set(), set()
        pen = (0, 0)
        for r in self.pieces[n]:
            pen = fontsrc.run(self.records[r], pen, px)
        pen = (pen[0], pen[1] - st.end_drop)
        rec = fontsrc.vowel_record(st, v)
        if rec and rec in self.records:
            fontsrc.run(self.records[rec], pen, vpx)
        return px, vpx - px


def chamfer(a, b):
    """Mean distance in screen pixels from each pixel of one set to the other
    set, averaged over both directions."""
    def one(p, q):
        return sum(min(math.hypot(x - u, y - w) for (u, w) in q) for (x, y) in p) / len(p)
    return (one(a, b) + one(b, a)) / 2


def loose_u(font):
    """Stacks whose u sign has a part not 8-connected to the stack."""
    out = []
    for st in font.stacks:
        px, upx = font.draw(st.number, 'u')
        reached = set(p for p in upx if any((p[0] + dx, p[1] + dy) in px
                                           for dx in (-1, 0, 1) for dy in (-1, 0, 1)))
        todo = list(reached)
        while todo:
            x, y = todo.pop()
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    q = (x + dx, y + dy)
                    if q in upx and q not in reached:
                        reached.add(q)
                        todo.append(q)
        if reached != upx:
            out.append(st.number)
    return out


def touching_rows(font):
    """Stacks that touch, with u, some stack with i, e or o in the next row of
    the word browser, at some horizontal offset."""
    bottom = {}
    for st in font.stacks:
        px, upx = font.draw(st.number, 'u')
        cols = {}
        for (x, y) in px | upx:
            cols[x] = max(cols.get(x, y), y)
        bottom[st.number] = cols
    out = []
    for st in font.stacks:
        for v in 'ieo':
            px, vpx = font.draw(st.number, v)
            top = {}
            for (x, y) in px | vpx:
                top[x] = min(top.get(x, y), y)
            for n, cols in bottom.items():
                if n not in out and any(cols.get(x + dx + e, -99) >= top[x] + ROW_STEP - 1
                                        for dx in range(-16, 17) for x in top for e in (-1, 0, 1)):
                    out.append(n)
    return sorted(out)


def touching_tsa_mark(font):
    """(stack, vowel) where the i, e or o of a tsa letter touches the stack."""
    out = []
    for st in font.stacks:
        if st.root not in fontsrc.TSA:
            continue
        for v in 'ieo':
            px, vpx = font.draw(st.number, v)
            if any((x + dx, y + dy) in px for (x, y) in vpx for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                out.append((st.number, v))
    return out


def figures(font, ref):
    nearer = []
    for a, b in [((a, 'a'), (b, 'a')) for a, b in PAIRS] + sign_pairs(font.stacks):
        px, vpx = font.draw(*a)
        ours = px | vpx
        own, other = chamfer(ours, ref[a]), chamfer(ours, ref[b])
        if own >= other:
            nearer.append(('%s%s' % a, '%s%s' % b, round(own, 2), round(other, 2)))
    return nearer, loose_u(font), touching_rows(font), touching_tsa_mark(font)


# ---- the sheets ------------------------------------------------------------

def sheet(path, font, ref, numbers, vowels, zoom):
    from PIL import Image, ImageDraw
    zx, zy = zoom, round(zoom * 1.37)       # the screen's tall pixels
    cw, ch = 2 * COLS * zx + 3 * zx, (ROWS + 2) * zy
    cells = [(n, v) for n in numbers for v in vowels]
    per_row = max(1, min(len(cells), 1200 // cw))
    rows = (len(cells) + per_row - 1) // per_row
    im = Image.new('RGB', (per_row * cw, rows * ch), (0, 0, 0))
    d = ImageDraw.Draw(im)
    for k, (n, v) in enumerate(cells):
        ox, oy = (k % per_row) * cw, (k // per_row) * ch + zy

        def dot(x, y, base, col):
            d.rectangle([base + (x - LEFT) * zx, oy + (y - TOP) * zy,
                         base + (x - LEFT + 1) * zx - 1, oy + (y - TOP + 1) * zy - 1], fill=col)
        for (x, y) in ref.get((n, v), ()):
            dot(x, y, ox, (150, 150, 150))
        px, vpx = font.draw(n, v)
        bx = ox + COLS * zx + zx
        for (x, y) in px:
            dot(x, y, bx, (255, 255, 255))
        for (x, y) in vpx:
            dot(x, y, bx, (255, 200, 0))
        for base in (ox, bx):
            yy = oy + (0 - TOP) * zy - 1
            d.line([base, yy, base + COLS * zx, yy], fill=(0, 70, 140))
        d.text((ox + 2, oy - zy + 1), '%d %s%s' % (n, font.stacks[n - 1].bare, '' if v == 'a' else v),
               fill=(0, 200, 0))
    im.save(path, optimize=True)


SHEET_TOP, SHEET_BOTTOM = -8, 22     # the rows a stack with its vowel may use
SHEET_SCALES = ((1, 1), (2, 3), (3, 5))


def pen_cover(lines, kx, ky, w, h):
    """How much of each output pixel the window's pen covers for these lines:
    the program's line walk at the output's resolution from the centre of a
    line's first grid pixel to the centre of its last, a disc two grid pixels
    across stamped at every step, its edge smoothed over one output pixel."""
    import numpy as np
    centres = []
    for (x0, y0, x1, y1) in lines:
        a = ((x0 - LEFT) * kx + (kx - 1) // 2, (y0 - SHEET_TOP) * ky + (ky - 1) // 2)
        b = ((x1 - LEFT) * kx + (kx - 1) // 2, (y1 - SHEET_TOP) * ky + (ky - 1) // 2)
        centres += fontsrc.line_pixels(a[0], a[1], b[0], b[1])
    if not centres:
        return np.zeros((h, w))
    c = np.array(centres, dtype=float) + [(kx - 1) / 2 % 1, (ky - 1) / 2 % 1]
    yy, xx = np.mgrid[0:h, 0:w]
    best = np.full((h, w), 1e9)
    for k in range(0, len(c), 64):
        part = c[k:k + 64]
        d = np.hypot(xx[None] - part[:, 0, None, None], yy[None] - part[:, 1, None, None]).min(0)
        best = np.minimum(best, d)
    return np.clip(kx + 0.5 - best, 0, 1)        # the pen's radius is kx


def sheets(outdir, font, print_font, numbers):
    import numpy as np
    from PIL import Image, ImageDraw, ImageFont
    boxes = {n: print_font.box(font.stacks[n - 1]) for n in numbers}
    rows_h = SHEET_BOTTOM - SHEET_TOP + 1
    for kx, ky in SHEET_SCALES:
        cw, ch, gap, label = COLS * kx, rows_h * ky, 2 * kx, 12
        stack_w = 5 * (2 * cw + gap) + 2 * gap
        per_row = max(1, 1800 // stack_w)
        img = np.zeros((((len(numbers) + per_row - 1) // per_row) * (ch + label + gap), per_row * stack_w, 3))
        for k, n in enumerate(numbers):
            st = font.stacks[n - 1]
            ox, oy = (k % per_row) * stack_w, (k // per_row) * (ch + label + gap) + label
            for i, v in enumerate('aieou'):
                px = ox + i * (2 * cw + gap)
                ink = print_font.picture(st.text + MARKS[v], boxes[n], SHEET_TOP, SHEET_BOTTOM, kx, ky)
                img[oy:oy + ch, px:px + cw] = ink[..., None] * 0.66
                if kx == 1:       # the screen's own pixels
                    a, b = np.zeros((ch, cw)), np.zeros((ch, cw))
                    for grid, pixels in zip((a, b), font.draw(n, v)):
                        for (x, y) in pixels:
                            if 0 <= x - LEFT < cw and 0 <= y - SHEET_TOP < ch:
                                grid[y - SHEET_TOP, x - LEFT] = 1
                else:
                    lines, vlines = font.lines(n, v)
                    a = pen_cover(lines, kx, ky, cw, ch)
                    b = np.clip(pen_cover(vlines, kx, ky, cw, ch) - a, 0, 1)
                ours = img[oy:oy + ch, px + cw:px + 2 * cw]
                ours[:] = ours * (1 - a[..., None]) + a[..., None] * [1.0, 1.0, 1.0]
                ours[:] = ours * (1 - b[..., None]) + b[..., None] * [1.0, 0.8, 0.0]
                head = oy + (0 - SHEET_TOP) * ky - 1      # the head line, for the eye
                img[head, px:px + 2 * cw, 2] = np.maximum(img[head, px:px + 2 * cw, 2], 0.35)
        im = Image.fromarray((img * 255).astype(np.uint8))
        d = ImageDraw.Draw(im)
        small = ImageFont.load_default()
        for k, n in enumerate(numbers):
            d.text(((k % per_row) * stack_w + 2, (k // per_row) * (ch + label + gap)),
                   '%d %s' % (n, font.stacks[n - 1].bare), fill=(0, 200, 0), font=small)
        im.convert('P', palette=Image.ADAPTIVE, colors=16).save(
            os.path.join(outdir, 'sheet-%dx.png' % kx), optimize=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('what', choices=['reference', 'figures', 'sheet', 'sheets'])
    ap.add_argument('out', nargs='?')
    ap.add_argument('--font', default='/usr/share/fonts/truetype/tibetan/DDC_Uchen.ttf')
    ap.add_argument('--only', type=int, nargs='*')
    ap.add_argument('--vowels', default='aieou')
    ap.add_argument('--zoom', type=int, default=3)
    args = ap.parse_args()
    if args.what == 'reference':
        make_reference(args.font)
        return 0
    if args.what == 'sheets':
        sheets(args.out, Font(), PrintFont(args.font), args.only or list(range(1, 169)))
        return 0
    font, ref = Font(), read_reference()
    if args.what == 'sheet':
        sheet(args.out, font, ref, args.only or range(1, 169), args.vowels, args.zoom)
        return 0
    nearer, loose, touching, tsa = figures(font, ref)
    for a, b, own, other in nearer:
        print('nearer its partner: %s to %s (%.2f, own %.2f)' % (a, b, other, own))
    print('loose u:', ' '.join(map(str, loose)))
    print('touching the next row:', ' '.join(map(str, touching)))
    print('vowel signs on the tsa mark:', ' '.join('%d%s' % t for t in tsa))
    print('%d confusable letters nearer their partner, %d loose u signs, %d touching rows, '
          '%d vowel signs on the tsa mark' % (len(nearer), len(loose), len(touching), len(tsa)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
