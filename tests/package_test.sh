#!/usr/bin/env bash
# The Debian package, unpacked into a staging root and tried as a learner
# meets it, then put to the validators that are installed (lintian,
# desktop-file-validate, appstreamcli).
#
#   tests/package_test.sh DEB
#   tests/package_test.sh --cpack BUILD_DIR    makes the package of that build first
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ "$1" = --cpack ]; then
  (cd "$2" && cpack -G DEB >/dev/null) || { echo "cpack failed in $2" >&2; exit 1; }
  deb=$(ls -t "$2"/package/morvante_*.deb | head -n 1)
else
  deb=$1
fi
[ -f "$deb" ] || { echo "no package $deb" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/morvante-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

dpkg -x "$deb" "$work/root" || exit 1
usr=$work/root/usr
"$here/installed_test.sh" "$usr" || failed=1

# What the package must hold besides the programs and their data.
for f in share/doc/morvante/copyright share/doc/morvante/changelog.gz share/doc/morvante/README.md.gz \
         share/morvante/LICENSE-OFL.txt share/morvante/morvante-icon.png \
         share/applications/org.morvante.Morvante.desktop share/applications/org.morvante.Morvante13.desktop \
         share/applications/org.morvante.Morvante12.desktop \
         share/metainfo/org.morvante.Morvante.metainfo.xml share/icons/hicolor/scalable/apps/org.morvante.Morvante.svg; do
  [ -f "$usr/$f" ] || fail "the package has no /usr/$f"
done
for size in 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x$size/apps/org.morvante.Morvante.png
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  [ "$(od -An -tx1 -j16 -N8 "$png" 2>/dev/null | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
    fail "the ${size}x$size icon is missing or not $size pixels square"
done
for program in "$usr"/bin/*; do
  [ -e "$usr/share/man/man1/$(basename "$program").1.gz" ] || fail "no manual page for $(basename "$program")"
done
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the dependencies do not name SDL (shlibdeps)"

if command -v lintian >/dev/null; then
  # Errors and warnings fail; information and pedantic notes do not.
  tags=$(lintian --fail-on none "$deb" 2>/dev/null | grep -E '^[EW]: ')
  [ -z "$tags" ] || fail "lintian: $tags"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$usr/share/metainfo/org.morvante.Morvante.metainfo.xml" >/dev/null ||
    fail "appstreamcli refuses the metainfo"
fi
if command -v desktop-file-validate >/dev/null; then
  for f in "$usr"/share/applications/*.desktop; do
    [ -z "$(desktop-file-validate "$f" 2>&1)" ] || fail "desktop-file-validate refuses $f"
  done
fi

[ $failed = 0 ] && echo "the package $(basename "$deb") installs and works"
exit $failed
