#!/bin/sh
# Installs the dependencies, builds the game and starts it.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKARNEL_BUILD_TESTS=OFF -DSKARNEL_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec build/Skarnel
