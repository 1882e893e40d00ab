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
for tool in Xvfb xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-blink-XXXXXX")
pids=()
stop() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  pids=()
}
trap 'stop; rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL ($1): $2" >&2
  failed=1
}

# A big-endian word of the header of an XWD dump at byte offset $2.
word() { od -An -tu4 --endian=big -j "$2" -N4 "$1" | tr -d ' '; }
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
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$work/display")
  rm -f "$work/display"
  if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
  fi
  # A word file named like the sample's: no sample is copied in and no
  # database opens.
  rm -rf "$work/home"
  mkdir -p "$work/home/morvante" "$work/home/.config/morvante"
  : >"$work/home/morvante/sample.tib"
  echo "size=$1" >"$work/home/.config/morvante/window.conf"
  HOME=$work/home SDL_AUDIODRIVER=dummy "$program" >/dev/null 2>&1 &
  pids+=($!)
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Morvante' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || return 1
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
stop
if start 1000x750; then
  pictures "$window" >"$work/opened"
  two "$work/opened" || fail opened "a window opened at 1000x750 showed $(wc -l <"$work/opened") pictures"
  cmp -s "$work/resized" "$work/opened" ||
    fail resized "resized while blinking, the window does not show the pictures of a window opened at its size"
else
  fail 1000x750 "no window"
fi
stop
[ $failed = 0 ] && echo "the blinking line shows its two phases whole, also once shown again and resized"
exit $failed
