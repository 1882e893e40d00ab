#!/usr/bin/env bash
# The window as it opens under Xvfb: at the largest whole multiple of
# 640 x 480 that fits the display, or at the size the learner gave it last
# time (kept as size=WIDTHxHEIGHT in ~/.config/morvante/window.conf when
# the program ends, beside the file's other lines, and taken only while it
# fits), or, once, in the file window-size an earlier build kept; with the
# program's icon; and each program
# with, as its class, the StartupWMClass of the desktop entry that starts it
# (so a dock ties the window to the entry it was started from). Status 77
# (skipped) when Xvfb, xdotool, xwininfo or xprop is missing.
#
#   tests/window_look_test.sh DESKTOP_DIR PROGRAM [PROGRAM...]
#
# The size and the icon are tried on the first program, the class on each.
set -u
desktop=$1
shift
programs=("$@")
program=$1
. "$(dirname "${BASH_SOURCE[0]}")/window_start.sh"
window_test look Xvfb xdotool xwininfo xprop

# size_is WINDOW SIZE: whether the window comes to that size within 5 s. A
# busy machine maps a window and applies a resize late, so a fixed pause
# would fail on load alone.
size_is() {
  for _ in $(seq 50); do
    [ "$(size_of "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# open SCREEN: Xvfb of that size and the program in it; sets $window.
open() {
  window=
  start_display "$1" || return
  HOME=$work/home start_program "$program" --workdir "$work/folder"
  find_window && sleep 0.5
}
# opened LABEL: whether the window came, a failure under LABEL if not.
opened() { [ -n "$window" ] || { fail "$1" "no window"; false; }; }

mkdir -p "$work/home"
# The display's size, and the window's size then.
for screen in 1024x768:640x480 1920x1080:1280x960 2000x1500:1920x1440; do
  open "${screen%%:*}"
  if [ -z "$window" ]; then
    fail "$screen" "no window"
  else
    size_is "$window" "${screen##*:}" || fail "$screen" "the window opened at $(size_of "$window")"
  fi
  if [ "$screen" = 1920x1080:1280x960 ] && [ -n "$window" ]; then
    # xprop draws the icon, headed by its size.
    xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail icon "the window has no 64 x 64 icon"
  fi
  end_all
done
conf=$work/home/.config/morvante/window.conf
grep -q '^size=' "$conf" 2>/dev/null && fail kept "a size the learner did not choose was kept"

# The learner makes the window 900 x 700 and ends the program: the next
# start opens at that size, on a display it fits, and not on one too small;
# the file's other lines stay.
mkdir -p "${conf%/*}"
printf "lines=exact\n# the learner's note\n" >"$conf"
open 1920x1080
if opened kept; then
  xdotool windowsize "$window" 900 700
  size_is "$window" 900x700 || fail kept "the window did not take the size 900 x 700"
  sleep 0.2
  end_program
  [ "$(cat "$conf" 2>/dev/null)" = "$(printf "lines=exact\n# the learner's note\nsize=900x700")" ] ||
    fail kept "window.conf holds '$(cat "$conf" 2>/dev/null)'"
fi
end_all
open 1920x1080
opened kept && { size_is "$window" 900x700 || fail kept "the next start opened at $(size_of "$window")"; }
end_all
open 800x600
opened kept && { size_is "$window" 640x480 || fail kept "on a display too small for it: $(size_of "$window")"; }
end_all

# The size an earlier build kept in a file of its own is taken when
# window.conf has none, and copied there; the old file is left alone.
rm -f "$conf"
echo 1000x750 >"${conf%/*}/window-size"
open 1920x1080
opened earlier && { size_is "$window" 1000x750 || fail earlier "the old file's size gave $(size_of "$window")"; }
end_all
[ "$(cat "$conf" 2>/dev/null)" = size=1000x750 ] || fail earlier "window.conf holds '$(cat "$conf" 2>/dev/null)'"
[ "$(cat "${conf%/*}/window-size")" = 1000x750 ] || fail earlier "the old file was changed"

# Each program's class is the StartupWMClass of the entry whose Exec starts it.
for program in "${programs[@]}"; do
  name=$(basename "$program")
  entry=$(grep -lx "Exec=$name" "$desktop"/*.desktop | head -n 1)
  want=$(sed -n 's/^StartupWMClass=//p' "$entry" 2>/dev/null)
  if [ -z "$entry" ] || [ -z "$want" ]; then
    fail class "no desktop entry in $desktop starts $name with a StartupWMClass"
    continue
  fi
  open 1920x1080
  if [ -z "$window" ]; then
    fail class "$name opened no window"
  else
    xprop -id "$window" WM_CLASS | grep -q "\"$want\"" ||
      fail class "$name's window has $(xprop -id "$window" WM_CLASS), its entry $(basename "$entry") says $want"
  fi
  end_all
done

[ $failed = 0 ] && echo "the window opens at the display's multiple or the learner's size (kept in window.conf, or taken from an earlier build's file), with its icon, and each program with its entry's class"
exit $failed
