#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Orvane need, skipping those already
# present. Safe to run again.
#
#   tools/install-deps.sh              for the Linux game and its tests
#   tools/install-deps.sh --windows    for building the Windows packages (MinGW-w64, NSIS, Debian's source tools)
#   tools/install-deps.sh --wine       for running the Windows build here (Wine)
set -euo pipefail

packages=(
    cmake g++ make
    libsfml-dev libbox2d-dev libjsoncpp-dev libgl-dev libpng-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth clang-format
    python3 xdotool x11-apps imagemagick
    dpkg-dev file # the Debian package: `cpack -G DEB` reads the binary with file and dpkg-shlibdeps
)
case "${1:-}" in
--windows)
    # The POSIX thread model's compilers: their C++ library has std::thread.
    packages=(
        cmake make dpkg-dev ca-certificates
        g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
        nsis
    )
    ;;
--wine)
    packages=(wine64 wine xvfb xauth python3 xdotool x11-apps imagemagick)
    ;;
esac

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
