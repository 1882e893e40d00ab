#!/usr/bin/env bash
# Alt+Enter in a real window under Xvfb, without a window manager and with
# openbox: the window fills the display, then gets its old size back, and
# both times the menu bar and the status line of the main menu are where
# the window shows them (the picture is laid out for the window's real size).
# Status 77 (skipped) when Xvfb, xdotool, xwd or xwininfo is missing.
#
#   tests/window_fullscreen_test.sh PROGRAM
set -u
program=$1
. "$(dirname "${BASH_SOURCE[0]}")/window_start.sh"
window_test window Xvfb xdotool xwd xwininfo

# Whether the pixel at ($2, $3) of the dump $1 is light grey, the colour of
# the menu bar and the status line (24-bit colour in 32-bit pixels).
grey_at() {
  local f=$1 x=$2 y=$3 offset bytes
  offset=$(($(word "$f" 0) + $(word "$f" 76) * 12 + y * $(word "$f" 48) + x * 4))
  bytes=$(od -An -tu1 -j "$offset" -N3 "$f")
  set -- $bytes
  [ "$1" -gt 120 ] && [ "$1" -lt 220 ] && [ "$2" -gt 120 ] && [ "$2" -lt 220 ] && [ "$3" -gt 120 ] && [ "$3" -lt 220 ]
}
# The bar on row 1 and the status line on row 25 where the window shows
# them: in the 4:3 picture centred in it.
bars_shown() {
  local window=$1 dump=$work/window.xwd w h pw ph x0 y0
  xwd -silent -id "$window" >"$dump" || return 1
  w=$(word "$dump" 16)
  h=$(word "$dump" 20)
  pw=$w ph=$((w * 3 / 4))
  [ $ph -gt "$h" ] && ph=$h pw=$((h * 4 / 3))
  x0=$(((w - pw) / 2)) y0=$(((h - ph) / 2))
  # Between the bar's last two items, and right of the status line's text.
  grey_at "$dump" $((x0 + pw * 8 / 10)) $((y0 + ph / 75)) &&
    grey_at "$dump" $((x0 + pw * 95 / 100)) $((y0 + ph - 1 - ph / 75))
}
# Keys as from the keyboard (XTEST) to the window, given the focus first:
# events sent to a window are not seen as held modifiers.
keys() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  shift
  xdotool key "$@"
}

for manager in none openbox; do
  if [ $manager = openbox ] && ! command -v openbox >/dev/null; then
    echo "skipped with a window manager: openbox is not installed"
    continue
  fi
  start_display 1280x1024 || { fail $manager "no display"; end_all; continue; }
  [ $manager = openbox ] && start_openbox
  mkdir -p "$work/home-$manager"
  HOME=$work/home-$manager start_program "$program"
  if ! find_window; then
    fail $manager "no window"
    end_all
    continue
  fi
  sleep 1
  before=$(size_of "$window")
  keys "$window" Return   # the title screen, then the main menu
  sleep 1
  bars_shown "$window" || fail $manager "the main menu is not shown in the window at $before"
  keys "$window" alt+Return
  sleep 1.5
  [ "$(size_of "$window")" = 1280x1024 ] || fail $manager "Alt+Enter left the window at $(size_of "$window")"
  bars_shown "$window" || fail $manager "at full screen the picture is not laid out for the window"
  keys "$window" alt+Return
  sleep 1.5
  [ "$(size_of "$window")" = "$before" ] || fail $manager "a second Alt+Enter left the window at $(size_of "$window"), not $before"
  bars_shown "$window" || fail $manager "back in the window the picture is not laid out for it"
  end_all
done
[ $failed = 0 ] && echo "Alt+Enter works with and without a window manager"
exit $failed
