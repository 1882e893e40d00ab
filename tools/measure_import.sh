#!/usr/bin/env bash
# The import as a learner runs it (`morvante-tool import new FILE`, into a
# new database, each run a process of its own), by two builds side by side,
# against the yardstick of the same run: the full database's word file
# copied by `dd` and forced to the disk. Two files: "full", 32,767 words
# under 328 lessons, the sample's words over and over (as
# tools/measure_exchange.sh makes it), and "distinct", the words of one to
# three syllables of the Tibetan hunspell dictionary
# (tests/data/hunspell-bo-syllables.txt) that tools/measure_words.sh makes,
# as the build after exports them once imported with --skip-bad: a file that
# imports whole, where few words and far fewer syllables repeat. The five
# commands alternate, ROUNDS times (default 7); the medians and their ratios
# to the copy are printed.
#
#   tools/measure_import.sh BEFORE AFTER [ROUNDS]
set -u
. "$(dirname "${BASH_SOURCE[0]}")/measure_words.sh" import "$@"
"$after" export distinct distinct.tsv --columns tibetan,english,lesson >/dev/null 2>&1 || exit 1

declare -A times
for _ in $(seq "$rounds"); do
  for file in full distinct; do
    for side in before after; do
      tool=$before; [ "$side" = after ] && tool=$after
      rm -f new.tib new.tih
      t=$(now); "$tool" import new "$file.tsv" >/dev/null || exit 1; times[$file-$side]+="$(( $(now) - t )) "
    done
  done
  rm -f copy.tib
  t=$(now); dd if=full.tib of=copy.tib bs=64K conv=fsync status=none || exit 1; times[copy]+="$(( $(now) - t )) "
done
echo "medians of $rounds alternating runs; words: full 32767, distinct $(( $(wc -l <distinct.tsv) - 1 ))"
report import full distinct
