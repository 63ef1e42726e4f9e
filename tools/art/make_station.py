#!/usr/bin/python3
"""Makes the pictures of the space station and its forges in data/station/:

    station_shadow.png       the soft shade and haze under the station, 512 x 512 (drawn at 9.6x)
    station_frame_tl.png, station_frame_tr.png, station_frame_bl.png, station_frame_br.png
                             the four quarters of the main body, 1024 x 1024 each (drawn at 1.8x)
    station_center.png       the core, 768 x 768 (drawn at 1.25x)
    station_wall.png         a shield wall, facing down, 1344 x 384 (drawn at 1.8x)
    station_pipe.png         an energy pipe, pointing right from the station to its forge, 2048 x 128
    station_pipe_mask.png    the energy pattern the pipe shader scrolls along the pipe, 256 x 128 RGB
    forge_green.png, forge_blue.png, forge_red.png
                             the forge gates, 375 x 375 each, pipe socket on the left

Run with the system Python, which has cairo, PIL and numpy:

    /usr/bin/python3 tools/art/make_station.py [--out DIR] [--only NAME ...]

The output is the same, byte for byte, on every run.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import picture_cli  # noqa: E402
import station  # noqa: E402


def main(argv=None):
    return picture_cli.main(argv, "Makes Orvane's station and forge pictures.",
                            station.PICTURES, station.write, "station")


if __name__ == "__main__":
    sys.exit(main())
