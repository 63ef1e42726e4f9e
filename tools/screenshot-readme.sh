#!/usr/bin/env bash
# Plays the real game on a virtual 1920 x 1080 display and keeps the README's two pictures: the main menu
# and a fight a little way into the first waves (several candidates, the pick is made by looking at them).
#   tools/screenshot-readme.sh [output folder, default look/readme]
# Needs a built game (tools/build.sh release, or ORVANE_BINARY=path), ImageMagick and xdotool
# (tools/install-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/settings.sh

out="${1:-look/readme}"
binary="$(realpath "${ORVANE_BINARY:-build/release/orvane}")"
mkdir -p "$out"
out="$(realpath "$out")"

export ORVANE_NONINTERACTIVE=1
export ALSOFT_DRIVERS=null
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# The menu's design positions at 1920 x 1080: items right-aligned at x 1395, one line (86 px) apart.
xvfb-run -a -s "$XVFB_SCREEN" bash -c "
    cd '$PWD'
    HOME='$home' '$binary' > /dev/null 2>&1 &
    game=\$!
    sleep 6
    window=\$(xdotool search --name '^Orvane\$' | head -1)
    xdotool windowfocus \$window
    shot() { import -window \$window '$out/'\$1.png; }
    xdotool mousemove 1300 960; sleep 1
    shot menu
    xdotool mousemove 1250 500; sleep 0.3; xdotool click 1; sleep 2
    xdotool mousedown 1
    for round in 1 2 3 4 5 6 7 8; do
        xdotool keydown w; sleep 1.5; xdotool keyup w
        xdotool mousemove \$((600 + round * 90)) \$((300 + (round % 3) * 200))
        xdotool keydown d; sleep 1; xdotool keyup d
        [ \$round -ge 4 ] && shot fight_\$round
    done
    xdotool mouseup 1
    kill \$game
"
echo "pictures in $out/"
