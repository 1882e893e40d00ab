#!/usr/bin/env bash
# Builds the program and starts it in a window.
#
#   scripts/run.sh          edition 1.3 (morvante)
#   scripts/run.sh 1.2      edition 1.2 (morvante12)
#
# The program works in $HOME/morvante, where it keeps its settings and the
# learner's databases. The sample database is copied there the first time.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
morvante_need_packages
dir=${MORVANTE_BUILD_DIR:-$morvante_root/build}
program=morvante
[ "${1:-}" = 1.2 ] && program=morvante12
morvante_configure "$dir"
morvante_make "$dir" "$program"

home=$HOME/morvante
mkdir -p "$home" || exit 1
# The sample is copied as a pair, and only when neither file is there: a
# learner's own sample.tib or sample.tih is never overwritten or half-matched.
if [ ! -e "$home/sample.tib" ] && [ ! -e "$home/sample.tih" ]; then
  cp "$dir/data/sample.tib" "$dir/data/sample.tih" "$home/" || exit 1
fi
cd "$home" && exec "$dir/$program"
