#!/usr/bin/env bash
# The exit statuses and messages of `morvante-tool run`, which the scenario
# tests and other helpers' scripts rely on.
#
#   tests/tool_run_test.sh TOOL
set -u
tool=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0

# case NAME STATUS STDERR-PATTERN [OPTIONS...] -- SCRIPT-LINES
check() {
  local name=$1 want=$2 pattern=$3
  shift 3
  local options=()
  while [ "$1" != -- ]; do options+=("$1"); shift; done
  shift
  printf '%s\n' "$@" >"$name.script"
  "$tool" run "${options[@]}" "$name.script" 2>"$name.err" >/dev/null
  local got=$?
  if [ "$got" != "$want" ] || { [ -n "$pattern" ] && ! grep -q -- "$pattern" "$name.err"; }; then
    echo "FAIL $name: status $got (wanted $want), stderr:" >&2
    cat "$name.err" >&2
    failed=1
  fi
}

check used_up 0 "" -- "press Enter"
check comment_and_blank 0 "" -- "# nothing" "" "expect-mode graphics"
check expect_fails 1 'expected "NOT THERE", found' -- "expect 4 34 NOT THERE"
check pixel_fails 1 "expect-pixel 0 0: expected 9, found 0" -- "expect-pixel 0 0 9"
check bells_fail 1 "expected 3, found 0" -- "expect-bells 3"
check mode_fails 1 "expected text, found graphics" -- "expect-mode text"
check stops_at_first_failure 1 "line 1:" -- "expect-mode text" "expect-bells 5"
check check_after_the_end 1 "ended before every check" -- "press Enter Left Enter" "expect-mode text"
check ends_cleanly 0 "" -- "press Enter Left Enter"
check unknown_command 2 "line 2: unknown command" -- "press Enter" "frobnicate"
check unknown_key 2 "unknown key" -- "press Shift+Q"
check bad_clock 2 "clock" -- "clock 25:00:00"
check bad_date 2 "date wants YYYY-MM-DD" -- "date 2026-02-30"
check bad_date_form 2 "date wants YYYY-MM-DD" -- "date 2026-2-3"
check bad_fault_op 2 "unknown operation" -- "fault 71 seek x.tib"
check other_edition 0 "" --edition 1.2 -- 'expect 4 34 "MORVANTE 1.2."'
check edition_14 0 "" --edition 1.4 -- 'expect 4 34 "MORVANTE 1.4."'
check bad_edition 2 "no edition 2.0" --edition 2.0 -- "press Enter"

# Screens go into the --screens folder.
mkdir shots
printf 'screen a.txt\n' >s.script
if ! "$tool" run --screens shots s.script || [ "$(wc -l <shots/a.txt)" != 25 ] || [ -e a.txt ]; then
  echo "FAIL screens: no 25-row dump in shots/" >&2
  failed=1
fi
exit $failed
