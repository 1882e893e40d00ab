#!/usr/bin/env bash
# The command lines of morvante-tool and of the window program as other
# command-line tools have them: help on standard output with status 0, a
# refusal on standard error with status 2 that names the argument at fault,
# and, for the tool, a database found where the program keeps it (the folder
# --workdir or MORVANTE_WORKDIR names, else the current folder, else
# ~/morvante).
#
#   tests/command_line_test.sh TOOL DATA_DIR [PROGRAM]
#
# PROGRAM is any of the window programs; its messages begin with its name.
set -u
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") data=$(cd "$2" && pwd)
program=${3:+$(cd "$(dirname "$3")" && pwd)/$(basename "$3")}
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-cli-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/morvante" "$work/here" "$work/other"
cp "$data/sample.tib" "$data/sample.tih" "$work/home/morvante/"
cp "$data/sample.tib" "$data/sample.tih" "$work/other/"
cp "$data/sample.tib" "$work/here/mine.tib"
cp "$data/sample.tih" "$work/here/mine.tih"
export HOME=$work/home
unset MORVANTE_WORKDIR
cd "$work/here" || exit 1
failed=0

# case STATUS STREAM PATTERN ARGUMENTS...: the status of the tool (or of
# $run), and the pattern found on that stream (out or err) while the other
# stays empty.
case_() {
  local want=$1 stream=$2 pattern=$3
  shift 3
  "${run:-$tool}" "$@" >out 2>err
  local got=$? other=err
  [ "$stream" = err ] && other=out
  if [ "$got" != "$want" ] || ! grep -q -- "$pattern" "$stream" || [ -s "$other" ]; then
    echo "FAIL morvante-tool $*: status $got (wanted $want), wanted /$pattern/ on std$stream alone" >&2
    sed 's/^/  out: /' out >&2
    sed 's/^/  err: /' err >&2
    failed=1
  fi
}

case_ 0 out "^Commands:" --help
case_ 0 out "^Commands:" help
case_ 0 out "^morvante-tool, Morvante [0-9.]* (edition 1.3)" --version
case_ 0 out "^Usage: morvante-tool export NAME" export --help
case_ 0 out "^Usage: morvante-tool export NAME" help export
case_ 0 out "^Usage: morvante-tool check NAME" check -h
case_ 2 err "^Usage: morvante-tool \[--workdir FOLDER\] COMMAND"
case_ 2 err "'frob' is not a command" frob
case_ 2 err "'frob' is not a command" help frob
case_ 2 err "unknown option '--frob'" --frob export sample
case_ 2 err "'--workdir' needs a folder" --workdir
case_ 2 err "export: unknown option '--frmat'" export sample --frmat csv
case_ 2 err "export: the option '--format' needs a value" export sample --format
case_ 2 err "check: the arguments are missing" check
case_ 2 err "check: cannot take the arguments 'a' 'b'" check a b
case_ 2 err "run works in the current folder" --workdir "$work/other" run x.script

# Where a database is found: the current folder first, then ~/morvante; the
# folder named, alone.
case_ 0 out "^mine: sound, 276 words" check mine
case_ 0 out "^$work/home/morvante/sample: sound, 276 words" check sample
case_ 0 out "^$work/other/sample: sound" --workdir "$work/other" check sample
case_ 1 err "no database mine in $work/other" --workdir "$work/other" check mine
MORVANTE_WORKDIR=$work/other case_ 0 out "^$work/other/sample: sound" check sample
case_ 1 err "no database none in the current folder or in $work/home/morvante" check none
"$tool" export sample --format csv --columns english >"$work/words.csv" 2>/dev/null ||
  { echo "FAIL: export of the sample in ~/morvante" >&2; failed=1; }
[ "$(wc -l <"$work/words.csv")" -gt 270 ] || { echo "FAIL: the export holds not every word" >&2; failed=1; }
[ -z "$(ls "$work/here" | grep -v '^mine\.ti[bh]$\|^out$\|^err$')" ] || {
  echo "FAIL: the commands left files in the current folder: $(ls "$work/here")" >&2
  failed=1
}

# The edition 1.2 tool beside it names itself, not the other edition's tool.
tool12=$(dirname "$tool")/morvante-tool12
if [ -x "$tool12" ]; then
  run=$tool12
  case_ 0 out "^Usage: morvante-tool12 \[--workdir FOLDER\]" --help
  case_ 0 out "^morvante-tool12, Morvante [0-9.]* (edition 1.2)" --version
  case_ 2 err "^Usage: morvante-tool12 check NAME" check
  unset run
fi

if [ -n "$program" ]; then
  run=$program
  name=$(basename "$program")
  case_ 0 out "^Usage: $name \[--workdir FOLDER\]" --help
  case_ 0 out "^Morvante [0-9.]* (edition 1\.[234])" --version
  case_ 2 err "^$name: '--frob' is not an option of this program" --frob
  case_ 2 err "^$name: 'lesson' is not understood" lesson
  case_ 2 err "^$name: '--workdir' needs a folder" --workdir
  case_ 2 err "^$name: '--workdir=' needs a folder" --workdir=
  [ -z "$(ls -A "$work/home/morvante" | grep -v '^sample\.ti[bh]$')" ] ||
    { echo "FAIL: a refused command line made files in ~/morvante" >&2; failed=1; }
  # With no display: the first start's line and the refusal of a window,
  # each under the program's own name.
  headless() { env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" 2>&1 >/dev/null | grep -v XDG_RUNTIME_DIR >&2; }
  run=headless
  case_ 0 err "^$name: your settings and databases are kept in $work/fresh" --workdir "$work/fresh"
  grep -q "^$name: cannot open a window" err || { echo "FAIL: $name without a display: $(cat err)" >&2; failed=1; }
fi
exit $failed
