#!/usr/bin/env bash
# The desktop entries, the AppStream metainfo and the manual pages pass the
# validators that are installed; status 77 (skipped) when none is.
#
#   tests/dist_validate_test.sh DESKTOP_DIR BUILT_DIST_DIR [TOOL MAN_SOURCE]
#
# DESKTOP_DIR holds the .desktop files; BUILT_DIST_DIR the configured
# metainfo and man/*.1.gz of a build. With TOOL and the scdoc source of its
# manual page, every subcommand the tool lists must be in the page too.
set -u
desktop=$1 built=$2
ran=0 failed=0
if [ $# -ge 4 ]; then
  commands=$("$3" --help | awk '/^Commands:/ {c = 1; next} /^$/ {c = 0} c {print $1}')
  [ -n "$commands" ] || { echo "'$3 --help' lists no commands" >&2; failed=1; }
  for command in $commands; do
    grep -qE "(^|, )\*$command\*" "$4" || { echo "the manual page $4 does not describe '$command'" >&2; failed=1; }
  done
fi
if command -v desktop-file-validate >/dev/null; then
  ran=1
  for f in "$desktop"/*.desktop; do
    out=$(desktop-file-validate "$f" 2>&1)
    if [ $? -ne 0 ] || [ -n "$out" ]; then
      echo "desktop-file-validate $f: $out" >&2
      failed=1
    fi
  done
fi
if command -v appstreamcli >/dev/null; then
  ran=1
  for f in "$built"/*.metainfo.xml; do
    appstreamcli validate --no-net --explain "$f" >&2 || failed=1
  done
fi
if command -v man >/dev/null && [ -d "$built/man" ]; then
  ran=1
  for f in "$built"/man/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$f" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
      echo "man $f: $warnings" >&2
      failed=1
    fi
  done
fi
[ $ran = 0 ] && { echo "no validator installed"; exit 77; }
exit $failed
