#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client against the data folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" Release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found. Run it under a virtual display instead:"
    echo "    xvfb-run -a -s '-screen 0 1920x1080x24' $root/build/torvel"
    exit 1
fi
exec "$root/build/torvel" "$@"
