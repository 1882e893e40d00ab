#!/usr/bin/env bash
# Builds everything and runs every test (unit tests of both editions and the
# scenario scripts).
#
#   scripts/test.sh                      build in ./build and test
#   MORVANTE_BUILD_DIR=DIR scripts/test.sh [CMAKE ARGUMENTS...]
set -u
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
morvante_need_packages
dir=${MORVANTE_BUILD_DIR:-$morvante_root/build}
morvante_configure "$dir" "$@"
morvante_make "$dir"
ctest --test-dir "$dir" --output-on-failure -j "$(morvante_jobs)" </dev/null
