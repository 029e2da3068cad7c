#!/usr/bin/env bash
# package_control.sh BUILD_DIR: builds the Debian package into a temporary folder and checks its
# control file: every package it depends on or recommends exists in the archive this machine
# installs from (Debian 12), and its programs and desktop files are in it.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb="$(ls "$work"/mirelo_*.deb)"

for field in Depends Recommends; do
  dpkg-deb -f "$deb" "$field" | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/:any//; s/ //g' |
    grep -v '^$' | sort -u >"$work/$field"
done
test -s "$work/Depends"
missing=0
for name in $(cat "$work/Depends" "$work/Recommends"); do
  if ! apt-cache show "$name" >/dev/null 2>&1; then
    echo "not a Debian 12 package: $name" >&2
    missing=1
  fi
done
[ "$missing" -eq 0 ]

dpkg-deb -c "$deb" >"$work/contents"
for file in ./usr/bin/mirelo ./usr/bin/mirelo-cli ./usr/bin/mirelo-devserver \
    ./usr/share/applications/org.mirelo.app.desktop ./usr/share/metainfo/org.mirelo.app.metainfo.xml; do
  grep -qF " $file" "$work/contents" || { echo "missing from the package: $file" >&2; exit 1; }
done
