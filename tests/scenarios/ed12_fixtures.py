#!/usr/bin/env python3
"""Writes the settings files and databases of the ed12_* scenarios.

    python3 tests/scenarios/ed12_fixtures.py

The two editions share the settings file "DefDatb.tib" (one record of 134
bytes): edition 1.3 keeps the name (50 bytes), the a-chung mark and two
column codes; edition 1.2 keeps the name alone and zeros after it. Every
word of the lesson holds the letter a-chung, so the Wylie of any question
shows which mark is in force.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

WORDS = [
    ("a+gro", "to go"),
    ("a+bu", "insect"),
    ("a+bri", "female yak"),
    ("a+ba+b", "to fall"),
]


def field(text, length):
    data = text.encode("cp437")[:length]
    return data + b" " * (length - len(data))


def settings13(name, achung, left, right):
    record = field(name, 50) + achung + left + right
    return record + b"\0" * (134 - len(record))


def settings12(name):
    return field(name, 50) + b"\0" * 84


def database(base):
    words = b"".join(field(t, 67) + field(e, 67) for t, e in WORDS)
    headlines = field("Verbs and beasts", 40) + struct.pack("<ff", 1, len(WORDS))
    return {base + ".tib": words, base + ".tih": headlines}


def write(folder, files):
    path = os.path.join(HERE, folder)
    os.makedirs(path, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(path, name), "wb") as out:
            out.write(data)


def main():
    # Written by edition 1.3 with the mark v and the columns Amdo and Wylie.
    write("ed12_settings13.v12.files",
          {"DefDatb.tib": settings13("achung", b"v", b"Am", b"Tu"), **database("achung")})
    # Written by edition 1.2 for a name typed with a leading blank.
    write("ed12_settings12.files",
          {"DefDatb.tib": settings12(" achung"), **database(" achung")})
    # Written by edition 1.2, for the quiz in Tibetan script.
    write("ed12_quiz_script.v12.files", {"DefDatb.tib": settings12("achung"), **database("achung")})
    # A remembered database whose files are missing, on a disk that refuses
    # to make them.
    write("ed12_protected.v12.files", {"DefDatb.tib": settings12("lesso")})


if __name__ == "__main__":
    main()
