#!/usr/bin/env bash
# Builds the program as a web page and serves it on this machine.
#
#   scripts/web.sh              build into ./build-web and serve on 127.0.0.1:8080
#   scripts/web.sh --build      build only
#   scripts/web.sh --bench      the page against the native program (tests/web/bench.mjs)
#   MORVANTE_WEB_PORT=N scripts/web.sh    serve on another port
#
# The page keeps its working folder (settings and databases) in the
# browser's storage for this address; once visited it works with no server,
# and it can be installed as an application.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
morvante_need_web_packages
dir=$(morvante_build_web) || exit 1
[ "${1:-}" = --build ] && { echo "$dir/web"; exit 0; }
if [ "${1:-}" = --bench ]; then
  morvante_need_packages
  native=${MORVANTE_BUILD_DIR:-$morvante_root/build}
  morvante_configure "$native"
  morvante_make "$native" morvante-bench morvante-tool
  cd "$morvante_root/tests/web" || exit 1
  [ -f node_modules/.package-lock.json ] || npm ci --no-audit --no-fund --loglevel=error >&2 || exit 1
  exec node bench.mjs "$native/morvante-bench" "$dir/web" "$native/morvante-tool"
fi
# Compressed where the browser accepts it (scripts/serve-page.mjs).
exec node "$morvante_root/scripts/serve-page.mjs" "$dir/web" "${MORVANTE_WEB_PORT:-8080}"
