#!/usr/bin/env bash
# Renders everything worth looking at into one folder: contact sheets of every sprite, and frames of the
# level (backdrop, station, forges, interface) as the game draws them, under a virtual display.
#   tools/look.sh [output folder, default look/]
# Needs a build (tools/build.sh release, or ORVANE_PREVIEW=path/to/orvane_preview) and the data tools
# (tools/install-data-tools.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/settings.sh

out="${1:-look}"
preview="${ORVANE_PREVIEW:-build/release/orvane_preview}"
python=/usr/bin/python3
mkdir -p "$out"

"$python" tools/art/contact_sheet.py data/actors data/bullets data/fluxicle.png -o "$out/sheet_ships.png"
"$python" tools/art/effect_sheet.py -o "$out/sheet_effects.png"
for folder in station backdrop interface; do
    [ -d "data/$folder" ] && "$python" tools/art/contact_sheet.py "data/$folder" -o "$out/sheet_$folder.png"
done
"$python" tools/art/contact_sheet.py data/mainlogo.png data/mainlogo_border.png data/help_caps.png data/quillan.png \
    data/credits.png data/volumescale.png data/sweepmask.png -o "$out/sheet_menu.png"

# name, then the preview's options
frames=(
    "station       --at 0 0 --zoom 4.5"
    "centre        --at 0 0 --zoom 1.8"
    "menu_view     --at -1000 -2000 --zoom 2.5"
    "forge_green   --at -4417 2550 --zoom 2.2 --frames 60"
    "forge_blue    --at 4417 2550 --zoom 2.2 --frames 60"
    "forge_red     --at 0 -5100 --zoom 2.2 --frames 60"
    "arena_edge    --at 4800 -4800 --zoom 5"
    "hud           --at 1200 900 --zoom 2.2 --hud 0.72 0.38 0.55"
    "hud_empty     --at 1200 900 --zoom 2.2 --hud 0 0.02 0.01 --size 1280x720"
    "game_over     --at -2000 1500 --zoom 2.5 --gameover 0.95"
)
for frame in "${frames[@]}"; do
    read -r name options <<< "$frame"
    # shellcheck disable=SC2086 # the options are meant to split
    xvfb-run -a -s "$XVFB_SCREEN" "$preview" $options --out "$out/$name.png" > /dev/null
done
echo "pictures in $out/"
