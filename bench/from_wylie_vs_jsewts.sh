#!/usr/bin/env bash
# `morvante-tool from-wylie -` over a real word list as a process, against
# the yardsticks of the same run: independent converters from EWTS to
# Unicode over the same lines, one process each, reading them all and
# writing one line of Unicode each: pyewts's toUnicode in Python
# (tools/ewts_to_unicode.py, found through PYTHONPATH) and jsewts's
# fromWylie in node (tools/ewts_to_unicode.js, found through NODE_PATH);
# each is left out when it is not found. The lines are the EWTS of the
# Tibetan hunspell dictionary's syllables (tests/data/hunspell-bo-ewts.txt,
# those the converter read), the list over and over COPIES times (default
# 20), so that no program's start dominates. They alternate ROUNDS times
# (default 7); the medians and their ratios are printed.
#
#   PYTHONPATH=DIR NODE_PATH=DIR/node_modules bench/from_wylie_vs_jsewts.sh [TOOL [ROUNDS [COPIES]]]
#   (DIR holds pyewts and jsewts: pip install --target DIR pyewts;
#    npm install --prefix DIR jsewts@1.0.4)
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=$(realpath "${1:-$root/build/morvante-tool}")
rounds=${2:-7}
copies=${3:-20}
. "$root/tools/ewts_yardsticks.sh"
[ ${#yardsticks[@]} -gt 0 ] || { echo "no yardstick found: set PYTHONPATH or NODE_PATH (see the comment at the top)" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-from-wylie-XXXXXX")
trap 'rm -rf "$work"' EXIT
awk -F'\t' -v n="$copies" '/^#/ || $2 ~ /^!/ { next } { w[++k] = $2 }
  END { for (c = 0; c < n; ++c) for (i = 1; i <= k; ++i) print w[i] }' "$root/tests/data/hunspell-bo-ewts.txt" >"$work/lines.txt"
cd "$work" || exit 1
now() { date +%s%N; }
declare -A times
for _ in $(seq "$rounds"); do
  # Refused lines make the exit status 2; each still gives its line.
  t=$(now); "$tool" from-wylie - <lines.txt >tool.out 2>/dev/null; times[tool]+=" $(( $(now) - t ))"
  [ "$(wc -l <tool.out)" = "$(wc -l <lines.txt)" ] || { echo "from-wylie did not answer every line" >&2; exit 1; }
  for y in "${yardsticks[@]}"; do
    t=$(now); yardstick "$y" <lines.txt >yard.out || exit 1; times[$y]+=" $(( $(now) - t ))"
  done
done
median() { printf '%s\n' $1 | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
f=$(median "${times[tool]}")
awk -v f="$f" -v n="$rounds" -v lines="$(wc -l <lines.txt)" 'BEGIN {
  printf "medians of %d alternating runs over %d lines\n", n, lines
  printf "morvante-tool from-wylie   %8.1f ms\n", f / 1e6 }'
for y in "${yardsticks[@]}"; do
  awk -v f="$f" -v y="$(median "${times[$y]}")" -v name="$y" 'BEGIN {
    printf "%-26s %8.1f ms  from-wylie is %.1f x as fast\n", name " EWTS to Unicode", y / 1e6, y / f }'
done
