#!/usr/bin/env bash
# package_control.sh BUILD_DIR: builds the Debian package into a temporary folder and checks it as
# apt and Debian would: every package it depends on or recommends exists in the archive this
# machine installs from (Debian 12), its programs, desktop files and manual pages are in it, the
# manual pages tell the tools' commands and options, and Debian's checker finds nothing to say.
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
    ./usr/bin/mirelo-box ./usr/share/applications/org.mirelo.app.desktop \
    ./usr/share/metainfo/org.mirelo.app.metainfo.xml \
    ./usr/share/doc/mirelo/copyright ./usr/share/doc/mirelo/changelog.Debian.gz \
    ./usr/share/man/man1/mirelo.1.gz ./usr/share/man/man1/mirelo-cli.1.gz \
    ./usr/share/man/man1/mirelo-box.1.gz ./usr/share/man/man1/mirelo-devserver.1.gz; do
  grep -qF " $file" "$work/contents" || { echo "missing from the package: $file" >&2; exit 1; }
done

# Each packaged tool's page, rendered as `man` shows it once the package is installed, has an entry
# for every command its --help names (the first word of a line indented by two spaces) and tells
# of every option.
dpkg-deb -x "$deb" "$work/root"
for tool in mirelo-cli mirelo-box mirelo-devserver; do
  help="$("$work/root/usr/bin/$tool" --help)"
  MANWIDTH=200 man -l "$work/root/usr/share/man/man1/$tool.1.gz" 2>"$work/man-errors" |
    col -b >"$work/$tool.txt"
  [ ! -s "$work/man-errors" ] || { cat "$work/man-errors" >&2; exit 1; }
  for command in $(sed -nE 's/^  ([a-z][a-z-]+) .*/\1/p' <<<"$help"); do
    grep -qE "^ +$command( |$)" "$work/$tool.txt" ||
      { echo "the manual page of $tool has no entry for $command" >&2; exit 1; }
  done
  for option in $(grep -oE -- '--[a-z][a-z-]+' <<<"$help" | sort -u); do
    grep -qwF -- "$option" "$work/$tool.txt" ||
      { echo "the manual page of $tool does not tell of $option" >&2; exit 1; }
  done
done

# Debian's own checker: any error or warning fails; the tags it is told to pass over are in the
# package's lintian overrides, each with its reason.
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 ||
  { cat "$work/lintian" >&2; exit 1; }
cat "$work/lintian"
