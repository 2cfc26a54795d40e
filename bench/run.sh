#!/usr/bin/env bash
# Runs one benchmark program of the x86_64 build under Wine: bench/run.sh NAME [args...]
set -eu
cd "$(dirname "$0")/.."
name=$1; shift
exe=$(find build/x64/bench -name "$name.exe" | head -n 1)
[ -n "$exe" ] || { echo "no benchmark $name; build first (scripts/test-all.sh)" >&2; exit 2; }
exec tests/support/wine-run.sh build/x64/wine "$exe" "$@"
