#!/usr/bin/env bash
# The committed icons in dist/icons/ are what the tool draws from the font
# now; after a change of the letter ka, run tools/make_icons.sh.
#
#   tests/icons_test.sh TOOL
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-icons-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$root/tools/make_icons.sh" "$1" "$work" || exit 1
failed=0
for made in "$work"/*; do
  name=$(basename "$made")
  if ! cmp -s "$made" "$root/dist/icons/$name"; then
    echo "dist/icons/$name is not what tools/make_icons.sh draws now; run it again" >&2
    failed=1
  fi
done
exit $failed
