#!/usr/bin/env bash
# installed_tree.sh BUILD_DIR: installs into a temporary prefix and checks what a desktop sees
# there: the menu entry and the metainfo pass their validators, the icon comes in every size,
# the binaries carry no path into the build tree, and the command of the menu entry starts the
# program (offscreen, in an empty home) up to its home page.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
pid=""
prefix="$work/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null

desktop="$prefix/share/applications/org.mirelo.app.desktop"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.mirelo.app.metainfo.xml"
for size in 16 22 24 32 48 64 128 256 512; do
  test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/org.mirelo.app.png"
done
test -s "$prefix/share/icons/hicolor/scalable/apps/org.mirelo.app.svg"
for program in mirelo mirelo-cli mirelo-devserver mirelo-box; do
  test -x "$prefix/bin/$program"
  if readelf -d "$prefix/bin/$program" | grep -E "R(UN)?PATH" | grep -qF "$build"; then
    echo "$program still looks for libraries in the build tree" >&2
    exit 1
  fi
done

# The menu entry's command, found on the PATH as a desktop would, run from an unrelated folder.
command="$(sed -n 's/^Exec=//p' "$desktop")"
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
cd "$work/home"
env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
  QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
  $command >"$work/log" 2>&1 &
pid=$!
for _ in $(seq 600); do
  if grep -q "首页已显示" "$work/log"; then
    if grep -E "is not installed|failed to load component|ReferenceError|TypeError|根视图创建失败" "$work/log"; then
      echo "the installed program reported QML errors" >&2
      exit 1
    fi
    exit 0
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
echo "the installed program did not show its home; its log:" >&2
cat "$work/log" >&2
exit 1
