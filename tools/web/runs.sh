#!/usr/bin/env bash
# Every run of tests/scripts/ played by the browser build's game under node
# as well as by the native program, by the same runner rules
# (tests/script/ScriptRunsTest.cpp): the same exit codes, the same final
# save. Needs `make build` and `make web` first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
JOBS=${JOBS:-$(nproc)}
NATIVE=${NATIVE_BUILD:-build}
ESCAPE_NODE_GAME=$PWD/build-wasm/node/escape_node.js \
  ctest --test-dir "$NATIVE" -R '^Scripts/ScriptRuns\.' --output-on-failure --no-tests=error -j "$JOBS"
