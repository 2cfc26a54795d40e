#!/usr/bin/env bash
# Builds Clearwell (x86_64) and starts it under Wine, in the build's own prefix.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/x64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86_64-w64-mingw32.cmake
cmake --build build/x64 -j"$(nproc)"
exe=build/x64/bin/Clearwell.exe
if [ ! -f "$exe" ]; then
    echo "Built the registry engine; Clearwell's user interface is not built yet, so there is nothing to start."
    exit 0
fi
# On a desktop the window shows there; elsewhere on the build's own virtual display.
[ -n "${DISPLAY:-}" ] && export WINE_RUN_DISPLAY="$DISPLAY"
exec tests/support/wine-run.sh build/x64/wine "$exe"
