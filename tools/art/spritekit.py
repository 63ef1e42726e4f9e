"""Layering helpers for the game's sprites: opaque vector hulls with soft additive glow.

A sprite is built on a `Layers` stack in premultiplied RGBA at its final size. Hull shapes are drawn
with cairo on a supersampled canvas (see `artkit.Canvas`) and laid over the stack; glows are light
added on top (or under, when added before the hull), which also raises the alpha so the glow shows
on any background the same way it shows on black.
"""

import math

import cairo
import numpy as np

import artkit


def rgb(colour, gain=1.0):
    """An RGB triple scaled by `gain` (clipped to 0..1)."""
    return tuple(min(1.0, max(0.0, c * gain)) for c in colour)


def mix(a, b, t):
    return tuple(x * (1.0 - t) + y * t for x, y in zip(a, b))


def poly(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def mirrored(half):
    """A closed outline symmetric about the x axis from its upper half (points listed nose to tail).

    Points on the axis (y == 0) at either end are kept once.
    """
    lower = [(x, -y) for x, y in reversed(half) if y != 0.0]
    return list(half) + lower


def rotated(points, angle, dx=0.0, dy=0.0):
    c, s = math.cos(angle), math.sin(angle)
    return [(x * c - y * s + dx, x * s + y * c + dy) for x, y in points]


def paint(size, draw, scale=4):
    """Runs draw(ctx) with the origin at the picture's centre; returns premultiplied RGBA at 1x."""
    w, h = size
    canvas = artkit.Canvas(w, h, scale)
    canvas.ctx.translate(w / 2.0, h / 2.0)
    draw(canvas.ctx)
    return canvas.premultiplied()


def mask(size, draw, scale=4):
    """Like `paint`, but the coverage only: draw(ctx) should fill or stroke in any opaque colour."""
    w, h = size
    canvas = artkit.Canvas(w, h, scale)
    canvas.ctx.translate(w / 2.0, h / 2.0)
    canvas.ctx.set_source_rgb(1, 1, 1)
    draw(canvas.ctx)
    return canvas.coverage()


def shade(ctx, x0, y0, x1, y1, stops):
    """Sets a linear gradient source from (x0, y0) to (x1, y1) with (offset, colour[, alpha]) stops."""
    grad = cairo.LinearGradient(x0, y0, x1, y1)
    for stop in stops:
        offset, colour = stop[0], stop[1]
        alpha = stop[2] if len(stop) > 2 else 1.0
        grad.add_color_stop_rgba(offset, colour[0], colour[1], colour[2], alpha)
    ctx.set_source(grad)


def radial(ctx, cx, cy, r0, r1, stops):
    grad = cairo.RadialGradient(cx, cy, r0, cx, cy, r1)
    for stop in stops:
        offset, colour = stop[0], stop[1]
        alpha = stop[2] if len(stop) > 2 else 1.0
        grad.add_color_stop_rgba(offset, colour[0], colour[1], colour[2], alpha)
    ctx.set_source(grad)


def spot(size, cx, cy, rx, ry=None, angle=0.0):
    """A soft Gaussian spot (peak 1) centred on (cx, cy) from the picture's centre, radii rx, ry."""
    w, h = size
    ry = rx if ry is None else ry
    yy, xx = np.mgrid[0:h, 0:w] + 0.5
    x = xx - w / 2.0 - cx
    y = yy - h / 2.0 - cy
    c, s = math.cos(angle), math.sin(angle)
    u = x * c + y * s
    v = -x * s + y * c
    return np.exp(-0.5 * ((u / rx) ** 2 + (v / ry) ** 2))


def border_fade(size, margin=1.5, width=4.0):
    """1 inside, falling to 0 at the picture's edge, so no sprite ever shows a hard cut."""
    w, h = size
    y = np.minimum(np.arange(h), h - 1 - np.arange(h)).astype(np.float64)
    x = np.minimum(np.arange(w), w - 1 - np.arange(w)).astype(np.float64)
    fy = artkit.smoothstep(margin, margin + width, y)
    fx = artkit.smoothstep(margin, margin + width, x)
    return fy[:, None] * fx[None, :]


class Layers:
    """A premultiplied RGBA picture built up from hull layers and additive light."""

    def __init__(self, size):
        w, h = size
        self.size = size
        self.colour = np.zeros((h, w, 3))
        self.alpha = np.zeros((h, w))

    def over(self, premultiplied):
        """Lays a premultiplied RGBA layer (as from `paint`) over the picture."""
        a = premultiplied[..., 3]
        self.colour = premultiplied[..., :3] + self.colour * (1.0 - a)[..., None]
        self.alpha = a + self.alpha * (1.0 - a)

    def add(self, light):
        """Adds an (h, w, 3) light image; the alpha grows to cover it."""
        self.colour = self.colour + light
        self.alpha = np.maximum(self.alpha, np.clip(self.colour.max(axis=2), 0.0, 1.0))
        self.colour = np.minimum(self.colour, self.alpha[..., None])

    def glow(self, m, colour, sigma, gain=1.0):
        """Adds the blurred mask `m` as light of `colour`."""
        self.add(artkit.tint(artkit.blur(m, sigma), colour) * gain)

    def light(self, m, colour, gain=1.0):
        self.add(artkit.tint(m, colour) * gain)

    def rgba(self, fade=True):
        """Straight-alpha RGBA (float 0..1)."""
        alpha = np.clip(self.alpha, 0.0, 1.0)
        colour = self.colour
        if fade:
            f = border_fade(self.size)
            alpha = alpha * f
            colour = colour * f[..., None]
        safe = np.where(alpha > 1e-6, alpha, 1.0)
        straight = np.clip(colour / safe[..., None], 0.0, 1.0)
        straight = np.where(alpha[..., None] > 1e-6, straight, 0.0)
        return np.concatenate([straight, alpha[..., None]], axis=2)


def glow_rgba(light, fade=True):
    """Pure light on black (bullets, shields) as straight RGBA."""
    if fade:
        h, w = light.shape[:2]
        light = light * border_fade((w, h))[..., None]
    return artkit.light_to_rgba(light)


def sheet(frames, columns):
    """Packs equal (h, w, 4) frames row by row into one sheet."""
    h, w = frames[0].shape[:2]
    rows = (len(frames) + columns - 1) // columns
    out = np.zeros((rows * h, columns * w, 4))
    for i, f in enumerate(frames):
        r, c = divmod(i, columns)
        out[r * h : (r + 1) * h, c * w : (c + 1) * w] = f
    return out


def save(rgba, path):
    """Saves straight RGBA floats as an 8-bit PNG; fully transparent pixels are zeroed for compression."""
    data = artkit.to_bytes(rgba)
    data[data[..., 3] == 0] = 0
    artkit.save_png(data, path, "RGBA")


def flight_line_half(ctx, centre, line_y, direction, gap, reach, half_thickness, tick_offsets, tick_half):
    """One half of the title's flight line on a white-source canvas: a line from `gap` to `reach` pixels
    out from `centre` (direction -1 left, 1 right), brightest near the ship and fading out toward its
    end, with range marks at `tick_offsets` from its start, each 2 * tick_half (width, height) big."""
    start = centre + direction * gap
    end = centre + direction * reach
    fade = cairo.LinearGradient(start, 0, end, 0)
    fade.add_color_stop_rgba(0.0, 1, 1, 1, 1.0)
    fade.add_color_stop_rgba(0.45, 1, 1, 1, 0.55)
    fade.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
    ctx.set_source(fade)
    ctx.rectangle(min(start, end), line_y - half_thickness, abs(end - start), 2.0 * half_thickness)
    ctx.fill()
    for i, offset in enumerate(tick_offsets):
        x = start + direction * offset
        ctx.set_source_rgba(1, 1, 1, 0.9 - 0.2 * i)
        ctx.rectangle(x - tick_half[0], line_y - tick_half[1], 2.0 * tick_half[0], 2.0 * tick_half[1])
        ctx.fill()
