#!/usr/bin/env python3
"""Writes the databases of the quiz_* scenarios into their .files/ folders.

    python3 tests/scenarios/quiz_fixtures.py

The record layouts are those of database_fixtures.py, which this reuses.
"""
from database_fixtures import database

# Lessons of every size that matters to the quiz: five and four words, three
# (not offered under "Choices within headline"), two pairs (four words only
# together), an empty one, and words of two syllables for the composer.
VOCAB_HEADLINES = [
    ("Greetings", 1, 5), ("Three", 6, 8), ("Pair one", 9, 10), ("Pair two", 11, 12),
    ("Four", 13, 16), ("Empty", 0, 0), ("Script", 17, 20),
]
VOCAB_WORDS = [
    ("nga", "I, me"), ("khye+d'ra+ng", "you (polite)"), ("la+g+s", "yes (polite)"),
    ("ma're+d", "no, it is not so"), ("b+de'po", "well, happy"),
    ("ka", "pillar"), ("kha", "mouth"), ("ga", "which"),
    ("ra", "goat"), ("ri", "mountain"),
    ("chu", "water"), ("me", "fire"),
    ("sha", "meat"), ("bu", "son"), ("mo", "she"), ("lo", "year"),
    ("zla'ba", "moon, month"), ("nyi'ma", "sun, day"), ("bo+d'ska+d", "Tibetan language"), ("yo+d", "there is"),
]

# One lesson whose four records carry one Tibetan word.
SAME_HEADLINES = [("Same word", 1, 4)]
SAME_WORDS = [("ka", "pillar"), ("ka", "column"), ("ka", "post"), ("ka", "the letter ka")]

VOCAB_SCENARIOS = [
    "quiz_select", "quiz_tib_eng", "quiz_eng_tib", "quiz_written", "quiz_composer", "quiz_pairs",
]


def main():
    for name in VOCAB_SCENARIOS:
        database(name + ".files", "vocab", VOCAB_HEADLINES, VOCAB_WORDS)
    database("quiz_same.files", "same", SAME_HEADLINES, SAME_WORDS)


if __name__ == "__main__":
    main()
