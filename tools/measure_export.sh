#!/usr/bin/env bash
# The export of a database as a learner runs it (`morvante-tool export NAME
# FILE`, all six columns, each run a process of its own), by two builds side
# by side, against the yardstick of the same run: the database's word file
# copied by `dd` and forced to the disk. Two databases: "full", 32,767 words
# under 328 lessons, the sample's words over and over (as
# tools/measure_exchange.sh makes it), and "distinct", words of one to three
# syllables of the Tibetan hunspell dictionary
# (tests/data/hunspell-bo-syllables.txt), no two alike, imported with
# --skip-bad; and a copy of the distinct words, "answered", with a review
# log of 300,000 answers beside it (the words answered in turn a minute
# apart, written by python3 as database/ReviewLog.cpp lays a log out; left
# out without python3), exported both as words and with --reviews.
# The commands alternate, ROUNDS times (default 7); the medians and their
# ratios to the copy are printed.
#
#   tools/measure_export.sh BEFORE AFTER [ROUNDS]
set -u
. "$(dirname "${BASH_SOURCE[0]}")/measure_words.sh" export "$@"
logs=()
if command -v python3 >/dev/null && "$after" export distinct --columns code,english codes.tsv >/dev/null 2>&1; then
  cp distinct.tib answered.tib && cp distinct.tih answered.tih
  python3 - <<'PY' && logs=(answered reviews)
import struct, zlib
def sealed(record):
    return record + struct.pack('<I', zlib.crc32(bytes(record)))
header = bytearray(156)
header[0:8] = b'MORVREV1'
header[8:58] = b'answered'.ljust(50)
words = [line.rstrip('\n').split('\t') for line in open('codes.tsv', encoding='utf-8')][1:]
with open('answered.tir', 'wb') as log:
    log.write(sealed(header))
    for i in range(300000):
        code, english = words[i % len(words)]
        r = bytearray(156)
        r[0:3] = bytes([ord('A'), 1 + i % 2, 1 + i % 4])
        r[4:16] = struct.pack('<QI', 1767000000 + 60 * i, 3000)
        r[16:83] = code.encode('latin-1').ljust(67)
        r[83:150] = english.encode('latin-1').ljust(67)
        log.write(sealed(r))
PY
fi

declare -A times
for _ in $(seq "$rounds"); do
  for db in full distinct "${logs[@]}"; do
    for side in before after; do
      tool=$before; [ "$side" = after ] && tool=$after
      args=("$db"); [ "$db" = reviews ] && args=(answered --reviews)
      rm -f out.tsv
      t=$(now); "$tool" export "${args[@]}" out.tsv >/dev/null 2>&1 || exit 1; times[$db-$side]+="$(( $(now) - t )) "
    done
  done
  # The exports' pages reach the disk first, untimed: forcing the copy to the
  # disk would otherwise force them too.
  rm -f copy.tib out.tsv
  sync
  t=$(now); dd if=full.tib of=copy.tib bs=64K conv=fsync status=none || exit 1; times[copy]+="$(( $(now) - t )) "
done
echo "medians of $rounds alternating runs; words: full $(( $(stat -c %s full.tib) / 134 )), distinct $(( $(stat -c %s distinct.tib) / 134 ))"
report export full distinct "${logs[@]}"
