#!/usr/bin/env python3
"""Expands the Tibetan hunspell dictionary (Debian package hunspell-bo) into
the list of syllables its affix rules accept, one a line, sorted.

    tools/expand_hunspell_bo.py [/usr/share/hunspell/bo.dic [bo.aff]] > tests/data/hunspell-bo-syllables.txt

Only what bo.aff uses is implemented: SFX rules with an empty strip part and
the condition ".", continuation flags on the added part, and NEEDAFFIX.
"""
import sys


def read_aff(path):
    rules, need_affix = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split("#", 1)[0].split()
            if not parts:
                continue
            if parts[0] == "NEEDAFFIX":
                need_affix = parts[1]
            elif parts[0] == "SFX" and len(parts) >= 5:
                flag, strip, add, cond = parts[1], parts[2], parts[3], parts[4]
                if strip != "0" or cond != ".":
                    raise SystemExit("unsupported rule: " + line)
                cont = ""
                if "/" in add:
                    add, cont = add.split("/", 1)
                if add == "0":
                    add = ""
                rules.setdefault(flag, []).append((add, cont))
            # "SFX C Y 7" headers have 4 fields and are skipped above.
    return rules, need_affix


def expand(stem, flags, rules, need_affix, out):
    if need_affix not in flags:
        out.add(stem)
    for flag in flags:
        for add, cont in rules.get(flag, []):
            expand(stem + add, cont, rules, need_affix, out)


def main():
    dic = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/hunspell/bo.dic"
    aff = sys.argv[2] if len(sys.argv) > 2 else dic[:-4] + ".aff"
    rules, need_affix = read_aff(aff)
    words = set()
    with open(dic, encoding="utf-8") as f:
        next(f)  # the entry count
        for line in f:
            line = line.strip()
            if not line:
                continue
            stem, _, flags = line.partition("/")
            expand(stem, flags, rules, need_affix, words)
    for w in sorted(words):
        print(w)


if __name__ == "__main__":
    main()
