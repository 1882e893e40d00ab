#!/usr/bin/env bash
# The tool as a script runs it: `morvante-tool analyse -` and `morvante-tool
# wylie -` over a corpus of 355,744 syllables, each a process, against the
# yardsticks of the same run: independent EWTS converters turning the same
# syllables from EWTS into Unicode, each a process too. pyewts in Python
# (tools/ewts_to_unicode.py, found through PYTHONPATH) and jsewts in node
# (tools/ewts_to_unicode.js, found through NODE_PATH, the converter the Wylie
# tests already compare with); each is left out when it is not found. The
# corpus is the syllable list of Debian's Tibetan hunspell dictionary
# (tests/data/hunspell-bo-syllables.txt, with the EWTS of
# tests/data/hunspell-bo-ewts.txt; those both sides can read) repeated. The
# commands alternate ROUNDS times (default 5); medians and ratios are
# printed.
#
#   PYTHONPATH=DIR NODE_PATH=DIR/node_modules tools/measure_tool.sh [TOOL [ROUNDS]]
#   (DIR holds pyewts and jsewts: pip install --target DIR pyewts;
#    npm install --prefix DIR jsewts@1.0.4)
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=$(realpath "${1:-$root/build/morvante-tool}")
rounds=${2:-5}
count=355744
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-tool-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# Syllable, EWTS and the program's code of every syllable both can read.
grep -v '^#' "$root/tests/data/hunspell-bo-ewts.txt" | awk -F'\t' '$2 !~ /^!/' >pairs.txt
cut -f1 pairs.txt | "$tool" from-unicode - >codes.txt 2>/dev/null  # a line left empty where it cannot
paste codes.txt pairs.txt | awk -F'\t' '$1 != "" { print $1 "\t" $3 }' >both.txt
awk -v n="$count" '{ l[NR] = $0 } END { for (i = 0; i < n; ++i) print l[i % NR + 1] }' both.txt >corpus.txt
cut -f1 corpus.txt >code.txt
cut -f2 corpus.txt >ewts.txt

. "$root/tools/ewts_yardsticks.sh"
[ ${#yardsticks[@]} -gt 0 ] || echo "no yardstick found: set PYTHONPATH or NODE_PATH (see the comment at the top)" >&2

now() { date +%s%N; }
declare -A times
for _ in $(seq "$rounds"); do
  t=$(now); "$tool" analyse - <code.txt >/dev/null || exit 1; times[analyse]+=" $(( $(now) - t ))"
  t=$(now); "$tool" wylie - <code.txt >/dev/null || exit 1; times[wylie]+=" $(( $(now) - t ))"
  for y in "${yardsticks[@]}"; do
    t=$(now); yardstick "$y" <ewts.txt >/dev/null || exit 1; times[$y]+=" $(( $(now) - t ))"
  done
done
median() { printf '%s\n' $1 | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
a=$(median "${times[analyse]}") w=$(median "${times[wylie]}")
awk -v a="$a" -v w="$w" -v n="$count" -v r="$rounds" 'BEGIN {
  printf "medians of %d alternating runs over %d syllables\n", r, n
  printf "analyse -                %8.1f ms  %6.2f M syllables/s\n", a / 1e6, n / a * 1e3
  printf "wylie -                  %8.1f ms  %6.2f M syllables/s\n", w / 1e6, n / w * 1e3
  printf "analyse + wylie          %8.1f ms  %6.2f M syllables/s\n", (a + w) / 1e6, n / (a + w) * 1e3 }'
for y in "${yardsticks[@]}"; do
  awk -v a="$a" -v w="$w" -v y="$(median "${times[$y]}")" -v n="$count" -v name="$y" 'BEGIN {
    printf "%-24s %8.1f ms  %6.2f M syllables/s  analyse + wylie is %.1f x as fast\n", name " EWTS to Unicode", y / 1e6, n / y * 1e3, y / (a + w) }'
done
