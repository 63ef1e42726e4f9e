#!/usr/bin/python3
"""Makes the interface pictures in data/interface/:

    interface_bottom.png  the console line under the energy and flux bars, 1600 x 150
    interface_bottom_idle.png  the same line without the bars' frames, for the menus, 1600 x 150
    interface_top.png     the console line along the top, around the boss bar's slot, 1200 x 150
    hud_energy_bar.png    the energy bar: lit (top half) over empty (bottom half), 560 x 96
    hud_flux_bar.png      the flux bar, the same way, 560 x 96
    hud_boss_bar.png      the boss's health bar, the same way, 900 x 144
    game_over.png         the GAME OVER title with its caption, 1400 x 440

Run with the system Python, which has cairo, PIL and numpy:

    /usr/bin/python3 tools/art/make_interface.py [--out DIR] [--only NAME ...]

The output is the same, byte for byte, on every run.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import interface  # noqa: E402
import picture_cli  # noqa: E402


def main(argv=None):
    return picture_cli.main(argv, "Makes Orvane's interface frame, bars and game-over title.",
                            interface.PICTURES, interface.write, "interface")


if __name__ == "__main__":
    sys.exit(main())
