#!/usr/bin/python3
"""Makes the space backdrop's pictures in data/backdrop/:

    nebula.png      the opaque back layer: deep blue-violet space with teal and violet gas, 1024 x 768
    stars.png       the far star field, a seamless 1024 x 1024 tile, light on transparent black
    stars2.png      the nearer, sparser star field, a seamless 768 x 768 tile
    sun.png         a distant sun with its warm glow, 768 x 768, light on black (drawn additively)
    planet.png      a gas giant lit from the sun's side, with an atmosphere rim, 768 x 768
    darken.png      a soft dark cloud that deepens parts of the sky, 1024 x 640
    dust.png        the faint dust haze along the asteroid belt, 1024 x 320 (x along the belt)
    asteroid.png, asteroid2.png   two rocks of the belt, 256 x 256

Run with the system Python, which has cairo, PIL and numpy:

    /usr/bin/python3 tools/art/make_backdrop.py [--out DIR] [--only NAME ...]

The output is the same, byte for byte, on every run.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import backdrop  # noqa: E402
import picture_cli  # noqa: E402


def main(argv=None):
    return picture_cli.main(argv, "Makes Orvane's space backdrop.",
                            backdrop.PICTURES, backdrop.write, "backdrop")


if __name__ == "__main__":
    sys.exit(main())
