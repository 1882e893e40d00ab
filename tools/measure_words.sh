# Sourced by tools/measure_export.sh and tools/measure_import.sh: their
# arguments, a work folder of their own (removed at the end) made the
# current folder, and the two word lists they share in it, each imported by
# the build after: "full", 32,767 words under 328 lessons, the sample's words
# over and over (as tools/measure_exchange.sh makes it), and "distinct",
# words of one to three syllables of the Tibetan hunspell dictionary
# (tests/data/hunspell-bo-syllables.txt), no two alike, imported with
# --skip-bad from drawn.tsv. Also now, median and report, for the timings.
#
#   . "$(dirname "${BASH_SOURCE[0]}")/measure_words.sh" KIND BEFORE AFTER [ROUNDS]
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
before=$(realpath "$2") after=$(realpath "$3")
rounds=${4:-7}
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-$1-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$root/data/sample.tib" "$root/data/sample.tih" .
"$after" export sample sample.tsv >/dev/null 2>&1 || exit 1
awk -F'\t' 'NR == 1 { print "Tibetan\tEnglish\tLesson"; next } { w[++n] = $1 "\t" $2 }
  END { for (i = 0; i < 32767; ++i) print w[i % n + 1] "\tLesson " int(i / 100) + 1 }' sample.tsv >full.tsv
# Each syllable alone, with the one seven places on, and every third one
# between two others: 1 to 3 syllables, a tsheg after each.
grep -v '^#' "$root/tests/data/hunspell-bo-syllables.txt" | awk '{ s[n++] = $0 } END {
  print "Tibetan\tEnglish\tLesson"
  for (i = 0; i < n; ++i) {
    a = s[i] "\xe0\xbc\x8b"; b = s[(i * 7 + 1) % n] "\xe0\xbc\x8b"
    print a "\tword " i "\tLesson " int(i / 100) + 1
    print a b "\tpair " i "\tLesson " int(i / 100) + 1
    if (i % 3 == 0) print b a s[(i + 5) % n] "\xe0\xbc\x8b\ttriple " i "\tLesson " int(i / 100) + 1
  } }' >drawn.tsv
"$after" import full full.tsv >/dev/null || exit 1
"$after" import distinct drawn.tsv --skip-bad >/dev/null 2>&1 || exit 1

now() { date +%s%N; }
median() { printf '%s\n' $1 | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# report WHAT NAME...: from the times gathered, "WHAT of NAME" before and
# after, each median with its ratio to the copy's, and last the copy's.
report() {
  local what=$1 name side m c
  shift
  c=$(median "${times[copy]}")
  for name; do
    for side in before after; do
      m=$(median "${times[$name-$side]}")
      awk -v m="$m" -v c="$c" -v what="$what of $name, $side" 'BEGIN { printf "%-28s %7.1f ms  %5.1f x the copy\n", what, m / 1e6, m / c }'
    done
  done
  awk -v c="$c" 'BEGIN { printf "dd copy of the full word file %6.1f ms  (forced to the disk)\n", c / 1e6 }'
}
