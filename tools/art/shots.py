"""Bullets, the flux pickup and the red boss's shield: pure light on black, turned into RGBA.

Bullets fly to the right (+x). Each picture is built as an additive light image, so the glow fades
smoothly to full transparency at the border.
"""

import math

import numpy as np

import artkit
from spritekit import glow_rgba, mask, mix, poly, spot

TAU = 2.0 * math.pi

MAGENTA = (0.98, 0.24, 0.88)
ORANGE = (1.00, 0.50, 0.12)
ICE = (0.58, 0.88, 1.00)
CRIMSON = (0.95, 0.08, 0.20)
FLUX = (0.45, 0.95, 1.00)
WHITE = (1.0, 1.0, 1.0)

BOLT_SIZE = (96, 96)
BOLT_CORE = 14.0  # radius of the bolt's white-hot core, in pixels
BOLT_HALO = 40.0  # radius of its halo's bright inner disc


def _orb(size, core, colour, rim=None):
    """A round shot: white-hot core, coloured body and a soft halo."""
    light = artkit.tint(spot(size, 0, 0, core * 0.55), WHITE) * 1.4
    light += artkit.tint(spot(size, 0, 0, core * 1.2), mix(colour, WHITE, 0.35)) * 0.9
    light += artkit.tint(spot(size, 0, 0, core * 1.9), colour) * 0.6
    if rim is not None:
        yy, xx = np.mgrid[0 : size[1], 0 : size[0]] + 0.5
        r = np.hypot(xx - size[0] / 2.0, yy - size[1] / 2.0)
        ring = np.exp(-0.5 * ((r - core * 1.7) / (core * 0.22)) ** 2)
        light += artkit.tint(ring, rim) * 0.75
    return light


def player_bullet():
    """The player's bolt: a round, white-hot core in a soft halo, white so the game tints it.

    The game never turns the bolt and draws it at a quarter of its size (a brief flash at 0.6 when
    it leaves the cannon), about ten screen pixels across. The solid core spans the middle 30 % so
    it still shows as a point at that size; the halo is broad and fades out through the outer half.
    """
    size = BOLT_SIZE

    def disc(radius):
        return mask(size, lambda ctx: (ctx.arc(0.0, 0.0, radius, 0.0, TAU), ctx.fill()))

    core, halo = disc(BOLT_CORE), disc(BOLT_HALO)
    light = core + artkit.blur(core, 2.0) * 0.3
    light += artkit.blur(halo, 4.5) * 0.35
    light += artkit.blur(core, 10.0) * 1.0
    return glow_rgba(artkit.tint(light, WHITE))


def enemy_basic_bullet():
    return glow_rgba(_orb((24, 24), 2.6, MAGENTA))


def enemy_heavy_bullet():
    size = (32, 32)
    light = _orb(size, 3.3, MAGENTA, rim=ORANGE)
    return glow_rgba(light)


def enemy_rotary_bullet():
    size = (24, 24)
    # A diamond-shaped ice shard with a white heart.
    shard = mask(size, lambda ctx: (poly(ctx, [(7.0, 0.0), (0.0, -3.6), (-6.0, 0.0), (0.0, 3.6)]), ctx.fill()))
    light = artkit.tint(artkit.blur(shard, 2.2), ICE) * 1.1
    light += artkit.tint(shard, mix(ICE, WHITE, 0.5)) * 0.7
    light += artkit.tint(spot(size, 1.0, 0.0, 2.2, 1.3), WHITE) * 1.2
    return glow_rgba(light)


def boss_bullet():
    size = (40, 40)
    light = _orb(size, 4.4, CRIMSON, rim=mix(CRIMSON, ORANGE, 0.4))

    def spikes(ctx):
        for i in range(8):
            a = TAU * i / 8.0
            c, s = math.cos(a), math.sin(a)
            reach = 14.0 if i % 2 == 0 else 10.0
            poly(ctx, [(c * reach, s * reach), (-s * 1.2, c * 1.2), (s * 1.2, -c * 1.2)])
            ctx.fill()
    light += artkit.tint(artkit.blur(mask(size, spikes), 0.8), mix(CRIMSON, WHITE, 0.4)) * 0.55
    return glow_rgba(light)


def fluxicle():
    size = (32, 32)

    def crystal(ctx):
        poly(ctx, [(0.0, -10.0), (5.5, 0.0), (0.0, 10.0), (-5.5, 0.0)])
        ctx.fill()

    def facets(ctx):
        poly(ctx, [(0.0, -10.0), (5.5, 0.0), (0.0, 1.5)])
        ctx.fill()

    def sparkle(ctx):
        for a in (0.0, math.pi / 2.0):
            c, s = math.cos(a), math.sin(a)
            poly(ctx, [(c * 15.0, s * 15.0), (-s * 1.0, c * 1.0), (-c * 15.0, -s * 15.0), (s * 1.0, -c * 1.0)])
            ctx.fill()

    body = mask(size, crystal)
    light = artkit.tint(artkit.blur(body, 3.5), FLUX) * 0.9
    light += artkit.tint(body, mix(FLUX, (0.2, 0.5, 0.7), 0.4)) * 0.9
    light += artkit.tint(mask(size, facets), mix(FLUX, WHITE, 0.7)) * 0.6
    light += artkit.tint(mask(size, sparkle), mix(FLUX, WHITE, 0.6)) * 0.8
    light += artkit.tint(spot(size, 1.0, -2.0, 1.8), WHITE) * 1.3
    return glow_rgba(light)


SHIELD_SIZE = (768, 768)
SHIELD_RADIUS = 352.0
SHIELD_HEX = 30.0  # distance between opposite edges of a hex cell


def _hex_edges(size, cell):
    """Distance (pixels) from every pixel to the nearest edge of a flat hex tiling centred in the picture."""
    w, h = size
    yy, xx = np.mgrid[0:h, 0:w] + 0.5
    x = xx - w / 2.0
    y = yy - h / 2.0
    r = cell / math.sqrt(3.0)  # circumradius of a cell
    # Axial coordinates of pointy-top hexes, rounded to the nearest cell centre.
    q = (math.sqrt(3.0) / 3.0 * x - y / 3.0) / r
    s = (2.0 / 3.0 * y) / r
    rx, _, rz = artkit.hex_round(q, s)
    centre_x = r * math.sqrt(3.0) * (rx + rz / 2.0)
    centre_y = r * 1.5 * rz
    px, py = np.abs(x - centre_x), np.abs(y - centre_y)
    # The apothem distance for a pointy-top hex: max of the three edge-normal projections.
    inner = np.maximum(px, px * 0.5 + py * math.sqrt(3.0) / 2.0)
    return cell / 2.0 - inner


def boss_shield():
    size = SHIELD_SIZE
    w, h = size
    yy, xx = np.mgrid[0:h, 0:w] + 0.5
    r = np.hypot(xx - w / 2.0, yy - h / 2.0)
    angle = np.arctan2(yy - h / 2.0, xx - w / 2.0)
    inside = artkit.smoothstep(SHIELD_RADIUS + 2.0, SHIELD_RADIUS - 2.0, r)
    # A fresnel-like profile: clear in the middle, denser toward the rim.
    depth = np.clip(r / SHIELD_RADIUS, 0.0, 1.0) ** 5 * inside
    edges = _hex_edges(size, SHIELD_HEX)
    lines = np.exp(-0.5 * (edges / 1.1) ** 2)
    # Slow bands of brighter cells running round the bubble.
    bands = 0.6 + 0.4 * np.cos(3.0 * angle + 0.8) * np.cos(5.0 * angle - 0.3)
    rim = np.exp(-0.5 * ((r - SHIELD_RADIUS) / 3.0) ** 2)
    halo = np.exp(-0.5 * ((r - SHIELD_RADIUS) / 14.0) ** 2)
    inner_ring = np.exp(-0.5 * ((r - (SHIELD_RADIUS - 26.0)) / 1.6) ** 2) * (0.5 + 0.5 * np.cos(12.0 * angle)) ** 4

    light = artkit.tint(depth, CRIMSON) * 0.38
    light += artkit.tint(lines * depth * bands, mix(CRIMSON, WHITE, 0.3)) * 0.9
    light += artkit.tint(halo, CRIMSON) * 0.7
    light += artkit.tint(rim, mix(CRIMSON, WHITE, 0.75)) * 1.0
    light += artkit.tint(inner_ring, mix(CRIMSON, WHITE, 0.5)) * 0.7
    return glow_rgba(light)
