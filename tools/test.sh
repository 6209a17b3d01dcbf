#!/bin/sh
# Installs the dependencies, builds everything with warnings as errors and runs
# every test. With --sanitize the build uses Clang with AddressSanitizer and
# UndefinedBehaviorSanitizer (optimised with -O1, as they suggest), and adds
# the fuzz targets of tests/fuzz (each run for a few seconds as a test); the
# plain build uses GCC, so that both compilers stay free of warnings.
set -e
cd "$(dirname "$0")/.."
BUILD=build
FLAGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKARNEL_BUILD_BENCH=ON -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++"
if [ "$1" = "--sanitize" ]; then
  BUILD=build-sanitize
  FLAGS="-DCMAKE_BUILD_TYPE=Debug -DSKARNEL_SANITIZE=ON -DSKARNEL_FUZZ=ON -DSKARNEL_BUILD_BENCH=OFF
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
  export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
if [ "$SKIP_DEPS" != "1" ]; then tools/install-deps.sh; fi
cmake -S . -B "$BUILD" $FLAGS -DSKARNEL_WERROR=ON -DSKARNEL_BUILD_TESTS=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
# The longest tests start first (tests/test_costs.txt, their times from an
# earlier run), so that they do not run alone at the end; a build folder
# that has run its tests keeps its own times.
mkdir -p "$BUILD/Testing/Temporary"
if [ ! -f "$BUILD/Testing/Temporary/CTestCostData.txt" ]; then
  cp tests/test_costs.txt "$BUILD/Testing/Temporary/CTestCostData.txt"
fi
cd "$BUILD"
ctest --output-on-failure -j"$(nproc)"
