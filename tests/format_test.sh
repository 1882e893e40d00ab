#!/usr/bin/env bash
# Every C++ source of the tree is laid out as .clang-format says
# (scripts/format.sh --check); skipped (77) where clang-format is missing.
#
#   tests/format_test.sh
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
command -v "${MORVANTE_CLANG_FORMAT:-clang-format}" >/dev/null || { echo "clang-format not installed"; exit 77; }
"$root/scripts/format.sh" --check
