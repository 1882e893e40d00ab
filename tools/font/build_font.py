#!/usr/bin/env python3
"""Builds data/lista.ord and data/mainfont.ord from the readable font source
in data/font/, after checking every stack with every vowel against the glyph
rules of docs/FONT.md. Standard library only.

  python3 tools/font/build_font.py          check and write the two files
  python3 tools/font/build_font.py --check  check only
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fontsrc  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
TOP, BOTTOM = -8, 27           # rows the erase band and the next browser row allow
STACK_BOTTOM = 20              # a stack without its vowel stays above the next row's signs


def check(stacks, records, pieces):
    problems = []
    for rec, text in records.items():
        if len(text) > fontsrc.RECORD:
            problems.append('record %d is %d bytes long' % (rec, len(text)))
        try:
            fontsrc.tokens(text)
        except fontsrc.DrawError as e:
            problems.append('record %d: %s' % (rec, e))
    if problems:
        return problems
    for st in stacks:
        where = 'stack %d %s' % (st.number, st.bare)
        nums = pieces[st.number]
        if not 1 <= len(nums) <= 4:
            problems.append('%s has %d pieces' % (where, len(nums)))
            continue
        px = set()
        pen = (0, 0)
        for r in nums:
            pen = fontsrc.run(records[r], pen, px)
        if pen != (st.advance, st.end_drop):
            problems.append('%s leaves the pen at %s, not %s' % (where, pen, (st.advance, st.end_drop)))
            continue
        right = st.advance - 4
        bad = [p for p in px if not (0 <= p[0] <= right and TOP <= p[1] <= STACK_BOTTOM)]
        if bad:
            problems.append('%s draws outside its band at %s' % (where, sorted(bad)[:3]))
        for v in 'ieou':
            rec = fontsrc.vowel_record(st, v)
            if rec not in records:
                problems.append('vowel record %d is missing' % rec)
                continue
            vpx = set()
            start = (pen[0], pen[1] - st.end_drop)
            end = fontsrc.run(records[rec], start, vpx)
            if end != start:
                problems.append('vowel record %d does not return the pen' % rec)
            lo, hi = (TOP, 0) if v in 'ieo' else (1, BOTTOM)
            bad = [p for p in vpx if not (0 <= p[0] <= right and lo <= p[1] <= hi)]
            if bad:
                problems.append('%s with %s draws outside at %s' % (where, v, sorted(bad)[:3]))
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--check', action='store_true')
    ap.add_argument('--source', default=os.path.join(ROOT, 'data', 'font'))
    ap.add_argument('--out', default=os.path.join(ROOT, 'data'))
    args = ap.parse_args()
    stacks = fontsrc.read_stacks(os.path.join(args.source, 'stacks.txt'))
    strokes = fontsrc.read_strokes(os.path.join(args.source, 'strokes.txt'))
    records, pieces = fontsrc.records_of(strokes, stacks)
    problems = check(stacks, records, pieces)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    if not args.check:
        fontsrc.write_files(stacks, records, pieces, os.path.join(args.out, 'lista.ord'),
                            os.path.join(args.out, 'mainfont.ord'))
        print('%d stacks, %d stroke records' % (len(stacks), max(records)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
