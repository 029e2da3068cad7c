#!/usr/bin/env bash
# Installs what is missing, builds, starts the local development service on 127.0.0.1:8765
# (the address the build's ServiceBaseUrl points at) and opens Mirelo against it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
mirelo_install_deps
mirelo_build "$root"

log="$(mktemp)"
"$root/build/devserver/mirelo-devserver" --port 8765 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 100); do
  grep -q "^listening on" "$log" && break
  kill -0 "$server" 2>/dev/null || { cat "$log"; exit 1; }
  sleep 0.1
done
echo "development service: $(head -n1 "$log") (SMS codes are written to its log: $log)"
"$root/build/src/app/mirelo" "$@"
