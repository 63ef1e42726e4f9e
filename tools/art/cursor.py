"""data/mousecursor.png: the aiming crosshair that replaces the system mouse pointer.

76 x 76 pixels with the hot spot at the exact centre (38, 38), where the engine puts the sprite's origin.
Four bright arms leave an open gap around a tiny centre dot, and a thin cyan ring broken at the arms
sits between them. Every stroke has a dark rim and a soft dark shadow so the crosshair reads on the
bright glow of a battle as well as on deep space. The drawing is symmetric in both axes and both
diagonals, so the hot spot is the centre however the sprite is rounded to pixels.
"""

import math

import cairo

import numpy as np

import artkit

SIZE = 76
SCALE = 8
CENTRE = SIZE / 2.0

ARM_INNER = 9.0  # where the arms start: the open gap around the hot spot
ARM_OUTER = 30.0
ARM_WIDTH = 2.8
RING_RADIUS = 16.0
RING_WIDTH = 1.8
RING_GAP = math.radians(17.0)  # half the angle the ring leaves open where an arm crosses it
DOT_RADIUS = 1.3
RIM = 1.6  # width of the dark rim around every stroke

ARM_COLOUR = (0.93, 1.00, 1.00)
RING_COLOUR = artkit.CYAN
DARK = (0.02, 0.04, 0.09)


def _shapes(ctx, grow):
    """Adds the crosshair's strokes to ctx, each `grow` pixels wider on every side; returns a painter."""

    def arms():
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(ARM_WIDTH + 2.0 * grow)
        for k in range(4):
            dx, dy = math.cos(k * math.pi / 2.0), math.sin(k * math.pi / 2.0)
            ctx.move_to(CENTRE + dx * ARM_INNER, CENTRE + dy * ARM_INNER)
            ctx.line_to(CENTRE + dx * ARM_OUTER, CENTRE + dy * ARM_OUTER)
        ctx.stroke()

    def ring():
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(RING_WIDTH + 2.0 * grow)
        for k in range(4):
            start = k * math.pi / 2.0 + RING_GAP
            end = (k + 1) * math.pi / 2.0 - RING_GAP
            ctx.new_sub_path()
            ctx.arc(CENTRE, CENTRE, RING_RADIUS, start, end)
        ctx.stroke()

    def dot():
        ctx.arc(CENTRE, CENTRE, DOT_RADIUS + grow, 0.0, 2.0 * math.pi)
        ctx.fill()

    return arms, ring, dot


def _layer(grow, colours):
    """Premultiplied RGBA of the strokes grown by `grow`, arms, ring and dot in the given colours."""
    canvas = artkit.Canvas(SIZE, SIZE, SCALE)
    for paint, colour in zip(_shapes(canvas.ctx, grow), colours):
        canvas.ctx.set_source_rgba(*colour)
        paint()
    return canvas.premultiplied()


def make():
    """The crosshair as a (SIZE, SIZE, 4) float RGBA array (straight alpha)."""
    dark = _layer(RIM, [DARK + (1.0,)] * 3)
    shadow = artkit.blur(dark[..., 3], 2.0) * 0.55
    bright = _layer(0.0, [ARM_COLOUR + (1.0,), RING_COLOUR + (1.0,), ARM_COLOUR + (1.0,)])

    # Shadow, then the dark rim at 85 %, then the bright strokes, each laid over the one below.
    image = np.zeros((SIZE, SIZE, 4))
    image[..., :3] = np.asarray(DARK) * shadow[..., None]
    image[..., 3] = shadow
    for layer in (dark * 0.85, bright):
        alpha = layer[..., 3:4]
        image = layer + image * (1.0 - alpha)

    alpha = image[..., 3]
    safe = np.where(alpha > 1e-6, alpha, 1.0)[..., None]
    rgb = np.where(alpha[..., None] > 1e-6, image[..., :3] / safe, 0.0)
    return np.concatenate([np.clip(rgb, 0.0, 1.0), alpha[..., None]], axis=2)


def write(path):
    artkit.save_png(artkit.to_bytes(make()), path, "RGBA")
