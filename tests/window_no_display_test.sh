#!/usr/bin/env bash
# With no display the window program must say so and end, not wait unseen
# for keys on a window drawn only into memory.
#
#   tests/window_no_display_test.sh PROGRAM
set -u
program=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-nodisplay-XXXXXX")
trap 'rm -rf "$work"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$work" \
  timeout 20 "$program" --workdir "$work/folder" </dev/null >"$work/out" 2>&1
status=$?
if [ "$status" -eq 124 ]; then
  echo "FAIL: the program was still running after 20 s with no display"
  exit 1
fi
if [ "$status" -eq 0 ] || ! grep -q "cannot open a window" "$work/out"; then
  echo "FAIL: status $status, output:"
  cat "$work/out"
  exit 1
fi
echo "ok: no display, status $status: $(grep 'cannot open a window' "$work/out")"
