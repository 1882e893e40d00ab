#!/usr/bin/env bash
# The Debian source package (debian/): `dpkg-buildpackage -us -uc -b` on a
# copy of the tree builds the same binary package as CPack does
# (scripts/package.sh): the same files with the same modes, the same
# control fields, and it passes tests/package_test.sh (lintian among them)
# and its own test, debian/tests/installed.
#
#   tests/debian_test.sh SOURCE_ROOT CPACK_DEB WORK_DIR
set -u
root=$1 cpack_deb=$2 work=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$work"
mkdir -p "$work/src" || exit 1
# The tree as committed and as changed, without builds: git's files when it
# is a checkout.
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - --) | tar -xf - -C "$work/src" || exit 1
else
  (cd "$root" && tar -cf - --exclude='./build*' --exclude=./.git .) | tar -xf - -C "$work/src" || exit 1
fi
if ! (cd "$work/src" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1; then
  tail -40 "$work/build.log" >&2
  echo "FAIL: dpkg-buildpackage did not build the package (log: $work/build.log)" >&2
  exit 1
fi
deb=$(ls "$work"/morvante_*.deb 2>/dev/null | head -n 1)
[ -f "$deb" ] || { echo "FAIL: dpkg-buildpackage made no morvante_*.deb" >&2; exit 1; }
failed=0

# Files: path, mode and owner; the size too but for the programs, which two
# builds need not lay out alike (debhelper passes the compiler flags its own
# way). dpkg-deb lists the root folder, CPack does not.
contents() {
  dpkg-deb -c "$1" | awk '$6 != "./" {size = $3; if ($6 ~ /^\.\/usr\/bin\//) size = "-"; print $1, $2, size, $6, $7, $8}' | sort
}
if ! diff -u <(contents "$cpack_deb") <(contents "$deb") >"$work/contents.diff"; then
  echo "FAIL: the two packages hold different files (< CPack, > dpkg-buildpackage):" >&2
  cat "$work/contents.diff" >&2
  failed=1
fi
for field in Package Version Architecture Maintainer Section Priority Homepage Description Depends; do
  a=$(dpkg-deb -f "$cpack_deb" "$field") b=$(dpkg-deb -f "$deb" "$field")
  if [ "$field" = Depends ]; then
    a=$(echo "$a" | tr ',' '\n' | sed 's/^ *//' | sort) b=$(echo "$b" | tr ',' '\n' | sed 's/^ *//' | sort)
  fi
  [ "$a" = "$b" ] || { echo "FAIL: $field differs: CPack '$a', dpkg-buildpackage '$b'" >&2; failed=1; }
done
"$here/package_test.sh" "$deb" || failed=1
# The package's own test (debian/tests/), on the package unpacked.
dpkg -x "$deb" "$work/root" || exit 1
(cd "$work/src" && PATH=$work/root/usr/bin:$PATH debian/tests/installed) >"$work/autopkgtest.log" 2>&1 ||
  { cat "$work/autopkgtest.log" >&2; echo "FAIL: debian/tests/installed" >&2; failed=1; }
[ $failed = 0 ] && echo "dpkg-buildpackage builds the package CPack builds: $(basename "$deb")"
exit $failed
