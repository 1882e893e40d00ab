#!/usr/bin/env bash
# The CPU the window program costs while it waits for a key, on three
# screens: the title screen (graphics, nothing blinking: the yardstick), the
# main menu (text, nothing blinking) and the quiz warning of a start without
# a database (text with a blinking line); and first, the yardstick of the
# blinking line, a bare SDL window of the same size on the same renderer
# presenting at the blink's rate (tools/bare_window.c, built here).
#
#   tools/measure_idle.sh [PROGRAM [SECONDS [WIDTHxHEIGHT]]]
#
# Starts Xvfb (1280 x 1024) with openbox on a display of its own, runs
# PROGRAM (default build/morvante) with a fresh home folder in a window of
# WIDTHxHEIGHT (default 1280x960, the size it opens at on that display; kept
# for it in the home's window.conf), drives it with xdotool and reads the
# process's user and system time from /proc/PID/stat over SECONDS (default
# 30) on each screen. Needs
# the Debian packages xvfb, openbox and xdotool, and a C compiler with
# libsdl2-dev. SDL_RENDER_DRIVER and other SDL variables pass through.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-$root/build/morvante}
seconds=${2:-30}
size=${3:-1280x960}
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-idle-XXXXXX")
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
# A display number the server finds free, so that no other server's
# windows are taken for the program's.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
mkdir "$work/home"
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
measure() {
  sleep 2
  local before after
  before=$(cpu)
  sleep "$seconds"
  after=$(cpu)
  awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" -v name="$1" \
    'BEGIN { printf "%-40s %5.2f%% of one core\n", name, 100 * d / t / s }'
}
# Waits for a window of the process $pid whose name matches $1 and prints
# its id.
window_named() {
  local found=
  for _ in $(seq 50); do
    found=$(xdotool search --pid "$pid" --name "$1" 2>/dev/null | head -n 1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] || { echo "no window" >&2; exit 1; }
  echo "$found"
}

# shellcheck disable=SC2046
cc -O2 "$root/tools/bare_window.c" $(sdl2-config --cflags --libs) -o "$work/bare_window" || exit 1
"$work/bare_window" "${size%x*}" "${size#*x}" >/dev/null 2>&1 &
pid=$!
pids+=($pid)
window_named "Bare window" >/dev/null
measure "bare SDL window (the yardstick)"
kill "$pid"

# A working folder with a word file of its own named like the sample's, so
# that no sample is copied in and no database opens: the quiz then warns.
mkdir -p "$work/home/morvante" "$work/home/.config/morvante"
: >"$work/home/morvante/sample.tib"
echo "size=$size" >"$work/home/.config/morvante/window.conf"
HOME=$work/home SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$program" >/dev/null 2>&1 &
pid=$!
pids+=($pid)
window=$(window_named Morvante)
measure "title screen (graphics)"
xdotool key --window "$window" Return
measure "main menu (text, nothing blinking)"
for key in Right Right Return Return; do
  xdotool key --window "$window" "$key"
  sleep 0.5
done
measure "quiz warning (text, a blinking line)"
