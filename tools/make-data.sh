#!/usr/bin/env bash
# Remakes every generated file in data/ from the scripts in tools/. Needs tools/install-data-tools.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

python=/usr/bin/python3
"$python" tools/art/make_startup_art.py
"$python" tools/art/make_ships.py
"$python" tools/art/make_effects.py
"$python" tools/art/make_backdrop.py
"$python" tools/art/make_station.py
"$python" tools/art/make_interface.py
"$python" tools/art/make_menu_art.py
"$python" tools/music/make_music.py
"$python" tools/sfx/make_sfx.py
