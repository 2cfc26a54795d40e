#!/usr/bin/env bash
# Builds this benchmark against the engine of an earlier commit, for scan.exe's --before:
#   bench/scan/build-before.sh REV    -> build/before/x64/bench/scan/scan.exe
# The earlier tree is taken whole from git; only the benchmark's own sources are today's.
set -eu
cd "$(dirname "$0")/../.."
rev=$1
rm -rf build/before/src
mkdir -p build/before/src
git archive "$rev" | tar -x -C build/before/src
cp bench/scan/*.cpp bench/scan/*.h bench/scan/CMakeLists.txt build/before/src/bench/scan/
cmake -S build/before/src -B build/before/x64 -DCLEARWELL_TESTS=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-x86_64-w64-mingw32.cmake" >/dev/null
cmake --build build/before/x64 -j4 --target scan
