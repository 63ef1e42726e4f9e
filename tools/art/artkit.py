"""Small helpers shared by the Orvane art scripts.

Pictures are drawn with cairo on a supersampled canvas, box-filtered down to their final size, and
composed as floating-point "light on black" images that are turned into RGBA at the end. Everything
here is deterministic: the same inputs always give the same bytes.
"""

import math

import cairo
import numpy as np
from PIL import Image

# The game's palette, as linear-ish 0..1 RGB triples.
GREEN = (0.30, 1.00, 0.52)  # Green stance
RED = (1.00, 0.36, 0.16)  # Red stance
CYAN = (0.42, 0.92, 1.00)  # station lights
STEEL = (0.62, 0.72, 0.84)  # station hull
WHITE = (1.00, 1.00, 1.00)


class Canvas:
    """A cairo surface `scale` times larger than the picture, drawn in picture coordinates."""

    def __init__(self, width, height, scale):
        self.width = width
        self.height = height
        self.scale = scale
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width * scale, height * scale)
        self.ctx = cairo.Context(self.surface)
        self.ctx.scale(scale, scale)
        self.ctx.set_antialias(cairo.ANTIALIAS_GOOD)

    def _bytes(self):
        """The supersampled pixels as (height * scale, width * scale, 4) bytes in B, G, R, A order."""
        self.surface.flush()
        stride = self.surface.get_stride()
        rows = np.frombuffer(self.surface.get_data(), dtype=np.uint8)
        rows = rows.reshape(self.height * self.scale, stride)[:, : self.width * self.scale * 4]
        # cairo keeps ARGB32 as native-endian 32-bit words: B, G, R, A bytes on little-endian machines.
        return rows.reshape(self.height * self.scale, self.width * self.scale, 4)

    def premultiplied(self):
        """The drawing as a (height, width, 4) float array of premultiplied RGBA, box-filtered to 1x."""
        return downsample(self._bytes(), self.scale)[..., [2, 1, 0, 3]] / 255.0

    def coverage(self):
        """The drawing's alpha channel at 1x, as a (height, width) float array."""
        return downsample(self._bytes()[..., 3], self.scale) / 255.0


def downsample(image, factor):
    """Averages factor x factor blocks (an exact box filter for supersampled drawings)."""
    if factor == 1:
        return image
    h, w = image.shape[0] // factor, image.shape[1] // factor
    shape = (h, factor, w, factor) + image.shape[2:]
    return image[: h * factor, : w * factor].reshape(shape).mean(axis=(1, 3), dtype=np.float64)


def _box_blur_axis(image, radius, axis):
    """A moving average of width 2 * radius + 1 along one axis, with zero padding at the borders."""
    if radius <= 0:
        return image
    pad = [(0, 0)] * image.ndim
    pad[axis] = (radius + 1, radius)
    padded = np.pad(image, pad)
    summed = np.cumsum(padded, axis=axis)
    n = image.shape[axis]
    upper = np.take(summed, np.arange(2 * radius + 1, 2 * radius + 1 + n), axis=axis)
    lower = np.take(summed, np.arange(0, n), axis=axis)
    return (upper - lower) / (2 * radius + 1)


def _box_widths(sigma, passes):
    """Widths of `passes` successive box blurs whose result has standard deviation close to sigma."""
    ideal = math.sqrt(12.0 * sigma * sigma / passes + 1.0)
    lower = int(math.floor(ideal))
    if lower % 2 == 0:
        lower -= 1
    upper = lower + 2
    # How many passes use the narrower box so that the variances add up to sigma squared.
    narrow = (12.0 * sigma * sigma - passes * lower * lower - 4 * passes * lower - 3 * passes) / (-4.0 * lower - 4.0)
    narrow = min(passes, max(0, int(round(narrow))))
    return [lower if i < narrow else upper for i in range(passes)]


def blur(image, sigma):
    """An approximate Gaussian blur (three box passes per axis) of a 2D or (h, w, c) float array."""
    if sigma <= 0:
        return image.copy()
    out = image
    for axis in (0, 1):
        for width in _box_widths(sigma, 3):
            out = _box_blur_axis(out, (width - 1) // 2, axis)
    return out


def tint(mask, colour):
    """A (h, w) mask times an RGB colour, as an (h, w, 3) light image."""
    return mask[..., None] * np.asarray(colour, dtype=np.float64)[None, None, :]


def over(base_rgb, top_premultiplied):
    """Lays a premultiplied RGBA layer over an RGB light image."""
    alpha = top_premultiplied[..., 3:4]
    return top_premultiplied[..., :3] + base_rgb * (1.0 - alpha)


def light_to_rgba(light):
    """Turns light on black into straight RGBA that looks the same when alpha-blended on black.

    Alpha is the brightest channel, so bright parts are opaque and glow fades out to transparency.
    Transparent pixels keep the colour of their nearest glow so filtering never darkens edges.
    """
    light = np.clip(light, 0.0, 1.0)
    alpha = light.max(axis=2)
    safe = np.where(alpha > 1e-6, alpha, 1.0)
    rgb = light / safe[..., None]
    rgb = np.where(alpha[..., None] > 1e-6, rgb, 0.0)
    return np.concatenate([rgb, alpha[..., None]], axis=2)


def to_bytes(image):
    """Rounds a 0..1 float array to 8-bit."""
    return np.clip(np.rint(image * 255.0), 0, 255).astype(np.uint8)


def save_png(array, path, mode):
    """Saves an 8-bit array as a PNG without any time stamp or other varying chunk."""
    Image.fromarray(array, mode).save(path, format="PNG", optimize=True)


def smoothstep(edge0, edge1, x):
    t = np.clip((x - edge0) / (edge1 - edge0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def hex_round(q, r):
    """Rounds fractional axial hex coordinates (arrays) to the nearest hexagon's cube coordinates
    (x, y, z), fixing the component that rounded furthest so that x + y + z stays 0."""
    cx, cz = q, r
    cy = -cx - cz
    rx, ry, rz = np.rint(cx), np.rint(cy), np.rint(cz)
    dx, dy, dz = np.abs(rx - cx), np.abs(ry - cy), np.abs(rz - cz)
    fix_x = (dx > dy) & (dx > dz)
    fix_y = ~fix_x & (dy > dz)
    rx = np.where(fix_x, -ry - rz, rx)
    ry = np.where(fix_y, -rx - rz, ry)
    rz = np.where(~fix_x & ~fix_y, -rx - ry, rz)
    return rx, ry, rz
