#!/usr/bin/env bash
# Starts the game on a virtual 1920 x 1080 display, waits, and saves what the screen shows.
#   tools/screenshot.sh [seconds to wait, default 4] [output file, default screenshot.png]
# Needs a built game (tools/build.sh release, or ORVANE_BINARY=path) and ImageMagick's import (installed when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/settings.sh

wait_seconds="${1:-4}"
output="${2:-screenshot.png}"
binary="${ORVANE_BINARY:-build/release/orvane}"

if ! command -v import > /dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends imagemagick > /dev/null
fi

export ORVANE_NONINTERACTIVE=1
export ALSOFT_CONF="$PWD/tests/fixtures/alsoft-null.conf"
xvfb-run -a -s "$XVFB_SCREEN" bash -c "
    $binary > /dev/null 2>&1 &
    game=\$!
    sleep $wait_seconds
    import -window root '$output'
    kill \$game
"
echo "saved $output"
