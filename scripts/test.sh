#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test (unit tests
# of both editions and the scenario scripts), and the web page's tests in a
# browser where emscripten and chromium are installed.
#
#   scripts/test.sh                      build in ./build and test
#   MORVANTE_BUILD_DIR=DIR scripts/test.sh [CMAKE ARGUMENTS...]
set -u
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
morvante_need_packages
dir=${MORVANTE_BUILD_DIR:-$morvante_root/build}
morvante_configure "$dir" -DMORVANTE_WERROR=ON "$@"
morvante_make "$dir"
ctest --test-dir "$dir" --output-on-failure -j "$(morvante_jobs)" </dev/null
status=$?
if morvante_web_tests_possible; then
  echo "Browser tests of the web page"
  "$morvante_root/tests/web/run.sh" "$dir/morvante-tool" </dev/null || status=1
elif [ "${MORVANTE_WEB_TESTS:-1}" = 0 ]; then
  echo "Browser tests of the web page left out (MORVANTE_WEB_TESTS=0)"
else
  echo "Browser tests of the web page left out (they need emscripten, node-acorn, npm and chromium)"
fi
exit $status
