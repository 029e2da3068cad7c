#!/usr/bin/env bash
# Formats every C++ and QML file of the project in place (clang-format, qmlformat).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -co --exclude-standard -- '*.cpp' '*.h' | xargs -r clang-format -i
git ls-files -co --exclude-standard -- '*.qml' | xargs -r -n1 /usr/lib/qt6/bin/qmlformat -i
