#!/usr/bin/env bash
# `morvante-tool from-wylie -` over a real word list as a process, against
# the yardstick of the same run: the jsewts package's fromWylie in node over
# the same lines (one process too, reading them all and writing one line of
# Unicode each). The lines are the EWTS of the Tibetan hunspell dictionary's
# syllables (tests/data/hunspell-bo-ewts.txt, those the converter read), the
# list over and over COPIES times (default 20), so that neither program's
# start dominates. The two alternate ROUNDS times (default 7); the medians
# and their ratio are printed. jsewts is looked up through NODE_PATH
# (npm install --prefix DIR jsewts@1.0.4, then NODE_PATH=DIR/node_modules).
#
#   NODE_PATH=DIR/node_modules bench/from_wylie_vs_jsewts.sh [TOOL [ROUNDS [COPIES]]]
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=$(realpath "${1:-$root/build/morvante-tool}")
rounds=${2:-7}
copies=${3:-20}
node -e "require('jsewts')" 2>/dev/null || { echo "jsewts not found: set NODE_PATH (see the comment at the top)" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-from-wylie-XXXXXX")
trap 'rm -rf "$work"' EXIT
awk -F'\t' -v n="$copies" '/^#/ || $2 ~ /^!/ { next } { w[++k] = $2 }
  END { for (c = 0; c < n; ++c) for (i = 1; i <= k; ++i) print w[i] }' "$root/tests/data/hunspell-bo-ewts.txt" >"$work/lines.txt"
cat >"$work/jsewts.js" <<'JS'
'use strict';
const jsewts = require('jsewts');
const lines = require('fs').readFileSync(0, 'utf8').split('\n');
const out = [];
for (const line of lines) if (line !== '') out.push(jsewts.fromWylie(line));
process.stdout.write(out.join('\n') + '\n');
JS
cd "$work" || exit 1
now() { date +%s%N; }
tool_times=() node_times=()
for _ in $(seq "$rounds"); do
  # Refused lines make the exit status 2; each still gives its line.
  t=$(now); "$tool" from-wylie - <lines.txt >tool.out 2>/dev/null; tool_times+=($(( $(now) - t )))
  [ "$(wc -l <tool.out)" = "$(wc -l <lines.txt)" ] || { echo "from-wylie did not answer every line" >&2; exit 1; }
  t=$(now); node jsewts.js <lines.txt >node.out || exit 1; node_times+=($(( $(now) - t )))
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
f=$(median "${tool_times[@]}") j=$(median "${node_times[@]}")
awk -v f="$f" -v j="$j" -v n="$rounds" -v lines="$(wc -l <lines.txt)" 'BEGIN {
  printf "medians of %d alternating runs over %d lines\n", n, lines
  printf "morvante-tool from-wylie   %7.1f ms\n", f / 1e6
  printf "jsewts fromWylie in node   %7.1f ms\n", j / 1e6
  printf "from-wylie is %.1f x as fast as the yardstick\n", j / f }'
