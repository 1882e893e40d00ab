# Sourced by the window tests: an Xvfb of their own, openbox where asked, and
# the program in it with its output kept in the work folder ($work, which
# window_test makes), then the wait for its window, which says why
# when none comes. The waits are generous and left as soon as met, since the
# suite runs beside builds.

pids=()
app=
window=
failed=0

# window_test KIND TOOL...: the test skipped (status 77) unless every tool
# is installed; else its work folder, removed at the end with all it started.
window_test() {
  local kind=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-$kind-XXXXXX")
  trap 'end_all; rm -rf "$work"' EXIT
}

fail() {
  echo "FAIL ($1): $2" >&2
  failed=1
}

# A big-endian word of the header of an XWD dump at byte offset $2.
word() { od -An -tu4 --endian=big -j "$2" -N4 "$1" | tr -d ' '; }
size_of() { xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }

# end_all: ends what was started, the latest first, waiting for each, so
# that a program is gone (its working folder and its locks free) before the
# next one starts, and a display before its server's next one.
end_all() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; --i)); do
    kill "${pids[i]}" 2>/dev/null
    wait "${pids[i]}" 2>/dev/null
  done
  pids=()
  app=
}

# start_display SIZE: an Xvfb with one screen of SIZE (WIDTHxHEIGHT), as
# $DISPLAY. Xvfb gives its number once it takes connections. Without
# -noreset it starts itself afresh each time its last client leaves (such as
# each xdotool call made while waiting for the window), and a program that
# connects meanwhile is turned away: on a busy machine, often.
start_display() {
  local number=$work/display
  rm -f "$number"
  exec 3>"$number"
  Xvfb -displayfd 3 -screen 0 "$1"x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 300); do
    [ -s "$number" ] && break
    sleep 0.1
  done
  if [ ! -s "$number" ]; then
    echo "Xvfb gave no display within 30 s; it printed:" >&2
    sed 's/^/  /' "$work/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=:$(cat "$number")
}

# start_openbox: openbox on the display, given a second to take it.
start_openbox() {
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
  sleep 1
}

# start_program PROGRAM [ARGUMENT...]: the program on the display, without
# sound, as $app; its output goes to program.log in the work folder.
start_program() {
  SDL_AUDIODRIVER=dummy "$@" >"$work/program.log" 2>&1 &
  app=$!
  pids+=($app)
}

# end_program: ends the program alone, waiting for it (it keeps the window's
# size as it ends).
end_program() {
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  local p left=()
  for p in "${pids[@]}"; do [ "$p" = "$app" ] || left+=("$p"); done
  pids=("${left[@]}")
  app=
}

# running: whether the program has not ended.
running() {
  local stat
  stat=$(ps -o stat= -p "$app" 2>/dev/null)
  [ -n "$stat" ] && [[ $stat != Z* ]]
}

# find_window: the program's window as $window, waited for up to 30 s; when
# none comes, whether the program still runs and what it printed.
find_window() {
  window=
  for _ in $(seq 300); do
    window=$(xdotool search --name '^Morvante' 2>/dev/null | head -n 1)
    [ -n "$window" ] && return 0
    running || break
    sleep 0.1
  done
  local state="still runs"
  if ! running; then
    wait "$app" 2>/dev/null
    state="ended with status $?"
  fi
  echo "no window came on $DISPLAY: the program $state, and printed:" >&2
  sed 's/^/  /' "$work/program.log" >&2
  if [ -s "$work/xvfb.log" ]; then
    echo "Xvfb printed:" >&2
    sed 's/^/  /' "$work/xvfb.log" >&2
  fi
  return 1
}
