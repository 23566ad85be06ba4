#!/usr/bin/env bash
# Configures (once) and builds the project in build/ with Ninja.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_type="${1:-RelWithDebInfo}"
mkdir -p "$root/build"
# Builds started at the same time take turns: two Ninja runs in one folder would corrupt it.
exec 9>"$root/build/.build.lock"
flock 9
if [ ! -f "$root/build/build.ninja" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type"
fi
cmake --build "$root/build" --parallel "$(nproc)"
