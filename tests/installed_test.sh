#!/usr/bin/env bash
# An installed tree at work, as a learner meets it: started from an empty
# folder, with a home folder never used before.
#
#   tests/installed_test.sh PREFIX
#
# PREFIX holds bin/ and share/ (an install, or usr/ of an unpacked package);
# it need not be where the build meant to install it. Checks that the tool
# reads the data under PREFIX, that the headless runner shows the title
# screen there (of both editions), and that the window program, when PREFIX has
# it, makes ~/morvante with the sample database and leaves the folder it was
# started from alone.
set -u
prefix=$(cd "$1" && pwd) || exit 1
scenarios=$(cd "$(dirname "${BASH_SOURCE[0]}")/scenarios" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-installed-XXXXXX")
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/start" "$work/home" "$work/screens"
export HOME=$work/home
unset MORVANTE_WORKDIR
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
cd "$work/start" || exit 1

share=$prefix/share/morvante
for name in lista.ord mainfont.ord assist.ord slide.ord input.ord sample.tib; do
  got=$("$prefix/bin/morvante-tool" where "$name")
  [ "$got" = "$share/$name" ] || fail "$name found at '$got', not in $share"
done

if ! "$prefix/bin/morvante-tool" run --screens "$work/screens" "$scenarios/title.script"; then
  fail "the headless runner did not run its title script"
elif ! diff -u "$scenarios/title.expected/title.txt" "$work/screens/title.txt" >&2; then
  fail "the title screen differs"
fi
"$prefix/bin/morvante-tool" run --edition 1.2 "$scenarios/title.v12.script" ||
  fail "the headless runner of edition 1.2 did not run its title script"
[ -z "$(ls -A "$work/start")" ] || fail "the headless runner left files: $(ls -A "$work/start")"
rm -rf "$work/start"/*

# The window program on SDL's dummy display: it sets up its working folder
# before the title screen, then waits for a key until it is stopped.
if [ -x "$prefix/bin/morvante" ]; then
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/bin/morvante" 2>"$work/err" &
  pid=$!
  for _ in $(seq 100); do
    [ -f "$HOME/morvante/sample.tib" ] && [ -f "$HOME/morvante/sample.tih" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 0.3
  if ! kill -0 "$pid" 2>/dev/null; then
    fail "the window program ended at once: $(cat "$work/err")"
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
  for f in sample.tib sample.tih; do
    cmp -s "$share/$f" "$HOME/morvante/$f" || fail "$f is not the shipped sample in ~/morvante"
  done
  [ -z "$(ls -A "$work/start")" ] || fail "the window program wrote into the folder it was started from"
  grep -q "$HOME/morvante" "$work/err" || fail "the first start did not say where the databases are kept"
fi

[ $failed = 0 ] && echo "the installed tree in $prefix works"
exit $failed
