#!/usr/bin/env bash
# Renders the README's screenshots offscreen: the program started on fresh local data against
# the development service, in its desktop and its mobile form.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
mirelo_install_deps
mirelo_build "$root"

mirelo_start_devserver "$root"
shot="$root/build/tools/mirelo-shot/mirelo-shot"
QT_QPA_PLATFORM=offscreen "$shot" app 1200x760 "$root/docs/home-desktop.png" 1500
QT_QPA_PLATFORM=offscreen "$shot" app 400x800 "$root/docs/home-mobile.png" 1500
# Both chat forms with a streamed answer, from the chat views' own test.
QT_QPA_PLATFORM=offscreen MIRELO_CHAT_SHOTS="$root/docs" \
  "$root/build/tests/module_core/tst_chat_views" chatDraws >/dev/null
echo "written: docs/home-desktop.png docs/home-mobile.png docs/chat-desktop.png docs/chat-mobile.png"
