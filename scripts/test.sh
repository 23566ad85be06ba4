#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
rm -rf "$root/build/testdata"
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
