#!/usr/bin/env bash
# Runs one scenario script headless in a fresh directory and compares its
# screen dumps with the checked-in expectations.
#
#   tests/run_scenario.sh TOOL tests/scenarios/NAME.script
#
# NAME.files/ (beside the script), when present, is copied into the directory
# first: settings variants, databases. Every `screen FILE` of the script must
# match NAME.expected/FILE; MORVANTE_UPDATE_GOLDEN=1 rewrites the expectations
# instead. NAME.expected/files/, when present, is the whole directory as the
# script must leave it: the same files, each byte for byte. A script named NAME.v12.script runs the edition 1.2 program (its
# folders are NAME.v12.files/ and NAME.v12.expected/), NAME.v14.script
# edition 1.4.
set -u
tool=$1
script=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
base=${script%.script}
edition=()
case $script in
  *.v12.script) edition=(--edition 1.2) ;;
  *.v14.script) edition=(--edition 1.4) ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-scenario-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/run" "$work/screens"
if [ -d "$base.files" ]; then cp -R "$base.files/." "$work/run/"; fi

(cd "$work/run" && "$tool" run "${edition[@]}" --screens "$work/screens" "$script")
status=$?
if [ $status -ne 0 ]; then
  echo "$(basename "$script"): morvante-tool run exited with $status" >&2
  exit $status
fi

expected=$base.expected
failed=0
for dump in "$work/screens"/*; do
  [ -e "$dump" ] || continue
  name=$(basename "$dump")
  case $name in *.png) continue ;; esac
  if [ "${MORVANTE_UPDATE_GOLDEN:-0}" = 1 ]; then
    mkdir -p "$expected"
    cp "$dump" "$expected/$name"
    echo "updated $expected/$name"
  elif [ ! -f "$expected/$name" ]; then
    echo "$(basename "$script"): no expectation $expected/$name (run with MORVANTE_UPDATE_GOLDEN=1 to make it)" >&2
    failed=1
  elif ! diff -u "$expected/$name" "$dump" >&2; then
    echo "$(basename "$script"): screen $name differs from $expected/$name" >&2
    failed=1
  fi
done
if [ -d "$expected/files" ]; then
  if [ "${MORVANTE_UPDATE_GOLDEN:-0}" = 1 ]; then
    rm -rf "$expected/files" && mkdir "$expected/files" && cp -R "$work/run/." "$expected/files/"
    echo "updated $expected/files"
  elif ! diff -r "$expected/files" "$work/run" >&2; then
    echo "$(basename "$script"): the files left differ from $expected/files" >&2
    failed=1
  fi
fi
if [ -d "$expected" ] && [ "${MORVANTE_UPDATE_GOLDEN:-0}" != 1 ]; then
  for want in "$expected"/*; do
    [ -e "$want" ] || continue
    [ "$(basename "$want")" = files ] && continue
    if [ ! -e "$work/screens/$(basename "$want")" ]; then
      echo "$(basename "$script"): the script made no screen $(basename "$want")" >&2
      failed=1
    fi
  done
fi
exit $failed
