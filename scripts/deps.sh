#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, skipping those
# already present. Sourced by run.sh and test.sh.
set -euo pipefail

MIRELO_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-tools-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qtqml-models qml6-module-qt-labs-qmlmodels qml6-module-qttest
  qcoro-qt6-dev nlohmann-json3-dev libcpp-httplib-dev libssl-dev zlib1g-dev qtkeychain-qt6-dev
  libcmark-gfm-dev libcmark-gfm-extensions-dev libsource-highlight-dev
  fonts-noto-cjk fonts-noto-color-emoji
  # The shipped fonts are unpacked from WOFF2 at build time: decoding them at start is slow.
  woff2
  libqrencode-dev qt6-svg-dev qt6-image-formats-plugins qt6-webview-dev qml6-module-qtwebview
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel qml6-module-qtquick-shapes
  qml6-module-qt5compat-graphicaleffects
  dbus gnome-keyring
  # Tests read back the QR codes the program draws.
  libzbar-dev
  # Speech output: Qt TextToSpeech, its speech-dispatcher engine and the espeak-ng voices.
  qt6-speech-dev qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng
  # Crash reports: stack walks, also inside a signal handler.
  libunwind-dev
  # Installing and packaging: checks of the menu entry and the metainfo; the Debian package, the
  # tools' manual pages made from their --help, and Debian's checker of packages.
  desktop-file-utils appstream dpkg-dev file help2man lintian man-db
  # Journeys: a real X server, real input, the accessibility bus and its Python binding.
  xvfb xdotool xclip at-spi2-core python3-pyatspi
)

mirelo_install_deps() {
  local missing=()
  for p in "${MIRELO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Configures and builds into build/ (Release with asserts kept, ccache when present).
mirelo_build() {
  local root="$1"
  cmake -S "$root" -B "$root/build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DMIRELO_WERROR=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
  cmake --build "$root/build" --parallel "$(nproc)"
}

# Starts the built development service on 127.0.0.1:8765 (the build's ServiceBaseUrl) in the
# background, waits until it listens, and stops it when the calling script exits. Its log path
# is left in MIRELO_DEVSERVER_LOG (SMS codes are written there).
mirelo_start_devserver() {
  local root="$1"
  shift # what follows goes to the development service (devserver/README.md), e.g. a model
  MIRELO_DEVSERVER_LOG="$(mktemp)"
  "$root/build/devserver/mirelo-devserver" --port 8765 "$@" >"$MIRELO_DEVSERVER_LOG" 2>&1 &
  MIRELO_DEVSERVER_PID=$!
  trap 'kill "$MIRELO_DEVSERVER_PID" 2>/dev/null; wait "$MIRELO_DEVSERVER_PID" 2>/dev/null; rm -f "$MIRELO_DEVSERVER_LOG"' EXIT
  for _ in $(seq 100); do
    grep -q "^listening on" "$MIRELO_DEVSERVER_LOG" && return 0
    kill -0 "$MIRELO_DEVSERVER_PID" 2>/dev/null || { cat "$MIRELO_DEVSERVER_LOG"; return 1; }
    sleep 0.1
  done
}
