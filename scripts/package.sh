#!/usr/bin/env bash
# Builds the Debian package of Morvante with CPack and tries it.
#
#   scripts/package.sh
#
# The package is built in build-package/ (or $MORVANTE_PACKAGE_DIR) for the
# prefix /usr, with Debian's hardening flags, without the tests and the
# benchmarks, with warnings left as warnings (a release built by another
# compiler must not fail on a warning it newly gives), and is left in its
# package/ folder. It is then unpacked into a staging root and started from
# an empty folder with a fresh home folder, and put to lintian,
# desktop-file-validate and appstreamcli where they are installed
# (tests/package_test.sh). Then:
# - it is built once more, in another folder, and must come out byte for
#   byte the same (the files are dated by debian/changelog);
# - where debhelper is installed, the Debian source package (debian/) is
#   built with dpkg-buildpackage from a copy of the tree and must give the
#   same package (tests/debian_test.sh).
set -u
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
morvante_need_packages
dir=${MORVANTE_PACKAGE_DIR:-$morvante_root/build-package}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# From the top of the tree, so that dpkg-buildflags maps its paths to "."
# as it does under dpkg-buildpackage.
cd "$morvante_root" || exit 1
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"

# Builds the package in $1 and prints its path.
build() {
  # Build type None: Debian's flags alone (-O2 with the hardening), as a
  # Debian package is built.
  # The build folder's own path is mapped away too: two builds in two
  # folders then give the same programs (their build ids hash the debugging
  # information, which names the folder).
  mkdir -p "$1" || exit 1
  local at
  at=$(cd "$1" && pwd)
  morvante_configure "$1" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    "-DCMAKE_CXX_FLAGS=$cxxflags -ffile-prefix-map=$at=/build" "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DMORVANTE_BENCH=OFF -DMORVANTE_WERROR=OFF
  morvante_make "$1" >&2
  rm -f "$1"/package/*.deb
  (cd "$1" && cpack -G DEB >/dev/null) || exit 1
  ls "$1"/package/morvante_*.deb
}

deb=$(build "$dir") || exit 1
"$morvante_root/tests/package_test.sh" "$deb" || exit 1

again=$(build "$dir/again") || exit 1
if ! cmp -s "$deb" "$again"; then
  echo "FAIL: two builds of the same tree gave different packages: $deb and $again" >&2
  exit 1
fi
echo "a second build gives the same package, byte for byte"

if command -v dpkg-buildpackage >/dev/null && command -v dh >/dev/null; then
  "$morvante_root/tests/debian_test.sh" "$morvante_root" "$deb" "$dir/debian" || exit 1
else
  echo "the Debian source package was left out (it needs debhelper)"
fi
echo "$deb"
