#!/usr/bin/env bash
# Installs what is missing, builds, and opens Mirelo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
mirelo_install_deps
mirelo_build "$root"
exec "$root/build/src/app/mirelo" "$@"
