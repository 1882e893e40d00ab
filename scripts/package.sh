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
# (tests/package_test.sh).
set -u
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
morvante_need_packages
dir=${MORVANTE_PACKAGE_DIR:-$morvante_root/build-package}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
# Build type None: Debian's flags alone (-O2 with the hardening), as a
# Debian package is built.
morvante_configure "$dir" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DMORVANTE_BENCH=OFF -DMORVANTE_WERROR=OFF
morvante_make "$dir"
rm -f "$dir"/package/*.deb
(cd "$dir" && cpack -G DEB >/dev/null) || exit 1
deb=$(ls "$dir"/package/morvante_*.deb)
"$morvante_root/tests/package_test.sh" "$deb" || exit 1
echo "$deb"
