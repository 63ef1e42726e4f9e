#!/usr/bin/python3
"""Makes Orvane's application icon, the picture a desktop shows in its menus, docks and task bars:

    data/icons/orvane_<size>.png    the icon at 256, 128, 64, 48 and 32 pixels square, RGBA
    data/icons/orvane.ico           the same pictures and two smaller ones (24, 16), for the Windows build

The icon is the logotype's octagonal O on a deep-space tile, split into the two stance colours like the
logotype (Green stance on the left, Red stance on the right), with the player's fighter climbing through
it toward the upper right, its engines burning green. Every size is drawn afresh from the vectors, not
scaled down from the largest, and the small sizes leave out the hull's panel lines so that what is left
stays crisp: the ring, the ship's silhouette and the two colours read at 32 pixels.

Run with the system Python (tools/install-data-tools.sh installs cairo, PIL and numpy):

    /usr/bin/python3 tools/art/make_icons.py [--out DIR] [--only SIZE ...]

DIR is the data folder (the icons go to DIR/icons). The output is the same, byte for byte, on every run.
The install rules copy the icons into share/icons/hicolor/<size>x<size>/apps/orvane.png; the Windows
resource script (packaging/windows/orvane.rc) builds orvane.ico into the executable. --only remakes some
of the PNGs and leaves the .ico alone, since that holds every size.

The .ico keeps its entries below 256 pixels as 32-bit bitmaps with an AND mask, the form every Windows
version and resource tool reads, and its 256-pixel entry as the PNG file's bytes, the form Windows expects
at that size (a bitmap would be four times larger). Its pixels are exactly those of the PNGs.
"""

import argparse
import io
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import numpy as np  # noqa: E402

import artkit  # noqa: E402
import ships  # noqa: E402
import spritekit  # noqa: E402
from artkit import GREEN, RED  # noqa: E402
from spritekit import Layers, mix, poly, radial, shade  # noqa: E402

SIZES = (256, 128, 64, 48, 32)
ICO_SIZES = (256, 128, 64, 48, 32, 24, 16)
ICO_NAME = "orvane.ico"
SCALE = 4  # supersampling of the vector shapes

# Geometry in design units: the icon is drawn on a 256 x 256 design square whatever its size.
DESIGN = 256.0
TILE_MARGIN = 8.0  # transparent border around the tile, as icon themes expect
TILE_RADIUS = 44.0
RING_HALF = 94.0  # half the width of the ring's box, to the outer edge of its stroke
RING_STROKE = 26.0
RING_CHAMFER = 0.22  # the logotype's chamfer, as a fraction of the box
SPLIT_BLEND = 10.0  # half width of the blend where green meets red
SHIP_SCALE = 1.42  # the sprite's hull (ships.PLAYER_HULL, 128-pixel frame) to design units
SHIP_ANGLE = -math.pi / 4.0  # toward the upper right; y points down
SHIP_CENTRE = (156.0, 100.0)  # where the hull's origin sits
DETAIL_FROM = 128  # sizes from which the hull's spine and panel lines are drawn

SPACE_LIGHT = (0.075, 0.10, 0.18)
SPACE_DARK = (0.012, 0.016, 0.04)
SHADOW = (0.01, 0.012, 0.03)


def file_name(size):
    return f"orvane_{size}.png"


def _design(ctx, size):
    """Makes ctx draw in design units."""
    ctx.scale(size / DESIGN, size / DESIGN)


def _pixel(size):
    """One output pixel in design units: the thinnest line that still shows."""
    return DESIGN / size


def _tile_path(ctx):
    m, r, e = TILE_MARGIN, TILE_RADIUS, DESIGN - TILE_MARGIN
    ctx.new_sub_path()
    ctx.arc(e - r, m + r, r, -math.pi / 2.0, 0.0)
    ctx.arc(e - r, e - r, r, 0.0, math.pi / 2.0)
    ctx.arc(m + r, e - r, r, math.pi / 2.0, math.pi)
    ctx.arc(m + r, m + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def _ring_points():
    """The centre line of the octagonal O's stroke."""
    half = RING_HALF - RING_STROKE / 2.0
    c = RING_CHAMFER * 2.0 * RING_HALF
    lo, hi = DESIGN / 2.0 - half, DESIGN / 2.0 + half
    return [(lo + c, lo), (hi - c, lo), (hi, lo + c), (hi, hi - c), (hi - c, hi), (lo + c, hi), (lo, hi - c),
            (lo, lo + c)]


def _canvas(size):
    canvas = artkit.Canvas(size, size, SCALE)
    _design(canvas.ctx, size)
    return canvas


def _tile(size):
    """The deep-space tile with a faint steel rim, as premultiplied RGBA, and its coverage."""
    canvas = _canvas(size)
    ctx = canvas.ctx
    _tile_path(ctx)
    radial(ctx, 104.0, 92.0, 0.0, 190.0, [(0.0, SPACE_LIGHT), (1.0, SPACE_DARK)])
    ctx.fill_preserve()
    # The rim lies inside the tile's edge, so that the margin stays clear at every size.
    ctx.clip_preserve()
    ctx.set_source_rgba(*artkit.STEEL, 0.45)
    ctx.set_line_width(2.0 * max(3.0, _pixel(size)))
    ctx.stroke()
    tile = canvas.premultiplied()
    return tile, tile[..., 3]


def _mask(size, draw):
    canvas = _canvas(size)
    canvas.ctx.set_source_rgb(1, 1, 1)
    draw(canvas.ctx, size)
    return canvas.coverage()


def _draw_ring(ctx, size):
    poly(ctx, _ring_points())
    ctx.set_line_width(RING_STROKE)
    ctx.set_line_join(0)  # mitre, like the logotype
    ctx.stroke()


def _ship_space(ctx):
    """Moves ctx into the hull's own coordinates (the sprite's, nose along +x)."""
    ctx.translate(*SHIP_CENTRE)
    ctx.rotate(SHIP_ANGLE)
    ctx.scale(SHIP_SCALE, SHIP_SCALE)


def _ship_pixel(size, x, y):
    """A point of the hull, in pixels from the icon's centre (the frame spritekit.spot uses)."""
    c, s = math.cos(SHIP_ANGLE), math.sin(SHIP_ANGLE)
    dx = SHIP_CENTRE[0] + SHIP_SCALE * (x * c - y * s) - DESIGN / 2.0
    dy = SHIP_CENTRE[1] + SHIP_SCALE * (x * s + y * c) - DESIGN / 2.0
    return dx * size / DESIGN, dy * size / DESIGN


def _draw_shadow(ctx, size):
    """A dark margin around the hull that cuts it free of the ring where they cross."""
    _ship_space(ctx)
    poly(ctx, ships.PLAYER_HULL)
    ctx.set_line_width(max(7.0, 3.0 * _pixel(size)) / SHIP_SCALE)
    ctx.set_line_join(1)  # round
    ctx.stroke_preserve()
    ctx.fill()


def _draw_hull(ctx, size):
    _ship_space(ctx)
    line = _pixel(size) / SHIP_SCALE
    poly(ctx, ships.PLAYER_HULL)
    ships.bevel(ctx, 46, ships.GUNMETAL, (0.66, 0.72, 0.80), (0.94, 0.97, 1.0))
    ctx.fill_preserve()
    ctx.set_source_rgb(0.90, 0.95, 1.0)
    ctx.set_line_width(max(1.0, 0.9 * line))
    ctx.set_line_join(1)
    ctx.stroke()
    if size >= DETAIL_FROM:
        _draw_hull_detail(ctx)
    _draw_canopy(ctx)


def _draw_hull_detail(ctx):
    """The fuselage's ridge and the panel lines: at small sizes they would only muddy the hull."""
    poly(ctx, ships.PLAYER_SPINE)
    shade(ctx, 0, -8, 0, 8, [(0.0, (0.40, 0.44, 0.50)), (0.35, (0.95, 0.97, 1.0)), (0.6, (0.66, 0.71, 0.78)),
                            (1.0, (0.32, 0.35, 0.40))])
    ctx.fill()
    ctx.set_source_rgba(0.05, 0.06, 0.09, 0.7)
    ctx.set_line_width(0.8)
    for s in (-1, 1):
        ctx.move_to(-4.0, s * 9.5)
        ctx.line_to(-30.0, s * 36.0)
        ctx.stroke()


def _draw_canopy(ctx):
    ctx.save()
    ctx.translate(16.0, 0.0)
    ctx.scale(13.0, 5.2)
    ctx.arc(0, 0, 1.0, 0, 2.0 * math.pi)
    ctx.restore()
    radial(ctx, 19.0, -1.5, 0.5, 13.0, [(0.0, (0.95, 1.0, 1.0)), (0.35, ships.GLASS), (1.0, (0.05, 0.22, 0.30))])
    ctx.fill()


def _draw_accents(ctx, size):
    """The stance-coloured stripes along the wings' leading edges."""
    _ship_space(ctx)
    for s in (-1, 1):
        poly(ctx, [(x, s * y) for x, y in ships.PLAYER_WING_EDGE])
        ctx.fill()


def _stance_colours(size):
    """(size, size, 3): Green stance left of the middle, Red stance right of it, as on the logotype."""
    x = (np.arange(size) + 0.5) * DESIGN / size
    t = artkit.smoothstep(DESIGN / 2.0 - SPLIT_BLEND, DESIGN / 2.0 + SPLIT_BLEND, x)
    row = np.asarray(GREEN)[None, :] * (1.0 - t)[:, None] + np.asarray(RED)[None, :] * t[:, None]
    return np.broadcast_to(row[None, :, :], (size, size, 3))


def _solid(mask, colours):
    """A mask filled with per-pixel colours, as premultiplied RGBA."""
    return np.concatenate([colours * mask[..., None], mask[..., None]], axis=2)


def _whiter(colours, t):
    """Colours moved a fraction t toward white, as the lit parts of the logotype are."""
    return colours * (1.0 - t) + t


def _engines(size):
    """Green fire trailing from the two nozzles, down and to the left."""
    k = size / DESIGN * SHIP_SCALE
    light = np.zeros((size, size, 3))
    for s in (-1, 1):
        x, y = _ship_pixel(size, -42.0, s * 6.0)
        light += ships.flame((size, size), x, y, 17.0 * k, 3.6 * k, GREEN, 1.0, SHIP_ANGLE + math.pi)
        light += artkit.tint(spritekit.spot((size, size), x, y, 2.4 * k), mix(GREEN, (1, 1, 1), 0.7))
    return light


def icon(size):
    """The icon at `size` x `size` pixels, as straight RGBA floats."""
    colours = _stance_colours(size)
    tile, inside = _tile(size)
    ring = _mask(size, _draw_ring)
    pic = Layers((size, size))
    pic.over(tile)
    pic.add(artkit.blur(ring, 0.045 * size)[..., None] * colours * 0.9 * inside[..., None])
    pic.over(_solid(ring, _whiter(colours, 0.15)))
    shadow = _mask(size, _draw_shadow)
    pic.over(_solid(shadow, np.broadcast_to(np.asarray(SHADOW), colours.shape)))
    pic.add(_engines(size) * inside[..., None])
    canvas = _canvas(size)
    _draw_hull(canvas.ctx, size)
    pic.over(canvas.premultiplied())
    accents = _mask(size, _draw_accents)
    pic.over(_solid(accents, _whiter(colours, 0.10)))
    pic.add(artkit.blur(accents, 0.012 * size)[..., None] * colours * 0.6)
    return pic.rgba(fade=False)


def pixels(size):
    """The icon at `size` pixels as 8-bit straight RGBA, fully transparent pixels zeroed, as the PNGs
    hold it."""
    data = artkit.to_bytes(icon(size))
    data[data[..., 3] == 0] = 0
    return data


def png_bytes(data):
    """The PNG file artkit.save_png writes for `data`."""
    out = io.BytesIO()
    artkit.save_png(data, out, "RGBA")
    return out.getvalue()


def _ico_bitmap(data):
    """One .ico entry as a 32-bit bitmap: the header (whose height counts the colour rows and the mask's),
    the BGRA rows bottom-up, then the 1-bit AND mask, set where the icon is fully transparent, each of its
    rows padded to 4 bytes."""
    size = data.shape[0]
    colour = np.ascontiguousarray(data[::-1, :, [2, 1, 0, 3]]).tobytes()
    clear = data[::-1, :, 3] == 0
    stride = (size + 31) // 32 * 4
    mask = np.zeros((size, stride * 8), dtype=bool)
    mask[:, :size] = clear
    mask = np.packbits(mask, axis=1).tobytes()
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + mask


def ico_bytes(images):
    """An .ico file of `images`, {size: 8-bit RGBA}, largest first."""
    sizes = sorted(images, reverse=True)
    entries = [png_bytes(images[s]) if s >= 256 else _ico_bitmap(images[s]) for s in sizes]
    offset = 6 + 16 * len(entries)
    out = [struct.pack("<HHH", 0, 1, len(entries))]
    for size, entry in zip(sizes, entries):
        # Width and height 0 mean 256.
        out.append(struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(entry), offset))
        offset += len(entry)
    return b"".join(out + entries)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Makes Orvane's application icon.")
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "data"), help="the data folder to write into")
    parser.add_argument("--only", nargs="+", type=int, choices=SIZES, help="make only these sizes")
    args = parser.parse_args(argv)

    folder = os.path.normpath(os.path.join(args.out, "icons"))
    os.makedirs(folder, exist_ok=True)
    images = {size: pixels(size) for size in (args.only or ICO_SIZES)}
    for size in args.only or SIZES:
        path = os.path.join(folder, file_name(size))
        artkit.save_png(images[size], path, "RGBA")
        print(f"{path}: {os.path.getsize(path)} bytes")
    if not args.only:
        path = os.path.join(folder, ICO_NAME)
        with open(path, "wb") as out:
            out.write(ico_bytes(images))
        print(f"{path}: {os.path.getsize(path)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
