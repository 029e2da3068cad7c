#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless. Non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
mirelo_install_deps
mirelo_build "$root"
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
cd "$root/build"
ctest --output-on-failure --timeout 300 -j "$(nproc)"
