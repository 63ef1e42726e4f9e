#!/usr/bin/python3
"""Makes the main menu's pictures in data/:

    mainlogo.png          the title logo ORVANE, 1500 x 500, centred on (750, 250)
    mainlogo_border.png   the title's glowing outline, same size and origin, added on top of it through
                          effects/borderglow.frag
    sweepmask.png         the mask borderglow.frag reads for its light sweep and shimmer, 750 x 250 RGB
    volumescale.png       the volume bar's empty track, 600 x 20, centred on (300, 10), filled by
                          effects/volumescale.frag
    help_caps.png         the pieces of the controls panel's key and gamepad caps on a grid, at twice
                          their size; the game sets the panel from the player's bindings
    quillan.png           the studio's logo, 320 x 100, origin (-15, 100) at the window's bottom-left
    credits.png           the credits, 1500 x 1000, centred on (750, 500)

The two shaders are written by hand; the pictures follow their numbers (menu_art.py reads them).
Run with the system Python, which has cairo, PIL and numpy:

    /usr/bin/python3 tools/art/make_menu_art.py [--out DIR] [--only NAME ...]

The output is the same, byte for byte, on every run.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import menu_art  # noqa: E402
import picture_cli  # noqa: E402


def main(argv=None):
    return picture_cli.main(argv, "Makes Orvane's main menu pictures.", menu_art.PICTURES, menu_art.write)


if __name__ == "__main__":
    sys.exit(main())
