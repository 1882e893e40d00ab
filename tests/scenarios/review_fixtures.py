#!/usr/bin/env python3
"""Writes the databases and review logs of the edition 1.4 review_* scenarios
into their .files/ folders.

    python3 tests/scenarios/review_fixtures.py

The database is the quiz scenarios' vocab pair. A review log (NAME.tir,
docs/DATABASE.md) is 160-byte records: a header ("MORVREV1", the database's
name in 50 bytes, zeros, a CRC-32 of bytes 0 to 155 in the last 4), then one
record an answer ("A", the side 1 or 2, the grade 1 to 4, a zero, the local
time as seconds since 1970-01-01 in 8 bytes, the duration in milliseconds in
4, the word's Tibetan and English in 67 bytes each, zeros, the CRC-32).
"""
import os
import shutil
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
VOCAB = os.path.join(HERE, "quiz_tib_eng.files")


def field(text, length):
    data = text.encode("cp437")[:length]
    return data + b" " * (length - len(data))


def sealed(body):
    body = body + b"\0" * (156 - len(body))
    return body + struct.pack("<I", zlib.crc32(body))


def header(owner):
    return sealed(b"MORVREV1" + field(owner, 50))


def day(y, m, d):
    # Days since 1970-01-01 of the proleptic Gregorian calendar.
    import datetime
    return (datetime.date(y, m, d) - datetime.date(1970, 1, 1)).days


def answer(tibetan, english, side, grade, date, hour=9):
    when = day(*date) * 86400 + hour * 3600
    return sealed(b"A" + bytes([side, grade, 0]) + struct.pack("<qI", when, 4000) +
                  field(tibetan, 67) + field(english, 67))


def folder(name, log):
    path = os.path.join(HERE, name)
    if os.path.isdir(path):
        shutil.rmtree(path)
    os.makedirs(path)
    for f in ("DefDatb.tib", "vocab.tib", "vocab.tih"):
        shutil.copy(os.path.join(VOCAB, f), path)
    if log is not None:
        with open(os.path.join(path, "vocab.tir"), "wb") as out:
            out.write(log)


def main():
    # A leech: "nga" failed nine times from Tibetan to English, a day apart;
    # "ma're+d" and "yo+d" right both ways five times over two months (known,
    # and both in the A0 list), "me" only from Tibetan to English (learning).
    leech = header("vocab")
    for i in range(9):
        leech += answer("nga", "I, me", 1, 1, (2025, 12, 1 + i))
        leech += answer("nga", "I, me", 2, 3, (2025, 12, 1 + i))
    for date in ((2025, 11, 1), (2025, 11, 4), (2025, 11, 14), (2025, 12, 10), (2025, 12, 30)):
        for side in (1, 2):
            leech += answer("ma're+d", "no, it is not so", side, 3, date)
            leech += answer("yo+d", "there is", side, 3, date)
        leech += answer("me", "fire", 1, 3, date)
    folder("review_leech.v14.files", leech)

    # A streak: answers on 2026-01-02, 01-03, 01-04 (three days), none on
    # 01-05, then 01-06 and 01-07.
    streak = header("vocab")
    for date in ((2026, 1, 2), (2026, 1, 3), (2026, 1, 4), (2026, 1, 6), (2026, 1, 7)):
        streak += answer("ka", "pillar", 1, 3, date)
        streak += answer("kha", "mouth", 2, 1, date, 10)
    folder("review_streak.v14.files", streak)

    # A damaged log: the second of three answers garbled.
    damaged = header("vocab") + answer("ka", "pillar", 1, 3, (2026, 1, 2))
    bad = bytearray(answer("kha", "mouth", 1, 3, (2026, 1, 2)))
    bad[40] ^= 1
    damaged += bytes(bad) + answer("ga", "which", 1, 1, (2026, 1, 3))
    folder("review_damaged.v14.files", damaged)

    # No log yet: the reviews make it.
    folder("review_days.v14.files", None)
    folder("review_options.v14.files", None)


if __name__ == "__main__":
    main()
