#!/usr/bin/env bash
# A moved install still finds its data: the build is installed into one
# folder, which is then renamed, and the installed tree is tried there.
#
#   tests/install_moved_test.sh BUILD_DIR
set -u
build=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-moved-XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/installed" >/dev/null || exit 1
mv "$work/installed" "$work/moved" || exit 1
"$here/installed_test.sh" "$work/moved"
