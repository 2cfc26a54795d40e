#!/usr/bin/env bash
# Builds Clearwell and Hush Vale (x86_64; the programs only, not the tests) and starts Clearwell
# under Wine, in the build's own prefix: on the desktop's display when there is one. Without a
# display it runs on the build's virtual display, where a screenshot of it is saved (its path is
# printed) before it is closed again, and then nothing of Wine's is left running.
set -eu
cd "$(dirname "$0")/.."
step() { printf '\n== %s\n' "$*"; }

step "Checking the packages that building and running need (installing what is missing)"
scripts/install-deps.sh

step "Building Clearwell and Hush Vale in build/x64 (the first build takes a few minutes)"
# The toolchain's full path, as CMake keeps it in the cache: a relative one differs from the cached
# path on a second run and is then reported as an unused variable.
cmake -S . -B build/x64 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-x86_64-w64-mingw32.cmake" >/dev/null
cmake --build build/x64 -j"$(nproc)" --target clearwell hushvale
exe=build/x64/bin/Clearwell.exe
run=tests/support/wine-run.sh
state=build/x64/wine

if [ -n "${DISPLAY:-}" ]; then
    export WINE_RUN_DISPLAY="$DISPLAY"
else
    # The wineserver (and with it Wine's services) and the virtual display end with this script,
    # whichever way it ends.
    trap 'step "Stopping Wine and the virtual display"; "$run" "$state" --teardown' EXIT
fi
step "Starting Wine in build/x64/wine (the first start makes its prefix: about a minute)"
"$run" "$state" --setup

if [ -n "${DISPLAY:-}" ]; then
    step "Starting Clearwell on $DISPLAY"
    status=0
    "$run" "$state" "$exe" || status=$?
    echo "Wine's server and services stay in the background, so that the next start is quick;"
    echo "they end with: $PWD/$run $PWD/$state --teardown"
    exit $status
fi

eval "$("$run" "$state" --env)"
step "Starting Clearwell on the virtual display $DISPLAY"
"$run" "$state" "$exe" &
pid=$!
# The main window comes after the splash picture, when the settings ask for it.
for _ in $(seq 1 150); do
    if command -v xwininfo >/dev/null; then
        xwininfo -root -tree -display "$DISPLAY" 2>/dev/null | grep -q '"Clearwell"' && break
    elif [ "$_" -ge 80 ]; then
        break
    fi
    sleep 0.1
done
sleep 1
shot=$(pwd)/build/x64/clearwell-screenshot.png
xwd -root -silent -display "$DISPLAY" | convert xwd:- "$shot"
echo "Clearwell runs on the virtual display $DISPLAY; screenshot: $shot"
# A polite close, as the user's own, so that the settings and the backup session are saved.
step "Closing Clearwell"
wine taskkill /im Clearwell.exe >/dev/null 2>&1 || true
wait "$pid" || true
