#!/bin/sh
# Installs the dependencies, builds the game optimised (in build-release, apart
# from the test build) and starts it.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DSKARNEL_BUILD_TESTS=OFF -DSKARNEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-release -j"$(nproc)"
exec build-release/Skarnel
