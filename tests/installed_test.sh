#!/usr/bin/env bash
# An installed tree at work, as a learner meets it: started from an empty
# folder, with a home folder never used before.
#
#   tests/installed_test.sh PREFIX
#
# PREFIX holds bin/ and share/ (an install, or usr/ of an unpacked package);
# it need not be where the build meant to install it. Checks that the tool
# reads the data under PREFIX, that the headless runner shows the title
# screen there (of both editions), that the tool answers --help and
# --version, and that the window program, when PREFIX has it, makes
# ~/morvante with the sample database and the settings that open it, leaves
# the folder it was started from alone, and that the tool then finds the
# sample there.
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
"$prefix/bin/morvante-tool" --help >"$work/help" 2>&1 && grep -q "^Commands:" "$work/help" ||
  fail "morvante-tool --help does not list the commands on standard output with status 0"
"$prefix/bin/morvante-tool" --version | grep -q "^morvante-tool, Morvante [0-9]" ||
  fail "morvante-tool --version does not name the release"
# Every place the tool names is a folder there.
while read -r place; do
  [ -d "$place" ] || fail "morvante-tool where names $place, which is no folder"
done < <("$prefix/bin/morvante-tool" where)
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
  [ "$(head -c 6 "$HOME/morvante/DefDatb.tib" 2>/dev/null)" = sample ] ||
    fail "the first start did not name the sample in the settings"
  "$prefix/bin/morvante-tool" check sample >/dev/null ||
    fail "the tool, started elsewhere, does not find the sample in ~/morvante"
fi

[ $failed = 0 ] && echo "the installed tree in $prefix works"
exit $failed
