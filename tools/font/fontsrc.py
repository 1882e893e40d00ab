"""The readable font source and the two font files made from it.

data/font/stacks.txt   one line per stack: number, name, root letter, top
                       code, bottom code, onset, and the stack in Unicode
                       (only the tracer reads the last column).
data/font/strokes.txt  the drawings: "vowel N" lines for the vowel signs at
                       their fixed records, "piece NAME" lines for pieces
                       that several stacks share, and "stack N" lines giving
                       a stack's drawing as a sequence of shared pieces
                       (@NAME) and quoted drawing strings.

Only the standard library is used, so the font files can be rebuilt anywhere.
Drawing strings are kept with blanks between the moves for reading; blanks
are removed when a string is packed into 50-byte stroke records.
"""
import re
import struct

RECORD = 50
GLYPH = 34
VOWEL_RECORDS = {  # record: (vowel, class), the records the program chooses
    154: ('i', 'ts'), 155: ('i', 'other'), 156: ('e', 'ts'), 157: ('e', 'other'),
    158: ('o', 'ts'), 159: ('o', 'other'), 160: ('u', 'above and below'),
    161: ('u', 'ra and wa below'), 162: ('u', 'one letter added'),
    164: ('u', 'long-tailed letter'), 165: ('u', 'short letter'),
}
FIRST_FREE = 166   # consonant pieces are numbered from here, after 1..153
TSA = ('ts', 'tsh', 'dz')
LONG_TAILED = ('k', 'kh', 'g', 'ny', 'T', 't', 'h', 'D', 'd', 'N', 'n', 'w', 'zh', 'SH', 'sh')


def unbrace(text):
    return re.sub(r'\{(\d+)\}', lambda m: chr(int(m.group(1))), text)


class Stack:
    def __init__(self, number, name, root, top, bottom, onset, text):
        self.number, self.name, self.root = number, unbrace(name), root
        self.top, self.bottom, self.text = top, bottom, text
        self.onset = '' if onset == '-' else unbrace(onset)

    @property
    def bare(self):
        n = self.name
        return n[1:] if n and n[0] in '!*\xf5' else n

    @property
    def advance(self):
        return 15 if self.bare in ('y', 'A', 'y:', 'A:') else 14

    @property
    def end_drop(self):
        """How far below the head line the stack's pieces leave the pen."""
        return 4 if self.top == 'r' and self.root != 'ny' else 0


def read_stacks(path):
    out = []
    for line in open(path, encoding='utf-8'):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        f = line.split()
        out.append(Stack(int(f[0]), f[1], f[2], f[3], f[4], f[5], f[6] if len(f) > 6 else ''))
    assert [s.number for s in out] == list(range(1, 169)), 'stacks.txt must list 1 to 168 in order'
    return out


def vowel_record(st, vowel):
    """The stroke record of a vowel sign for this stack (0: no sign)."""
    if vowel == 'a':
        return 0
    ts = st.root in TSA
    if vowel in 'ieo':
        return {'i': 154, 'e': 156, 'o': 158}[vowel] + (0 if ts else 1)
    top_n, bottom_n = st.top == 'n', st.bottom == 'n'
    if not top_n and not bottom_n:
        return 160
    if top_n != bottom_n:
        return 161 if st.bottom == 'rw' else 162
    return 164 if st.root in LONG_TAILED else 165


# ---- drawing strings -------------------------------------------------------

TOKEN = re.compile(r'([BN]*)(?:([UDLREFGH])(\d*)|M([+-]\d+),([+-]?\d+))')
DIRS = {'U': (0, -1), 'D': (0, 1), 'L': (-1, 0), 'R': (1, 0),
        'E': (1, -1), 'F': (1, 1), 'G': (-1, 1), 'H': (-1, -1)}
STEP_NAME = {v: k for k, v in DIRS.items()}


class DrawError(Exception):
    pass


def tokens(s):
    s = s.replace(' ', '')
    pos, out = 0, []
    while pos < len(s):
        m = TOKEN.match(s, pos)
        if not m:
            raise DrawError('not a pen move at %r' % s[pos:])
        out.append(m.group(0))
        pos = m.end()
    return out


def line_pixels(x0, y0, x1, y1):
    """The pixels of a line, exactly as the program's interpreter draws them."""
    adx, ady = abs(x1 - x0), abs(y1 - y0)
    sx = (x1 > x0) - (x1 < x0)
    sy = (y1 > y0) - (y1 < y0)
    xmajor = adx >= ady
    major, minor = (adx, ady) if xmajor else (ady, adx)
    if major == 0:
        return [(x0, y0)]
    out = []
    for i in range(major + 1):
        off = (2 * i * minor + major - 1) // (2 * major)
        out.append((x0 + sx * i, y0 + sy * off) if xmajor else (x0 + sx * off, y0 + sy * i))
    return out


def run(s, pen=(0, 0), pixels=None, lines=None):
    """Executes a drawing string; returns the pen. Only pen moves are allowed.
    The pixels drawn go into `pixels`, the lines (x0, y0, x1, y1) into `lines`."""
    x, y = pen
    for t in tokens(s):
        m = TOKEN.fullmatch(t)
        pre, letter, count, mx, my = m.groups()
        if letter:
            n = int(count) if count else 1
            dx, dy = DIRS[letter]
            dx, dy = dx * n, dy * n
        else:
            dx, dy = int(mx), int(my)
        nx, ny = x + dx, y + dy
        if 'B' not in pre and pixels is not None:
            pixels.update(line_pixels(x, y, nx, ny))
        if 'B' not in pre and lines is not None:
            lines.append((x, y, nx, ny))
        if 'N' not in pre:
            x, y = nx, ny
    return (x, y)


def segment(dx, dy):
    """The shortest pen moves that draw exactly the line to (dx, dy)."""
    if dx == 0 and dy == 0:
        return 'D0'
    pts = line_pixels(0, 0, dx, dy)
    runs = []
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        d = STEP_NAME[(bx - ax, by - ay)]
        if runs and runs[-1][0] == d:
            runs[-1][1] += 1
        else:
            runs.append([d, 1])
    steps = ' '.join(d + (str(n) if n > 1 else '') for d, n in runs)
    direct = 'M%+d,%+d' % (dx, dy)
    return steps if len(steps.replace(' ', '')) <= len(direct) else direct


def jump(dx, dy):
    """A move without drawing."""
    if dx == 0 and dy == 0:
        return ''
    cands = ['BM%+d,%+d' % (dx, dy)]
    for d, (ux, uy) in DIRS.items():
        for n in range(1, 40):
            rx, ry = dx - ux * n, dy - uy * n
            first = 'B' + d + (str(n) if n > 1 else '')
            if rx == 0 and ry == 0:
                cands.append(first)
            for d2, (vx, vy) in DIRS.items():
                if (vx or vy) and rx and ry == 0 and vy == 0 and rx % vx == 0 and rx // vx > 0 \
                        or (vx or vy) and ry and rx == 0 and vx == 0 and ry % vy == 0 and ry // vy > 0:
                    m = (rx // vx) if vx else (ry // vy)
                    cands.append(first + ' B' + d2 + (str(m) if m > 1 else ''))
    return min(cands, key=lambda c: len(c.replace(' ', '')))


def encode(lines, end, start=(0, 0)):
    """Pen moves drawing the polylines, nearest first, ending at `end`."""
    todo = [l for l in lines if l]
    pen = start
    parts = []
    while todo:
        best = None
        for i, l in enumerate(todo):
            for rev in (False, True):
                a = l[-1] if rev else l[0]
                d = abs(a[0] - pen[0]) + abs(a[1] - pen[1])
                if best is None or d < best[0]:
                    best = (d, i, rev)
        _, i, rev = best
        l = todo.pop(i)
        if rev:
            l = l[::-1]
        j = jump(l[0][0] - pen[0], l[0][1] - pen[1])
        if j:
            parts.append(j)
        if len(l) == 1:
            parts.append('D0')
        for a, b in zip(l, l[1:]):
            parts.append(segment(b[0] - a[0], b[1] - a[1]))
        pen = l[-1]
    j = jump(end[0] - pen[0], end[1] - pen[1])
    if j:
        parts.append(j)
    return merge_runs(' '.join(parts))


def merge_runs(s):
    """Joins neighbouring drawn moves in one direction: "R2 R" becomes "R3"."""
    out = []
    for t in s.split():
        m = re.fullmatch(r'([UDLREFGH])(\d*)', t)
        if m and out:
            p = re.fullmatch(r'([UDLREFGH])(\d*)', out[-1])
            if p and p.group(1) == m.group(1):
                n = int(p.group(2) or 1) + int(m.group(2) or 1)
                out[-1] = m.group(1) + (str(n) if n > 1 else '')
                continue
        out.append(t)
    return ' '.join(out)


def pack(s):
    """Splits a drawing string at move boundaries into records of at most 50 bytes."""
    out, cur = [], ''
    for t in tokens(s):
        if len(cur) + len(t) > RECORD:
            out.append(cur)
            cur = ''
        cur += t
    if cur:
        out.append(cur)
    return out


# ---- strokes.txt -----------------------------------------------------------

class StackDrawing:
    def __init__(self, number, name, hand, items):
        self.number, self.name, self.hand, self.items = number, name, hand, items


class Strokes:
    def __init__(self):
        self.vowels = {}    # record -> string
        self.pieces = {}    # name -> string
        self.stacks = {}    # number -> StackDrawing


ITEM = re.compile(r'"([^"]*)"|@(\S+)')


def read_strokes(path):
    out = Strokes()
    for lineno, line in enumerate(open(path, encoding='utf-8'), 1):
        line = line.strip()
        if not line or line.startswith('#'):
            continue
        head, _, rest = line.partition('"') if line.startswith('vowel') or line.startswith('piece') \
            else (line, '', '')
        f = line.split()
        if f[0] == 'vowel':
            out.vowels[int(f[1])] = ITEM.search(line).group(1)
        elif f[0] == 'piece':
            out.pieces[f[1]] = ITEM.search(line).group(1)
        elif f[0] == 'stack':
            pre = line.split('"', 1)[0].split('@', 1)[0].split()
            items = [('s', m.group(1)) if m.group(1) is not None else ('p', m.group(2))
                     for m in ITEM.finditer(line[len(' '.join(pre)):])]
            out.stacks[int(pre[1])] = StackDrawing(int(pre[1]), pre[2], 'hand' in pre[3:], items)
        else:
            raise ValueError('%s:%d: unknown line' % (path, lineno))
    return out


def write_traced(path, stacks, drawings, kept, vowels=None, old=None):
    lines = ['# Pen strokes of the Tibetan stacks and vowel signs; see docs/FONT.md.',
             '# The pen starts on the head line at the left of the stack; x grows',
             '# right, y down. "hand" marks a stack corrected by hand, which the',
             '# tracer leaves alone.', '']
    if old is None:
        try:
            old = read_strokes(path)
        except FileNotFoundError:
            old = Strokes()
    vs = dict(old.vowels)
    vs.update(vowels or {})
    for rec in sorted(vs):
        lines.append('vowel %d %-2s "%s"' % (rec, VOWEL_RECORDS[rec][0], vs[rec]))
    lines.append('')
    for name in sorted(old.pieces):
        lines.append('piece %s "%s"' % (name, old.pieces[name]))
    if old.pieces:
        lines.append('')
    for st in stacks:
        if st.number in kept:
            d = kept[st.number]
        elif st.number in drawings:
            end = (st.advance, st.end_drop)
            d = StackDrawing(st.number, st.bare, False, [('s', encode(drawings[st.number], end))])
        elif st.number in old.stacks:
            d = old.stacks[st.number]
        else:
            continue
        items = ' '.join('"%s"' % v if k == 's' else '@' + v for k, v in d.items)
        lines.append('stack %d %s%s %s' % (st.number, st.bare, ' hand' if d.hand else '', items))
    open(path, 'w', encoding='utf-8').write('\n'.join(lines) + '\n')


# ---- the two files ---------------------------------------------------------

def records_of(strokes, stacks):
    """Assigns stroke records: returns (records dict, stack -> record numbers)."""
    records = {}
    for rec, s in strokes.vowels.items():
        records[rec] = s.replace(' ', '')
    by_text = {}
    nxt = [1]

    def place(text):
        if text in by_text:
            return by_text[text]
        while nxt[0] in records or nxt[0] in VOWEL_RECORDS or nxt[0] == 163:
            nxt[0] += 1
        records[nxt[0]] = text
        by_text[text] = nxt[0]
        return nxt[0]

    pieces = {}
    for st in stacks:
        d = strokes.stacks.get(st.number)
        nums = []
        if d:
            for kind, v in d.items:
                if kind == 'p':
                    text = strokes.pieces[v].replace(' ', '')
                    if len(text) > RECORD:
                        raise ValueError('piece %s is longer than %d bytes' % (v, RECORD))
                    nums.append(place(text))
                else:
                    nums.extend(place(t) for t in pack(v))
        pieces[st.number] = nums
    return records, pieces


def glyph_record(st, nums):
    def text(v, w):
        b = v.encode('latin-1')
        assert len(b) <= w, (st.number, v)
        return b.ljust(w, b' ')
    nums = (nums + [0, 0, 0, 0])[:4]
    return (text(st.name, 5) + text(st.root, 5) + text(st.top, 2) + text(st.bottom, 2)
            + text(st.onset, 4) + b''.join(struct.pack('<f', float(n)) for n in nums))


def write_files(stacks, records, pieces, lista, mainfont):
    with open(lista, 'wb') as f:
        for st in stacks:
            f.write(glyph_record(st, pieces[st.number]))
    top = max(records)
    with open(mainfont, 'wb') as f:
        for rec in range(1, top + 1):
            f.write(records.get(rec, '').encode('ascii').ljust(RECORD, b' '))
