#!/usr/bin/env bash
# The browser build: build-web/ holds the page, the game's script and wasm
# and the content packages; build-wasm/node/ the same game for node (tests).
# Run from the top of the tree after a native build (its cooked content/).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
JOBS=${JOBS:-$(nproc)}
NATIVE=$(realpath "${NATIVE_BUILD:-build}")

bash tools/install_deps.sh emscripten dpkg-dev tcl
export NODE_PATH=/usr/share/nodejs  # emcc finds acorn there
cmake --build "$NATIVE" --parallel "$JOBS" --target content
deps=$(JOBS=$JOBS bash tools/web/deps.sh)
emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=Release -DESCAPE_PLATFORM_MODE=Web -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DESCAPE_WEB_DEPS="$deps" -DESCAPE_WEB_CONTENT="$NATIVE/content" -DESCAPE_WEB_OUT="$PWD/build-web" >/dev/null
cmake --build build-wasm --parallel "$JOBS"
echo "make web: the page is in build-web/ ($(du -sh build-web | cut -f1)); node's game in build-wasm/node/"
