#!/usr/bin/env bash
# The screenshot the AppStream metainfo points to: a lesson of the sample
# database in the browser, taken from the real 640 x 480 window (so at 4:3, as
# a learner sees it) under Xvfb.
#
#   tools/make_screenshot.sh [PROGRAM [FILE]]
#
# PROGRAM defaults to build/morvante, FILE to dist/screenshots/browser.png.
# Needs the Debian packages xvfb, xdotool, x11-apps (xwd) and imagemagick.
set -eu
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-$root/build/morvante}
file=${2:-$root/dist/screenshots/browser.png}
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-shot-XXXXXX")
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
mkdir "$work/home"
HOME=$work/home SDL_AUDIODRIVER=dummy "$program" >/dev/null 2>&1 &
pids+=($!)
window=
for _ in $(seq 100); do
  window=$(xdotool search --name '^Morvante' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
keys() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --delay 150 "$@"
  sleep 0.5
}
sleep 1
keys Return                      # title screen
keys Right Right Right Return Return
xdotool type --delay 100 sample
keys Return Down Down Return     # the third lesson
sleep 1
xwd -silent -id "$window" | convert xwd:- "$file"
