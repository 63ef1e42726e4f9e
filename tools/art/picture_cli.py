"""The command line of the make_*.py scripts: `--out DIR` and `--only NAME ...`, one line per picture made.

Each script names its pictures and how to write one; the rest is the same for all of them, so that every
script is run, and its output read, in the same way.
"""

import argparse
import os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")


def main(argv, description, pictures, write, folder=None, out_help="folder to write into"):
    """Writes the pictures chosen on the command line, each with write(name, path), and returns 0.

    pictures lists the names (paths relative to the output folder), in the order they are made;
    folder is the default output's sub-folder of data/.
    """
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", default=os.path.join(DATA, folder) if folder else DATA, help=out_help)
    parser.add_argument("--only", nargs="+", choices=sorted(pictures), help="make only these pictures")
    args = parser.parse_args(argv)

    for name in args.only or pictures:
        path = os.path.normpath(os.path.join(args.out, name))
        # Names may hold sub-folders (actors/player.png), so each picture makes its own folder.
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write(name, path)
        print(f"{path}: {os.path.getsize(path)} bytes")
    return 0
