#!/usr/bin/python3
"""Lays every PNG found under the given folders (or given directly) on a dark grid, with labels.

    /usr/bin/python3 tools/art/contact_sheet.py data/actors data/bullets data/fluxicle.png -o /tmp/ships.png

Small pictures are enlarged so they can be judged; sprite sheets are shown whole and, next to them,
a few of their frames one by one. A sheet's frame size is known for the game's sheets and can be
given for others with --frame NAME=WIDTHxHEIGHT.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = os.path.join(HERE, "..", "..", "data", "fonts", "Play-Bold.ttf")

# Frame sizes and frames worth a closer look, for the game's sprite sheets.
SHEETS = {
    "actors/player.png": ((128, 128), [0, 3, 8, 11]),
    "actors/enemy_rotary.png": ((96, 96), [0, 32, 100, 118, 122, 123, 124, 127]),
}

CELL = 300  # the longest side a picture is shown at
BACKGROUND = (6, 8, 16)
PANEL = (14, 18, 32)
TEXT = (190, 205, 225)


def _font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def _collect(paths):
    found = []
    for p in paths:
        if os.path.isdir(p):
            for root, _, files in sorted(os.walk(p)):
                found += [os.path.join(root, f) for f in sorted(files) if f.lower().endswith(".png")]
        elif p.lower().endswith(".png"):
            found.append(p)
    return found


def _fit(image, longest):
    scale = longest / max(image.size)
    scale = min(scale, 6.0)
    size = (max(1, round(image.width * scale)), max(1, round(image.height * scale)))
    resample = Image.NEAREST if scale >= 3 else Image.LANCZOS
    return image.resize(size, resample)


def _tiles(path, frames):
    """(label, RGBA image) pairs to show for one file."""
    image = Image.open(path).convert("RGBA")
    label = f"{os.path.relpath(path)}  {image.width}x{image.height}"
    tiles = [(label, _fit(image, CELL if max(image.size) >= 64 else 160))]
    # A frame size given for "actors/x.png" applies to any path ending that way; a bare name to any folder.
    norm = path.replace(os.sep, "/")
    entry = next((v for k, v in frames.items() if norm == k or norm.endswith("/" + k)), None)
    if entry and image.width >= entry[0][0] and image.height >= entry[0][1]:
        (fw, fh), picks = entry
        columns = image.width // fw
        for k in picks:
            r, c = divmod(k, columns)
            if (r + 1) * fh <= image.height:
                frame = image.crop((c * fw, r * fh, (c + 1) * fw, (r + 1) * fh))
                tiles.append((f"  frame {k}", _fit(frame, 2 * max(fw, fh))))
    return tiles


def compose(paths, frames, columns=4):
    tiles = []
    for path in _collect(paths):
        tiles += _tiles(path, frames)
    font = _font(15)
    pad, label_h = 14, 22
    cell_w = max(t.width for _, t in tiles) + 2 * pad
    cell_h = max(t.height for _, t in tiles) + 2 * pad + label_h
    rows = (len(tiles) + columns - 1) // columns
    sheet = Image.new("RGBA", (columns * cell_w, rows * cell_h), BACKGROUND + (255,))
    draw = ImageDraw.Draw(sheet)
    for i, (label, tile) in enumerate(tiles):
        r, c = divmod(i, columns)
        x0, y0 = c * cell_w, r * cell_h
        draw.rectangle((x0 + 4, y0 + 4, x0 + cell_w - 5, y0 + cell_h - 5), fill=PANEL + (255,))
        draw.text((x0 + pad, y0 + 6), label, fill=TEXT + (255,), font=font)
        x = x0 + (cell_w - tile.width) // 2
        y = y0 + label_h + pad + (cell_h - label_h - 2 * pad - tile.height) // 2
        sheet.alpha_composite(tile, (x, y))
    return sheet.convert("RGB")


def main(argv=None):
    parser = argparse.ArgumentParser(description="Makes a labelled contact sheet of PNG files.")
    parser.add_argument("paths", nargs="+", help="folders or PNG files")
    parser.add_argument("-o", "--output", required=True, help="the PNG to write")
    parser.add_argument("--columns", type=int, default=4)
    parser.add_argument("--frame", action="append", default=[], metavar="NAME=WxH",
                        help="frame size of another sprite sheet (shows frames 0-3)")
    args = parser.parse_args(argv)
    frames = dict(SHEETS)
    for item in args.frame:
        name, dims = item.split("=")
        w, h = (int(v) for v in dims.lower().split("x"))
        frames[name] = ((w, h), [0, 1, 2, 3])
    compose(args.paths, frames, args.columns).save(args.output)
    print(args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
