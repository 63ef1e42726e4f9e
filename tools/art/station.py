"""The space station at the middle of the arena, its energy pipes and its three enemy forges.

All geometry is in world pixels with the station's centre at the origin, x right, y down, and angles in
degrees clockwise on screen from +x (so 90 is straight down). Every picture knows how many world
pixels one of its texels covers (its transform scale in the prefab); the shapes are drawn in world
units with cairo on a supersampled canvas, box-filtered down, and lit with blurred cyan light.

The station has three-fold symmetry: three pipes leave its main deck at 270, 30 and 150 degrees
towards the forges, and three shield walls close the rim between them, at 90, 210 and 330 degrees.
The details (hangars, radiators, dishes, window rows, tanks, a solar array) differ from sector to sector.

    body        2048 x 2048, cut into four 1024 x 1024 quadrants, drawn at 1.8 world px per texel
    center      the core, 768 x 768 at 1.25
    wall        one shield wall (the one facing down), 1344 x 384 at 1.8, turned for the other two
    pipe        one pipe, pointing right from the station (x = 0) to its forge, 2048 x 128 at 1.6
    pipe mask   the repeating energy pattern the pipe shader scrolls along the pipe, 256 x 128
    forge       a forge gate in its own colour, 375 x 375 at 2.2, its pipe socket facing left
    shadow      the soft shade and haze under the whole station, 512 x 512 at 9.6
"""

import functools
import math

import cairo
import numpy as np

import artkit
from artkit import CYAN, STEEL
from spritekit import Layers, border_fade, mix, poly, radial, rgb, shade

TAU = 2.0 * math.pi

# --- layout ------------------------------------------------------------------------------------------

PIPE_ANGLES = {"n": 270.0, "se": 30.0, "sw": 150.0}
WALL_ANGLES = {"s": 90.0, "nw": 210.0, "ne": 330.0}
FORGE_DISTANCE = 5100.0
# name: (angle, the forge's own colour)
FORGES = {
    "green": (150.0, (0.36, 1.00, 0.48)),
    "blue": (30.0, (0.32, 0.56, 1.00)),
    "red": (270.0, (1.00, 0.22, 0.24)),
}
# Which forge each pipe feeds.
PIPE_FORGE = {"n": "red", "se": "blue", "sw": "green"}

# Picture sizes (texels) and world pixels per texel.
BODY_SIZE = 2048
BODY_UNIT = 1.8
CENTER_SIZE = 768
CENTER_UNIT = 1.25
WALL_SIZE = (1344, 384)
WALL_UNIT = 1.8
PIPE_SIZE = (2048, 128)
PIPE_UNIT = 1.6
MASK_SIZE = (256, 128)
FORGE_SIZE = 375
FORGE_UNIT = 2.2
SHADOW_SIZE = 512
SHADOW_UNIT = 9.6

# Radii of the station's rings (world px).
WELL = 470.0  # the dark well under the core
CORE = 480.0  # the core picture's radius
TORUS = (520.0, 740.0)  # the inner habitat ring
SPOKES = (440.0, 1190.0)  # the six spokes, from under the core to the deck
TRUSS = (740.0, 1160.0)  # the open lattice between the habitat ring and the deck
DECK = (1160.0, 1500.0)  # the main deck
DOCK = (1400.0, 1800.0)  # the pylons that hold the pipes
DOCK_WIDTH = (470.0, 340.0)  # a pylon's width at its root and at its collar
WALL = (1530.0, 1700.0)  # a shield wall's inner and outer radius
WALL_HALF_SPAN = 40.0  # degrees either side of its direction
PIPE_START = 1690.0  # the pipe picture's first texel, hidden under the dock's collar

# Where the wall picture's centre sits from the station's centre (world px), so that the wall's
# outermost glow and its innermost corners fit the picture with the same margin.
_WALL_INNER = WALL[0] * math.cos(math.radians(WALL_HALF_SPAN + 1.0)) - 20.0
_WALL_OUTER = WALL[1] + 60.0
WALL_CENTRE = round((_WALL_INNER + _WALL_OUTER) / 2.0, 1)

PIPE_LENGTH = PIPE_SIZE[0] * PIPE_UNIT
PIPE_CENTRE = PIPE_START + PIPE_LENGTH / 2.0

# The forge's rings, in texels from the picture's centre. The forge shader turns the bands between
# these radii (it holds the same numbers): the portal, the inner rotor and the outer rotor.
FORGE_PORTAL = 60.0
FORGE_INNER = (64.0, 84.0)
FORGE_OUTER = (90.0, 118.0)
FORGE_STATOR = (122.0, 146.0)
FORGE_BANDS = (62.0, 87.0, 120.0)  # the grooves where one band meets the next
FORGE_NODE = 104.0  # the radius of the outer rotor's emitters
FORGE_HORN = 172.0  # how far the socket and the horns reach
FORGE_SOLID = FORGE_STATOR[1]  # the physics radius, in texels

# The pipe's cross-section, in texels from its centre line (the mask uses the same rows).
PIPE_CHANNEL = 17.0  # half-width of the glass channel the energy flows in
PIPE_RAIL = (21.0, 45.0)  # the two rails either side
PIPE_EDGE = 48.0  # outermost hull
PIPE_CLAMP_EVERY = 128
PIPE_JUNCTION_EVERY = 512

# --- palette -----------------------------------------------------------------------------------------

SEAM = (0.025, 0.032, 0.045)
GLASS_DARK = (0.02, 0.07, 0.09)
WARM = (1.00, 0.86, 0.62)  # a few warm windows among the cyan ones
PALE_CYAN = mix(CYAN, (1.0, 1.0, 1.0), 0.45)


def steel(gain):
    return rgb(STEEL, gain)


def rad(degrees):
    return math.radians(degrees)


def pol(r, degrees):
    a = rad(degrees)
    return (r * math.cos(a), r * math.sin(a))


# --- drawing helpers ---------------------------------------------------------------------------------


def _canvas(size, unit, ss, centre=(0.0, 0.0)):
    """A canvas ss times finer than `size`, drawn in world px with world point `centre` in the middle."""
    w, h = size
    canvas = artkit.Canvas(w, h, ss)
    ctx = canvas.ctx
    ctx.translate(w / 2.0, h / 2.0)
    ctx.scale(1.0 / unit, 1.0 / unit)
    ctx.translate(-centre[0], -centre[1])
    return canvas


def _downsample(image, factor):
    """A box filter like artkit.downsample, summing strided views (much faster on big canvases)."""
    total = None
    for i in range(factor):
        for j in range(factor):
            part = image[i::factor, j::factor].astype(np.float32)
            total = part if total is None else total + part
    return total / float(factor * factor)


def _canvas_bytes(canvas):
    canvas.surface.flush()
    w, h, ss = canvas.width, canvas.height, canvas.scale
    rows = np.frombuffer(canvas.surface.get_data(), dtype=np.uint8).reshape(h * ss, canvas.surface.get_stride())
    return rows[:, : w * ss * 4].reshape(h * ss, w * ss, 4)


def paint(size, unit, draw, ss=2, centre=(0.0, 0.0)):
    """Premultiplied RGBA of draw(ctx) in world units."""
    canvas = _canvas(size, unit, ss, centre)
    draw(canvas.ctx)
    # cairo keeps ARGB32 as native-endian words: B, G, R, A bytes on little-endian machines.
    return (_downsample(_canvas_bytes(canvas), ss)[..., [2, 1, 0, 3]] / 255.0).astype(np.float64)


def coverage(size, unit, draw, ss=2, centre=(0.0, 0.0)):
    """The coverage (0..1) of whatever draw(ctx) fills or strokes, in world units."""
    canvas = _canvas(size, unit, ss, centre)
    canvas.ctx.set_source_rgb(1, 1, 1)
    draw(canvas.ctx)
    return (_downsample(_canvas_bytes(canvas)[..., 3], ss) / 255.0).astype(np.float64)


def ring_path(ctx, r0, r1):
    ctx.new_sub_path()
    ctx.arc(0, 0, r1, 0, TAU)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(0, 0, r0, TAU, 0)
    ctx.close_path()


def sector_path(ctx, r0, r1, a0, a1):
    """An annular sector between radii r0, r1 and angles a0 < a1 (degrees)."""
    ctx.new_sub_path()
    ctx.arc(0, 0, r1, rad(a0), rad(a1))
    ctx.arc_negative(0, 0, r0, rad(a1), rad(a0))
    ctx.close_path()


def beam_path(ctx, degrees, r0, r1, w0, w1=None):
    """A trapezoid along the ray at `degrees` from radius r0 (width w0) to r1 (width w1)."""
    w1 = w0 if w1 is None else w1
    c, s = math.cos(rad(degrees)), math.sin(rad(degrees))
    pts = [(r0, -w0 / 2), (r1, -w1 / 2), (r1, w1 / 2), (r0, w0 / 2)]
    poly(ctx, [(x * c - y * s, x * s + y * c) for x, y in pts])


def box_at(ctx, r, degrees, length, width):
    """A box centred at polar (r, degrees), `length` along the ray and `width` across it."""
    beam_path(ctx, degrees, r - length / 2.0, r + length / 2.0, width)


def fill(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)
    ctx.fill()


def stroke(ctx, colour, width, alpha=1.0):
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)
    ctx.set_line_width(width)
    ctx.stroke()


def across(ctx, degrees, half_width, stops):
    """A gradient across the ray at `degrees` (from its left edge to its right edge)."""
    c, s = math.cos(rad(degrees)), math.sin(rad(degrees))
    shade(ctx, s * half_width, -c * half_width, -s * half_width, c * half_width, stops)


def in_gap(degrees, centres, half_width):
    """Whether `degrees` lies within half_width of any of the given angles."""
    return any(abs((degrees - c + 180.0) % 360.0 - 180.0) < half_width for c in centres)


def fade_edges(layers, margin=2.0, width=10.0):
    """Fades a Layers stack to transparent at the picture's border."""
    f = border_fade(layers.size, margin, width)
    layers.colour = layers.colour * f[..., None]
    layers.alpha = layers.alpha * f


def to_rgba(layers):
    return layers.rgba(fade=False)


def smooth_noise(size, seed, cells, octaves=3):
    """A smooth value-noise field (h, w) in 0..1, from a few random lattices upsampled bicubically."""
    w, h = size
    rng = np.random.RandomState(seed)
    out = np.zeros((h, w))
    total = 0.0
    amp = 1.0
    for i in range(octaves):
        cw = cells * 2 ** i
        ch = max(2, int(round(cw * h / w)))
        lattice = rng.rand(ch + 3, cw + 3)
        ys = (np.arange(h) + 0.5) / h * ch + 1.0
        xs = (np.arange(w) + 0.5) / w * cw + 1.0
        iy, ix = np.floor(ys).astype(int), np.floor(xs).astype(int)
        fy, fx = ys - iy, xs - ix
        fy = fy * fy * (3 - 2 * fy)
        fx = fx * fx * (3 - 2 * fx)
        top = lattice[iy][:, ix] * (1 - fx) + lattice[iy][:, ix + 1] * fx
        bottom = lattice[iy + 1][:, ix] * (1 - fx) + lattice[iy + 1][:, ix + 1] * fx
        out += amp * (top * (1 - fy)[:, None] + bottom * fy[:, None])
        total += amp
        amp *= 0.5
    return out / total


# --- the main body -----------------------------------------------------------------------------------

# The deck's features, sector by sector (angles in degrees, radii in world px). Each sector has its
# own mix so that the station does not look stamped out three times.
BAYS = [  # (angle, angular span, inner radius, outer radius)
    (57.0, 8.0, 1215.0, 1395.0), (117.0, 6.0, 1235.0, 1380.0),
    (196.0, 7.0, 1215.0, 1395.0), (211.0, 5.0, 1245.0, 1370.0),
    (297.0, 9.0, 1215.0, 1400.0), (357.0, 6.0, 1235.0, 1390.0),
]
RADIATORS = [(72.0, 89.0), (229.0, 246.0), (320.0, 343.0)]  # (first angle, last angle)
DISHES = [(180.0, 1325.0, 95.0), (134.0, 1330.0, 58.0)]  # (angle, radius, dish radius)
PADS = [(101.0, 1320.0), (311.0, 1325.0)]  # (angle, radius)
WINDOW_ROWS = [  # (first angle, last angle, radius)
    (92.0, 128.0, 1455.0), (164.0, 176.0, 1455.0), (186.0, 226.0, 1455.0), (286.0, 316.0, 1455.0),
    (44.0, 66.0, 1455.0), (346.0, 376.0, 1455.0), (250.0, 258.0, 1455.0),
]


def _truss(ctx):
    """The open lattice between the habitat ring and the deck, over a dim translucent floor."""
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ring_path(ctx, TRUSS[0] - 10.0, TRUSS[1] + 10.0)
    fill(ctx, (0.015, 0.022, 0.035), 0.62)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    rings = (TRUSS[0] + 22.0, 0.5 * (TRUSS[0] + TRUSS[1]), TRUSS[1] - 14.0)
    count = 72
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for band, (ra, rb) in enumerate(zip(rings[:-1], rings[1:])):
        offset = 0.5 * band
        for i in range(count):
            a = (i + offset) * 360.0 / count
            ctx.move_to(*pol(ra, a))
            ctx.line_to(*pol(rb, a + 180.0 / count))
            ctx.line_to(*pol(ra, a + 360.0 / count))
    stroke(ctx, steel(0.22), 6.0)
    for r in rings:
        ctx.new_sub_path()
        ctx.arc(0, 0, r, 0, TAU)
    stroke(ctx, steel(0.30), 11.0)
    for r in rings:
        ctx.new_sub_path()
        ctx.arc(0, 0, r, 0, TAU)
    stroke(ctx, steel(0.45), 3.0)


TANKS = [(300.0, 955.0), (318.0, 955.0), (168.0, 900.0), (183.0, 1020.0), (196.0, 900.0)]  # (angle, radius)
SOLAR = (44.0, 76.0)  # the solar array between two spokes: first and last angle


def _truss_modules(ctx):
    """Tanks and a solar array hung in the lattice, different in each gap."""
    for a, r in TANKS:
        ctx.save()
        ctx.translate(*pol(r, a))
        ctx.rotate(rad(a + 90.0))
        length, width = 230.0, 84.0
        ctx.new_sub_path()
        ctx.arc(-length / 2 + width / 2, 0, width / 2 + 5.0, math.pi / 2, 3 * math.pi / 2)
        ctx.arc(length / 2 - width / 2, 0, width / 2 + 5.0, -math.pi / 2, math.pi / 2)
        ctx.close_path()
        fill(ctx, steel(0.08))
        ctx.new_sub_path()
        ctx.arc(-length / 2 + width / 2, 0, width / 2, math.pi / 2, 3 * math.pi / 2)
        ctx.arc(length / 2 - width / 2, 0, width / 2, -math.pi / 2, math.pi / 2)
        ctx.close_path()
        shade(ctx, 0, -width / 2, 0, width / 2, [(0.0, steel(0.14)), (0.3, steel(0.50)), (0.45, steel(0.58)),
                                                 (0.7, steel(0.30)), (1.0, steel(0.10))])
        ctx.fill()
        for x in (-length / 2 + 40.0, 0.0, length / 2 - 40.0):
            ctx.rectangle(x - 5.0, -width / 2, 10.0, width)
            fill(ctx, steel(0.18))
        ctx.restore()
    a0, a1 = SOLAR
    for k in range(8):
        b0 = a0 + k * (a1 - a0) / 8.0
        b1 = b0 + (a1 - a0) / 8.0
        sector_path(ctx, TRUSS[0] + 40.0, TRUSS[1] - 40.0, b0 + 0.4, b1 - 0.4)
        fill(ctx, steel(0.08))
        sector_path(ctx, TRUSS[0] + 46.0, TRUSS[1] - 46.0, b0 + 0.7, b1 - 0.7)
        radial(ctx, 0, 0, TRUSS[0] + 46.0, TRUSS[1] - 46.0, [(0.0, (0.05, 0.09, 0.17)), (0.5, (0.09, 0.15, 0.27)),
                                                             (1.0, (0.05, 0.08, 0.15))])
        ctx.fill()
        for r in np.arange(TRUSS[0] + 46.0 + 36.0, TRUSS[1] - 46.0, 36.0):
            ctx.new_sub_path()
            ctx.arc(0, 0, r, rad(b0 + 0.7), rad(b1 - 0.7))
        stroke(ctx, (0.16, 0.24, 0.36), 2.0)
        mid = 0.5 * (b0 + b1)
        ctx.move_to(*pol(TRUSS[0] + 46.0, mid))
        ctx.line_to(*pol(TRUSS[1] - 46.0, mid))
        stroke(ctx, (0.16, 0.24, 0.36), 2.0)
    ctx.new_sub_path()
    ctx.arc(0, 0, 0.5 * (TRUSS[0] + TRUSS[1]), rad(a0), rad(a1))
    stroke(ctx, steel(0.40), 12.0)


def _torus(ctx):
    """The habitat ring: a curved tube of plates, lighter along its crest."""
    r0, r1 = TORUS
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ring_path(ctx, r0, r1)
    radial(ctx, 0, 0, r0, r1, [(0.0, steel(0.16)), (0.08, steel(0.42)), (0.14, steel(0.22)),
                               (0.5, steel(0.36)), (0.86, steel(0.22)), (0.92, steel(0.40)),
                               (1.0, steel(0.14))])
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    rng = np.random.RandomState(7)
    # Plates of slightly different tone between the seams.
    for i in range(40):
        a0, a1 = i * 9.0 + 0.35, (i + 1) * 9.0 - 0.35
        for ra, rb in ((r0 + 34.0, 0.5 * (r0 + r1) - 2.0), (0.5 * (r0 + r1) + 2.0, r1 - 34.0)):
            sector_path(ctx, ra, rb, a0, a1)
            tone = rng.uniform(-0.05, 0.05)
            if tone > 0:
                fill(ctx, steel(1.0), tone * 0.9)
            else:
                fill(ctx, SEAM, -tone * 2.2)
    for i in range(40):
        a = i * 9.0
        ctx.move_to(*pol(r0 + 12.0, a))
        ctx.line_to(*pol(r1 - 12.0, a))
    stroke(ctx, SEAM, 4.0)
    for r in (r0 + 30.0, r1 - 30.0):
        ctx.new_sub_path()
        ctx.arc(0, 0, r, 0, TAU)
    stroke(ctx, SEAM, 3.0, 0.8)


def _spokes(ctx):
    """Six spokes: the three wide ones carry the energy conduits out to the docks."""
    for a in WALL_ANGLES.values():
        beam_path(ctx, a, SPOKES[0], SPOKES[1], 120.0)
        across(ctx, a, 60.0, [(0.0, steel(0.12)), (0.2, steel(0.40)), (0.5, steel(0.30)),
                              (0.8, steel(0.40)), (1.0, steel(0.12))])
        ctx.fill()
        beam_path(ctx, a, SPOKES[0], SPOKES[1], 16.0)
        fill(ctx, SEAM, 0.9)
        for r in np.arange(TORUS[1] + 40.0, SPOKES[1] - 30.0, 60.0):
            for side in (-1, 1):
                c, s = math.cos(rad(a)), math.sin(rad(a))
                x, y = r * c - side * 38.0 * s, r * s + side * 38.0 * c
                ctx.arc(x, y, 6.0, 0, TAU)
                fill(ctx, steel(0.55))
    for a in PIPE_ANGLES.values():
        beam_path(ctx, a, SPOKES[0], SPOKES[1], 230.0)
        across(ctx, a, 115.0, [(0.0, steel(0.10)), (0.08, steel(0.44)), (0.2, steel(0.26)),
                               (0.32, steel(0.18)), (0.68, steel(0.18)), (0.8, steel(0.26)),
                               (0.92, steel(0.44)), (1.0, steel(0.10))])
        ctx.fill()


def _spine(ctx):
    """The conduit housing along each pipe direction, from the core through the deck to the dock."""
    for a in PIPE_ANGLES.values():
        beam_path(ctx, a, SPOKES[0], DOCK[1] - 70.0, 120.0)
        across(ctx, a, 60.0, [(0.0, steel(0.16)), (0.25, steel(0.50)), (0.4, steel(0.12)),
                              (0.6, steel(0.12)), (0.75, steel(0.50)), (1.0, steel(0.16))])
        ctx.fill()
        beam_path(ctx, a, SPOKES[0], DOCK[1] - 70.0, 46.0)
        fill(ctx, GLASS_DARK)


def _spine_braces(ctx):
    for a in PIPE_ANGLES.values():
        for r in np.arange(TORUS[1] + 30.0, DOCK[1] - 90.0, 74.0):
            if TORUS[0] - 20.0 < r < TORUS[1] + 20.0:
                continue
            box_at(ctx, r, a, 12.0, 66.0)
            fill(ctx, steel(0.42))


def _deck(ctx):
    r0, r1 = DECK
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ring_path(ctx, r0, r1)
    radial(ctx, 0, 0, r0, r1, [(0.0, steel(0.20)), (0.04, steel(0.48)), (0.09, steel(0.16)),
                               (0.13, steel(0.30)), (0.5, steel(0.34)), (0.8, steel(0.28)),
                               (0.86, steel(0.18)), (0.9, steel(0.46)), (0.97, steel(0.30)),
                               (1.0, steel(0.12))])
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    rng = np.random.RandomState(11)
    # Plates: 60 columns of two rows, each a touch lighter or darker than the deck.
    inner, middle, outer = r0 + 50.0, 0.5 * (r0 + r1) + 10.0, r1 - 56.0
    for i in range(60):
        a0, a1 = i * 6.0 + 0.22, (i + 1) * 6.0 - 0.22
        for ra, rb in ((inner, middle - 3.0), (middle + 3.0, outer)):
            sector_path(ctx, ra, rb, a0, a1)
            tone = rng.uniform(-0.06, 0.06)
            if tone > 0:
                fill(ctx, steel(1.0), tone)
            else:
                fill(ctx, SEAM, -tone * 2.5)
            kind = rng.rand()
            if kind < 0.3:
                # A raised access panel with a bolt in each corner.
                sector_path(ctx, ra + 14.0, rb - 14.0, a0 + 0.8, a1 - 0.8)
                fill(ctx, SEAM, 0.25)
                sector_path(ctx, ra + 14.0, rb - 14.0, a0 + 0.8, a1 - 0.8)
                stroke(ctx, steel(0.46), 2.0, 0.7)
                for r in (ra + 22.0, rb - 22.0):
                    for a in (a0 + 1.3, a1 - 1.3):
                        ctx.arc(*pol(r, a), 2.4, 0, TAU)
                        fill(ctx, steel(0.55))
            elif kind < 0.45:
                # Vent slits.
                for k in range(5):
                    a = a0 + (a1 - a0) * (0.3 + 0.1 * k)
                    ctx.move_to(*pol(ra + 24.0, a))
                    ctx.line_to(*pol(rb - 24.0, a))
                stroke(ctx, SEAM, 3.0, 0.85)
    for i in range(60):
        ctx.move_to(*pol(inner, i * 6.0))
        ctx.line_to(*pol(outer, i * 6.0))
    for r in (inner, middle, outer):
        ctx.new_sub_path()
        ctx.arc(0, 0, r, 0, TAU)
    stroke(ctx, SEAM, 3.2, 0.9)
    # Rivet lines along the lips.
    for r in (r0 + 20.0, r1 - 30.0):
        for i in range(360):
            ctx.arc(*pol(r, i + 0.5), 2.6, 0, TAU)
            fill(ctx, steel(0.58), 0.8)


def _deck_features(ctx):
    rng = np.random.RandomState(23)
    # Hangar bays: dark recesses with a lit lip.
    for a, span, ra, rb in BAYS:
        sector_path(ctx, ra - 10.0, rb + 10.0, a - span / 2 - 0.6, a + span / 2 + 0.6)
        fill(ctx, steel(0.46))
        sector_path(ctx, ra, rb, a - span / 2, a + span / 2)
        radial(ctx, 0, 0, ra, rb, [(0.0, (0.01, 0.015, 0.025)), (0.8, (0.03, 0.045, 0.065)),
                                   (1.0, (0.06, 0.09, 0.12))])
        ctx.fill()
        for k in range(1, 4):
            f = k / 4.0
            sector_path(ctx, ra + 6.0, rb - 6.0, a - span / 2 + f * span - 0.08, a - span / 2 + f * span + 0.08)
            fill(ctx, steel(0.24))
    # Radiator arrays: rows of thin fins.
    for a0, a1 in RADIATORS:
        sector_path(ctx, 1222.0, 1418.0, a0, a1)
        fill(ctx, (0.04, 0.05, 0.07))
        steps = int(round((a1 - a0) / 0.55))
        for k in range(steps):
            a = a0 + (k + 0.5) * (a1 - a0) / steps
            ctx.move_to(*pol(1230.0, a))
            ctx.line_to(*pol(1410.0, a))
            stroke(ctx, steel(0.46 if k % 2 else 0.30), 5.0)
        for r in (1290.0, 1350.0):
            sector_path(ctx, r - 4.0, r + 4.0, a0, a1)
            fill(ctx, (0.05, 0.06, 0.08))
    # Dishes: a ribbed bowl with a feed in the middle.
    for a, r, size in DISHES:
        x, y = pol(r, a)
        ctx.arc(x, y, size + 10.0, 0, TAU)
        fill(ctx, steel(0.14))
        ctx.arc(x, y, size, 0, TAU)
        radial(ctx, x - size * 0.3, y - size * 0.3, size * 0.1, size * 1.3,
               [(0.0, steel(0.62)), (0.5, steel(0.36)), (1.0, steel(0.16))])
        ctx.fill()
        for k in range(12):
            ctx.move_to(x, y)
            ctx.line_to(x + size * math.cos(k * TAU / 12), y + size * math.sin(k * TAU / 12))
        stroke(ctx, steel(0.22), 2.5)
        for f in (0.45, 0.75):
            ctx.arc(x, y, size * f, 0, TAU)
            stroke(ctx, steel(0.24), 2.0)
        ctx.arc(x, y, size * 0.16, 0, TAU)
        fill(ctx, steel(0.70))
    # Landing pads: a ring with corner marks.
    for a, r in PADS:
        x, y = pol(r, a)
        ctx.arc(x, y, 84.0, 0, TAU)
        fill(ctx, (0.05, 0.065, 0.09))
        ctx.arc(x, y, 70.0, 0, TAU)
        stroke(ctx, steel(0.55), 5.0)
        ctx.arc(x, y, 46.0, 0, TAU)
        stroke(ctx, steel(0.30), 3.0)
        for k in range(4):
            t = a * math.pi / 180.0 + k * TAU / 4 + math.pi / 4
            ctx.move_to(x + 52.0 * math.cos(t), y + 52.0 * math.sin(t))
            ctx.line_to(x + 64.0 * math.cos(t), y + 64.0 * math.sin(t))
        stroke(ctx, steel(0.55), 6.0)
    # Vents and service boxes scattered on plain plates.
    busy = [(a, span / 2 + 3.0) for a, span, _, _ in BAYS]
    busy += [((a0 + a1) / 2, (a1 - a0) / 2 + 3.0) for a0, a1 in RADIATORS]
    busy += [(a, math.degrees(size / r) + 4.0) for a, r, size in DISHES]
    busy += [(a, math.degrees(90.0 / r) + 3.0) for a, r in PADS]
    for _ in range(150):
        a = rng.uniform(0.0, 360.0)
        r = rng.uniform(1225.0, 1415.0)
        if in_gap(a, PIPE_ANGLES.values(), 11.0) or any(in_gap(a, [c], h) for c, h in busy):
            continue
        length, width = rng.uniform(18.0, 46.0), rng.uniform(12.0, 30.0)
        box_at(ctx, r, a, length, width)
        if rng.rand() < 0.5:
            fill(ctx, steel(rng.uniform(0.40, 0.55)))
        else:
            fill(ctx, (0.04, 0.05, 0.07), 0.9)


def _docks(ctx):
    for a in PIPE_ANGLES.values():
        r0, r1 = DOCK
        # The pylon, widening into the deck.
        beam_path(ctx, a, r0 - 60.0, r1 - 60.0, DOCK_WIDTH[0] + 40.0, DOCK_WIDTH[1])
        fill(ctx, steel(0.12))
        beam_path(ctx, a, r0 - 50.0, r1 - 70.0, DOCK_WIDTH[0] + 20.0, DOCK_WIDTH[1] - 20.0)
        across(ctx, a, DOCK_WIDTH[0] / 2, [(0.0, steel(0.20)), (0.1, steel(0.46)), (0.16, steel(0.28)),
                                           (0.5, steel(0.34)), (0.84, steel(0.28)), (0.9, steel(0.46)),
                                           (1.0, steel(0.20))])
        ctx.fill()
        # Side bays along the pylon.
        for side in (-1, 1):
            for k in range(3):
                r = r0 + 40.0 + k * 80.0
                w = DOCK_WIDTH[0] + (DOCK_WIDTH[1] - DOCK_WIDTH[0]) * (r - r0) / (r1 - r0)
                c, s = math.cos(rad(a)), math.sin(rad(a))
                off = side * (w / 2 - 62.0)
                x, y = r * c - off * s, r * s + off * c
                ctx.save()
                ctx.translate(x, y)
                ctx.rotate(rad(a))
                ctx.rectangle(-26.0, -22.0, 52.0, 44.0)
                fill(ctx, (0.04, 0.055, 0.075))
                ctx.rectangle(-20.0, -16.0, 40.0, 32.0)
                fill(ctx, steel(0.24))
                ctx.restore()
        # The collar the pipe comes out of.
        box_at(ctx, r1 - 45.0, a, 90.0, DOCK_WIDTH[1] + 60.0)
        fill(ctx, steel(0.10))
        box_at(ctx, r1 - 45.0, a, 78.0, DOCK_WIDTH[1] + 46.0)
        across(ctx, a, DOCK_WIDTH[1] / 2 + 23.0, [(0.0, steel(0.22)), (0.2, steel(0.56)), (0.5, steel(0.38)),
                                                  (0.8, steel(0.56)), (1.0, steel(0.22))])
        ctx.fill()
        for k in range(-3, 4):
            c, s = math.cos(rad(a)), math.sin(rad(a))
            off = k * (DOCK_WIDTH[1] + 20.0) / 7.0
            for r in (r1 - 72.0, r1 - 18.0):
                ctx.arc(r * c - off * s, r * s + off * c, 5.0, 0, TAU)
                fill(ctx, steel(0.66))


def _rim(ctx):
    """The thin outer rail the shield walls stand on, between the docks."""
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ring_path(ctx, DECK[1] - 4.0, WALL[0] + 20.0)
    radial(ctx, 0, 0, DECK[1] - 4.0, WALL[0] + 20.0, [(0.0, steel(0.10)), (0.3, steel(0.36)),
                                                      (0.7, steel(0.22)), (1.0, steel(0.08))])
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def _windows(ctx, lit_share, seed, warm):
    """Window lights on the habitat ring, the deck and the minor spokes; `warm` picks the warm ones."""
    rng = np.random.RandomState(seed)
    pick = []
    for row in (TORUS[0] + 55.0, TORUS[1] - 55.0):
        for i in range(180):
            a = (i + 0.5) * 2.0
            if in_gap(a, PIPE_ANGLES.values(), 7.0) or abs((a % 9.0) - 0.0) < 1.0:
                continue
            pick.append((row, a, 9.0, 5.0))
    for a0, a1, r in WINDOW_ROWS:
        n = int((a1 - a0) / 0.9)
        for k in range(n):
            pick.append((r, a0 + (k + 0.5) * (a1 - a0) / n, 8.0, 6.0))
    for a in WALL_ANGLES.values():
        for r in np.arange(TORUS[1] + 70.0, SPOKES[1] - 40.0, 60.0):
            pick.append((r, a, 14.0, 5.0))
    for r, a, length, width in pick:
        u = rng.rand()
        is_warm = rng.rand() < 0.14
        if u < lit_share and is_warm == warm:
            box_at(ctx, r, a, width, length * (0.6 + 0.4 * rng.rand()) if r > 1400 else length)
            ctx.fill()


def _beacons(ctx):
    """Small navigation lights along the rim, the dock edges and the bay lips."""
    for i in range(120):
        a = i * 3.0 + 1.5
        if in_gap(a, PIPE_ANGLES.values(), 14.0):
            continue
        ctx.arc(*pol(DECK[1] + 16.0, a), 4.5, 0, TAU)
        ctx.fill()
    for a in PIPE_ANGLES.values():
        for side in (-1, 1):
            for k in range(5):
                r = DOCK[0] + 30.0 + k * 60.0
                w = DOCK_WIDTH[0] + (DOCK_WIDTH[1] - DOCK_WIDTH[0]) * (r - DOCK[0]) / (DOCK[1] - DOCK[0])
                c, s = math.cos(rad(a)), math.sin(rad(a))
                off = side * (w / 2 - 14.0)
                ctx.arc(r * c - off * s, r * s + off * c, 6.0, 0, TAU)
                ctx.fill()
    for a, span, ra, rb in BAYS:
        sector_path(ctx, rb - 3.0, rb + 3.0, a - span / 2, a + span / 2)
        ctx.fill()
        n = int(span / 1.2)
        for k in range(n + 1):
            ctx.arc(*pol(ra - 4.0, a - span / 2 + k * span / n), 3.0, 0, TAU)
            ctx.fill()
    for a, r in PADS:
        x, y = pol(r, a)
        for k in range(8):
            t = k * TAU / 8
            ctx.arc(x + 78.0 * math.cos(t), y + 78.0 * math.sin(t), 4.0, 0, TAU)
            ctx.fill()
    for a, r, size in DISHES:
        ctx.arc(*pol(r, a), size * 0.07, 0, TAU)
        ctx.fill()


def _conduits(ctx):
    """The energy in the conduits along the spines."""
    for a in PIPE_ANGLES.values():
        beam_path(ctx, a, SPOKES[0], DOCK[1] - 74.0, 18.0)
        ctx.fill()


@functools.lru_cache(maxsize=1)
def body():
    """The station's main body, 2048 x 2048 straight RGBA (floats), centred on the station."""
    size = (BODY_SIZE, BODY_SIZE)

    def layer(draw):
        return paint(size, BODY_UNIT, draw)

    def light(draw):
        return coverage(size, BODY_UNIT, draw)

    def hull(ctx):
        for draw in (_truss, _truss_modules, _torus, _rim, _deck, _deck_features, _spokes, _spine, _docks):
            ctx.save()
            draw(ctx)
            ctx.restore()

    pic = Layers(size)
    pic.over(layer(hull))

    # A soft shade where the upper structures meet the lower ones, and a gentle unevenness of the hull.
    noise = smooth_noise(size, 5, 6)
    pic.colour *= (0.78 + 0.24 * noise)[..., None]

    conduit = light(_conduits)
    pic.light(conduit, mix(CYAN, (1, 1, 1), 0.15), 0.6)
    pic.over(layer(_spine_braces))
    pic.glow(conduit, CYAN, 6.0, 0.45)

    cyan = light(lambda ctx: _windows(ctx, 0.72, 3, False))
    warm = light(lambda ctx: _windows(ctx, 0.72, 3, True))
    beacons = light(_beacons)
    pic.light(cyan, PALE_CYAN, 0.85)
    pic.light(warm, WARM, 0.75)
    pic.light(beacons, PALE_CYAN, 1.0)
    pic.glow(cyan + beacons, CYAN, 3.0, 0.9)
    pic.glow(warm, WARM, 3.0, 0.5)
    pic.glow(conduit + 0.5 * beacons, CYAN, 24.0, 0.25)
    fade_edges(pic, 2.0, 12.0)
    return to_rgba(pic)


QUADRANTS = {"tl": (0, 0), "tr": (0, 1), "bl": (1, 0), "br": (1, 1)}  # name: (row, column)


def body_quadrant(name):
    row, col = QUADRANTS[name]
    half = BODY_SIZE // 2
    return body()[row * half:(row + 1) * half, col * half:(col + 1) * half]



# --- the core ----------------------------------------------------------------------------------------

CORE_PETALS = 6


def _core_hull(ctx):
    ctx.arc(0, 0, CORE - 4.0, 0, TAU)
    fill(ctx, steel(0.10))
    # The outer collar with its clamps.
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ring_path(ctx, 392.0, CORE - 10.0)
    radial(ctx, 0, 0, 392.0, CORE - 10.0, [(0.0, steel(0.14)), (0.15, steel(0.48)), (0.35, steel(0.30)),
                                           (0.8, steel(0.36)), (0.9, steel(0.52)), (1.0, steel(0.16))])
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for i in range(12):
        a = i * 30.0 + 15.0
        if in_gap(a, PIPE_ANGLES.values(), 20.0):
            continue
        box_at(ctx, 432.0, a, 84.0, 62.0)
        fill(ctx, steel(0.12))
        box_at(ctx, 432.0, a, 74.0, 52.0)
        across(ctx, a, 26.0, [(0.0, steel(0.30)), (0.3, steel(0.60)), (1.0, steel(0.26))])
        ctx.fill()
        for k in (-1, 1):
            ctx.arc(*pol(432.0 + k * 24.0, a), 5.0, 0, TAU)
            fill(ctx, steel(0.18))
    # The turbine ring: fins around the reactor.
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ring_path(ctx, 246.0, 392.0)
    fill(ctx, (0.03, 0.04, 0.055))
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for i in range(96):
        a = i * 3.75
        beam_path(ctx, a + 1.0, 262.0, 384.0, 9.0, 15.0)
        across(ctx, a + 1.0, 8.0, [(0.0, steel(0.18)), (0.4, steel(0.52)), (1.0, steel(0.22))])
        ctx.fill()
    for r in (256.0, 388.0):
        ctx.arc(0, 0, r, 0, TAU)
        stroke(ctx, steel(0.40), 6.0)
    # The conduit ports, where the spines join the core.
    for a in PIPE_ANGLES.values():
        beam_path(ctx, a, 200.0, CORE - 2.0, 112.0, 124.0)
        fill(ctx, steel(0.10))
        beam_path(ctx, a, 206.0, CORE - 8.0, 100.0, 112.0)
        across(ctx, a, 56.0, [(0.0, steel(0.18)), (0.25, steel(0.54)), (0.4, steel(0.14)),
                              (0.6, steel(0.14)), (0.75, steel(0.54)), (1.0, steel(0.18))])
        ctx.fill()
        beam_path(ctx, a, 206.0, CORE - 8.0, 44.0, 46.0)
        fill(ctx, GLASS_DARK)
    # The armoured petals over the reactor, with gaps the light comes through.
    ctx.arc(0, 0, 238.0, 0, TAU)
    fill(ctx, (0.02, 0.03, 0.045))
    for i in range(CORE_PETALS):
        a = i * 360.0 / CORE_PETALS + 90.0
        sector_path(ctx, 128.0, 232.0, a + 5.0, a + 60.0 - 5.0)
        radial(ctx, 0, 0, 128.0, 232.0, [(0.0, steel(0.22)), (0.3, steel(0.56)), (0.7, steel(0.40)),
                                         (1.0, steel(0.20))])
        ctx.fill()
        sector_path(ctx, 150.0, 212.0, a + 14.0, a + 60.0 - 14.0)
        fill(ctx, steel(0.18), 0.6)
    # The glass over the reactor.
    ctx.arc(0, 0, 120.0, 0, TAU)
    fill(ctx, (0.03, 0.10, 0.13))


def _core_glass_lines(ctx):
    """A hexagonal lattice over the reactor glass."""
    size = 26.0
    h = size * math.sqrt(3.0)
    ctx.save()
    ctx.arc(0, 0, 118.0, 0, TAU)
    ctx.clip()
    for row in range(-6, 7):
        for col in range(-6, 7):
            x = col * 1.5 * size
            y = row * h + (col % 2) * h / 2
            pts = [(x + size * math.cos(k * TAU / 6), y + size * math.sin(k * TAU / 6)) for k in range(6)]
            poly(ctx, pts)
    ctx.set_line_width(3.0)
    ctx.stroke()
    ctx.restore()
    ctx.arc(0, 0, 120.0, 0, TAU)
    ctx.set_line_width(7.0)
    ctx.stroke()


def _core_lights(ctx):
    for i in range(CORE_PETALS):
        a = i * 360.0 / CORE_PETALS + 90.0
        sector_path(ctx, 124.0, 236.0, a - 2.2, a + 2.2)
        ctx.fill()
    for i in range(48):
        a = i * 7.5 + 3.75
        sector_path(ctx, 238.0, 244.0, a - 2.2, a + 2.2)
        ctx.fill()
    for a in PIPE_ANGLES.values():
        beam_path(ctx, a, 206.0, CORE, 18.0)
        ctx.fill()
    for i in range(24):
        a = i * 15.0 + 7.5
        if in_gap(a, PIPE_ANGLES.values(), 10.0):
            continue
        ctx.arc(*pol(CORE - 22.0, a), 4.0, 0, TAU)
        ctx.fill()


def center():
    size = (CENTER_SIZE, CENTER_SIZE)
    pic = Layers(size)
    pic.over(paint(size, CENTER_UNIT, _core_hull, ss=3))
    # The reactor: white-hot in the middle, cyan towards the glass's rim.
    r = np.hypot(*np.meshgrid(np.arange(CENTER_SIZE) + 0.5 - CENTER_SIZE / 2,
                              np.arange(CENTER_SIZE) + 0.5 - CENTER_SIZE / 2)) * CENTER_UNIT
    reactor = np.exp(-(r / 70.0) ** 2) * 0.9 + np.exp(-(r / 150.0) ** 2) * 0.3
    reactor *= 1.0 - artkit.smoothstep(112.0, 122.0, r)
    pic.add(artkit.tint(reactor, CYAN) + artkit.tint(np.exp(-(r / 34.0) ** 2), (1.0, 1.0, 1.0)))
    lattice = coverage(size, CENTER_UNIT, _core_glass_lines, ss=3)
    pic.colour *= (1.0 - 0.55 * lattice)[..., None]
    pic.light(lattice * (1.0 - artkit.smoothstep(60.0, 120.0, r)), PALE_CYAN, 0.2)
    lights = coverage(size, CENTER_UNIT, _core_lights, ss=3)
    pic.light(lights, mix(CYAN, (1, 1, 1), 0.3), 0.75)
    pic.glow(lights, CYAN, 4.0, 0.8)
    pic.glow(lights + reactor, CYAN, 18.0, 0.4)
    fade_edges(pic, 2.0, 10.0)
    return to_rgba(pic)


# --- the shield walls --------------------------------------------------------------------------------


def _wall_span():
    return 90.0 - WALL_HALF_SPAN, 90.0 + WALL_HALF_SPAN


def _wall_hull(ctx):
    a0, a1 = _wall_span()
    r0, r1 = WALL
    # Feet that tie the wall to the rim.
    for a in np.arange(a0 + 3.0, a1 - 2.0, 6.0):
        beam_path(ctx, a, DECK[1] - 30.0, r0 + 20.0, 34.0, 46.0)
        fill(ctx, steel(0.12))
        beam_path(ctx, a, DECK[1] - 26.0, r0 + 20.0, 22.0, 34.0)
        across(ctx, a, 17.0, [(0.0, steel(0.22)), (0.5, steel(0.46)), (1.0, steel(0.22))])
        ctx.fill()
    # The bulwark: a curved wall with chamfered ends.
    def outline(inset):
        ctx.new_sub_path()
        ctx.arc(0, 0, r1 - 40.0 - inset, rad(a0 + 1.2), rad(a1 - 1.2))
        ctx.line_to(*pol(r0 + 10.0 + inset, a1 - 0.2))
        ctx.arc_negative(0, 0, r0 + inset, rad(a1 - 0.6), rad(a0 + 0.6))
        ctx.line_to(*pol(r0 + 10.0 + inset, a0 + 0.2))
        ctx.close_path()
    outline(-6.0)
    fill(ctx, steel(0.09))
    outline(0.0)
    radial(ctx, 0, 0, r0, r1 - 40.0, [(0.0, steel(0.20)), (0.12, steel(0.50)), (0.3, steel(0.34)),
                                      (0.65, steel(0.28)), (0.85, steel(0.44)), (1.0, steel(0.18))])
    ctx.fill()
    # Armour plates with seams.
    rng = np.random.RandomState(31)
    for a in np.arange(a0 + 2.0, a1 - 2.0, 4.0):
        sector_path(ctx, r0 + 26.0, r1 - 62.0, a + 0.15, a + 4.0 - 0.15)
        tone = rng.uniform(-0.05, 0.05)
        fill(ctx, steel(1.0) if tone > 0 else SEAM, abs(tone) * (1.0 if tone > 0 else 2.5))
        ctx.move_to(*pol(r0 + 22.0, a))
        ctx.line_to(*pol(r1 - 58.0, a))
        stroke(ctx, SEAM, 3.0)
    for r in (r0 + 24.0, r1 - 60.0):
        ctx.new_sub_path()
        ctx.arc(0, 0, r, rad(a0 + 2.0), rad(a1 - 2.0))
        stroke(ctx, SEAM, 3.0, 0.9)
    # Emitter pylons along the crest and a heavier tower at each end.
    for a in np.arange(a0 + 6.0, a1 - 5.0, 8.0):
        beam_path(ctx, a, r1 - 110.0, r1 - 6.0, 44.0, 30.0)
        fill(ctx, steel(0.10))
        beam_path(ctx, a, r1 - 104.0, r1 - 12.0, 34.0, 20.0)
        across(ctx, a, 17.0, [(0.0, steel(0.26)), (0.4, steel(0.62)), (1.0, steel(0.24))])
        ctx.fill()
    for a in (a0 + 1.8, a1 - 1.8):
        beam_path(ctx, a, r0 - 20.0, r1 + 6.0, 84.0, 58.0)
        fill(ctx, steel(0.09))
        beam_path(ctx, a, r0 - 14.0, r1, 72.0, 46.0)
        across(ctx, a, 36.0, [(0.0, steel(0.22)), (0.3, steel(0.58)), (0.6, steel(0.36)), (1.0, steel(0.18))])
        ctx.fill()
        for k in range(4):
            box_at(ctx, r0 + 20.0 + k * 36.0, a, 14.0, 40.0 - k * 4.0)
            fill(ctx, (0.04, 0.05, 0.07))


def _wall_lights(ctx):
    a0, a1 = _wall_span()
    r1 = WALL[1]
    for a in np.arange(a0 + 6.0, a1 - 5.0, 8.0):
        ctx.arc(*pol(r1 - 12.0, a), 9.0, 0, TAU)
        ctx.fill()
    for a in (a0 + 1.8, a1 - 1.8):
        ctx.arc(*pol(r1 + 2.0, a), 13.0, 0, TAU)
        ctx.fill()
    for a in np.arange(a0 + 4.0, a1 - 3.0, 2.0):
        ctx.arc(*pol(WALL[0] + 14.0, a), 3.2, 0, TAU)
        ctx.fill()


def _wall_film(ctx):
    """The shield film between the emitters: a thin bright line just outside the crest."""
    a0, a1 = _wall_span()
    ctx.new_sub_path()
    ctx.arc(0, 0, WALL[1] + 4.0, rad(a0 + 2.0), rad(a1 - 2.0))
    ctx.set_line_width(7.0)
    ctx.stroke()


def wall():
    """The shield wall facing down (90 degrees), centred WALL_CENTRE below the station's centre."""
    w, h = WALL_SIZE
    size = (w, h)
    centre = (0.0, WALL_CENTRE)
    pic = Layers(size)
    pic.over(paint(size, WALL_UNIT, _wall_hull, centre=centre))
    # The hex pattern of the shield, strongest along the film and fading into the wall and out to space.
    ys, xs = np.mgrid[0:h, 0:w] + 0.5
    wx = (xs - w / 2.0) * WALL_UNIT
    wy = (ys - h / 2.0) * WALL_UNIT + WALL_CENTRE
    r = np.hypot(wx, wy)
    ang = np.degrees(np.arctan2(wy, wx))
    a0, a1 = _wall_span()
    along = artkit.smoothstep(a0 + 1.0, a0 + 8.0, ang) * (1.0 - artkit.smoothstep(a1 - 8.0, a1 - 1.0, ang))
    band = np.exp(-((r - WALL[1] - 6.0) / 26.0) ** 2)
    hexes = _hex_edges(wx, wy, 22.0)
    film = coverage(size, WALL_UNIT, _wall_film, centre=centre)
    pic.add(artkit.tint(band * along * (0.10 + 0.30 * hexes), CYAN))
    pic.light(film * along, PALE_CYAN, 0.8)
    pic.glow(film * along, CYAN, 5.0, 0.9)
    lights = coverage(size, WALL_UNIT, _wall_lights, centre=centre)
    pic.light(lights, PALE_CYAN, 1.0)
    pic.glow(lights, CYAN, 3.5, 1.1)
    pic.glow(lights + film * along, CYAN, 14.0, 0.3)
    fade_edges(pic, 2.0, 10.0)
    return to_rgba(pic)


def _hex_edges(x, y, size):
    """1 on the edges of a hexagonal tiling of cell radius `size` (world px), falling off over a pixel."""
    # Axial coordinates of the nearest hexagon centre (flat-topped hexagons).
    q = (2.0 / 3.0 * x) / size
    r = (-1.0 / 3.0 * x + math.sqrt(3.0) / 3.0 * y) / size
    rx, _, rz = artkit.hex_round(q, r)
    hx = size * 1.5 * rx
    hy = size * math.sqrt(3.0) * (rz + rx / 2.0)
    px, py = np.abs(x - hx), np.abs(y - hy)
    # Distance to the hexagon's edge (flat-topped: vertices on the x axis).
    edge = np.maximum(py, (py * 0.5 + px * math.sqrt(3.0) / 2.0))
    inner = size * math.sqrt(3.0) / 2.0
    return artkit.smoothstep(inner - 3.0, inner - 0.5, edge)


# --- the pipes ---------------------------------------------------------------------------------------
# The pipe picture is drawn in texels, pointing right: x = -1024 is the station's end, x = 1024 the
# forge's. It is symmetric about its centre line, so the three pipes can simply be turned.


def _pipe_stations(step, start):
    half = PIPE_SIZE[0] / 2.0
    return [x for x in np.arange(-half + start, half, step) if abs(x) < half - 70.0]


def _pipe_hull(ctx):
    half = PIPE_SIZE[0] / 2.0
    x0, x1 = -half + 6.0, half - 6.0
    # The rails, lit along their crests, with a seam every 64 texels.
    for s in (-1, 1):
        lo, hi = s * PIPE_RAIL[0], s * PIPE_EDGE
        ctx.rectangle(x0, min(lo, hi), x1 - x0, abs(hi - lo))
        shade(ctx, 0, lo, 0, hi, [(0.0, SEAM), (0.12, steel(0.26)), (0.38, steel(0.62)), (0.55, steel(0.42)),
                                  (0.9, steel(0.18)), (1.0, SEAM)])
        ctx.fill()
        for x in np.arange(-half + 32.0, half, 64.0):
            ctx.move_to(x, lo)
            ctx.line_to(x, hi)
        stroke(ctx, SEAM, 1.2, 0.9)
        ctx.move_to(x0, s * (PIPE_RAIL[0] + PIPE_EDGE) / 2.0 + s * 9.0)
        ctx.line_to(x1, s * (PIPE_RAIL[0] + PIPE_EDGE) / 2.0 + s * 9.0)
        stroke(ctx, SEAM, 1.0, 0.6)
    # The seams between rails and glass.
    for s in (-1, 1):
        ctx.rectangle(x0, s * PIPE_CHANNEL if s > 0 else -PIPE_RAIL[0], x1 - x0, PIPE_RAIL[0] - PIPE_CHANNEL)
        fill(ctx, (0.03, 0.04, 0.055))
    # The glass channel: dark and mostly clear, so the shader's energy shows through it.
    ctx.rectangle(x0, -PIPE_CHANNEL, x1 - x0, 2.0 * PIPE_CHANNEL)
    fill(ctx, GLASS_DARK, 0.35)
    for s in (-1, 1):
        ctx.move_to(x0, s * (PIPE_CHANNEL - 3.0))
        ctx.line_to(x1, s * (PIPE_CHANNEL - 3.0))
        stroke(ctx, PALE_CYAN, 1.2, 0.18)
    # Clamps across the pipe, and heavier junction housings.
    for x in _pipe_stations(PIPE_CLAMP_EVERY, 64.0):
        if any(abs(x - j) < 40.0 for j in _pipe_stations(PIPE_JUNCTION_EVERY, 256.0)):
            continue
        ctx.rectangle(x - 7.0, -PIPE_EDGE - 5.0, 14.0, 2.0 * PIPE_EDGE + 10.0)
        fill(ctx, steel(0.10))
        ctx.rectangle(x - 5.5, -PIPE_EDGE - 3.5, 11.0, 2.0 * PIPE_EDGE + 7.0)
        shade(ctx, x - 5.5, 0, x + 5.5, 0, [(0.0, steel(0.26)), (0.35, steel(0.60)), (1.0, steel(0.22))])
        ctx.fill()
        for y in (-PIPE_EDGE + 2.0, -PIPE_RAIL[0] - 3.0, PIPE_RAIL[0] + 3.0, PIPE_EDGE - 2.0):
            ctx.arc(x, y, 1.8, 0, TAU)
            fill(ctx, steel(0.16))
    for x in _pipe_stations(PIPE_JUNCTION_EVERY, 256.0):
        pts = [(x - 22.0, -PIPE_EDGE - 8.0), (x + 22.0, -PIPE_EDGE - 8.0), (x + 28.0, -PIPE_EDGE + 2.0),
               (x + 28.0, PIPE_EDGE - 2.0), (x + 22.0, PIPE_EDGE + 8.0), (x - 22.0, PIPE_EDGE + 8.0),
               (x - 28.0, PIPE_EDGE - 2.0), (x - 28.0, -PIPE_EDGE + 2.0)]
        poly(ctx, pts)
        fill(ctx, steel(0.09))
        poly(ctx, [(px * 0.9 + x * 0.1, py * 0.92) for px, py in pts])
        shade(ctx, x - 26.0, 0, x + 26.0, 0, [(0.0, steel(0.22)), (0.3, steel(0.52)), (0.55, steel(0.36)),
                                              (1.0, steel(0.18))])
        ctx.fill()
        for s in (-1, 1):
            ctx.rectangle(x - 14.0, s * 30.0 - 6.0, 28.0, 12.0)
            fill(ctx, (0.03, 0.04, 0.06))
        # A window onto the channel in the middle of the housing.
        ctx.rectangle(x - 12.0, -PIPE_CHANNEL + 2.0, 24.0, 2.0 * PIPE_CHANNEL - 4.0)
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        ctx.fill()
        ctx.set_operator(cairo.OPERATOR_OVER)
        ctx.rectangle(x - 12.0, -PIPE_CHANNEL + 2.0, 24.0, 2.0 * PIPE_CHANNEL - 4.0)
        fill(ctx, GLASS_DARK, 0.35)
    # Flanges at both ends, under the dock's collar and the forge's socket.
    for x in (-half + 34.0, half - 34.0):
        ctx.rectangle(x - 22.0, -PIPE_EDGE - 8.0, 44.0, 2.0 * PIPE_EDGE + 16.0)
        fill(ctx, steel(0.10))
        ctx.rectangle(x - 19.0, -PIPE_EDGE - 5.0, 38.0, 2.0 * PIPE_EDGE + 10.0)
        shade(ctx, x - 19.0, 0, x + 19.0, 0, [(0.0, steel(0.22)), (0.4, steel(0.50)), (1.0, steel(0.20))])
        ctx.fill()


def _pipe_lights(ctx):
    for x in _pipe_stations(PIPE_JUNCTION_EVERY, 256.0):
        for s in (-1, 1):
            ctx.rectangle(x - 11.0, s * 30.0 - 3.0, 22.0, 6.0)
            ctx.fill()
    for x in _pipe_stations(PIPE_CLAMP_EVERY, 64.0):
        if any(abs(x - j) < 40.0 for j in _pipe_stations(PIPE_JUNCTION_EVERY, 256.0)):
            continue
        for s in (-1, 1):
            ctx.arc(x, s * (PIPE_EDGE + 1.0), 2.2, 0, TAU)
            ctx.fill()


def pipe():
    w, h = PIPE_SIZE
    size = (w, h)
    pic = Layers(size)
    pic.over(paint(size, 1.0, _pipe_hull, ss=4))
    lights = coverage(size, 1.0, _pipe_lights, ss=4)
    pic.light(lights, PALE_CYAN, 0.9)
    pic.glow(lights, CYAN, 2.5, 0.9)
    fade_edges(pic, 1.0, 3.0)
    return to_rgba(pic)


def _wrapped(d, period):
    return (d + period / 2.0) % period - period / 2.0


def pipe_mask():
    """The pipe shader's energy pattern, one repeat along the pipe, as RGB bytes:

    red    energy packets flowing to the right: a bright head with a fading tail, and a soft halo
    green  thin braided filaments
    blue   the channel's own steady glow across the pipe (the same in every column)
    Rows match the pipe picture's rows; the pattern wraps around left to right.
    """
    w, h = MASK_SIZE
    ys, xs = np.mgrid[0:h, 0:w] + 0.5
    y = (ys - h / 2.0) * PIPE_SIZE[1] / h
    x = xs
    inside = 1.0 - artkit.smoothstep(PIPE_CHANNEL - 2.5, PIPE_CHANNEL + 0.5, np.abs(y))

    def packet(head, strength, tail):
        d = _wrapped(x - head, w)
        along = np.where(d > 0, np.exp(-(d / 9.0) ** 2), np.exp(d / tail) * 0.75 + 0.25 * np.exp(-(d / 9.0) ** 2))
        core = np.exp(-(y / (7.0 + 3.0 * np.exp(-(d / 20.0) ** 2))) ** 2) * inside
        halo = 0.28 * np.exp(-(y / 30.0) ** 2)
        return strength * along * (core + halo)

    red = packet(180.0, 1.0, 70.0) + packet(60.0, 0.55, 36.0)
    green = np.zeros((h, w))
    for freq, phase, amp, beat in ((1, 0.3, 10.0, 3), (2, 2.1, 8.0, 5), (3, 4.0, 11.0, 2)):
        centre = amp * np.sin(TAU * freq * x / w + phase)
        strand = np.exp(-((y - centre) / 1.7) ** 2)
        green += strand * (0.35 + 0.65 * (0.5 + 0.5 * np.sin(TAU * beat * x / w + 2.0 * phase)) ** 3)
    green = np.minimum(green * inside, 1.0)
    blue = (0.55 + 0.45 * np.exp(-(y / 9.0) ** 2)) * inside
    return np.stack([np.minimum(red, 1.0), green, blue], axis=2)


# --- the forges --------------------------------------------------------------------------------------
# Drawn in texels from the picture's centre with the pipe socket on the left (towards the station when
# the forge is turned by its angle). The forge shader turns the portal and the two rotors.


def _forge_frame(ctx):
    """The static frame: the pipe socket, two emitter horns and three struts."""
    stator = FORGE_STATOR[1]
    for a in (0.0, 120.0, 240.0):
        beam_path(ctx, a, stator - 6.0, stator + 26.0, 38.0, 28.0)
        fill(ctx, steel(0.09))
        beam_path(ctx, a, stator - 6.0, stator + 22.0, 30.0, 20.0)
        across(ctx, a, 15.0, [(0.0, steel(0.22)), (0.4, steel(0.54)), (1.0, steel(0.20))])
        ctx.fill()
    for a in (60.0, 300.0):
        beam_path(ctx, a, stator - 20.0, FORGE_HORN, 96.0, 34.0)
        fill(ctx, steel(0.09))
        beam_path(ctx, a, stator - 20.0, FORGE_HORN - 5.0, 86.0, 26.0)
        across(ctx, a, 43.0, [(0.0, steel(0.18)), (0.2, steel(0.52)), (0.45, steel(0.30)), (0.55, steel(0.22)),
                              (0.8, steel(0.42)), (1.0, steel(0.16))])
        ctx.fill()
        for k in range(2):
            box_at(ctx, stator + 4.0 + k * 8.0, a, 4.0, 40.0 - k * 10.0)
            fill(ctx, (0.03, 0.04, 0.06))
    # The socket the pipe plugs into, reaching towards the station.
    beam_path(ctx, 180.0, stator - 30.0, FORGE_HORN + 2.0, 132.0, 116.0)
    fill(ctx, steel(0.09))
    beam_path(ctx, 180.0, stator - 26.0, FORGE_HORN - 2.0, 122.0, 106.0)
    across(ctx, 180.0, 61.0, [(0.0, steel(0.18)), (0.15, steel(0.52)), (0.35, steel(0.30)),
                              (0.65, steel(0.30)), (0.85, steel(0.52)), (1.0, steel(0.18))])
    ctx.fill()
    box_at(ctx, FORGE_HORN - 14.0, 180.0, 24.0, 126.0)
    fill(ctx, steel(0.09))
    box_at(ctx, FORGE_HORN - 14.0, 180.0, 18.0, 118.0)
    across(ctx, 180.0, 59.0, [(0.0, steel(0.28)), (0.3, steel(0.62)), (1.0, steel(0.24))])
    ctx.fill()
    box_at(ctx, stator + 10.0, 180.0, 44.0, 24.0)
    fill(ctx, GLASS_DARK)
    for side in (-1, 1):
        for k in range(3):
            c, s = math.cos(rad(180.0)), math.sin(rad(180.0))
            r, off = stator + 4.0 + k * 9.0, side * 44.0
            ctx.rectangle(r * c - off * s - 4.0, r * s + off * c - 6.0, 8.0, 12.0)
            fill(ctx, (0.03, 0.04, 0.06))


def _forge_rings(ctx):
    # The stator: a heavy static ring with clamps and bolts.
    ctx.arc(0, 0, FORGE_STATOR[1] + 2.0, 0, TAU)
    fill(ctx, steel(0.08))
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ring_path(ctx, FORGE_STATOR[0], FORGE_STATOR[1])
    radial(ctx, 0, 0, FORGE_STATOR[0], FORGE_STATOR[1],
           [(0.0, steel(0.16)), (0.2, steel(0.52)), (0.5, steel(0.34)), (0.85, steel(0.44)), (1.0, steel(0.14))])
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for i in range(6):
        a = i * 60.0 + 30.0
        box_at(ctx, 0.5 * (FORGE_STATOR[0] + FORGE_STATOR[1]), a, FORGE_STATOR[1] - FORGE_STATOR[0], 30.0)
        fill(ctx, steel(0.10))
        box_at(ctx, 0.5 * (FORGE_STATOR[0] + FORGE_STATOR[1]), a, FORGE_STATOR[1] - FORGE_STATOR[0] - 4.0, 24.0)
        across(ctx, a, 12.0, [(0.0, steel(0.26)), (0.4, steel(0.60)), (1.0, steel(0.24))])
        ctx.fill()
    for i in range(24):
        ctx.arc(*pol(FORGE_STATOR[0] + 13.0, i * 15.0), 2.4, 0, TAU)
        fill(ctx, steel(0.16))
    # The outer rotor: a segmented ring with six emitter nodes.
    ctx.arc(0, 0, FORGE_STATOR[0], 0, TAU)
    fill(ctx, (0.02, 0.025, 0.035))
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ring_path(ctx, FORGE_OUTER[0], FORGE_OUTER[1])
    radial(ctx, 0, 0, FORGE_OUTER[0], FORGE_OUTER[1],
           [(0.0, steel(0.14)), (0.25, steel(0.46)), (0.6, steel(0.30)), (1.0, steel(0.12))])
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for i in range(48):
        a = i * 7.5
        ctx.move_to(*pol(FORGE_OUTER[0] + 2.0, a))
        ctx.line_to(*pol(FORGE_OUTER[1] - 2.0, a))
    stroke(ctx, SEAM, 1.4)
    for i in range(6):
        a = i * 60.0
        box_at(ctx, FORGE_NODE, a, 26.0, 30.0)
        fill(ctx, steel(0.10))
        box_at(ctx, FORGE_NODE, a, 21.0, 24.0)
        fill(ctx, (0.04, 0.05, 0.07))
    # The inner rotor: a thin dark ring with light dashes.
    ctx.arc(0, 0, FORGE_OUTER[0], 0, TAU)
    fill(ctx, (0.015, 0.02, 0.03))
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ring_path(ctx, FORGE_INNER[0], FORGE_INNER[1])
    radial(ctx, 0, 0, FORGE_INNER[0], FORGE_INNER[1],
           [(0.0, steel(0.10)), (0.3, steel(0.36)), (0.7, steel(0.22)), (1.0, steel(0.08))])
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for i in range(12):
        sector_path(ctx, FORGE_INNER[0] + 4.0, FORGE_INNER[1] - 4.0, i * 30.0 + 4.0, i * 30.0 + 16.0)
        fill(ctx, (0.03, 0.035, 0.05))
    # The portal's dark throat.
    ctx.arc(0, 0, FORGE_INNER[0], 0, TAU)
    fill(ctx, (0.01, 0.012, 0.02))


def _forge_lights(ctx):
    for i in range(6):
        ctx.arc(*pol(FORGE_NODE, i * 60.0), 7.0, 0, TAU)
        ctx.fill()
    for i in range(12):
        sector_path(ctx, FORGE_INNER[0] + 6.0, FORGE_INNER[1] - 6.0, i * 30.0 + 6.0, i * 30.0 + 14.0)
        ctx.fill()
    for a in (60.0, 300.0):
        ctx.arc(*pol(FORGE_HORN - 11.0, a), 6.5, 0, TAU)
        ctx.fill()
        for k in range(2):
            box_at(ctx, FORGE_STATOR[1] + 4.0 + k * 8.0, a, 2.0, 32.0 - k * 10.0)
            ctx.fill()
    for a in (0.0, 120.0, 240.0):
        ctx.arc(*pol(FORGE_STATOR[1] + 16.0, a), 3.8, 0, TAU)
        ctx.fill()
    for side in (-1, 1):
        for k in range(3):
            r, off = FORGE_STATOR[1] + 4.0 + k * 9.0, side * 44.0
            ctx.rectangle(-r - 2.5, off - 4.0, 5.0, 8.0)
            ctx.fill()


def forge(name):
    _, colour = FORGES[name]
    size = (FORGE_SIZE, FORGE_SIZE)
    n = FORGE_SIZE
    ys, xs = np.mgrid[0:n, 0:n] + 0.5
    x, y = xs - n / 2.0, ys - n / 2.0
    r = np.hypot(x, y)
    theta = np.arctan2(y, x)
    hot = mix(colour, (1.0, 1.0, 1.0), 0.55)

    pic = Layers(size)
    # A faint field of the forge's light around the gate.
    field = np.exp(-((r - FORGE_STATOR[1]) / 30.0) ** 2) * 0.22 + np.exp(-(r / 160.0) ** 2) * 0.08
    field *= 1.0 - artkit.smoothstep(155.0, n / 2.0 - 3.0, r)
    pic.add(artkit.tint(field, colour))
    pic.over(paint(size, 1.0, _forge_frame, ss=4))
    pic.over(paint(size, 1.0, _forge_rings, ss=4))
    # The portal: spiral arms of light turning into a white-hot eye.
    spiral = 0.5 + 0.5 * np.cos(3.0 * theta + 7.0 * np.log(np.maximum(r, 1.0) / FORGE_PORTAL))
    rim = np.exp(-((r - FORGE_PORTAL + 3.0) / 4.5) ** 2)
    portal = (0.22 + 0.78 * spiral ** 2) * (0.35 + 0.65 * r / FORGE_PORTAL) + 0.9 * rim
    portal *= 1.0 - artkit.smoothstep(FORGE_PORTAL - 1.5, FORGE_PORTAL + 0.5, r)
    eye = np.exp(-(r / 13.0) ** 2)
    pic.add(artkit.tint(portal * 0.85, colour) + artkit.tint(eye, hot) + artkit.tint(eye ** 3, (1.0, 1.0, 1.0)))
    # The lights and their glow. The glow stays out of the grooves between the rings, where the shader
    # joins bands that turn at different speeds: there the picture must be the same all the way round.
    lights = coverage(size, 1.0, _forge_lights, ss=4)
    grooves = np.ones_like(r)
    for g in FORGE_BANDS:
        grooves *= artkit.smoothstep(2.0, 6.0, np.abs(r - g))
    pic.light(lights, hot, 1.0)
    glow = artkit.blur(lights, 3.0) + 0.45 * artkit.blur(lights + portal * 0.5, 10.0)
    pic.add(artkit.tint(glow * grooves, colour))
    # Thin glowing lines along the grooves.
    for g in FORGE_BANDS[1:]:
        pic.add(artkit.tint(np.exp(-((r - g) / 1.3) ** 2) * 0.4, colour))
    fade_edges(pic, 1.0, 4.0)
    return to_rgba(pic)


# --- the shade under the station ---------------------------------------------------------------------


def shadow():
    """A soft dark disc under the body that quiets the sky behind it, with a faint cyan haze at its rim."""
    n = SHADOW_SIZE
    ys, xs = np.mgrid[0:n, 0:n] + 0.5
    r = np.hypot(xs - n / 2.0, ys - n / 2.0) * SHADOW_UNIT
    pic = Layers((n, n))
    shade_alpha = 0.55 * (1.0 - artkit.smoothstep(1350.0, 2150.0, r))
    pic.over(np.concatenate([artkit.tint(shade_alpha, (0.005, 0.01, 0.02)), shade_alpha[..., None]], axis=2))
    haze = 0.07 * np.exp(-((r - 1760.0) / 300.0) ** 2) + 0.03 * np.exp(-(r / 1500.0) ** 2)
    pic.add(artkit.tint(haze, CYAN))
    fade_edges(pic, 1.0, 6.0)
    return to_rgba(pic)


# --- the pictures --------------------------------------------------------------------------------------

PICTURES = {
    "station_shadow.png": shadow,
    "station_frame_tl.png": lambda: body_quadrant("tl"),
    "station_frame_tr.png": lambda: body_quadrant("tr"),
    "station_frame_bl.png": lambda: body_quadrant("bl"),
    "station_frame_br.png": lambda: body_quadrant("br"),
    "station_center.png": center,
    "station_wall.png": wall,
    "station_pipe.png": pipe,
    "station_pipe_mask.png": pipe_mask,
    "forge_green.png": lambda: forge("green"),
    "forge_blue.png": lambda: forge("blue"),
    "forge_red.png": lambda: forge("red"),
}

# Pictures that are data for a shader rather than something to look at: RGB, no alpha.
DATA_PICTURES = {"station_pipe_mask.png"}


def write(name, path):
    image = PICTURES[name]()
    if name in DATA_PICTURES:
        artkit.save_png(artkit.to_bytes(image), path, "RGB")
    else:
        data = artkit.to_bytes(image)
        data[data[..., 3] == 0] = 0
        artkit.save_png(data, path, "RGBA")
