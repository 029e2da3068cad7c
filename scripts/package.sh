#!/usr/bin/env bash
# Builds the Debian package build/package/mirelo_<version>-<build>_<arch>.deb: the program,
# mirelo-cli, mirelo-box and mirelo-devserver, depending on the Debian packages they need at run
# time, with its manual pages, copyright file and changelog, and checks it with Debian's lintian
# (any error or warning fails). Install it with: apt-get install ./build/package/mirelo_*.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
mirelo_install_deps
mirelo_build "$root"
rm -f "$root"/build/package/mirelo_*.deb
(cd "$root/build" && cpack -G DEB -B "$root/build/package" >/dev/null)
deb="$(ls "$root"/build/package/mirelo_*.deb)"
lintian --fail-on error,warning "$deb"
echo "$deb"
