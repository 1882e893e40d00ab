#!/usr/bin/env bash
# The blinking status line of the quiz's warning (a start without a
# database) in a real window under Xvfb, with openbox where installed. A
# blink flip may put only the blinking rows into the window, so what it
# shows is checked against whole pictures: the window dumped again and again
# shows exactly two pictures (the two phases), also once it was hidden and
# shown again (a whole present, then flips); and after a resize made while
# it blinks, the very two pictures a window opened at that size shows.
# Status 77 (skipped) when Xvfb, xdotool or xwd is missing.
#
#   tests/window_blink_test.sh PROGRAM
set -u
program=$1
. "$(dirname "${BASH_SOURCE[0]}")/window_start.sh"
window_test blink Xvfb xdotool xwd

# pictures WINDOW: the distinct pictures the window shows over about two
# blink periods, one checksum a line (the dumps' pixels, not their headers,
# which carry the window's place).
pictures() {
  local dump=$work/window.xwd
  for _ in $(seq 24); do
    xwd -silent -id "$1" >"$dump" || continue
    tail -c +$(($(word "$dump" 0) + $(word "$dump" 76) * 12 + 1)) "$dump" | md5sum
    sleep 0.05
  done | sort -u
}
two() { [ "$(wc -l <"$1")" = 2 ]; }

# start SIZE: Xvfb, openbox where installed, and the program's window opened
# at SIZE on the quiz's warning; sets $window.
start() {
  start_display 1280x1024 || return
  command -v openbox >/dev/null && start_openbox
  # A word file named like the sample's: no sample is copied in and no
  # database opens.
  rm -rf "$work/home"
  mkdir -p "$work/home/morvante" "$work/home/.config/morvante"
  : >"$work/home/morvante/sample.tib"
  echo "size=$1" >"$work/home/.config/morvante/window.conf"
  HOME=$work/home start_program "$program"
  find_window || return
  sleep 1
  # The title screen, the main menu, the quiz menu, its first quiz.
  for key in Return Right Right Return Return; do
    xdotool key --window "$window" "$key"
    sleep 0.5
  done
  # Past the first flips, which present the whole window.
  sleep 1.5
}

if start 900x700; then
  pictures "$window" >"$work/blinking"
  two "$work/blinking" || fail blinking "the window showed $(wc -l <"$work/blinking") pictures, not the two phases"
  xdotool windowunmap --sync "$window"
  sleep 0.3
  xdotool windowmap --sync "$window"
  pictures "$window" >"$work/shown-again"
  cmp -s "$work/blinking" "$work/shown-again" ||
    fail shown-again "hidden and shown again, the window showed other pictures than the two phases"
  xdotool windowsize --sync "$window" 1000 750
  sleep 1.5
  pictures "$window" >"$work/resized"
else
  fail 900x700 "no window"
fi
end_all
if start 1000x750; then
  pictures "$window" >"$work/opened"
  two "$work/opened" || fail opened "a window opened at 1000x750 showed $(wc -l <"$work/opened") pictures"
  cmp -s "$work/resized" "$work/opened" ||
    fail resized "resized while blinking, the window does not show the pictures of a window opened at its size"
else
  fail 1000x750 "no window"
fi
end_all
[ $failed = 0 ] && echo "the blinking line shows its two phases whole, also once shown again and resized"
exit $failed
