#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Orvane need, skipping those already
# present. Safe to run again.
#
#   tools/install-deps.sh              for the Linux game and its tests
#   tools/install-deps.sh --windows    for building the Windows packages (MinGW-w64, NSIS, Debian's source tools)
#   tools/install-deps.sh --wine       for running the Windows build here (Wine)
#   tools/install-deps.sh --all        all three, with one look at the archive
# The options can be combined.
set -euo pipefail

linux=(
    cmake g++ make
    libsfml-dev libbox2d-dev libjsoncpp-dev libgl-dev libpng-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth clang-format
    python3 xdotool x11-apps imagemagick
    dpkg-dev file # the Debian package: `cpack -G DEB` reads the binary with file and dpkg-shlibdeps
)
# The POSIX thread model's compilers: their C++ library has std::thread.
windows=(
    cmake make dpkg-dev ca-certificates
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    nsis
)
wine=(wine64 wine xvfb xauth python3 xdotool x11-apps imagemagick)

packages=()
[ $# -gt 0 ] || packages=("${linux[@]}")
for option in "$@"; do
    case $option in
    --windows) packages+=("${windows[@]}") ;;
    --wine) packages+=("${wine[@]}") ;;
    --all) packages+=("${linux[@]}" "${windows[@]}" "${wine[@]}") ;;
    *) echo "usage: $0 [--windows] [--wine] [--all]" >&2; exit 2 ;;
    esac
done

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
