#!/usr/bin/env bash
# The committed glyph and stroke files are what the font source builds: the
# font is rebuilt from data/font/ into a temporary folder and compared with
# data/lista.ord and data/mainfont.ord byte for byte.
#
#   tests/font_rebuild_test.sh SOURCE_DIR
set -u
root=$1
out=$(mktemp -d "${TMPDIR:-/tmp}/morvante-font-XXXXXX")
trap 'rm -rf "$out"' EXIT
python3 "$root/tools/font/build_font.py" --source "$root/data/font" --out "$out" >/dev/null || exit 1
failed=0
for f in lista.ord mainfont.ord; do
  if ! cmp -s "$out/$f" "$root/data/$f"; then
    echo "FAIL data/$f is not what data/font/ builds; rebuild with: python3 tools/font/build_font.py" >&2
    failed=1
  fi
done
exit $failed
