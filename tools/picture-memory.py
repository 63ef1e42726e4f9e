#!/usr/bin/python3
"""How much memory the game's pictures take once decoded: every picture of the catalogue (data/assets.kbl)
and every one the code names ("data/....png" in src/ and game/), at 4 bytes a pixel, as SFML holds them
whatever the file's format, largest first, with the total of what is decoded at start.

    /usr/bin/python3 tools/picture-memory.py [--top N]

Run from the repository root. The window's icon is left out (it is never a texture); the pictures in
LATER are decoded when the player gets to them, not at start.
"""

import argparse
import json
import os
import re
import sys

from PIL import Image

LATER = {"credits.png": "when the credits first open"}
NOT_TEXTURES = {"icons/orvane_64.png"}


def catalogue_pictures():
    with open("data/assets.kbl") as f:
        text = re.sub(r"(^|\s)//[^\n]*", r"\1", f.read())
    return set(json.loads(text)["assets"]["textures"].values())


def named_pictures():
    names = set()
    for folder in ("src", "game"):
        for root, _, files in os.walk(folder):
            for name in files:
                if name.endswith((".cpp", ".hpp")):
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        names.update(re.findall(r'"data/([^"]+\.png)"', f.read()))
    return names - NOT_TEXTURES


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--top", type=int, default=12, help="how many of the largest to list")
    args = parser.parse_args(argv)
    rows = []
    for name in sorted(catalogue_pictures() | named_pictures()):
        with Image.open(os.path.join("data", name)) as image:
            width, height = image.size
        rows.append((width * height * 4, name, width, height))
    rows.sort(reverse=True)
    mib = 1024.0 * 1024.0
    for size, name, width, height in rows[: args.top]:
        later = f"  (decoded {LATER[name]})" if name in LATER else ""
        print(f"{size / mib:8.2f} MiB  {width:5d} x {height:<5d} {name}{later}")
    at_start = [row for row in rows if row[1] not in LATER]
    print(f"{len(rows)} pictures, {sum(r[0] for r in rows) / mib:.1f} MiB decoded in all; "
          f"{len(at_start)} of them at start: {sum(r[0] for r in at_start) / mib:.1f} MiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
