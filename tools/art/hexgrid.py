"""data/hexgrid.png: one tile of the hex-grid overlay of the post-processing pass.

The shader repeats this tile over the whole window and shows it faintly, brightest toward the screen's
edges: the picture only holds the shape, thin white hexagon outlines on black, one period of the grid
(PERIOD pixels of the 1920 x 1080 design window, stretched into TILE pixels: the grid's height period is no
whole number of pixels). The shader lays the tile so that a cell's centre sits on the centre of the window
and stretches it with the window, as a 1920 x 1080 picture of the whole grid would be. The fade toward
the edges is the shader's (its GRID_* constants are this file's CENTRE_LEVEL, LEVELS and PERIOD), so that
this small tile replaces the window-sized picture it was cut from: `full_window` draws that picture and
`composed` does the shader's sums, which the tests compare.

The grid is mirror-symmetric about the window's centre, so the shader may sample it either way up (a
texture copied from the window is stored bottom-up) and the picture is the same. It is saved as 8-bit
grayscale.
"""

import math

import numpy as np

import artkit

DESIGN = (1920, 1080)  # the window size at which one pixel of the grid is one pixel of the window
SCALE = 4

CELL = 56.0  # distance between opposite flat sides of a hexagon (pointy-top cells)
LINE = 1.5  # outline width in pixels
CENTRE_LEVEL = 0.42  # brightness at the middle of the screen; the edges are at full brightness
LEVELS = 24  # grey steps of the fade

RADIUS = CELL / math.sqrt(3.0)  # centre to corner
PERIOD = (CELL, 3.0 * RADIUS)  # design pixels between repeats: two rows of cells
TILE = (56, 97)  # the tile's pixels: PERIOD rounded to whole pixels


def _hexagon(ctx, cx, cy):
    for corner in range(6):
        angle = math.radians(90.0 + 60.0 * corner)
        x, y = cx + RADIUS * math.cos(angle), cy + RADIUS * math.sin(angle)
        if corner == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def _outlines(width, height, centres, stretch=(1.0, 1.0)):
    """Coverage at 1x of the outlines of the cells at `centres` (design pixels), the paths stretched by
    `stretch` and the pen not."""
    canvas = artkit.Canvas(width, height, SCALE)
    ctx = canvas.ctx
    ctx.save()
    ctx.scale(*stretch)
    for cx, cy in centres:
        _hexagon(ctx, cx, cy)
    ctx.restore()
    # One stroke for all cells: shared edges are covered once, so every line has the same weight.
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(LINE)
    ctx.stroke()
    return canvas.coverage()


def symmetric(image):
    """The mean of an image and its mirror images, so rounding in the rasteriser cannot tilt the grid."""
    image = (image + image[:, ::-1]) / 2.0
    return (image + image[::-1, :]) / 2.0


def tile():
    """One period of the outlines as a (TILE[1], TILE[0]) float array in 0..1: a cell centred on each
    corner and one on the middle, cells around them so that lines leaving an edge come back at the other."""
    centres = [(col * CELL + (CELL / 2.0 if row % 2 else 0.0), row * PERIOD[1] / 2.0)
               for row in range(-1, 4) for col in range(-1, 3)]
    return symmetric(_outlines(TILE[0], TILE[1], centres, (1.0, TILE[1] / PERIOD[1])))


def edge_fade(u, v):
    """The shader's fade at window coordinates u, v in 0..1: CENTRE_LEVEL in the middle of the screen,
    rising to 1 toward the edges and corners, in LEVELS steps."""
    distance = np.hypot(u * 2.0 - 1.0, v * 2.0 - 1.0) / math.sqrt(2.0)
    fade = CENTRE_LEVEL + (1.0 - CENTRE_LEVEL) * artkit.smoothstep(0.15, 0.85, distance)
    return np.floor(fade * LEVELS + 0.5) / LEVELS


def composed(tile_pixels, width, height):
    """What the shader shows of the grid in a `width` x `height` window (before its colour and
    strength): the tile sampled bilinearly with wrapping, laid from the window's centre, times the fade."""
    u = (np.arange(width) + 0.5) / width
    v = (np.arange(height) + 0.5) / height
    uu, vv = np.meshgrid(u, v)
    tx = np.mod((uu - 0.5) * DESIGN[0] / PERIOD[0], 1.0) * TILE[0] - 0.5
    ty = np.mod((vv - 0.5) * DESIGN[1] / PERIOD[1], 1.0) * TILE[1] - 0.5
    x0, y0 = np.floor(tx).astype(int), np.floor(ty).astype(int)
    fx, fy = tx - x0, ty - y0
    h, w = tile_pixels.shape

    def at(dx, dy):
        return tile_pixels[(y0 + dy) % h, (x0 + dx) % w]

    top = at(0, 0) * (1 - fx) + at(1, 0) * fx
    bottom = at(0, 1) * (1 - fx) + at(1, 1) * fx
    return (top * (1 - fy) + bottom * fy) * edge_fade(uu, vv)


def full_window():
    """The whole grid as one 1920 x 1080 picture, faded as the shader fades it: what the tile replaces."""
    w, h = DESIGN
    rows = int(math.ceil(h / 2.0 / (PERIOD[1] / 2.0))) + 1
    cols = int(math.ceil(w / 2.0 / CELL)) + 1
    centres = [(w / 2.0 + col * CELL + (CELL / 2.0 if row % 2 else 0.0), h / 2.0 + row * PERIOD[1] / 2.0)
               for row in range(-rows, rows + 1) for col in range(-cols - 1, cols + 1)]
    u = (np.arange(w) + 0.5) / w
    v = (np.arange(h) + 0.5) / h
    uu, vv = np.meshgrid(u, v)
    return symmetric(_outlines(w, h, centres) * edge_fade(uu, vv))


def make():
    """The tile as a (TILE[1], TILE[0]) float array in 0..1."""
    return tile()


def write(path):
    artkit.save_png(artkit.to_bytes(make()), path, "L")
