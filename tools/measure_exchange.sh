#!/usr/bin/env bash
# The export and the import of a full database as a learner runs them, each
# `morvante-tool` a process of its own, against the yardstick of the same
# run: the database's word file copied by `dd` and forced to the disk (one
# process too). The database is 32,767 words under 328 lessons, the sample's
# words over and over, made by an import of a TSV file. The three commands
# alternate, ROUNDS times (default 7); the medians and their ratios are
# printed.
#
#   tools/measure_exchange.sh [TOOL [ROUNDS]]
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=$(realpath "${1:-$root/build/morvante-tool}")
rounds=${2:-7}
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-exchange-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$root/data/sample.tib" "$root/data/sample.tih" .
"$tool" export sample sample.tsv >/dev/null 2>&1 || exit 1
awk -F'\t' 'NR == 1 { print "Tibetan\tEnglish\tLesson"; next } { w[++n] = $1 "\t" $2 }
  END { for (i = 0; i < 32767; ++i) print w[i % n + 1] "\tLesson " int(i / 100) + 1 }' sample.tsv >full.tsv
"$tool" import full full.tsv >/dev/null || exit 1

now() { date +%s%N; }
export_times=() import_times=() copy_times=()
for _ in $(seq "$rounds"); do
  rm -f out.tsv copy.tib new.tib new.tih
  t=$(now); "$tool" export full out.tsv >/dev/null 2>&1 || exit 1; export_times+=($(( $(now) - t )))
  t=$(now); "$tool" import new full.tsv >/dev/null || exit 1; import_times+=($(( $(now) - t )))
  t=$(now); dd if=full.tib of=copy.tib bs=64K conv=fsync status=none || exit 1; copy_times+=($(( $(now) - t )))
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
e=$(median "${export_times[@]}") i=$(median "${import_times[@]}") c=$(median "${copy_times[@]}")
awk -v e="$e" -v i="$i" -v c="$c" -v n="$rounds" 'BEGIN {
  printf "medians of %d alternating runs\n", n
  printf "export of 32,767 words     %7.1f ms  %5.1f x the copy\n", e / 1e6, e / c
  printf "import of 32,767 words     %7.1f ms  %5.1f x the copy\n", i / 1e6, i / c
  printf "dd copy of the word file   %7.1f ms  (forced to the disk)\n", c / 1e6 }'
