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
for f in sample.tib sample.tih; do
  if [ -f "$dir/data/$f" ] && [ ! -e "$home/$f" ]; then cp "$dir/data/$f" "$home/$f"; fi
done
cd "$home" && exec "$dir/$program"
