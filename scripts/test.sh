#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless. Non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
mirelo_install_deps
mirelo_build "$root"

export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
# Tests get a home of their own, and a private D-Bus session with an unlocked keyring so the
# credential store is the real one.
test_home="$(mktemp -d)"
trap 'rm -rf "$test_home"' EXIT
mkdir -m 700 "$test_home/run"
cd "$root/build"
HOME="$test_home" XDG_RUNTIME_DIR="$test_home/run" dbus-run-session -- sh -c '
  eval "$(printf "mirelo\n" | gnome-keyring-daemon --unlock --components=secrets)" >/dev/null
  ctest --output-on-failure --timeout 300 -j "$(nproc)"'
