#!/usr/bin/env python3
"""Checks the spelling of a vocabulary source (data/sample-vocabulary.txt) by
writing every syllable in Unicode Tibetan and looking it up in the syllables
that the Tibetan hunspell dictionary (Debian package hunspell-bo) accepts.

    tools/check_sample_spelling.py [data/sample-vocabulary.txt [/usr/share/hunspell/bo.dic]]

Prints each syllable the dictionary does not know, with its word, and exits
with 1 when there is one. --show also prints every word in Tibetan script.
The romanized code is read as the word form stores it: units joined by "+",
syllables by "'", the first letter of a unit written in full and the others
subjoined below it, a lone vowel unit carried by a-chung (lower case) or
a-chen (upper case).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import expand_hunspell_bo  # noqa: E402

FULL = {
    "k": 0xF40, "kh": 0xF41, "g": 0xF42, "ng": 0xF44, "c": 0xF45, "ch": 0xF46,
    "j": 0xF47, "ny": 0xF49, "t": 0xF4F, "th": 0xF50, "d": 0xF51, "n": 0xF53,
    "p": 0xF54, "ph": 0xF55, "b": 0xF56, "m": 0xF58, "ts": 0xF59, "tsh": 0xF5A,
    "dz": 0xF5B, "w": 0xF5D, "zh": 0xF5E, "z": 0xF5F, "a": 0xF60, "y": 0xF61,
    "r": 0xF62, "l": 0xF63, "sh": 0xF64, "s": 0xF66, "h": 0xF67, "A": 0xF68,
}
SUBJOINED = 0x50  # a letter's subjoined form lies 0x50 above its full form
VOWEL_SIGN = {"i": "\u0f72", "u": "\u0f74", "e": "\u0f7a", "o": "\u0f7c"}


def letters(name):
    out, i = [], 0
    while i < len(name):
        for length in (3, 2, 1):
            if name[i:i + length] in FULL:
                out.append(name[i:i + length])
                i += length
                break
        else:
            raise ValueError("not a letter in " + name)
    return out


def unit_text(unit):
    if unit in VOWEL_SIGN:
        return chr(FULL["a"]) + VOWEL_SIGN[unit]
    if unit.lower() in VOWEL_SIGN and unit.isupper():
        return chr(FULL["A"]) + VOWEL_SIGN[unit.lower()]
    sign = ""
    if len(unit) > 1 and unit[-1] in VOWEL_SIGN:
        unit, sign = unit[:-1], VOWEL_SIGN[unit[-1]]
    elif len(unit) > 1 and unit[-1] == "a":
        unit = unit[:-1]
    first, *below = letters(unit)
    return chr(FULL[first]) + "".join(chr(FULL[x] + SUBJOINED) for x in below) + sign


def known_syllables(dic):
    rules, need_affix = expand_hunspell_bo.read_aff(dic[:-4] + ".aff")
    words = set()
    with open(dic, encoding="utf-8") as f:
        next(f)
        for line in f:
            line = line.strip()
            if line:
                stem, _, flags = line.partition("/")
                expand_hunspell_bo.expand(stem, flags, rules, need_affix, words)
    return words


def main():
    args = [a for a in sys.argv[1:] if a != "--show"]
    show = "--show" in sys.argv[1:]
    source = args[0] if args else "data/sample-vocabulary.txt"
    dic = args[1] if len(args) > 1 else "/usr/share/hunspell/bo.dic"
    known = known_syllables(dic)
    unknown = 0
    with open(source, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line or line[0] in "#=":
                continue
            code, english = line.split("\t")
            syllables = ["".join(unit_text(u) for u in s.split("+")) for s in code.split("'")]
            for roman, tibetan in zip(code.split("'"), syllables):
                if tibetan not in known:
                    print(f"{source}:{number}: {roman} ({tibetan}) in {code} ({english}) is not in the dictionary")
                    unknown += 1
            if show:
                print("\u0f0b".join(syllables), english)
    return 1 if unknown else 0


if __name__ == "__main__":
    sys.exit(main())
