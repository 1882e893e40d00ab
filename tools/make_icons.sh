#!/usr/bin/env bash
# Draws the program's icon with the program's own stroke font (morvante-tool
# icon): PNGs of 48, 64, 128 and 256 pixels and an SVG, into dist/icons/.
#
#   tools/make_icons.sh [TOOL [DIR]]
#
# TOOL defaults to build/morvante-tool, DIR to dist/icons. The ctest
# icons.current runs this into a fresh folder and compares the files with
# the committed ones.
set -eu
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=${1:-$root/build/morvante-tool}
out=${2:-$root/dist/icons}
mkdir -p "$out"
for size in 48 64 128 256; do
  "$tool" icon --png "$size" "$out/morvante-$size.png"
done
"$tool" icon --svg "$out/morvante.svg"
