#!/usr/bin/env bash
# Builds the benchmarks in bench/ and runs each; every figure is printed next to a baseline
# measured in the same run. Not part of the test run. Runs on a quiet machine give steady figures.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
MIRELO_PACKAGES+=(libsqlite3-dev zlib1g-dev) # the box benchmark's own baselines
MIRELO_PACKAGES+=(xvfb xauth) # the start-up and streaming benchmarks draw on a real X server
mirelo_install_deps
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRELO_WERROR=ON \
  -DMIRELO_BENCH=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
benchmarks=(bench_requester bench_markdown bench_chat bench_chat_list bench_chat_use
  bench_chat_versions bench_startup bench_streaming bench_box bench_export bench_search)
cmake --build "$build" --parallel "${MIRELO_JOBS:-$(nproc)}" --target "${benchmarks[@]}"

echo "== stream decoder (bench/requester)"
"$build/bench/requester/bench_requester"

echo "== Markdown view (bench/markdown)"
"$build/bench/markdown/bench_markdown"

echo "== chat state holder (bench/chat)"
"$build/bench/chat/bench_chat"

echo "== chat pane with a long conversation (bench/chat_list)"
"$build/bench/chat_list/bench_chat_list"

echo "== the desktop chat in use: session switch, memory over rounds (bench/chat_use)"
"$build/bench/chat_use/bench_chat_use"

echo "== a chat with versions: open and walk between them (bench/chat_versions)"
"$build/bench/chat_versions/bench_chat_versions"

echo "== start-up against a bare Qt Quick window (bench/startup)"
xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/startup/bench_startup"

echo "== streaming a long answer without a GPU, against the headless client (bench/streaming)"
xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/streaming/bench_streaming"

echo "== box store (bench/box)"
work="$(mktemp -d "$build/bench-box.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$build/bench/box/bench_box" "$work"

echo "== exporting a chat (bench/export)"
"$build/bench/export/bench_export"

echo "== search over every chat (bench/search)"
"$build/bench/search/bench_search"
