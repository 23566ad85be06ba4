#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
rm -rf "$root/build/testdata"
cd "$root/build"
# Twice as many tests as cores: most of a test's time is spent waiting for windows, timers and
# the simulated site, not computing.
ctest --output-on-failure --parallel "$(( $(nproc) * 2 ))" "$@"
