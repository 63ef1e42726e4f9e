#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Orvane need, skipping those already
# present. Safe to run again.
set -euo pipefail

packages=(
    cmake g++ make
    libsfml-dev libbox2d-dev libjsoncpp-dev libgl-dev libpng-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth clang-format
    python3 xdotool x11-apps imagemagick
    dpkg-dev file # the Debian package: `cpack -G DEB` reads the binary with file and dpkg-shlibdeps
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
