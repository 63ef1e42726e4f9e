"""data/hexgrid.png: the hex-grid overlay of the post-processing pass.

The shader stretches this texture over the whole window and shows it faintly; this picture only holds
the shape: thin white hexagon outlines on black, brightest toward the edges of the screen. One cell sits
exactly on the centre, so the grid is mirror-symmetric left-right and top-bottom; the shader may sample it
either way up (a texture copied from the window is stored bottom-up) and the picture is the same.
It is saved as 8-bit grayscale, with the grey levels rounded to a few steps to keep the file small.
"""

import math

import numpy as np

import artkit

WIDTH, HEIGHT = 1920, 1080
SCALE = 4

CELL = 56.0  # distance between opposite flat sides of a hexagon (pointy-top cells)
LINE = 1.5  # outline width in pixels
CENTRE_LEVEL = 0.42  # brightness at the middle of the screen; the edges are at full brightness
LEVELS = 24  # grey steps of the fade


def cell_centres():
    """Centres of every pointy-top hexagon that touches the picture, with one cell on the centre."""
    radius = CELL / math.sqrt(3.0)  # centre to corner
    row_step = 1.5 * radius
    rows = int(math.ceil(HEIGHT / 2.0 / row_step)) + 1
    cols = int(math.ceil(WIDTH / 2.0 / CELL)) + 1
    centres = []
    for row in range(-rows, rows + 1):
        shift = CELL / 2.0 if row % 2 else 0.0
        for col in range(-cols - 1, cols + 1):
            centres.append((WIDTH / 2.0 + col * CELL + shift, HEIGHT / 2.0 + row * row_step))
    return centres, radius


def outline_mask():
    """Coverage of the hexagon outlines at 1x, as a (HEIGHT, WIDTH) float array."""
    canvas = artkit.Canvas(WIDTH, HEIGHT, SCALE)
    ctx = canvas.ctx
    centres, radius = cell_centres()
    for cx, cy in centres:
        for corner in range(6):
            angle = math.radians(90.0 + 60.0 * corner)
            x, y = cx + radius * math.cos(angle), cy + radius * math.sin(angle)
            if corner == 0:
                ctx.move_to(x, y)
            else:
                ctx.line_to(x, y)
        ctx.close_path()
    # One stroke for all cells: shared edges are covered once, so every line has the same weight.
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(LINE)
    ctx.stroke()
    return canvas.coverage()


def edge_fade():
    """CENTRE_LEVEL in the middle of the screen, rising to 1 toward the edges and corners, in steps."""
    y = (np.arange(HEIGHT) + 0.5) / HEIGHT * 2.0 - 1.0
    x = (np.arange(WIDTH) + 0.5) / WIDTH * 2.0 - 1.0
    distance = np.sqrt(x[None, :] ** 2 + y[:, None] ** 2) / math.sqrt(2.0)
    fade = CENTRE_LEVEL + (1.0 - CENTRE_LEVEL) * artkit.smoothstep(0.15, 0.85, distance)
    return np.round(fade * LEVELS) / LEVELS


def symmetric(image):
    """The mean of an image and its mirror images, so rounding in the rasteriser cannot tilt the grid."""
    image = (image + image[:, ::-1]) / 2.0
    return (image + image[::-1, :]) / 2.0


def make():
    """The overlay as a (HEIGHT, WIDTH) float array in 0..1."""
    return symmetric(outline_mask() * edge_fade())


def write(path):
    artkit.save_png(artkit.to_bytes(make()), path, "L")
