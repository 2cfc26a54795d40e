#!/usr/bin/env bash
# Builds both architectures and runs every test under Wine and Xvfb (x86_64; the i686 build is
# compiled and linked only, these machines cannot run 32-bit programs). Exits non-zero on any
# failure. Everything Wine touches lives in build/x64/wine.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/x64 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-x86_64-w64-mingw32.cmake"
cmake --build build/x64 -j"$jobs"
cmake -S . -B build/i686 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-i686-w64-mingw32.cmake" \
      -DCLEARWELL_TESTS=OFF
cmake --build build/i686 -j"$jobs"

status=0
# What the set-up reports goes with the rest of the run's output.
tests/support/wine-run.sh build/x64/wine --setup 2>&1 || { echo "test-all: the test prefix could not be set up"; exit 1; }
(cd build/x64 && ctest -j"$jobs" --output-on-failure --timeout 900) || status=$?
tests/support/wine-run.sh build/x64/wine --teardown
exit $status
