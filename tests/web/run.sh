#!/usr/bin/env bash
# The page's browser tests: the key mapping, the editions it runs, the persistence of the working
# folder (a kill at any moment, two tabs, no server), the buttons for a database's files
# (the review log too) and for the exchange formats, and every scenario script
# replayed through the page with its final screen compared to the native
# runner's.
#
#   tests/web/run.sh TOOL
#
# Builds the page first (scripts/common.sh: morvante_build_web) and installs
# the test's npm packages from the lock file when they are missing.
set -u
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
build=$(morvante_build_web) || exit 1
page=$build/web
cd "$morvante_root/tests/web" || exit 1
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error >&2 || exit 1
fi
failed=0
node keys.mjs "$page" || failed=1
node lines.mjs "$page" || failed=1
node persistence.mjs "$page" || failed=1
node kill.mjs "$page" || failed=1
node tabs.mjs "$page" || failed=1
node offline.mjs "$page" || failed=1
node page.mjs "$page" || failed=1
node editions.mjs "$page" || failed=1
node files.mjs "$page" || failed=1
node reviews.mjs "$tool" "$page" || failed=1
node exchange.mjs "$tool" "$page" || failed=1
node scenarios.mjs "$tool" "$page" || failed=1
exit $failed
