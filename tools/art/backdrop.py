"""The space backdrop behind the station: nebula, two star fields, a sun, a planet, dark cloud
shading, the dust of the asteroid belt and two asteroids.

The backdrop layers sit at parallax depths close to 50, so they hardly move with the camera: each is
one big sprite, made from a small picture scaled up a lot where the picture is smooth (nebula, shading,
dust) and from a small seamless tile repeated over the sprite, scaled up only a little, where it has to
stay crisp (the stars). The
prefabs in data/ place them; `LAYOUT` below holds the part of that placement the drawing depends on
(where the sun is, so the planet and the nebula are lit from there, and how the dust picture is laid
along the belt). test_backdrop.py checks the pictures against the prefabs, so the two cannot drift apart.

Smooth structure comes from value noise: random lattices upsampled bicubically and summed over octaves,
then warped and shaped. Everything is seeded, so the output is the same on every run.
"""

import math

import numpy as np
from PIL import Image

import artkit
import spritekit

# ---------------------------------------------------------------------------------------------------
# Placement (world pixels; a layer's position is its offset from the view centre when the camera sits
# at the origin, y down) and colours.

LAYOUT = {
    "sun": {"at": (1500.0, -800.0)},  # bg_sun.kbl
    "planet": {"at": (-1600.0, 450.0)},  # bg_planet.kbl
    "nebula": {"scale": 10.5},  # background.kbl
    # The asteroid belt as the game lays it out reaches 4000 px either side of its middle; the dust
    # picture (bg_asteroid_dust.kbl) lies along it, scaled up this much.
    "belt": {"length": 4000.0, "scale": 8.5},
}

SPACE = (0.010, 0.014, 0.036)  # the darkest deep blue
VIOLET = (0.34, 0.16, 0.62)
TEAL = (0.07, 0.46, 0.54)
INDIGO = (0.14, 0.18, 0.52)
SUNLIGHT = (1.00, 0.86, 0.64)
SUN_CORE = (1.00, 0.98, 0.93)
SUN_GLOW = (1.00, 0.62, 0.30)
ATMOSPHERE = (0.52, 0.80, 1.00)
SHADOW = (0.004, 0.006, 0.018)
DUST = (0.62, 0.54, 0.48)

# Picture sizes (width, height).
SIZES = {
    "nebula.png": (1024, 768),
    "stars.png": (1024, 1024),  # seamless tiles: the prefabs repeat them over their STAR_SKIES
    "stars2.png": (768, 768),
    "sun.png": (768, 768),
    "planet.png": (768, 768),
    "darken.png": (1024, 640),
    "dust.png": (1024, 320),
    "asteroid.png": (256, 256),
    "asteroid2.png": (256, 256),
}

# The texture pixels each star tile is repeated over ("area" in bg_stars.kbl and bg_stars2.kbl). The
# two tiles differ in size, so the repeats of the two layers never line up.
STAR_SKIES = {
    "stars.png": (4096, 3072),
    "stars2.png": (4096, 3264),
}

PLANET_RADIUS = 290.0  # pixels of planet.png, atmosphere not included
SUN_CORE_RADIUS = 15.0  # pixels of sun.png


def sun_direction_from_planet():
    """Unit vector (x, y down) from the planet's centre toward the sun, on screen."""
    sx, sy = LAYOUT["sun"]["at"]
    px, py = LAYOUT["planet"]["at"]
    d = math.hypot(sx - px, sy - py)
    return (sx - px) / d, (sy - py) / d


# The asteroids are lit from the upper right, where the sun is; the game turns them at random, so this
# is the direction in the picture before turning.
ASTEROID_LIGHT = (0.78, -0.55, 0.28)


# ---------------------------------------------------------------------------------------------------
# Noise


def lattice_noise(width, height, cells, rng):
    """Smooth noise in about 0..1: a random lattice with `cells` cells across the width, bicubically
    upsampled."""
    cx = max(1, int(round(cells)))
    cy = max(1, int(round(cells * height / width)))
    lattice = rng.rand(cy + 4, cx + 4).astype(np.float32)
    image = Image.fromarray(lattice, mode="F")
    up = image.resize((width, height), Image.BICUBIC, box=(1.5, 1.5, 1.5 + cx, 1.5 + cy))
    return np.asarray(up, dtype=np.float64)


def fbm(width, height, cells, octaves, seed, persistence=0.5):
    """Fractal value noise stretched to 0..1 (1st to 99th percentile)."""
    rng = np.random.RandomState(seed)
    out = np.zeros((height, width))
    amplitude = 1.0
    for _ in range(octaves):
        if cells > width / 2:
            break
        out += amplitude * lattice_noise(width, height, cells, rng)
        amplitude *= persistence
        cells *= 2.0
    lo, hi = np.percentile(out, 1), np.percentile(out, 99)
    return np.clip((out - lo) / (hi - lo), 0.0, 1.0)


def sample(field, x, y):
    """Bilinear lookup of a 2D field at fractional pixel positions, clamped at the borders."""
    h, w = field.shape
    x = np.clip(x, 0.0, w - 1.001)
    y = np.clip(y, 0.0, h - 1.001)
    x0 = np.floor(x).astype(np.int64)
    y0 = np.floor(y).astype(np.int64)
    fx = x - x0
    fy = y - y0
    top = field[y0, x0] * (1 - fx) + field[y0, x0 + 1] * fx
    bottom = field[y0 + 1, x0] * (1 - fx) + field[y0 + 1, x0 + 1] * fx
    return top * (1 - fy) + bottom * fy


def warped(field, amount, seed, cells=3.0):
    """The field with its coordinates pushed about by two smooth noise fields (wispy, curling shapes)."""
    h, w = field.shape
    dx = fbm(w, h, cells, 4, seed) - 0.5
    dy = fbm(w, h, cells, 4, seed + 1) - 0.5
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)
    return sample(field, xx + dx * amount, yy + dy * amount)


def grid(width, height, ss=1):
    """Pixel-centre coordinates (x, y) relative to the picture's centre, on an `ss` times finer grid."""
    xs = (np.arange(width * ss) + 0.5) / ss - width / 2.0
    ys = (np.arange(height * ss) + 0.5) / ss - height / 2.0
    return np.meshgrid(xs, ys)


def edge_fade(width, height, margin, ss=1):
    """1 inside, falling smoothly to 0 at the picture's border over `margin` pixels."""
    x, y = grid(width, height, ss)
    d = np.minimum(width / 2.0 - np.abs(x), height / 2.0 - np.abs(y))
    return artkit.smoothstep(0.5, margin, d)


def colour(c):
    return np.asarray(c, dtype=np.float64)


def dither(light, seed, amount=1.0):
    """Adds +-half a step of 8-bit noise so wide smooth gradients do not band when scaled up."""
    rng = np.random.RandomState(seed)
    return light + (rng.rand(*light.shape[:2])[..., None] - 0.5) * (amount / 255.0)


# ---------------------------------------------------------------------------------------------------
# Nebula: the opaque back layer


def nebula():
    """Deep blue-violet space with teal and violet gas clouds, fine wisps, dark lanes and a warm haze
    toward the sun. Opaque RGB; scaled about ten times, so it only holds the larger shapes."""
    w, h = SIZES["nebula.png"]
    x, y = grid(w, h)
    scale = LAYOUT["nebula"]["scale"]
    u, v = x / (w / 2.0), y / (w / 2.0)

    # Background: a slow gradient from indigo-black (top) to violet-black (bottom).
    t = (v - v.min()) / (v.max() - v.min())
    light = artkit.tint(1.0 - t, SPACE) + artkit.tint(t, (0.018, 0.011, 0.040))

    # A broad river of gas across the sky, from upper left to lower right, crossing the belt.
    angle = math.radians(24)
    across = -u * math.sin(angle) + v * math.cos(angle)
    band_warp = (fbm(w, h, 2.0, 3, 101) - 0.5) * 0.45
    band = np.exp(-0.5 * ((across + band_warp + 0.04) / 0.32) ** 2)

    # Gas: strongly warped fractal noise, shaped into clouds with soft edges.
    gas = warped(warped(fbm(w, h, 3.0, 8, 102, 0.6), 140.0, 103, 2.5), 60.0, 110, 6.0)
    clouds = artkit.smoothstep(0.28, 0.95, gas) ** 1.5 * (0.30 + 0.70 * band)
    # Wisps: thin bright threads where a second warped field crosses its middle value.
    ridge = 1.0 - np.abs(2.0 * warped(fbm(w, h, 5.0, 7, 104, 0.62), 90.0, 105, 4.0) - 1.0)
    wisps = artkit.blur(ridge ** 5, 1.5) * artkit.smoothstep(0.25, 0.75, gas) * (0.25 + 0.75 * band)

    # Hue: violet, indigo and teal regions.
    hue = fbm(w, h, 2.0, 4, 106)
    teal = artkit.smoothstep(0.50, 0.80, hue)
    violet = artkit.smoothstep(0.55, 0.20, hue)
    indigo = np.clip(1.0 - teal - violet, 0.0, 1.0)
    tint = artkit.tint(teal, TEAL) + artkit.tint(violet, VIOLET) + artkit.tint(indigo, INDIGO)
    light += tint * (clouds * 0.32 + wisps * 0.18)[..., None]
    # A faint wash of the same colours everywhere, so no part of the sky is flat black.
    wash = fbm(w, h, 1.5, 3, 111)
    light += tint * (0.012 + 0.025 * wash)[..., None]

    # Dark dust lanes cut through the clouds.
    lane_field = warped(fbm(w, h, 3.5, 7, 107, 0.6), 120.0, 108, 3.0)
    lanes = artkit.smoothstep(0.50, 0.85, lane_field)
    light *= (1.0 - 0.75 * lanes * (0.4 + 0.6 * band))[..., None]

    # The gas near the sun is lit warmer and brighter.
    sx, sy = LAYOUT["sun"]["at"]
    d = np.hypot(x - sx / scale, y - sy / scale) / (w / 2.0)
    light += artkit.tint(np.exp(-d / 0.22) * (0.25 + 0.75 * clouds), SUNLIGHT) * 0.07
    light += artkit.tint(np.exp(-d / 0.8), (0.045, 0.030, 0.050)) * 0.5

    # Brighter in the middle, which the game shows at every zoom, than toward the rim, which only the
    # widest views reach: keeps the eye on the middle of the screen.
    r = np.hypot(u, v * 1.2)
    light *= (1.45 - 0.45 * artkit.smoothstep(0.55, 1.25, r))[..., None]
    return np.clip(dither(light, 109), 0.0, 1.0)


# ---------------------------------------------------------------------------------------------------
# Stars


STAR_COLOURS = np.array(
    [
        (0.72, 0.82, 1.00),  # blue-white
        (0.90, 0.94, 1.00),  # white
        (1.00, 0.96, 0.86),  # pale yellow
        (1.00, 0.84, 0.64),  # orange
        (0.80, 0.76, 1.00),  # lavender
    ]
)
STAR_COLOUR_WEIGHTS = np.array([0.30, 0.34, 0.18, 0.08, 0.10])


def _splat(size, xs, ys, amps, colours, sigma, radius, spikes=0.0):
    """Round Gaussian stars (and, with `spikes`, a faint four-armed cross) for a picture of `size` that
    wraps around at its edges (a torus): returns the flat pixel indices they touch and the light (n, 3)
    added to each. A star near an edge continues on the opposite edge, so the picture tiles seamlessly.

    xs, ys are the centres in pixel units; `sigma` is a number or one per star."""
    w, h = size
    offsets = np.arange(-radius, radius + 1, dtype=np.float64)
    ix = np.floor(xs).astype(np.int64)
    iy = np.floor(ys).astype(np.int64)
    fx = xs - ix - 0.5
    fy = ys - iy - 0.5
    dx = offsets[None, None, :] - fx[:, None, None]
    dy = offsets[None, :, None] - fy[:, None, None]
    s = np.broadcast_to(np.asarray(sigma, dtype=np.float64), xs.shape)[:, None, None]
    value = np.exp(-(dx * dx + dy * dy) / (2.0 * s * s))
    if spikes:
        arm = 0.55
        value = value + spikes * (
            np.exp(-np.abs(dx) / (radius * 0.28)) * np.exp(-0.5 * (dy / arm) ** 2)
            + np.exp(-np.abs(dy) / (radius * 0.28)) * np.exp(-0.5 * (dx / arm) ** 2)
        ) * artkit.smoothstep(radius, radius * 0.6, np.hypot(dx, dy))
    value *= amps[:, None, None]
    px = (ix[:, None, None] + offsets.astype(np.int64)[None, None, :]) % w
    py = (iy[:, None, None] + offsets.astype(np.int64)[None, :, None]) % h
    px, py = np.broadcast_arrays(px, py)
    flat = (py * w + px).ravel()
    light = np.stack([(value * colours[:, c, None, None]).ravel() for c in range(3)], axis=1)
    return flat, light


def star_field(size, count, seed, sigma, bright, faint=0, shift=(0.0, 0.0)):
    """A seamless tile of `count` stars: mostly faint points, a few brighter ones with a soft halo, the
    brightest with a faint cross, and `faint` more barely visible specks, spread evenly (a tile repeated
    over the sky must not show a denser corner at every repeat). Drawn on a torus: a star cut by an edge
    goes on at the opposite edge. `shift` moves every star by that many pixels (wrapping), which the
    tests use to check the wrap. Light on black, as straight RGBA bytes (only the pixels the stars touch
    are worked on)."""
    w, h = size
    rng = np.random.RandomState(seed)
    xs = (rng.uniform(0.0, w, count + faint) + shift[0]) % w
    ys = (rng.uniform(0.0, h, count + faint) + shift[1]) % h
    xs, ys, fxs, fys = xs[:count], ys[:count], xs[count:], ys[count:]
    n = len(xs)
    # Brightness: a steep power law, so most stars are faint.
    b = rng.rand(n) ** 3.2
    colours = STAR_COLOURS[rng.choice(len(STAR_COLOURS), n, p=STAR_COLOUR_WEIGHTS)]
    colours = colours * 0.8 + 0.2  # paler: stars are almost white

    dim = STAR_COLOURS[rng.choice(len(STAR_COLOURS), len(fxs), p=STAR_COLOUR_WEIGHTS)] * 0.6 + 0.4
    lit = b > 1.0 - bright  # the brightest share get a halo
    top = b > 1.0 - bright * 0.12  # and the very brightest a cross
    parts = [
        _splat(size, fxs, fys, rng.uniform(0.07, 0.17, len(fxs)), dim, sigma * 0.85, 3),
        _splat(size, xs, ys, 0.22 + 0.78 * b, colours, sigma * (0.85 + 0.5 * b), 4),
        _splat(size, xs[lit], ys[lit], 0.10 + 0.16 * b[lit], colours[lit], sigma * 4.5, 14),
        _splat(size, xs[top], ys[top], 0.55 * b[top], colours[top], sigma * 1.4, 26, spikes=0.55),
    ]
    # Sum the light per pixel over the (few) pixels the stars touch, and turn it into RGBA bytes there.
    touched, which = np.unique(np.concatenate([p[0] for p in parts]), return_inverse=True)
    light = np.concatenate([p[1] for p in parts])
    sums = np.stack([np.bincount(which, weights=light[:, c], minlength=len(touched)) for c in range(3)], axis=1)
    rgba = artkit.light_to_rgba(sums[None, :, :])[0]
    out = np.zeros((h * w, 4), dtype=np.uint8)
    out[touched] = artkit.to_bytes(rgba)
    out[out[:, 3] == 0] = 0
    return out.reshape(h, w, 4)


def stars_per_tile(count, sky, tile):
    """How many of `count` stars spread over a `sky` of pixels fall in one `tile`: the tile repeated over
    the sky shows as many stars as the sky had."""
    return int(round(count * (tile[0] * tile[1]) / float(sky[0] * sky[1])))


def stars(shift=(0.0, 0.0)):
    """The far star field: many small stars, as dense as 7000 (and 14000 specks) over its sky."""
    tile, sky = SIZES["stars.png"], STAR_SKIES["stars.png"]
    return star_field(tile, stars_per_tile(7000, sky, tile), 201, 0.62, 0.10,
                      faint=stars_per_tile(14000, sky, tile), shift=shift)


def stars2(shift=(0.0, 0.0)):
    """The nearer star field: fewer, slightly larger and brighter stars, 2200 over its sky."""
    tile, sky = SIZES["stars2.png"], STAR_SKIES["stars2.png"]
    return star_field(tile, stars_per_tile(2200, sky, tile), 202, 0.80, 0.12, shift=shift)


# ---------------------------------------------------------------------------------------------------
# Sun


def sun():
    """A distant sun: a white-hot core, a yellow inner glow, a wide warm haze and faint streamers.
    Light on black, drawn additively."""
    w, h = SIZES["sun.png"]
    ss = 2
    x, y = grid(w, h, ss)
    r = np.hypot(x, y)
    a = np.arctan2(y, x)
    rc = SUN_CORE_RADIUS
    core = artkit.smoothstep(rc + 1.0, rc - 1.0, r)
    inner = np.exp(-np.maximum(r - rc, 0.0) / (rc * 1.1))
    mid = np.exp(-np.maximum(r - rc, 0.0) / (rc * 4.5))
    wide = 1.0 / (1.0 + (r / (rc * 5.0)) ** 1.6)
    # Streamers: a few soft rays of varying length, turning with the angle.
    rng = np.random.RandomState(301)
    rays = np.zeros_like(r)
    for _ in range(14):
        angle = rng.uniform(-math.pi, math.pi)
        width = rng.uniform(0.02, 0.07)
        length = rng.uniform(4.0, 11.0) * rc
        da = np.angle(np.exp(1j * (a - angle)))
        rays += np.exp(-0.5 * (da / width) ** 2) * np.exp(-np.maximum(r - rc, 0.0) / length) * rng.uniform(0.3, 1.0)
    # A faint horizontal flare through the core.
    flare = np.exp(-0.5 * (y / 1.6) ** 2) * np.exp(-np.abs(x) / (rc * 9.0))
    fade = artkit.smoothstep(w / 2.0 - 4.0, w / 2.0 * 0.62, r)

    light = (
        artkit.tint(core, SUN_CORE)
        + artkit.tint(inner, (1.0, 0.90, 0.70)) * 0.85
        + artkit.tint(mid, (1.0, 0.74, 0.44)) * 0.30
        + artkit.tint(wide * fade, SUN_GLOW) * 0.16
        + artkit.tint(rays * mid, (1.0, 0.82, 0.58)) * 0.16
        + artkit.tint(flare, (1.0, 0.86, 0.70)) * 0.22
    )
    light *= fade[..., None]
    return artkit.light_to_rgba(dither(artkit.downsample(light, ss), 302))


# ---------------------------------------------------------------------------------------------------
# Planet


PLANET_BANDS = [
    # (colour, share of picks): cool slate, blue and teal with pale ice bands and a dusky violet-grey.
    ((0.30, 0.42, 0.60), 3),
    ((0.52, 0.64, 0.78), 3),
    ((0.74, 0.82, 0.90), 2),
    ((0.22, 0.46, 0.56), 2),
    ((0.44, 0.42, 0.62), 1),
    ((0.18, 0.26, 0.42), 2),
]


def _band_table(rng, size=1024):
    """Colours down the planet from pole to pole: bands of random width and colour, softened."""
    colours = np.array([c for c, _ in PLANET_BANDS])
    weights = np.array([n for _, n in PLANET_BANDS], dtype=np.float64)
    table = np.zeros((size, 3))
    pos = 0
    previous = -1
    while pos < size:
        width = int(rng.uniform(0.010, 0.05) * size)
        pick = previous
        while pick == previous:
            pick = rng.choice(len(colours), p=weights / weights.sum())
        previous = pick
        table[pos : pos + width] = colours[pick] * rng.uniform(0.88, 1.08)
        pos += width
    kernel = np.exp(-0.5 * (np.arange(-12, 13) / 3.0) ** 2)
    kernel /= kernel.sum()
    padded = np.pad(table, ((12, 12), (0, 0)), mode="edge")
    return np.stack([np.convolve(padded[:, c], kernel, mode="valid") for c in range(3)], axis=1)


def planet():
    """A banded gas giant in cool slate, teal and pale tones, lit from the sun's side with a soft
    terminator, its night side almost black, and a thin pale-blue atmosphere rim brightest toward
    the sun."""
    w, h = SIZES["planet.png"]
    ss = 2
    x, y = grid(w, h, ss)
    R = PLANET_RADIUS
    r = np.hypot(x, y)
    disc = artkit.smoothstep(R + 0.5, R - 0.5, r)
    inside = r < R
    nx, ny = x / R, y / R
    nz = np.sqrt(np.clip(1.0 - nx * nx - ny * ny, 0.0, 1.0))

    lx, ly = sun_direction_from_planet()
    light_dir = np.array([lx * 0.96, ly * 0.96, 0.25])
    light_dir /= np.linalg.norm(light_dir)
    lambert = nx * light_dir[0] + ny * light_dir[1] + nz * light_dir[2]
    day = artkit.smoothstep(-0.06, 0.50, lambert)

    # Latitude and longitude on a tilted axis (the visible half: longitude -90..90 degrees).
    tilt = math.radians(-16.0)
    ax = nx * math.cos(tilt) + ny * math.sin(tilt)
    ay = -nx * math.sin(tilt) + ny * math.cos(tilt)
    lat = np.arcsin(np.clip(ay, -1.0, 1.0))  # -pi/2..pi/2
    lon = np.arctan2(ax, np.maximum(nz, 1e-4))  # -pi/2..pi/2 on the visible side
    # Turbulence in latitude/longitude space, stretched along the bands.
    field = fbm(128, 512, 4.0, 6, 401, 0.62)
    fine = fbm(128, 512, 8.0, 5, 402, 0.6)
    li = (lat / math.pi + 0.5) * 511.0
    lo = (lon / math.pi + 0.5) * 127.0
    swirl = sample(field, lo, li) - 0.5
    grain = sample(fine, lo, li)
    rng = np.random.RandomState(403)
    table = _band_table(rng)
    t = np.clip(lat / math.pi + 0.5 + swirl * 0.035 + (grain - 0.5) * 0.012, 0.0, 1.0) * (len(table) - 1)
    surface = np.stack([np.interp(t, np.arange(len(table)), table[:, c]) for c in range(3)], axis=-1)
    surface *= (0.90 + 0.20 * grain)[..., None]
    # A pale oval storm in the southern belts.
    storm_lon, storm_lat = 0.35, 0.42
    sd = np.hypot((lon - storm_lon) / 0.22, (lat - storm_lat) / 0.075)
    storm = artkit.smoothstep(1.1, 0.3, sd + (grain - 0.5) * 0.5)
    surface = surface * (1.0 - storm)[..., None] + artkit.tint(storm, (0.80, 0.86, 0.92))

    limb = 0.50 + 0.50 * nz  # limb darkening
    surface = 0.25 * surface.mean(axis=2, keepdims=True) + 0.75 * surface  # a little less vivid
    lit = surface * (day * limb)[..., None] * colour((1.0, 0.94, 0.86))[None, None, :] * 0.95
    night = artkit.tint(0.03 * (1.0 - day) * (0.5 + 0.5 * (1 - nz)), (0.10, 0.16, 0.34))
    body = np.clip(lit + night, 0.0, 1.0)

    layers = spritekit.Layers((w * ss, h * ss))
    layers.over(np.concatenate([body * disc[..., None], disc[..., None]], axis=2))

    # Atmosphere: a thin rim inside the limb and a haze just outside, brightest on the day side.
    rx, ry = x / np.maximum(r, 1e-6), y / np.maximum(r, 1e-6)
    facing = np.clip(rx * lx + ry * ly, -1.0, 1.0)
    side = artkit.smoothstep(-0.45, 0.85, facing)
    outside = np.exp(-np.maximum(r - R, 0.0) / 8.0) * (r >= R)
    inner_rim = np.exp(-np.maximum(R - r, 0.0) / 6.0) * inside
    halo = np.exp(-np.maximum(r - R, 0.0) / 34.0) * (r >= R)
    rim = (outside * 0.75 + inner_rim * 0.55) * side + halo * 0.14 * (0.2 + side)
    layers.add(artkit.tint(rim, ATMOSPHERE))

    rgba = layers.rgba(fade=False)
    premul = np.concatenate([rgba[..., :3] * rgba[..., 3:4], rgba[..., 3:4]], axis=2)
    premul = artkit.downsample(premul, ss) * edge_fade(w, h, 12.0)[..., None]
    return _straight(premul)


def _straight(premultiplied):
    alpha = np.clip(premultiplied[..., 3], 0.0, 1.0)
    safe = np.where(alpha > 1e-6, alpha, 1.0)
    rgb = np.clip(premultiplied[..., :3] / safe[..., None], 0.0, 1.0)
    rgb[alpha <= 1e-6] = 0.0
    return np.concatenate([rgb, alpha[..., None]], axis=2)


# ---------------------------------------------------------------------------------------------------
# Shading and dust


def darken():
    """A soft dark cloud, densest along its long middle and wispy at its edges; drawn alpha-blended
    in near-black blue over the sky, once where its prefab puts it and once stretched and turned."""
    w, h = SIZES["darken.png"]
    x, y = grid(w, h)
    u, v = x / (w / 2.0), y / (h / 2.0)
    wobble = (fbm(w, h, 2.0, 3, 501) - 0.5) * 0.5
    profile = np.exp(-0.5 * ((v + wobble) / 0.42) ** 2) * np.exp(-0.5 * (u / 0.62) ** 4)
    cloud = warped(fbm(w, h, 3.0, 6, 502, 0.58), 80.0, 503)
    density = profile * (0.35 + 0.65 * artkit.smoothstep(0.15, 0.85, cloud))
    alpha = np.clip(density * 0.95, 0.0, 0.9) * edge_fade(w, h, 24.0)
    rgb = np.broadcast_to(colour(SHADOW), (h, w, 3))
    return np.concatenate([rgb, alpha[..., None]], axis=2)


def dust_band_sigma(distance):
    """The spread (standard deviation, world pixels) of the belt's asteroids across it, at a distance
    along it from its centre: about 110 px from the game's random offsets, and the asteroids spread
    over angles of 10-30 degrees (a spread of about 0.1 radians), so the belt widens outward."""
    return np.hypot(130.0, 0.11 * np.asarray(distance, dtype=np.float64))


def dust():
    """A faint warm haze along the asteroid belt, streaked along its length, wider toward its ends.
    The x axis of the picture runs along the belt."""
    w, h = SIZES["dust.png"]
    scale = LAYOUT["belt"]["scale"]
    x, y = grid(w, h)
    along = x * scale
    across = y * scale
    sigma = dust_band_sigma(along) * 1.2
    profile = np.exp(-0.5 * (across / sigma) ** 2)
    ends = artkit.smoothstep(LAYOUT["belt"]["length"] * 1.05, LAYOUT["belt"]["length"] * 0.55, np.abs(along))
    # Streaks: noise stretched along the belt.
    small = fbm(w // 8, h, 3.0, 5, 601, 0.6)
    streaks = np.asarray(
        Image.fromarray(small.astype(np.float32), mode="F").resize((w, h), Image.BICUBIC), dtype=np.float64
    )
    clumps = fbm(w, h, 6.0, 5, 602, 0.55)
    density = profile * ends * (0.30 + 0.45 * streaks + 0.45 * artkit.smoothstep(0.3, 0.9, clumps))
    alpha = np.clip(density * 0.17, 0.0, 1.0) * edge_fade(w, h, 6.0)
    rgb = np.broadcast_to(colour(DUST), (h, w, 3))
    return np.concatenate([rgb, alpha[..., None]], axis=2)


# ---------------------------------------------------------------------------------------------------
# Asteroids


def _shade_rock(height, mask, albedo, ss, light=ASTEROID_LIGHT):
    """Lights a rock from its height field: warm sun from `light`, a cool fill from the opposite side,
    and a bright rim along the sunlit edge. Returns premultiplied RGBA at the supersampled size."""
    gy, gx = np.gradient(height)
    nx, ny, nz = -gx * ss, -gy * ss, np.ones_like(height)
    norm = np.sqrt(nx * nx + ny * ny + nz * nz)
    nx, ny, nz = nx / norm, ny / norm, nz / norm
    L = np.asarray(light, dtype=np.float64)
    L /= np.linalg.norm(L)
    diffuse = np.clip(nx * L[0] + ny * L[1] + nz * L[2], 0.0, 1.0)
    fill = np.clip(-(nx * L[0] + ny * L[1]) * 0.6 + nz * 0.4, 0.0, 1.0)
    toward = (nx * L[0] + ny * L[1]) / max(math.hypot(L[0], L[1]), 1e-6)
    edge = (1.0 - nz) ** 2.2
    rgb = (
        albedo * (diffuse ** 1.2)[..., None] * colour((1.0, 0.91, 0.78)) * 1.8
        + albedo * fill[..., None] * colour((0.16, 0.20, 0.34))
        + artkit.tint(edge * np.clip(toward, 0.0, 1.0) * diffuse ** 0.5, (1.0, 0.82, 0.60)) * 0.85
        # a faint cool edge on the shadow side, from the glow of the sky, so it does not melt into it
        + artkit.tint(edge * np.clip(-toward, 0.0, 1.0), (0.20, 0.25, 0.42)) * 0.30
    )
    rgb = np.clip(rgb, 0.0, 1.0)
    return np.concatenate([rgb * mask[..., None], mask[..., None]], axis=2)


def _craters(x, y, rng, count, radius_range, extent):
    """A height offset with `count` bowl-shaped craters (raised rims) scattered within `extent`."""
    out = np.zeros_like(x)
    for _ in range(count):
        cx, cy = rng.uniform(-extent, extent, 2)
        cr = rng.uniform(*radius_range)
        d = np.hypot(x - cx, y - cy) / cr
        bowl = -np.clip(1.0 - d * d, 0.0, 1.0) * 0.9
        rim_ = np.exp(-0.5 * ((d - 1.0) / 0.16) ** 2) * 0.25
        out += (bowl + rim_) * cr * 0.35
    return out


def _finish_rock(premultiplied, ss):
    w = premultiplied.shape[1] // ss
    h = premultiplied.shape[0] // ss
    return _straight(artkit.downsample(premultiplied, ss) * edge_fade(w, h, 3.0)[..., None])


def _albedo(seed, n, lo=(0.12, 0.115, 0.11), hi=(0.25, 0.23, 0.21)):
    """Mottled rock colour between a darker and a lighter grey-brown, (n, n, 3)."""
    mottled = fbm(n, n, 8.0, 5, seed, 0.6)
    return artkit.tint(1.0 - mottled, lo) + artkit.tint(mottled, hi)


def asteroid():
    """A lumpy, cratered potato of dark grey-brown rock. The game stretches it 1.3 times along x."""
    w, h = SIZES["asteroid.png"]
    ss = 2
    x, y = grid(w, h, ss)
    rng = np.random.RandomState(701)
    a = np.arctan2(y, x)
    # Outline: a base radius with a few random low harmonics.
    radius = np.full_like(a, 74.0)
    for k in range(2, 7):
        radius += rng.uniform(2.5, 9.0) / (k ** 0.6) * np.cos(k * a + rng.uniform(0, 2 * math.pi))
    radius *= 1.0 + 0.05 * (fbm(w * ss, h * ss, 10.0, 3, 702) - 0.5)
    r = np.hypot(x, y)
    t = np.clip(r / radius, 0.0, 1.0)
    mask = artkit.smoothstep(1.0, 1.0 - 1.2 / (radius / ss * 2.0), r / radius)
    height = np.sqrt(np.clip(1.0 - t * t, 0.0, 1.0)) * 60.0
    height += (fbm(w * ss, h * ss, 5.0, 5, 703, 0.45) - 0.5) * 8.0
    height += _craters(x, y, rng, 3, (10.0, 17.0), 42.0)
    height += _craters(x, y, rng, 8, (3.5, 7.0), 55.0)
    albedo = _albedo(704, w * ss)
    return _finish_rock(_shade_rock(height, mask, albedo, ss), ss)


def asteroid2():
    """An angular, faceted chunk of rock with one big crater: a convex lump cut by flat faces."""
    w, h = SIZES["asteroid2.png"]
    ss = 2
    x, y = grid(w, h, ss)
    rng = np.random.RandomState(711)
    # The top of a convex rock: the lowest of a set of tilted planes, steep ones around the outline
    # and shallow ones on top. Squeezed a little across, so it is longer than it is wide.
    height = np.full_like(x, 200.0)
    count = 17
    for i in range(count):
        azimuth = 2 * math.pi * i / count + rng.uniform(-0.25, 0.25)
        tilt = rng.uniform(0.95, 1.30) if i % 3 else rng.uniform(0.30, 0.70)
        nx, ny, nz = math.sin(tilt) * math.cos(azimuth), math.sin(tilt) * math.sin(azimuth), math.cos(tilt)
        reach = rng.uniform(56.0, 72.0)
        height = np.minimum(height, (reach - nx * x * 0.86 - ny * y * 1.05) / nz)
    mask = artkit.smoothstep(0.0, 1.2, height)
    height = np.maximum(height, 0.0)
    height += (fbm(w * ss, h * ss, 7.0, 5, 712, 0.45) - 0.5) * 4.0
    height += _craters(x + 12.0, y - 8.0, np.random.RandomState(713), 1, (24.0, 24.0), 1.0)
    height += _craters(x, y, rng, 5, (3.5, 8.0), 45.0)
    albedo = _albedo(714, w * ss, (0.11, 0.105, 0.10), (0.23, 0.21, 0.19))
    return _finish_rock(_shade_rock(height, mask, albedo, ss), ss)


# ---------------------------------------------------------------------------------------------------

PICTURES = {
    "nebula.png": nebula,
    "stars.png": stars,
    "stars2.png": stars2,
    "sun.png": sun,
    "planet.png": planet,
    "darken.png": darken,
    "dust.png": dust,
    "asteroid.png": asteroid,
    "asteroid2.png": asteroid2,
}


def write(name, path):
    image = PICTURES[name]()
    if image.dtype == np.uint8:
        artkit.save_png(image, path, "RGBA")
    elif image.shape[2] == 3:
        artkit.save_png(artkit.to_bytes(image), path, "RGB")
    else:
        spritekit.save(image, path)
