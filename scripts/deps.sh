#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
# Idempotent, and quiet when nothing is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ ccache mold pkg-config bzip2
    qtbase5-dev qtmultimedia5-dev libqt5multimedia5-plugins qttools5-dev qttools5-dev-tools libqt5svg5-dev
    qttranslations5-l10n
    libqcustomplot-dev libsqlite3-dev libsodium-dev unicode-data
    xvfb xauth imagemagick time python3
    fonts-material-design-icons-iconfont fonts-liberation fonts-wqy-microhei
    libbenchmark-dev libcsv-dev libzip-dev zlib1g-dev
    openbox libxcb1-dev libyuv-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
