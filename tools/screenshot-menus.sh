#!/usr/bin/env bash
# Plays through the menus on a virtual 1920 x 1080 display with scripted mouse and keys and saves a
# picture of each screen: the main menu, the runs kept, the settings' four pages, the controls, the credits
# and the pause menu over a game.
#   tools/screenshot-menus.sh [output folder, default look/]
# Needs a built game (tools/build.sh release, or ORVANE_BINARY=path), ImageMagick's import and xdotool
# (installed when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/settings.sh

out="${1:-look}"
binary="${ORVANE_BINARY:-build/release/orvane}"
mkdir -p "$out"

missing=()
command -v import > /dev/null || missing+=(imagemagick)
command -v xdotool > /dev/null || missing+=(xdotool)
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
fi

export ORVANE_NONINTERACTIVE=1
export ALSOFT_DRIVERS=null
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# The menu's design positions at 1920 x 1080: items right-aligned at x 1395, one line (86 px) apart.
xvfb-run -a -s "$XVFB_SCREEN" bash -c "
    cd '$PWD'
    HOME='$home' '$binary' > /dev/null 2>&1 &
    game=\$!
    shot() { sleep \$1; import -window root '$out/'\$2.png; }
    click() { xdotool mousemove \$1 \$2; sleep 0.3; xdotool click 1; }
    sleep 5
    # Without a window manager nobody gives the window the keyboard focus, and the game ignores the
    # mouse and keys of an inactive window.
    xdotool search --name '^Orvane\$' windowfocus
    xdotool mousemove 1300 960
    shot 1 menu_main
    click 1330 585; xdotool mousemove 1300 1060
    shot 2 menu_runs
    xdotool key Escape
    sleep 1; click 1300 672; xdotool mousemove 1300 960
    shot 2 menu_settings
    # The other pages by the keys, the highlight on each one's first row: Down shows it, E turns the page.
    xdotool key Down; sleep 0.3; xdotool key e
    shot 1 menu_settings_sound
    xdotool key e
    shot 1 menu_settings_game
    xdotool key e
    shot 1 menu_settings_controls
    xdotool key Return; sleep 0.5; xdotool mousemove 1300 960
    shot 2 menu_controls
    xdotool key Escape
    sleep 1; xdotool key Escape
    sleep 1; click 1330 756; xdotool mousemove 1300 960
    shot 2 menu_credits
    xdotool key Escape
    sleep 1; click 1250 500
    sleep 4; xdotool key Escape
    shot 1 menu_pause
    kill \$game
"
echo "pictures in $out/"
