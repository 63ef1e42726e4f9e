"""The effect sprites and sprite sheets: explosions, the player's moves, the particle textures and the
arena's edge.

Every picture is light on black (floating-point RGB), worked out per pixel with numpy on a grid two to
four times finer than the final picture and box-filtered down, then turned into straight RGBA with
`artkit.light_to_rgba`, so it looks the same whether the game draws it additively or alpha-blended.
Pictures the game tints are drawn in white or near-white. Random detail (fireball turbulence, debris)
comes from fixed seeds, so the output is the same on every run.
"""

import math

import cairo
import numpy as np

import artkit

# Colours used by the effects (0..1 RGB).
PALE_CYAN = (0.80, 0.96, 1.00)
GHOST_CYAN = (0.62, 0.92, 1.00)
WHITE_GREEN = (0.78, 1.00, 0.84)

# Sheets: file name -> (frame width, frame height, columns, rows).
SHEETS = {
    "explosion.png": (128, 128, 8, 8),
    "player_lash.png": (192, 192, 6, 4),
}

EXPLOSION_LAST = 60  # frames after this one are empty
LASH_FRAMES = 24


# ---------------------------------------------------------------------------------------------------
# Small numeric helpers


def _coords(width, height, ss, cx=None, cy=None):
    """Pixel-centre coordinates (x, y) of a `ss` times finer grid, in final-picture units, relative to
    (cx, cy) (the picture's centre by default)."""
    cx = width / 2.0 if cx is None else cx
    cy = height / 2.0 if cy is None else cy
    ys = (np.arange(height * ss) + 0.5) / ss - cy
    xs = (np.arange(width * ss) + 0.5) / ss - cx
    return np.meshgrid(xs, ys)


def _sample(field, u, v):
    """Bilinear lookup of a 2D field at fractional pixel positions (u across, v down), wrapping around."""
    h, w = field.shape
    u0 = np.floor(u).astype(np.int64)
    v0 = np.floor(v).astype(np.int64)
    fu = u - u0
    fv = v - v0
    u0 %= w
    v0 %= h
    u1 = (u0 + 1) % w
    v1 = (v0 + 1) % h
    top = field[v0, u0] * (1 - fu) + field[v0, u1] * fu
    bottom = field[v1, u0] * (1 - fu) + field[v1, u1] * fu
    return top * (1 - fv) + bottom * fv


def fractal_noise(size, seed, octaves=5, base=4, persistence=0.55):
    """A size x size tileable value-noise field in 0..1, made of `octaves` layers of random lattices."""
    rng = np.random.RandomState(seed)
    out = np.zeros((size, size))
    amplitude, total = 1.0, 0.0
    cells = base
    for _ in range(octaves):
        lattice = rng.rand(cells, cells)
        pos = (np.arange(size) + 0.5) * cells / size
        u, v = np.meshgrid(pos, pos)
        # Smoothstep the fractions so the lattice does not show as straight creases.
        iu, iv = np.floor(u), np.floor(v)
        su = artkit.smoothstep(0.0, 1.0, u - iu) + iu
        sv = artkit.smoothstep(0.0, 1.0, v - iv) + iv
        out += amplitude * _sample(lattice, su, sv)
        total += amplitude
        amplitude *= persistence
        cells *= 2
    out /= total
    # Stretch to use the whole 0..1 range.
    lo, hi = np.percentile(out, 1), np.percentile(out, 99)
    return np.clip((out - lo) / (hi - lo), 0.0, 1.0)


def _ramp(value, stops):
    """Piecewise-linear colour ramp: stops is a list of (position, (r, g, b)) in increasing position."""
    positions = np.array([p for p, _ in stops])
    colours = np.array([c for _, c in stops], dtype=np.float64)
    out = np.empty(value.shape + (3,))
    for channel in range(3):
        out[..., channel] = np.interp(value, positions, colours[:, channel])
    return out


def _gauss(x, sigma):
    return np.exp(-0.5 * (x / sigma) ** 2)


def _finish(light, ss):
    """Box-filters a supersampled light image (or a mask) to its final size, as straight RGBA."""
    if light.ndim == 2:
        light = light[..., None] * np.ones(3)
    return artkit.light_to_rgba(artkit.downsample(light, ss))


def _edge_fade(width, height, ss, margin):
    """1 inside, falling to 0 over `margin` pixels at the picture's border, so nothing is ever cut off."""
    x, y = _coords(width, height, ss, 0.0, 0.0)
    d = np.minimum(np.minimum(x, width - x), np.minimum(y, height - y))
    return artkit.smoothstep(0.5, margin, d)


# ---------------------------------------------------------------------------------------------------
# Particle textures (white, tinted by the game)


def particle_smoke(size=64, ss=2):
    """A soft puff of smoke: a cluster of round blobs with a cloudy texture, fading to the edge."""
    x, y = _coords(size, size, ss)
    r = np.hypot(x, y) / (size / 2.0)
    noise = fractal_noise(128, seed=11, octaves=4, base=4)
    n = _sample(noise, (x + size / 2.0) * 128.0 / size, (y + size / 2.0) * 128.0 / size)
    rng = np.random.RandomState(12)
    puff = np.zeros_like(x)
    for _ in range(6):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0.0, 0.25) * size / 2
        s = rng.uniform(0.22, 0.32) * size / 2
        puff = np.maximum(puff, _gauss(np.hypot(x - d * math.cos(a), y - d * math.sin(a)), s))
    body = puff * (0.55 + 0.45 * n) * (1.0 - artkit.smoothstep(0.55, 0.98, r))
    return _finish(np.clip(body * 0.95, 0, 1), ss)


def particle_spark(size=32, ss=4):
    """A spark: a bright round core with four long and four short soft rays."""
    x, y = _coords(size, size, ss)
    r = np.hypot(x, y)
    theta = np.arctan2(y, x)
    half = size / 2.0
    core = _gauss(r, 1.6) + 0.45 * _gauss(r, 4.0)
    # Rays: narrow in angle, fading with distance from the centre.
    long_rays = np.abs(np.cos(2 * theta)) ** 40 * np.exp(-r / (half * 0.42))
    short_rays = np.abs(np.sin(2 * theta)) ** 60 * np.exp(-r / (half * 0.18))
    light = core + 0.9 * long_rays * artkit.smoothstep(0.0, 1.5, r) + 0.6 * short_rays
    light *= 1.0 - artkit.smoothstep(half * 0.8, half * 0.98, r)
    return _finish(np.clip(light, 0, 1), ss)


def particle_bit(size=128, ss=4):
    """A sharp debris shard: a bright irregular sliver with a thin soft rim of light.

    Drawn large because the game throws its fragments at scales of 0.02 to 0.15: at 128 px they come
    out 3 to 19 pixels long in the play field.
    """
    canvas = artkit.Canvas(size, size, ss)
    ctx = canvas.ctx
    unit = size / 16.0  # the shard is laid out on a 16-unit grid
    ctx.scale(unit, unit)
    shard = [(2.2, 10.6), (7.4, 2.2), (13.8, 4.6), (11.6, 8.0), (6.2, 13.6)]
    ctx.move_to(*shard[0])
    for p in shard[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    # A little shading across the shard so it reads as a facetted piece of hull.
    grad = cairo.LinearGradient(2, 2, 14, 14)
    grad.add_color_stop_rgba(0.0, 1, 1, 1, 1.0)
    grad.add_color_stop_rgba(1.0, 1, 1, 1, 0.72)
    ctx.set_source(grad)
    ctx.fill()
    shape = canvas.coverage()
    glow = artkit.blur(shape, 0.9 * unit) * 0.5
    light = np.clip(np.maximum(shape, glow), 0, 1)
    return artkit.light_to_rgba(light[..., None] * np.ones(3))


def particle_glow(size=32, ss=4):
    """A round soft dot: a Gaussian core over a wider faint halo, reaching zero at the edge."""
    x, y = _coords(size, size, ss)
    r = np.hypot(x, y) / (size / 2.0)
    light = 0.75 * _gauss(r, 0.22) + 0.25 * _gauss(r, 0.45)
    light *= 1.0 - artkit.smoothstep(0.7, 1.0, r)
    return _finish(light / light.max(), ss)


# ---------------------------------------------------------------------------------------------------
# Player sprites


def player_glow(size=256, ss=2):
    """The soft halo around the ship: white, radial falloff to nothing at the edge."""
    x, y = _coords(size, size, ss)
    r = np.hypot(x, y) / (size / 2.0)
    light = 0.55 * _gauss(r, 0.16) + 0.30 * _gauss(r, 0.32) + 0.15 * _gauss(r, 0.55)
    light *= 1.0 - artkit.smoothstep(0.6, 1.0, r)
    return _finish(light / light.max(), ss)


SPAWN_HALO_SHADE = (0.01, 0.015, 0.03)


def player_spawn_halo(size=512, ss=2):
    """The shade under the materialising ship: a near-black disc, opaque to 0.3 of its radius and fading to
    nothing at its edge. Unlike the other pictures it is a shade, drawn alpha-blended, never added: the ship
    appears at the station's bright core, and the disc darkens the glare there so the ship shows from its
    first frame."""
    x, y = _coords(size, size, ss)
    r = np.hypot(x, y) / (size / 2.0)
    cover = (1.0 - artkit.smoothstep(0.3, 1.0, r)) ** 1.5
    alpha = np.clip(artkit.downsample(cover, ss), 0.0, 1.0)
    shade = np.ones(alpha.shape + (3,)) * np.asarray(SPAWN_HALO_SHADE)
    return np.concatenate([shade, alpha[..., None]], axis=2)


def player_stance_wave(size=512, ss=2):
    """The stance-switch shock wave: a thin bright rim with a soft fill fading toward the centre."""
    x, y = _coords(size, size, ss)
    r = np.hypot(x, y)
    rim_r = size / 2.0 - 22.0
    d = r - rim_r
    rim = _gauss(d, 2.2)
    halo = np.where(d > 0, _gauss(d, 7.0), _gauss(d, 12.0)) * 0.45
    inner = np.where(d < 0, artkit.smoothstep(rim_r * 0.35, rim_r, r) ** 2.2, 0.0) * 0.28
    # A faint second ripple just inside the rim.
    ripple = _gauss(r - (rim_r - 26.0), 3.0) * 0.16
    light = rim + halo + inner + ripple
    light *= _edge_fade(size, size, ss, 6.0)
    return _finish(np.clip(light, 0, 1), ss)


CANNON_SIZE = (128, 64)
CANNON_CORE_X = 24.0  # the hot core's distance from the picture's left edge, in pixels
CANNON_SQUASH = 0.55 / 0.95  # the game draws the picture this much flatter than it is long


def player_cannon(ss=4):
    """The cannon's muzzle flare, pointing right (+x): a hot core at the end nearest the ship, a long
    tapering spike of light ahead of it with two rings of energy along it, short side petals and a soft
    glow. The shapes are worked out in the proportions the game shows (it squashes the picture
    vertically), so the core looks round and the petals keep their angle on screen."""
    width, height = CANNON_SIZE
    x, y = _coords(width, height, ss, CANNON_CORE_X, height / 2.0)
    v = y * CANNON_SQUASH
    r = np.hypot(x, v)

    core = artkit.smoothstep(4.0, 2.0, r) * 1.5 + _gauss(r, 3.2) * 1.2 + _gauss(r, 6.5) * 0.45
    spike = _spike(x, v, 96.0, 3.6) * 1.3 + _spike(-x, v, 14.0, 2.4) * 0.6
    petals = sum(_spike(x * math.cos(a) + v * math.sin(a), v * math.cos(a) - x * math.sin(a), 24.0, 1.8)
                 for a in (0.6, -0.6)) * 0.4
    cross = _spike(v, x, 12.0, 1.3) + _spike(-v, x, 12.0, 1.3)
    rings = sum(_gauss(x - at, 1.0) * _gauss(v, half) * gain
                for at, half, gain in ((22.0, 4.2, 0.5), (44.0, 3.2, 0.35)))
    glow = _gauss(x - 20.0, 28.0) * _gauss(v, 4.5) * 0.4 * artkit.smoothstep(-18.0, 0.0, x)

    light = core + spike + petals + cross * 0.5 + rings + glow
    # Saturate softly, so the bright shapes keep their outline instead of merging into one flat patch.
    light = (1.0 - np.exp(-1.6 * light)) * _edge_fade(width, height, ss, 4.0)
    return _finish(light, ss)


def _spike(along, across, length, half):
    """A tapering spike of light from the origin along +`along`, `half` wide at its root, fading out by `length`."""
    s = np.clip(along / length, 0.0, 1.0)
    width = half * (1.0 - s) ** 1.2 + 0.35
    behind = np.where(along < 0.0, _gauss(along, half * 0.6), 1.0)
    return np.exp(-0.5 * (across / width) ** 2) * (1.0 - s) ** 1.6 * behind


def player_charge(width=256, height=128, ss=2):
    """The charge dash's streak: a comet with a bright head at the right and a long tapering tail."""
    head_x = width - 52.0
    x, y = _coords(width, height, ss, head_x, height / 2.0)
    length = head_x - 10.0
    # Along the tail, s = 0 at the head and 1 at the tail's end.
    s = np.clip(-x / length, 0.0, 1.0)
    half = 15.0 * (1.0 - s) ** 1.3 + 0.6
    ahead = np.where(x > 0, x, 0.0)
    dist = np.hypot(ahead, y)
    inside = np.where(x > 0, dist / 15.0, np.abs(y) / half)
    fade = (1.0 - s) ** 1.6
    body = np.exp(-2.2 * inside**2) * fade
    core = np.exp(-9.0 * inside**2) * (1.0 - s) ** 2.4
    # Speed lines above and below the tail.
    noise = fractal_noise(256, seed=31, octaves=3, base=2)
    lines = np.zeros_like(x)
    rng = np.random.RandomState(32)
    for _ in range(7):
        offset = rng.uniform(-26, 26)
        start = rng.uniform(0.05, 0.35)
        span = rng.uniform(0.25, 0.55)
        t = (s - start) / span
        seg = np.where((t > 0) & (t < 1), np.sin(np.pi * np.clip(t, 0, 1)), 0.0)
        lines += _gauss(y - offset * (0.5 + 0.5 * s), 0.9) * seg * rng.uniform(0.25, 0.5)
    # A bow of light wrapping around the front of the head.
    theta = np.arctan2(y, x)
    bow = _gauss(np.hypot(x + 6.0, y) - 22.0, 2.0) * np.clip(np.cos(theta), 0, 1) ** 3 * 0.8
    n = _sample(noise, (x + head_x) * 0.5, y * 2.0 + 128)
    wisps = body * (0.75 + 0.5 * (n - 0.5))
    green = artkit.tint(np.clip(wisps + lines + bow, 0, None), WHITE_GREEN)
    halo = artkit.tint(_gauss(np.hypot(np.where(x > 0, x, 0) * 1.0, y), 26.0) * np.exp(-3 * s) * 0.35, WHITE_GREEN)
    light = green + halo + artkit.tint(core * 1.2, (1.0, 1.0, 1.0))
    light *= _edge_fade(width, height, ss, 8.0)[..., None]
    return _finish(light, ss)


def player_fade(size=192, ss=2):
    """The fade move's aura: a pale cyan ring of rippling, broken light, mostly transparent."""
    x, y = _coords(size, size, ss)
    r = np.hypot(x, y)
    theta = np.arctan2(y, x)
    noise = fractal_noise(256, seed=41, octaves=4, base=4)
    # Sample the noise around a circle so the ring wobbles without a seam.
    u = 128 + 60 * np.cos(theta)
    v = 128 + 60 * np.sin(theta)
    wobble = _sample(noise, u, v) - 0.5
    flicker = _sample(noise, u * 2.0 + 37, v * 2.0 + 11)
    ring_r = 66.0 + 9.0 * wobble
    rings = (
        _gauss(r - ring_r, 2.2) * (0.35 + 0.65 * flicker)
        + _gauss(r - (ring_r - 12.0 - 6.0 * wobble), 1.6) * 0.45 * (1.0 - flicker)
        + _gauss(r - (ring_r + 10.0 + 4.0 * wobble), 1.4) * 0.30 * flicker
    )
    # A thin veil inside the ring, like the air shimmering over the ship.
    veil = artkit.smoothstep(20.0, 66.0, r) * (1.0 - artkit.smoothstep(60.0, 78.0, r)) * 0.12
    haze = _gauss(r - ring_r, 12.0) * 0.16
    light = artkit.tint(rings * 0.42 + veil * 0.8 + haze * 0.8, GHOST_CYAN)
    light *= _edge_fade(size, size, ss, 10.0)[..., None]
    return _finish(light, ss)


# ---------------------------------------------------------------------------------------------------
# Explosion sheet

FIRE_RAMP = [
    (0.00, (0.00, 0.00, 0.00)),
    (0.10, (0.16, 0.05, 0.04)),  # dark red smoke
    (0.25, (0.42, 0.08, 0.03)),
    (0.42, (0.90, 0.26, 0.05)),  # orange-red
    (0.60, (1.00, 0.52, 0.10)),  # orange
    (0.78, (1.00, 0.82, 0.34)),  # yellow
    (1.00, (1.00, 1.00, 0.94)),  # white
]


def _explosion_sparks(rng, count, embers):
    """Fast white-hot sparks, then slower embers that glow on while the smoke clears."""
    sparks = []
    for i in range(count + embers):
        ember = i >= count
        reach = rng.uniform(18.0, 32.0) if ember else rng.uniform(34.0, 55.0)  # pixels travelled in all
        drag = rng.uniform(12.0, 20.0) if ember else rng.uniform(7.0, 11.0)  # frames for speed to fall by e
        sparks.append(
            {
                "angle": rng.uniform(0, 2 * math.pi),
                "speed": reach / drag,  # pixels per frame at the start
                "drag": drag,
                "life": rng.uniform(34.0, 56.0) if ember else rng.uniform(14.0, 34.0),
                "width": rng.uniform(1.4, 2.2) if ember else rng.uniform(1.0, 1.8),
                "trail": 1.2 if ember else 3.4,
                "cool": 0.7 if ember else 0.0,  # embers are orange from the start
            }
        )
    return sparks


def _draw_sparks(size, ss, frame, sparks):
    """The debris sparks of one frame as streaks of light, white-hot when young and orange when old."""
    # Drawn at ss times the final size (itself supersampled twice), to match the other layers.
    canvas = artkit.Canvas(size * ss, size * ss, 2)
    ctx = canvas.ctx
    ctx.scale(ss, ss)
    ctx.set_operator(cairo.OPERATOR_ADD)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    c = size / 2.0
    for spark in sparks:
        age = frame / spark["life"]
        if age >= 1.0 or frame < 1:
            continue
        tau = spark["drag"]
        dist = spark["speed"] * tau * (1.0 - math.exp(-frame / tau))
        speed = spark["speed"] * math.exp(-frame / tau)
        trail = 0.8 + speed * spark["trail"]
        dx, dy = math.cos(spark["angle"]), math.sin(spark["angle"])
        x1, y1 = c + dx * dist, c + dy * dist
        x0, y0 = x1 - dx * trail, y1 - dy * trail
        bright = (1.0 - age) ** 1.1 * (0.8 + 0.2 * math.sin(frame * 1.7 + spark["angle"] * 5.0))
        heat = max(0.0, 1.0 - age - spark["cool"])
        colour = (1.0, 0.5 + 0.5 * heat, 0.15 + 0.8 * heat**2)
        grad = cairo.LinearGradient(x0, y0, x1, y1)
        grad.add_color_stop_rgba(0.0, *colour, 0.0)
        grad.add_color_stop_rgba(1.0, *colour, bright)
        ctx.set_source(grad)
        ctx.set_line_width(spark["width"])
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.stroke()
    return canvas.premultiplied()[..., :3]


def _round_fade(r, size):
    """1 in the middle of a frame, falling to 0 before the frame's edge is reached."""
    return 1.0 - artkit.smoothstep(size / 2.0 - 12.0, size / 2.0 - 2.0, r)


def explosion_frame(frame, size=128, ss=2, noise=None, smoke_noise=None, sparks=None, blobs=None):
    """One frame of the explosion, as RGBA at the final size. Frames past EXPLOSION_LAST are empty."""
    if frame > EXPLOSION_LAST:
        return np.zeros((size, size, 4))
    t = frame / float(EXPLOSION_LAST)
    x, y = _coords(size, size, ss)
    r = np.hypot(x, y)
    theta = np.arctan2(y, x)

    # Fireball: a turbulent ball that swells fast, then slowly, cooling from white to smoke.
    radius = 8.0 + 34.0 * (1.0 - (1.0 - min(t * 1.6, 1.0)) ** 2.8) + 12.0 * t
    # The outline wobbles with direction (noise read around a circle, so there is no seam) ...
    cos_t, sin_t = np.cos(theta), np.sin(theta)
    outline = (_sample(noise, 64 + 30 * cos_t, 64 + 30 * sin_t) - 0.5) + 0.5 * (
        _sample(noise, 190 + 55 * cos_t, 170 + 55 * sin_t) - 0.5
    )
    # ... and a few sub-puffs push it out further into lobes.
    grow = radius / 42.0
    lobe = np.zeros_like(x)
    for bx, by, bs in blobs:
        lobe = np.maximum(lobe, _gauss(np.hypot(x - bx * grow, y - by * grow), bs * grow))
    # Billows inside: a texture that swells with the fireball and slowly turns.
    scale = 0.9 / grow
    spin = 0.25 * t
    u = x * math.cos(spin) - y * math.sin(spin)
    v = x * math.sin(spin) + y * math.cos(spin)
    n = _sample(noise, 128 + u * scale, 128 + v * scale)
    m = _sample(smoke_noise, 128 + x * 1.3 + 30 * t, 128 + y * 1.3 - 20 * t)
    rr = r / (radius * (1.0 + 0.42 * outline))
    shape = 1.0 - rr + 0.22 * lobe + 0.18 * (n - 0.5)
    density = artkit.smoothstep(0.0, 0.28, shape)
    # Late on the smoke tears apart into wisps and thins away.
    late = np.clip((t - 0.4) / 0.6, 0.0, 1.0)
    tear = -0.3 + 0.95 * late**1.4
    density *= artkit.smoothstep(tear - 0.05, tear + 0.3, 0.5 * n + 0.5 * m)
    density *= (1.0 - 0.4 * artkit.smoothstep(0.4, 0.95, t)) * (1.0 - artkit.smoothstep(0.86, 1.0, t))
    heat = 1.3 - 2.1 * t**0.8 - 0.6 * rr**1.6 + 0.45 * (n - 0.5) + 0.25 * (m - 0.5)
    heat = np.clip(heat, 0.0, 1.0)
    # Cooled smoke keeps a dim dark-red glow with lighter billows.
    smoke = 0.07 + 0.16 * n * (0.4 + 0.6 * m) + 0.06 * (1.0 - rr)
    level = np.maximum(heat, smoke)
    fire = _ramp(level, FIRE_RAMP) * density[..., None]
    # Soft orange glow around the hot fireball.
    glow_strength = max(0.0, 1.0 - t * 2.4) ** 1.5
    fire += artkit.tint(_gauss(r, radius * 0.95) * 0.5 * glow_strength, (1.0, 0.5, 0.15))

    # Flash: a blinding white core in the first frames, with a few rays.
    flash_k = math.exp(-frame / 2.0)
    flash = _gauss(r, 6.0 + frame * 3.0) * 1.6 * flash_k + _gauss(r, 15.0 + frame * 2.0) * 0.45 * flash_k
    rays = np.abs(np.cos(3 * theta + 0.4)) ** 40 * np.exp(-r / (10.0 + frame * 6.0)) * math.exp(-frame / 1.5)
    light = fire + artkit.tint(flash + rays * 1.3, (1.0, 0.97, 0.88))

    # Shock ring: a thin ring racing out in the first few frames.
    if frame <= 12:
        s = frame / 12.0
        ring_r = 9.0 + 46.0 * (1.0 - (1.0 - s) ** 2.0)
        ring = _gauss(r - ring_r, 1.2 + 2.4 * s) * (1.0 - s) ** 1.6 * 0.55
        light += artkit.tint(ring, (1.0, 0.84, 0.60))

    # Debris sparks, with a little glow of their own.
    streaks = _draw_sparks(size, ss, frame, sparks)
    light += streaks * 1.3 + artkit.blur(streaks, 1.8 * ss) * 2.2

    light *= _round_fade(r, size)[..., None]
    return artkit.light_to_rgba(artkit.downsample(light, ss))


def explosion_sheet():
    fw, fh, cols, rows = SHEETS["explosion.png"]
    noise = fractal_noise(256, seed=1, octaves=5, base=4)
    smoke_noise = fractal_noise(256, seed=2, octaves=4, base=4)
    rng = np.random.RandomState(3)
    sparks = _explosion_sparks(rng, 26, 12)
    blobs = []
    for i in range(9):
        a = 2 * math.pi * (i + rng.uniform(-0.3, 0.3)) / 9
        d = rng.uniform(18.0, 30.0)
        blobs.append((d * math.cos(a), d * math.sin(a), rng.uniform(6.0, 11.0)))
    frames = [
        explosion_frame(i, fw, 2, noise, smoke_noise, sparks, blobs) for i in range(cols * rows)
    ]
    return _grid(frames, cols, rows)


# ---------------------------------------------------------------------------------------------------
# Lash sheet


def _lash_state(frame):
    """(tail angle, head angle, outer radius, thickness, brightness) of the blade in a frame."""
    # 1-5 the blade sweeps out and grows, 6-11 it is at full size, 12-23 it thins away.
    f = float(frame)
    grow = artkit.smoothstep(1.0, 6.0, f)
    decay = artkit.smoothstep(11.0, 23.0, f)
    head = math.radians(-30.0 + 140.0 * grow + 20.0 * artkit.smoothstep(6.0, 23.0, f))
    span = math.radians(50.0 + 170.0 * grow - 120.0 * decay)
    radius = 52.0 + 18.0 * grow + 4.0 * decay
    thick = 5.0 + 17.0 * grow - 19.0 * decay ** 0.8
    bright = 1.0 - 0.55 * decay ** 1.5
    return float(head - span), float(head), float(radius), float(max(thick, 1.6)), float(bright)


def lash_frame(frame, size=192, ss=2):
    """One frame of the lash: a crescent blade of light swept around the frame's centre."""
    if frame == 0:
        return np.zeros((size, size, 4))
    tail, head, radius, thick, bright = _lash_state(frame)
    x, y = _coords(size, size, ss)
    r = np.hypot(x, y)
    theta = np.arctan2(y, x)
    mid = 0.5 * (tail + head)
    rel = (theta - mid + math.pi) % (2 * math.pi) - math.pi  # angle from the blade's middle
    u = (rel + 0.5 * (head - tail)) / (head - tail)  # 0 at the tail, 1 at the head
    inside = (u > 0) & (u < 1)
    uc = np.clip(u, 0.0, 1.0)
    # A crescent: pointed at both ends, thickest near the head; the outer edge is the cutting edge.
    profile = np.sin(np.pi * uc ** 1.35) ** 0.8
    outer = radius + 0.2 * thick * profile
    inner = radius - thick * profile
    width = np.maximum(outer - inner, 1e-3)
    depth = (outer - r) / width  # 0 on the cutting edge, 1 on the inner edge
    edge_soft = 0.9
    body = artkit.smoothstep(-edge_soft, edge_soft, outer - r) * artkit.smoothstep(-edge_soft, edge_soft, r - inner)
    body = np.where(inside, body, 0.0)
    along = 0.25 + 0.75 * uc ** 1.6  # the trailing part is dimmer
    fill = body * along * (0.35 + 0.65 * np.exp(-3.0 * np.clip(depth, 0, 1)))
    cutting = _gauss(r - outer + 0.6, 1.1) * np.where(inside, profile, 0.0) * along
    # Thin streaks inside the blade that follow its curve, like the trail of its edge.
    streak = np.zeros_like(x)
    for k, (offset, strength) in enumerate(((0.35, 0.45), (0.62, 0.30), (0.85, 0.2))):
        streak += _gauss(depth - offset, 0.04) * strength * body * uc ** (1.0 + k)
    core = np.clip(fill + cutting * 0.9 + streak, 0, 1.3)
    glow = artkit.blur(core, 5.0 * ss) * 1.1 + artkit.blur(core, 14.0 * ss) * 0.6
    light = artkit.tint(core, (1.0, 1.0, 1.0)) + artkit.tint(glow, PALE_CYAN)
    light *= bright
    light *= _edge_fade(size, size, ss, 6.0)[..., None]
    return artkit.light_to_rgba(artkit.downsample(light, ss))


def lash_sheet():
    fw, fh, cols, rows = SHEETS["player_lash.png"]
    return _grid([lash_frame(i, fw) for i in range(cols * rows)], cols, rows)


def _grid(frames, cols, rows):
    """Lays equal frames out row by row, frame 0 at the top left."""
    fh, fw = frames[0].shape[:2]
    sheet = np.zeros((rows * fh, cols * fw, 4))
    for i, f in enumerate(frames):
        row, col = divmod(i, cols)
        sheet[row * fh : (row + 1) * fh, col * fw : (col + 1) * fw] = f
    return sheet


# ---------------------------------------------------------------------------------------------------
# The arena's edge

# The game draws this picture at scale 4 with the arc's top on the force field's ring: a circle of
# ARENA_EDGE_RADIUS texture pixels (6800 world pixels) through ARENA_EDGE_TOP, its centre straight below.
ARENA_EDGE_SIZE = (1024, 256)
ARENA_EDGE_RADIUS = 1700.0
ARENA_EDGE_TOP = (512.0, 64.0)
ARENA_EDGE_CORE = (0.86, 0.98, 1.00)  # white-cyan line
ARENA_EDGE_MESH = (0.48, 0.78, 0.98)  # steel-blue hexagons


def _segment_distance(px, py, ax, ay, bx, by):
    """Distance from points (px, py) to the segment from (ax, ay) to (bx, by)."""
    ex, ey = bx - ax, by - ay
    t = np.clip(((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey), 0.0, 1.0)
    return np.hypot(px - ax - t * ex, py - ay - t * ey)


def _hex_cells(u, v, cell):
    """Distance to the nearest edge of a pointy-top hex tiling with one cell on (0, 0), and each point's
    cell as axial coordinates (q, r)."""
    radius = cell / math.sqrt(3.0)
    q = (math.sqrt(3.0) / 3.0 * u - v / 3.0) / radius
    r = (2.0 / 3.0 * v) / radius
    rx, _, rz = artkit.hex_round(q, r)
    px = np.abs(u - radius * math.sqrt(3.0) * (rx + rz / 2.0))
    py = np.abs(v - radius * 1.5 * rz)
    return cell / 2.0 - np.maximum(px, px * 0.5 + py * math.sqrt(3.0) / 2.0), rx.astype(np.int64), rz.astype(np.int64)


def arena_edge(ss=3):
    """The stretch of the arena's force field nearest the ship: a thin white-cyan line along the ring with a
    soft glow, a faint hex mesh on the inside fading inward, chevrons pointing back into the arena and ticks
    on the outside, all fading out toward both ends so only the stretch near the ship shows."""
    width, height = ARENA_EDGE_SIZE
    cx, top = ARENA_EDGE_TOP
    x, y = _coords(width, height, ss, 0.0, 0.0)
    # Ring coordinates: u runs along the arc (0 at its top), v is the depth into the arena (< 0 outside),
    # so the mesh and the marks follow the curve instead of a straight grid.
    dx = x - cx
    dy = top + ARENA_EDGE_RADIUS - y
    u = ARENA_EDGE_RADIUS * np.arctan2(dx, dy)
    v = ARENA_EDGE_RADIUS - np.hypot(dx, dy)
    noise = fractal_noise(256, seed=51, octaves=4, base=4)
    pulse = _sample(noise, u * 0.12 + 128.0, 37.0)  # slow swells of brightness along the line
    shimmer = _sample(noise, u * 0.35 + 64.0, 180.0 + v * 0.25)

    # The line and its glow; the glow reaches further into the arena than out of it.
    core = _gauss(v, 0.75) * (0.82 + 0.18 * pulse)
    glow = np.where(v > 0, _gauss(v, 5.0), _gauss(v, 3.5)) * 0.26
    glow += np.where(v > 0, _gauss(v, 18.0), _gauss(v, 9.0)) * 0.11
    glow *= 0.75 + 0.5 * pulse
    haze = artkit.smoothstep(0.0, 6.0, v) * np.exp(-np.clip(v, 0.0, None) / 34.0) * 0.07

    # Chevrons every 64 px pointing inward, "turn back"; the mesh keeps clear of them.
    spacing = 64.0
    along = np.abs(u - spacing * np.round(u / spacing))
    chevron = _segment_distance(along, v, 7.0, 9.0, 0.0, 16.0)
    marks = artkit.smoothstep(1.3, 0.5, chevron) * 0.5 + _gauss(chevron, 2.2) * 0.12
    tick_spacing = 32.0
    tick = u - tick_spacing * np.round(u / tick_spacing)
    marks += _gauss(tick, 0.45) * artkit.smoothstep(-5.0, -3.0, v) * artkit.smoothstep(0.0, -1.0, v) * 0.35

    # The hex mesh in a band below the line, a few cells faintly filled.
    edges, q, r = _hex_cells(u, v + 2.0, 16.0)
    filled = ((q * 73856093) ^ (r * 19349663)) % 997 > 797
    band = artkit.smoothstep(3.0, 12.0, v) * (1.0 - artkit.smoothstep(8.0, 64.0, v)) ** 1.6
    mesh = _gauss(edges, 0.55) * 0.26 * (0.6 + 0.8 * shimmer) + filled * 0.045 * artkit.smoothstep(0.0, 3.0, edges)
    mesh *= band * artkit.smoothstep(1.5, 4.5, chevron)

    light = artkit.tint(core * 0.70, ARENA_EDGE_CORE)
    light += artkit.tint(glow + haze, artkit.CYAN)
    light += artkit.tint(mesh, ARENA_EDGE_MESH)
    light += artkit.tint(marks, PALE_CYAN)
    # A cos^2 window along the picture and a fade at the top and bottom: no edge of the rectangle shows.
    window = np.cos(math.pi * dx / width) ** 2
    window *= artkit.smoothstep(0.5, 24.0, y) * artkit.smoothstep(0.5, 24.0, height - y)
    return _finish(light * window[..., None], ss)


# ---------------------------------------------------------------------------------------------------

EFFECTS = {
    "explosion.png": explosion_sheet,
    "player_lash.png": lash_sheet,
    "player_cannon.png": player_cannon,
    "player_glow.png": player_glow,
    "player_spawn_halo.png": player_spawn_halo,
    "player_stance_wave.png": player_stance_wave,
    "player_charge.png": player_charge,
    "player_fade.png": player_fade,
    "particle_smoke.png": particle_smoke,
    "particle_spark.png": particle_spark,
    "particle_bit.png": particle_bit,
    "particle_glow.png": particle_glow,
    "arena_edge.png": arena_edge,
}


def write(name, path):
    artkit.save_png(artkit.to_bytes(EFFECTS[name]()), path, "RGBA")
