#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test (unit tests
# of both editions and the scenario scripts), and the web page's tests in a
# browser where emscripten and chromium are installed.
#
#   scripts/test.sh                      build in ./build and test
#   MORVANTE_BUILD_DIR=DIR scripts/test.sh [CMAKE ARGUMENTS...]
set -u
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
MORVANTE_PACKAGES="$MORVANTE_PACKAGES $MORVANTE_TEST_PACKAGES" morvante_need_packages
dir=${MORVANTE_BUILD_DIR:-$morvante_root/build}
morvante_configure "$dir" -DMORVANTE_WERROR=ON "$@"
morvante_make "$dir"
log=$(mktemp "${TMPDIR:-/tmp}/morvante-ctest-XXXXXX")
trap 'rm -f "$log"' EXIT
ctest --test-dir "$dir" --output-on-failure -j "$(morvante_jobs)" </dev/null | tee "$log"
status=${PIPESTATUS[0]}
# ctest's own verdict ("100% tests passed, 0 tests failed out of 385") and
# the tests it skipped, for the closing line.
verdict=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1)
skipped=$(grep -E '\(Skipped\)$' "$log" | sed -E 's/^[[:space:]]*[0-9]+ - ([^ ]+) .*/\1/' | sort -u | tr '\n' ' ')
failed=$(sed -n '/^The following tests FAILED:/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' |
  sed -E 's/^[[:space:]]*[0-9]+ - ([^ ]+) .*/\1/' | tr '\n' ' ')
summary="ctest: ${verdict:-no verdict (the build or ctest failed)}${failed:+ (failed: ${failed% })}"
[ -n "$skipped" ] && summary="$summary; skipped: ${skipped% }"
if morvante_web_tests_possible; then
  echo "Browser tests of the web page"
  if "$morvante_root/tests/web/run.sh" "$dir/morvante-tool" </dev/null; then
    summary="$summary; browser tests passed"
  else
    summary="$summary; browser tests FAILED"
    status=1
  fi
elif [ "${MORVANTE_WEB_TESTS:-1}" = 0 ]; then
  summary="$summary; browser tests left out (MORVANTE_WEB_TESTS=0)"
else
  summary="$summary; browser tests left out (they need emscripten, node-acorn, npm and chromium)"
fi
# The one line that says it all, last.
if [ "$status" = 0 ]; then
  echo "PASSED: $summary"
else
  echo "FAILED: $summary"
fi
exit "$status"
