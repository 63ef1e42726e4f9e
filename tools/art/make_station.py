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

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import station  # noqa: E402


def main(argv=None):
    parser = argparse.ArgumentParser(description="Makes Orvane's station and forge pictures.")
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "data", "station"), help="folder to write into")
    parser.add_argument("--only", nargs="+", choices=sorted(station.PICTURES), help="make only these pictures")
    args = parser.parse_args(argv)

    os.makedirs(args.out, exist_ok=True)
    for name in args.only or station.PICTURES:
        path = os.path.normpath(os.path.join(args.out, name))
        station.write(name, path)
        print(f"{path}: {os.path.getsize(path)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
