#!/usr/bin/env python3
"""Writes the databases of the database_* scenarios into their .files/ folders.

    python3 tests/scenarios/database_fixtures.py

Word records: Tibetan 67 bytes, English 67 bytes, blank-padded. Headline
records: title 40 bytes, then the first and last word as little-endian IEEE
single-precision numbers. The settings record names the database to open.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Words that pass the syllable check, with short translations.
WORDS = [
    ("nga", "I, me"), ("khye+d'ra+ng", "you (polite)"), ("la+g+s", "yes (polite)"),
    ("ma're+d", "no, it is not so"), ("b+de'po", "well, happy"), ("thu+g+s'rje'che", "thank you"),
    ("ka", "pillar"), ("kha", "mouth"), ("ga", "which"), ("ra", "goat"), ("ri", "mountain"),
    ("chu", "water"), ("me", "fire"), ("sha", "meat"), ("bu", "son"), ("mo", "she"),
    ("lo", "year"), ("zla'ba", "moon, month"), ("nyi'ma", "sun, day"), ("sa", "earth"),
    ("rta", "horse"),
]


def field(text, length):
    data = text.encode("cp437")[:length]
    return data + b" " * (length - len(data))


def words_bytes(words):
    return b"".join(field(t, 67) + field(e, 67) for t, e in words)


def headlines_bytes(headlines):
    return b"".join(field(title, 40) + struct.pack("<ff", first, last) for title, first, last in headlines)


def settings_bytes(name, achung=b"'", left=b"\0\0", right=b"\0\0"):
    record = field(name, 50) + achung + left + right
    return record + b"\0" * (134 - len(record))


def write(folder, files):
    path = os.path.join(HERE, folder)
    os.makedirs(path, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(path, name), "wb") as out:
            out.write(data)


def database(folder, base, headlines, words, **settings):
    write(folder, {
        "DefDatb.tib": settings_bytes(base, **settings),
        base + ".tib": words_bytes(words),
        base + ".tih": headlines_bytes(headlines),
    })


def main():
    # 20 headlines: a first page of 19 and one more; lesson 19 holds exactly
    # one page of 10 words, lesson 20 eleven.
    pages = [("Lesson %d" % i, 0, 0) for i in range(1, 19)] + [("Lesson 19", 1, 10), ("Lesson 20", 11, 21)]
    database("database_pages.files", "pages", pages, WORDS)

    wrap = ("chu", "abcdefghijklmnopqrstuvwxyz0123456789AB")  # 38 characters
    fits = ("me", "abcdefghijklmnopqrstuvwxyz0123456789A")  # 37 characters
    database("database_columns.files", "cols", [("Colours", 1, 4)], [WORDS[0], WORDS[17], wrap, fits])

    database("database_insert.files", "edit",
             [("First", 0, 0), ("Greetings", 1, 2), ("Empty", 0, 0), ("Numbers", 3, 4), ("Last", 0, 0)],
             WORDS[:4])

    database("database_headlines.files", "heads", [("Lesson %d" % i, 0, 0) for i in range(1, 20)], [])

    database("database_delete.files", "del", [("Only", 1, 1), ("Greetings", 2, 12), ("Empty", 0, 0)],
             WORDS[:12])

    database("database_protect.files", "prot", [("Greetings", 1, 2), ("Empty", 0, 0)], WORDS[:2])

    # Ranges that overlap and run past the end of the word file.
    database("database_damaged.files", "bad", [("First", 1, 3), ("Second", 2, 6)], WORDS[:4])

    # A stored word the stack table does not know, between two it does.
    database("database_undrawable.files", "odd", [("Odd", 1, 3)],
             [WORDS[0], ("xq+zz'qqq", "from a foreign file"), WORDS[6]])

    # The loaded database is still empty.
    database("database_prompt.files", "one", [], [])

    database("database_v12.v12.files", "old", [("Greetings", 1, 2)], WORDS[:2], achung=b"\0")


if __name__ == "__main__":
    main()
