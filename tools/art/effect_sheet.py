#!/usr/bin/python3
"""Lays every effect picture out on one dark contact sheet, to look the effects over at a glance:

    /usr/bin/python3 tools/art/effect_sheet.py [-i data/effects] [-o /tmp/effects.png] [--zoom 2]

Pictures are added onto a dark blue-black background the way the game draws them (additively). Sprite
sheets are cut into their frames, each labelled with its number; white pictures the game tints are
shown as they are and tinted in the two stance colours; small particle textures are also shown zoomed.
"""

import argparse
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import artkit  # noqa: E402
import effects  # noqa: E402

BACKGROUND = (8, 10, 22)
FRAME_BACKGROUND = (14, 17, 34)
LABEL = (170, 190, 220)
GAP = 10
MARGIN = 24
TINTED = ("player_glow.png", "player_stance_wave.png", "particle_smoke.png", "particle_spark.png",
          "particle_bit.png", "particle_glow.png")


def _font(size):
    for path in (os.path.join(HERE, "..", "..", "data", "fonts", "Play-Bold.ttf"),
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def _light(image, colour=(1.0, 1.0, 1.0)):
    """The picture as additive light (premultiplied RGB), optionally tinted."""
    a = np.asarray(image.convert("RGBA")).astype(np.float64) / 255.0
    return a[..., :3] * a[..., 3:4] * np.asarray(colour)


class Board:
    """A list of (x, y, light or text) placements that is rendered once its size is known."""

    def __init__(self):
        self.items = []
        self.width = 0
        self.height = MARGIN

    def place(self, x, y, light, background=True):
        self.items.append(("img", x, y, light, background))
        self.width = max(self.width, x + light.shape[1])

    def text(self, x, y, text, size=16, colour=LABEL):
        self.items.append(("txt", x, y, (text, size, colour), None))

    def render(self):
        w, h = self.width + MARGIN, self.height + MARGIN
        canvas = np.ones((h, w, 3)) * np.asarray(BACKGROUND) / 255.0
        texts = []
        for kind, x, y, payload, background in self.items:
            if kind == "txt":
                texts.append((x, y, payload))
                continue
            ph, pw = payload.shape[:2]
            region = canvas[y : y + ph, x : x + pw]
            if background:
                region[...] = np.asarray(FRAME_BACKGROUND) / 255.0
            region += payload
        image = Image.fromarray(artkit.to_bytes(np.clip(canvas, 0, 1)), "RGB")
        draw = ImageDraw.Draw(image)
        for x, y, (text, size, colour) in texts:
            draw.text((x, y), text, font=_font(size), fill=colour)
        return image


def add_sheet(board, name, image, zoom):
    fw, fh, cols, rows = effects.SHEETS[name]
    board.text(MARGIN, board.height, f"{name}  ({image.width}x{image.height}, {cols}x{rows} frames of {fw}x{fh})", 20)
    board.height += 30
    light = _light(image)
    y = board.height
    for row in range(rows):
        for col in range(cols):
            index = row * cols + col
            frame = light[row * fh : (row + 1) * fh, col * fw : (col + 1) * fw]
            x = MARGIN + col * (fw + GAP)
            board.place(x, y, frame)
            board.text(x + 4, y + 2, str(index), 13)
        y += fh + GAP
    board.height = y + 20


def add_singles(board, names, folder):
    board.text(MARGIN, board.height, "sprites (white ones also tinted green and red, particles also at 4x)", 20)
    board.height += 30
    x, y, row_h = MARGIN, board.height, 0
    limit = 1400
    for name in names:
        image = Image.open(os.path.join(folder, name))
        variants = [_light(image)]
        if name in TINTED:
            variants += [_light(image, artkit.GREEN), _light(image, artkit.RED)]
        if name.startswith("particle_") or name == "player_cannon.png":
            big = image.resize((image.width * 4, image.height * 4), Image.BILINEAR)
            variants += [_light(big), _light(big, artkit.GREEN), _light(big, artkit.RED)]
        width = max(sum(v.shape[1] + GAP for v in variants), 8 * len(name) + 70)
        height = max(v.shape[0] for v in variants) + 24
        if x + width > limit and x > MARGIN:
            x, y, row_h = MARGIN, y + row_h + 14, 0
        board.text(x, y, f"{name} {image.width}x{image.height}", 14)
        vx = x
        for v in variants:
            board.place(vx, y + 22, v)
            vx += v.shape[1] + GAP
        x += width + 18
        row_h = max(row_h, height)
    board.height = y + row_h + 10


def main(argv=None):
    parser = argparse.ArgumentParser(description="Lays the effect pictures out on one contact sheet.")
    parser.add_argument("-i", "--input", default=os.path.join(HERE, "..", "..", "data", "effects"))
    parser.add_argument("-o", "--output", default="/tmp/effects.png")
    parser.add_argument("--only", choices=["sheets", "sprites"], help="lay out only the sheets or only the sprites")
    parser.add_argument("--zoom", type=int, default=1)
    args = parser.parse_args(argv)

    board = Board()
    if args.only != "sprites":
        for name in effects.SHEETS:
            add_sheet(board, name, Image.open(os.path.join(args.input, name)), args.zoom)
    if args.only != "sheets":
        singles = [n for n in effects.EFFECTS if n not in effects.SHEETS]
        add_singles(board, singles, args.input)
    image = board.render()
    if args.zoom > 1:
        image = image.resize((image.width * args.zoom, image.height * args.zoom), Image.NEAREST)
    image.save(args.output)
    print(f"{args.output}: {image.width}x{image.height}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
