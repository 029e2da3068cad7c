#!/usr/bin/env bash
# Installs what is missing, builds, starts the local development service on 127.0.0.1:8765
# (the address the build's ServiceBaseUrl points at) and opens Mirelo against it. Options are the
# development service's, e.g. --openai-base-url http://127.0.0.1:11434/v1 --model NAME for a
# model server on this machine (see "Talk to a real model" in the README).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
mirelo_install_deps
mirelo_build "$root"

mirelo_start_devserver "$root" "$@"
echo "development service: $(grep -m1 "^listening on" "$MIRELO_DEVSERVER_LOG") (SMS codes are written to its log: $MIRELO_DEVSERVER_LOG)"
"$root/build/src/app/mirelo"
