#!/usr/bin/env bash
# Plays a new player's first run on a virtual 1920 x 1080 display and keeps pictures of it: the first
# minute with its hints, the game-over screen, "Play again", and the main menu after a retired run.
#   tools/screenshot-run.sh [output folder, default look/run]
# The pilot drifts and fires now and then, so that the ship dies of its drain and the enemies' fire.
# Needs a built game (tools/build.sh release, or ORVANE_BINARY=path), ImageMagick and xdotool
# (tools/install-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/settings.sh

out="${1:-look/run}"
binary="$(realpath "${ORVANE_BINARY:-build/release/orvane}")"
mkdir -p "$out"
out="$(realpath "$out")"

export ORVANE_NONINTERACTIVE=1
export ALSOFT_DRIVERS=null
# A new player: the game runs from a folder of its own, beside a link to data/, so that it starts without
# the settings, the records and the hints seen of this checkout.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
ln -s "$PWD/data" "$home/data"
# The menu's design positions at 1920 x 1080: items right-aligned at x 1395, one line (86 px) apart.
xvfb-run -a -s "$XVFB_SCREEN" bash -c "
    cd '$home'
    HOME='$home' '$binary' > /dev/null 2>&1 &
    game=\$!
    sleep 6
    window=\$(xdotool search --name '^Orvane\$' | head -1)
    xdotool windowfocus \$window
    shot() { import -window \$window '$out/'\$1.png; }
    xdotool mousemove 1250 500; sleep 0.3; xdotool click 1; sleep 1
    for second in \$(seq 1 70); do
        case \$((second % 10)) in
            2) xdotool keydown w ;;
            3) xdotool keyup w; xdotool mousedown 1 ;;
            5) xdotool mouseup 1 ;;
            7) xdotool keydown d ;;
            8) xdotool keyup d ;;
        esac
        [ \$((second % 3)) -eq 0 ] && shot play_\$(printf %02d \$second)
        sleep 1
    done
    xdotool mouseup 1
    shot gameover
    sleep 3
    shot gameover_late
    xdotool key Return; sleep 2
    shot play_again
    sleep 8
    xdotool key Escape; sleep 1.5
    shot pause
    xdotool mousemove 1250 672; sleep 0.3; xdotool click 1; sleep 2
    shot after_retire
    kill \$game
"
echo "pictures in $out/"
