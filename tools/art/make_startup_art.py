#!/usr/bin/python3
"""Makes the pictures the game shows from its first frame on:

    data/loading.png      the ORVANE title card shown while the game starts (1500 x 380, RGBA)
    data/hexgrid.png      one period of the hex-grid overlay of the post-processing shader (56 x 97, grayscale)
    data/mousecursor.png  the aiming crosshair (76 x 76, RGBA, hot spot at the centre)

Run with the system Python, which has cairo, PIL and numpy (tools/install-data-tools.sh installs them):

    /usr/bin/python3 tools/art/make_startup_art.py [--out DIR] [--only NAME ...]

The output is the same, byte for byte, on every run.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cursor  # noqa: E402
import hexgrid  # noqa: E402
import loading_card  # noqa: E402
import picture_cli  # noqa: E402

PICTURES = {
    "loading.png": loading_card.write,
    "hexgrid.png": hexgrid.write,
    "mousecursor.png": cursor.write,
}


def main(argv=None):
    return picture_cli.main(argv, "Makes Orvane's start-up pictures.", PICTURES,
                            lambda name, path: PICTURES[name](path))


if __name__ == "__main__":
    sys.exit(main())
