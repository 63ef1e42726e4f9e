#!/usr/bin/env bash
# Installs the Debian packages that the data scripts in tools/ use to make pictures, sounds and music.
# Only needed to regenerate data/; the game and its tests do not need them.
set -euo pipefail

packages=(python3 python3-numpy python3-pil python3-cairo vorbis-tools sox fonts-dejavu-core)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
