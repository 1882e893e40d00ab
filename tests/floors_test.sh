#!/usr/bin/env bash
# The floors hold: a file that includes from a floor above its own (by its
# path from the top or by one relative to its own folder), or SDL outside the
# window back-end, fails to build; a call to a floor above fails to link;
# while a file using only the floors below its own builds. Each probe is a
# target left out of the normal build (tests/floors/*.cpp). And no include
# of the floors' files climbs with "..", the one spelling that could still
# reach past the floor's folder of links to the source tree.
#
#   tests/floors_test.sh BUILD_DIR
set -u
build=$1
failed=0
log=$(mktemp "${TMPDIR:-/tmp}/morvante-floors-XXXXXX")
trap 'rm -f "$log"' EXIT

# refused TARGET PATTERN: the build of TARGET fails with PATTERN in its output.
refused() {
  if cmake --build "$build" --target "$1" >"$log" 2>&1; then
    echo "FAIL $1 built, but its include must be refused" >&2
    failed=1
  elif ! grep -q -- "$2" "$log"; then
    echo "FAIL $1 failed without naming $2:" >&2
    cat "$log" >&2
    failed=1
  fi
}

if ! cmake --build "$build" --target floor_probe_database_uses_lower >"$log" 2>&1; then
  echo "FAIL floor_probe_database_uses_lower: the floors below must be usable:" >&2
  cat "$log" >&2
  failed=1
fi
refused floor_probe_ui_reaches_program "program/Program.h"
refused floor_probe_database_reaches_quiz "quiz/Quiz.h"
refused floor_probe_platform_includes_sdl "window back-end"
refused floor_probe_platform_includes_sdl2 "window back-end"
refused floor_probe_database_climbs_relative "program/Menus.h"
refused floor_probe_ui_calls_program_alone "StartUp"

source=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
floors="platform editions ui script input database quiz exchange program"
# shellcheck disable=SC2086
if climbs=$(cd "$source" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*/)?\.\./' $floors); then
  echo "FAIL an include climbs with \"..\"; spell it from the top of the tree:" >&2
  echo "$climbs" >&2
  failed=1
fi
exit $failed
