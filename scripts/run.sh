#!/usr/bin/env bash
# Builds the programs and the tool and starts the program in a window.
#
#   scripts/run.sh [1.2|1.3|1.4] [--workdir FOLDER]
#
# Starts edition 1.4 (morvante14), or edition 1.3 (morvante) or 1.2
# (morvante12) when named. The
# program itself keeps its settings and the learner's databases in
# ~/morvante (or the folder named), created with the sample database on the
# first start.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
morvante_need_packages
dir=${MORVANTE_BUILD_DIR:-$morvante_root/build}
program=morvante14
case ${1:-} in
  1.2) program=morvante12; shift ;;
  1.3) program=morvante; shift ;;
  1.4) shift ;;
esac
morvante_configure "$dir"
# Everything the README names and `cmake --install` installs: the programs,
# the tools and the manual pages; the tests and benchmarks are left to
# scripts/test.sh.
morvante_make "$dir" morvante morvante12 morvante14 morvante-tool morvante-tool12 morvante_dist
exec "$dir/$program" "$@"
