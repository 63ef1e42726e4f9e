"""The main menu's pictures: the title logo and its glowing border, the border's light-sweep mask, the
volume bar's track, the pieces of the controls panel's caps, the studio's logo and the credits.

The menu draws them straight onto the window over the level, in window pixels scaled from a 1920 x 1080
design. The title follows the loading card (bold geometric ORVANE letters, green on the left and
orange-red on the right, a flight line with the ship under it); the text pictures use the Play font and
the menu's warm palette, with a dark soft shadow so they read over a busy level. Shapes are drawn with
cairo at 2-4 times the size and box-filtered down; text is set with PIL's FreeType renderer. Nothing is
random, so every run gives the same bytes.

Two pictures go through shaders written by hand next to them in data/effects/: `mainlogo_border.png`
through `borderglow.frag` (with `sweepmask.png` as its mask) and `volumescale.png` through
`volumescale.frag`. `borderglow_preview` and `volumescale_preview` below do the same sums in numpy, with
the constants read from the shader files, so the mock-ups show what the game will show.
"""

import math
import os
import re

import cairo
import numpy as np
from PIL import Image, ImageDraw, ImageFont

import artkit
import glyphs
import spritekit
from artkit import CYAN, GREEN, RED

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))
FONT = os.path.join(DATA, "fonts", "Play-Bold.ttf")
BORDERGLOW_SHADER = os.path.join(DATA, "effects", "borderglow.frag")
VOLUMESCALE_SHADER = os.path.join(DATA, "effects", "volumescale.frag")

# The menu's warm palette (the item texts are drawn in these by the game).
TEXT = (245 / 255.0, 236 / 255.0, 228 / 255.0)
HOVER = (228 / 255.0, 167 / 255.0, 113 / 255.0)
SHADOW = (20 / 255.0, 13 / 255.0, 7 / 255.0)
DIM = tuple(0.72 * t + 0.28 * s for t, s in zip(TEXT, SHADOW))  # quieter text
SPACE = (0.02, 0.03, 0.07)  # the deep blue-black behind the title

# Picture sizes (width, height) and the sprite origins the menu code uses.
SIZES = {
    "mainlogo.png": (1500, 500),
    "mainlogo_border.png": (1500, 500),
    "sweepmask.png": (750, 250),
    "volumescale.png": (600, 20),
    "quillan.png": (320, 100),
    "credits.png": (1500, 1000),
}
ORIGINS = {
    "mainlogo.png": (750, 250),
    "mainlogo_border.png": (750, 250),
    "volumescale.png": (300, 10),
    "quillan.png": (-15, 100),
    "credits.png": (750, 500),
}

# ---------------------------------------------------------------------------------------------------
# The title

LOGO = "ORVANE"
LOGO_CAP = 190.0
LOGO_WEIGHT = 40.0
LOGO_SPACING = 42.0
LOGO_TOP = 100.0
LOGO_SEAM = 0.80  # the hull-plate seam through the letters' lower fifth, as on the loading card

LINE_Y = 352.0  # the flight line under the letters
LINE_REACH = 600.0
SHIP_HALF_GAP = 38.0

BORDER_OFFSET = 8.0  # the border line runs this far outside the letters' edges
BORDER_HALF_WIDTH = 1.3

LOGO_MARGIN = 14  # pixels at the picture's edge kept fully transparent


def font(size):
    return ImageFont.truetype(FONT, size)


def _border_fade(width, height, margin, ramp):
    """1 inside, 0 on the last `margin` pixels at the edge, with a smooth `ramp` in between."""
    y = np.minimum(np.arange(height), height - 1 - np.arange(height)).astype(np.float64)
    x = np.minimum(np.arange(width), width - 1 - np.arange(width)).astype(np.float64)
    return artkit.smoothstep(margin, margin + ramp, y)[:, None] * artkit.smoothstep(margin, margin + ramp, x)[None, :]


def _squared_distance(inside, reach):
    """Squared distance from each pixel centre to the nearest True pixel, exact up to `reach` pixels
    (further away it is at least reach squared). Two separable passes of shifted minima."""
    big = float(reach * reach * 4)
    out = np.where(inside, 0.0, big)
    for axis in (1, 0):
        best = out.copy()
        n = out.shape[axis]
        for k in range(1, reach + 1):
            if k >= n:
                break
            ahead = np.take(out, np.arange(k, n), axis=axis) + k * k
            behind = np.take(out, np.arange(0, n - k), axis=axis) + k * k
            lead = [slice(None)] * out.ndim
            lead[axis] = slice(0, n - k)
            trail = [slice(None)] * out.ndim
            trail[axis] = slice(k, n)
            best[tuple(lead)] = np.minimum(best[tuple(lead)], ahead)
            best[tuple(trail)] = np.minimum(best[tuple(trail)], behind)
        out = best
    return out


def signed_distance(coverage, reach):
    """Approximate signed distance (pixels, negative inside) to the edge of a coverage mask."""
    inside = coverage >= 0.5
    outside_d = np.sqrt(_squared_distance(inside, reach))
    inside_d = np.sqrt(_squared_distance(~inside, reach))
    return np.where(inside, 0.5 - inside_d, outside_d - 0.5)


def _white_canvas(width, height, scale, extra=1):
    """A canvas drawn in picture coordinates with a white source, `extra` times finer than the picture
    (so its coverage comes out on that finer grid) and supersampled `scale` times more."""
    canvas = artkit.Canvas(width * extra, height * extra, scale)
    canvas.ctx.scale(extra, extra)
    canvas.ctx.set_source_rgb(1, 1, 1)
    return canvas


def logo_letters(extra=1):
    """Coverage of the ORVANE letters (without the seam) on a grid `extra` times finer than the logo,
    and the letter boxes."""
    w, h = SIZES["mainlogo.png"]
    canvas = _white_canvas(w, h, 4 if extra == 1 else 2, extra)
    boxes = glyphs.draw_text(canvas.ctx, LOGO, w / 2.0, LOGO_TOP, LOGO_CAP, LOGO_WEIGHT, LOGO_SPACING)
    return canvas.coverage(), boxes


def _stance_split(boxes):
    """The x where the stance colours meet: the middle of the gap between the V and the A."""
    (_, v_left, v_width), (_, a_left, _) = boxes[2], boxes[3]
    return (v_left + v_width + a_left) / 2.0


def stance_colours(width, split, blend):
    """(width, 3) colours across a picture: green left of `split`, orange-red right of it."""
    x = np.arange(width) + 0.5
    t = artkit.smoothstep(split - blend, split + blend, x)[:, None]
    return np.asarray(GREEN)[None, :] * (1.0 - t) + np.asarray(RED)[None, :] * t


def _seam(width, height):
    canvas = _white_canvas(width, height, 4)
    canvas.ctx.rectangle(0, LOGO_TOP + LOGO_CAP * LOGO_SEAM, width, 3.0)
    canvas.ctx.fill()
    return canvas.coverage()


def _flight_line(width, height):
    """Masks of the flight line's green half, its red half and the ship at its centre."""
    centre = width / 2.0
    halves = []
    for direction in (-1.0, 1.0):
        canvas = _white_canvas(width, height, 4)
        # Range marks along the line, as on the loading card.
        spritekit.flight_line_half(canvas.ctx, centre, LINE_Y, direction, SHIP_HALF_GAP, LINE_REACH, 1.2,
                                   (80.0, 150.0, 220.0), (1.2, 6.0))
        halves.append(canvas.coverage())
    canvas = _white_canvas(width, height, 4)
    ship = [(0.0, -17.0), (13.5, 12.5), (0.0, 5.5), (-13.5, 12.5)]
    spritekit.poly(canvas.ctx, [(centre + x, LINE_Y + y) for x, y in ship])
    canvas.ctx.fill()
    return halves[0], halves[1], canvas.coverage()


def mainlogo():
    """The title: plate-like letters lit from above, with stance-coloured glow and a dark soft backing
    so it reads over the level. Straight RGBA."""
    w, h = SIZES["mainlogo.png"]
    letters, boxes = logo_letters()
    seam = _seam(w, h)
    faces = letters * (1.0 - seam)
    split = _stance_split(boxes)
    stance = stance_colours(w, split, 30.0)[None, :, :]

    layers = spritekit.Layers((w, h))
    # A dark, wide and soft backing: the level behind the title is dimmed, never hidden.
    body = np.zeros((h, w))
    left, right = int(boxes[0][1]), int(boxes[-1][1] + boxes[-1][2])
    body[int(LOGO_TOP) - 10:int(LOGO_TOP + LOGO_CAP) + 10, left - 10:right + 10] = 1.0
    backing = np.clip(artkit.blur(body, 34.0) * 0.62 + artkit.blur(letters, 10.0) * 0.35, 0.0, 0.78)
    yy = np.arange(h)[:, None] + 0.5
    xx = np.arange(w)[None, :] + 0.5
    line_band = np.exp(-0.5 * ((yy - LINE_Y) / 16.0) ** 2) * np.exp(-0.5 * ((xx - w / 2.0) / 330.0) ** 2)
    backing = np.maximum(backing, 0.45 * line_band)
    layers.over(np.concatenate([artkit.tint(backing, SPACE), backing[..., None]], axis=2))

    # A faint deep-blue haze and the letters' glow in the stance colours.
    haze = np.exp(-(((xx - w / 2.0) / 420.0) ** 2) - (((yy - (LOGO_TOP + LOGO_CAP / 2)) / 70.0) ** 2))
    layers.add(artkit.tint(haze, (0.10, 0.16, 0.34)) * 0.45)
    layers.add(artkit.blur(letters, 30.0)[..., None] * stance * 0.50)
    layers.add(artkit.blur(letters, 8.0)[..., None] * stance * 0.85)

    # The flight line and the ship.
    green_line, red_line, ship = _flight_line(w, h)
    layers.add(artkit.tint(artkit.blur(green_line, 4.0), GREEN) * 1.3)
    layers.add(artkit.tint(artkit.blur(red_line, 4.0), RED) * 1.3)
    line = np.clip(green_line + red_line, 0.0, 1.0)
    line_colour = artkit.tint(green_line, GREEN) + artkit.tint(red_line, RED)
    layers.over(np.concatenate([line_colour, line[..., None]], axis=2))
    layers.add(artkit.tint(artkit.blur(ship, 7.0), CYAN) * 1.2)
    layers.over(np.concatenate([artkit.tint(ship, (0.92, 1.0, 1.0)), ship[..., None]], axis=2))

    # Letter faces: near-white plates lit from above, turning toward the stance colour at the foot, with
    # a bright rim just inside the edge, a soft diagonal sheen, and a stance-coloured strip under the seam.
    sdf = signed_distance(letters, 8)
    depth = np.clip(-sdf, 0.0, None)
    y = np.clip((yy - LOGO_TOP) / (LOGO_CAP * LOGO_SEAM), 0.0, 1.0)[..., None]
    pale = 0.5 + 0.5 * stance
    face = (1.0 - y ** 1.4) * np.full((1, 1, 3), 0.97) + y ** 1.4 * (0.30 + 0.62 * pale)
    sheen = np.exp(-0.5 * (((xx - 0.55 * (yy - LOGO_TOP)) % 520.0 - 260.0) / 60.0) ** 2)
    face = face * (0.93 + 0.10 * sheen)[..., None]
    rim = 1.0 - artkit.smoothstep(0.5, 3.5, depth)
    face = face + (1.0 - face) * 0.75 * rim[..., None]
    foot = artkit.smoothstep(LOGO_TOP + LOGO_CAP * LOGO_SEAM, LOGO_TOP + LOGO_CAP * LOGO_SEAM + 3.0, yy)[..., None]
    below = (yy - LOGO_TOP - LOGO_CAP * LOGO_SEAM) / (LOGO_CAP * (1.0 - LOGO_SEAM))
    foot_colour = 0.18 + 0.70 * stance + 0.12 * (1.0 - below)[..., None]
    face = face * (1.0 - foot) + np.clip(foot_colour + 0.6 * rim[..., None], 0.0, 1.0) * foot
    layers.over(np.concatenate([np.clip(face, 0.0, 1.0) * faces[..., None], faces[..., None]], axis=2))

    rgba = layers.rgba(fade=False)
    rgba[..., 3] *= _border_fade(w, h, LOGO_MARGIN, 40.0)
    return rgba


def mainlogo_border():
    """The letters' outline: a thin tube of light a few pixels outside their edges, near-white at its
    core and stance-coloured around it, meant to be added onto the title. Straight RGBA (light on black)."""
    w, h = SIZES["mainlogo_border.png"]
    fine, boxes = logo_letters(extra=2)
    sdf = signed_distance(fine, 2 * int(BORDER_OFFSET + 8)) / 2.0  # in logo pixels, on the 2x grid
    ring = np.clip((BORDER_HALF_WIDTH - np.abs(sdf - BORDER_OFFSET)) * 2.0 + 0.5, 0.0, 1.0)
    ring = artkit.downsample(ring, 2)
    split = _stance_split(boxes)
    stance = stance_colours(w, split, 30.0)[None, :, :]
    core = 0.55 + 0.45 * stance  # a pale core with a hint of the stance colour
    light = ring[..., None] * core
    light += artkit.blur(ring, 2.5)[..., None] * stance * 0.9
    light += artkit.blur(ring, 9.0)[..., None] * stance * 0.45
    light *= _border_fade(w, h, LOGO_MARGIN, 30.0)[..., None]
    return artkit.light_to_rgba(light)


# ---------------------------------------------------------------------------------------------------
# The light-sweep mask, read by borderglow.frag at the same 0..1 coordinates as the border:
#   red    the sweep's phase: 0 where a sweep starts (left of the letters) to 1 where it ends (right of
#          them), along a direction leaning forward, so the sweep is a slanted band crossing the title
#   green  how bright the sweep is there: strongest across the letters' upper half, like a glint
#   blue   a slowly varying phase for the steady glow's shimmer, so the outline breathes unevenly

SWEEP_LEAN = 0.42  # horizontal shift of the band per unit of height (the band leans right at the top)
SWEEP_START, SWEEP_END = 150.0, 1350.0  # logo x (at mid-height of the letters) where phase is 0 and 1


def sweep_mask():
    mw, mh = SIZES["sweepmask.png"]
    w, h = SIZES["mainlogo.png"]
    # Pixel centres in logo coordinates.
    x = ((np.arange(mw) + 0.5) * w / mw)[None, :]
    y = ((np.arange(mh) + 0.5) * h / mh)[:, None]
    mid = LOGO_TOP + LOGO_CAP / 2.0
    along = x + SWEEP_LEAN * (y - mid)
    phase = np.clip((along - SWEEP_START) / (SWEEP_END - SWEEP_START), 0.0, 1.0)
    glint = 0.55 + 0.45 * np.exp(-0.5 * ((y - (LOGO_TOP + 0.3 * LOGO_CAP)) / (0.42 * LOGO_CAP)) ** 2)
    glint = glint * np.ones_like(x)
    shimmer = 0.5 + 0.25 * np.sin(x / 97.0 + 0.6 * np.sin(y / 53.0)) + 0.25 * np.sin(y / 41.0 - x / 211.0 + 1.3)
    return np.stack([phase * np.ones_like(y), glint, np.clip(shimmer, 0.0, 1.0)], axis=2)


# ---------------------------------------------------------------------------------------------------
# Shader constants and numpy previews of what the shaders draw


def shader_constants(path):
    """The `const float` and `const vec3` values of a shader, as a dict of floats and numpy triples."""
    with open(path) as f:
        source = re.sub(r"//[^\n]*", "", f.read())
    number = r"([-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)"
    out = {name: float(value) for name, value in re.findall(r"const\s+float\s+(\w+)\s*=\s*" + number + r"\s*;", source)}
    pattern = r"const\s+vec3\s+(\w+)\s*=\s*vec3\(\s*" + r"\s*,\s*".join([number] * 3) + r"\s*\)\s*;"
    for name, *values in re.findall(pattern, source):
        out[name] = np.array([float(v) for v in values])
    return out


def _sample_nearest(image, height, width):
    """An image resampled (nearest texel, as the game samples unsmoothed textures) to height x width."""
    ys = np.minimum(((np.arange(height) + 0.5) * image.shape[0] / height).astype(int), image.shape[0] - 1)
    xs = np.minimum(((np.arange(width) + 0.5) * image.shape[1] / width).astype(int), image.shape[1] - 1)
    return image[ys][:, xs]


def borderglow_preview(border, mask, time, constants=None):
    """What borderglow.frag outputs for the border picture (straight RGBA floats) at `time` seconds:
    straight RGBA floats whose colour times alpha is the light the game adds."""
    c = constants or shader_constants(BORDERGLOW_SHADER)
    h, w = border.shape[:2]
    m = _sample_nearest(mask, h, w)
    light = border[..., :3] * border[..., 3:4]
    t = math.fmod(time, c["SWEEP_PERIOD"]) / c["SWEEP_DURATION"]
    reach = c["SWEEP_WIDTH"] * c["SWEEP_MARGIN"]
    head = -reach + (1.0 + 2.0 * reach) * t
    d = (m[..., 0] - head) / c["SWEEP_WIDTH"]
    sweep = np.exp(-0.5 * d * d) * m[..., 1]
    breath = 1.0 + c["BREATH_DEPTH"] * math.sin(time * c["BREATH_SPEED"])
    shimmer = 1.0 + c["SHIMMER_DEPTH"] * np.sin(time * c["SHIMMER_SPEED"] + m[..., 2] * 6.2831853)
    glow = c["STEADY"] * breath * shimmer
    out = light * (glow + c["SWEEP_GAIN"] * sweep)[..., None]
    out += (c["SWEEP_WHITE"] * sweep * light.max(axis=2))[..., None]
    return artkit.light_to_rgba(out)


def volumescale_preview(track, progress, hover, constants=None):
    """What volumescale.frag outputs for the track (straight RGBA floats) at a volume (0..1) and hover
    state (0 or 1), as straight RGBA floats."""
    c = constants or shader_constants(VOLUMESCALE_SHADER)
    h, w = track.shape[:2]
    px = (np.arange(w) + 0.5)[None, :] * c["TRACK_WIDTH"] / w * np.ones((h, 1))
    py = (np.arange(h) + 0.5)[:, None] * c["TRACK_HEIGHT"] / h * np.ones((1, w))
    progress = min(max(progress, 0.0), 1.0)
    lit = 1.0 if progress >= 0.0001 else 0.0
    r, cy = c["FILL_RADIUS"], c["TRACK_HEIGHT"] * 0.5
    left, right = c["FILL_LEFT"], c["FILL_RIGHT"]

    sx = np.clip(px, left + r, right - r)
    inside = np.clip(0.5 - (np.hypot(px - sx, py - cy) - r), 0.0, 1.0)
    end = left + (right - left) * progress
    filled = inside * np.clip(end - px + 0.5, 0.0, 1.0)

    along = (px - left) / (right - left)
    colour = c["LOW"] + (c["HIGH"] - c["LOW"]) * along[..., None]
    colour = colour * (1.0 + c["SHEEN"] * (1.0 - artkit.smoothstep(cy - r, cy + r, py)))[..., None]
    head = (px - end) / c["HEAD_WIDTH"]
    colour = colour + (c["HEAD_GAIN"] * np.exp(-0.5 * head * head) * lit)[..., None]
    colour = np.clip(colour * (1.0 + (c["HOVER_GAIN"] - 1.0) * hover), 0.0, 1.0)

    base = np.clip(track[..., :3] * (1.0 + c["HOVER_FRAME"] * hover), 0.0, 1.0) * track[..., 3:4]
    rgb = base + (colour - base) * filled[..., None]
    a = track[..., 3] + (1.0 - track[..., 3]) * filled

    qx = np.clip(px, left + r, max(end - r, left + r))
    hd = np.maximum(np.hypot(px - qx, py - cy) - r, 0.0) / c["HALO_WIDTH"]
    halo = hover * lit * c["HALO"] * np.exp(-0.5 * hd * hd)
    rgb = rgb + c["HIGH"] * (halo * (1.0 - a))[..., None]
    a = a + halo * (1.0 - a)
    return np.concatenate([rgb / np.maximum(a, 0.0001)[..., None], a[..., None]], axis=2)


# ---------------------------------------------------------------------------------------------------
# The volume bar's track: a thin warm frame around a dark glass groove, with a tick every tenth. The
# groove is where volumescale.frag puts the fill, so it is drawn from the shader's own numbers.

TRACK_FRAME_RADIUS = 7.0
TRACK_FRAME_WIDTH = 1.3
FRAME = (0.82, 0.76, 0.70)


def volume_track():
    w, h = SIZES["volumescale.png"]
    c = shader_constants(VOLUMESCALE_SHADER)
    assert (c["TRACK_WIDTH"], c["TRACK_HEIGHT"]) == (w, h), "volumescale.frag and the picture disagree on its size"
    cy = h / 2.0
    left, right, r = c["FILL_LEFT"], c["FILL_RIGHT"], c["FILL_RADIUS"]
    fr = TRACK_FRAME_RADIUS
    frame_left, frame_right = left - (fr - r), right + (fr - r)

    def capsule(ctx, x0, x1, radius):
        ctx.new_sub_path()
        ctx.arc(x1 - radius, cy, radius, -math.pi / 2, math.pi / 2)
        ctx.arc(x0 + radius, cy, radius, math.pi / 2, 3 * math.pi / 2)
        ctx.close_path()

    # A dark soft shadow around the whole track so it reads over the level.
    shadow_canvas = _white_canvas(w, h, 4)
    capsule(shadow_canvas.ctx, frame_left - 0.5, frame_right + 0.5, fr + 0.5)
    shadow_canvas.ctx.fill()
    shadow = np.clip(artkit.blur(shadow_canvas.coverage(), 1.2) * 0.85, 0.0, 1.0)

    canvas = artkit.Canvas(w, h, 4)
    ctx = canvas.ctx
    # The glass inside the frame, and the groove a shade darker with a faint lit lower lip.
    capsule(ctx, frame_left, frame_right, fr)
    ctx.set_source_rgba(SHADOW[0] * 1.6, SHADOW[1] * 1.6, SHADOW[2] * 1.6, 0.72)
    ctx.fill()
    capsule(ctx, left, right, r)
    spritekit.shade(ctx, 0, cy - r, 0, cy + r, [(0.0, (0.0, 0.0, 0.0), 0.75), (0.7, (0.05, 0.04, 0.03), 0.6),
                                               (1.0, (0.30, 0.26, 0.22), 0.6)])
    ctx.fill()
    # Ticks every tenth of the groove, the middle one taller.
    for k in range(1, 10):
        x = left + (right - left) * k / 10.0
        reach = r * (0.9 if k == 5 else 0.55)
        ctx.set_source_rgba(FRAME[0], FRAME[1], FRAME[2], 0.45 if k == 5 else 0.30)
        ctx.rectangle(x - 0.5, cy - reach, 1.0, 2.0 * reach)
        ctx.fill()
    # The frame.
    capsule(ctx, frame_left, frame_right, fr - TRACK_FRAME_WIDTH / 2.0)
    ctx.set_line_width(TRACK_FRAME_WIDTH)
    spritekit.shade(ctx, 0, cy - fr, 0, cy + fr, [(0.0, TEXT), (1.0, FRAME, 0.8)])
    ctx.stroke()
    picture = canvas.premultiplied()

    a = picture[..., 3] + shadow * (1.0 - picture[..., 3])
    rgb = picture[..., :3] + np.asarray(SHADOW) * (shadow * (1.0 - picture[..., 3]))[..., None]
    edge = _border_fade(w, h, 0.0, 2.5)
    a, rgb = a * edge, rgb * edge[..., None]
    safe = np.maximum(a, 1e-6)[..., None]
    return np.concatenate([np.where(a[..., None] > 1e-6, rgb / safe, 0.0), a[..., None]], axis=2)


# ---------------------------------------------------------------------------------------------------
# Text pictures: light text and shapes over a dark soft shadow


class Card:
    """A text picture built from premultiplied RGBA layers at their final size, with a dark soft shadow
    under everything so it reads over a busy level."""

    def __init__(self, size):
        self.size = size
        w, h = size
        self.colour = np.zeros((h, w, 3))
        self.alpha = np.zeros((h, w))
        self.cover = np.zeros((h, w))  # everything drawn, for the shadow

    def layer(self, premultiplied, casts_shadow=True):
        a = premultiplied[..., 3]
        self.colour = premultiplied[..., :3] + self.colour * (1.0 - a)[..., None]
        self.alpha = a + self.alpha * (1.0 - a)
        if casts_shadow:
            self.cover = np.maximum(self.cover, a)

    def fill(self, coverage, colour, opacity=1.0, casts_shadow=True):
        a = coverage * opacity
        self.layer(np.concatenate([artkit.tint(a, colour), a[..., None]], axis=2), casts_shadow)

    def text(self, xy, text, size, colour, anchor="ls", tracking=0.0, opacity=1.0):
        """Sets a line of text; returns its (left, right) x. With tracking, letters are set one by one
        (the font's kerning is then not used)."""
        mask, left, right = text_mask(self.size, xy, text, size, anchor, tracking)
        self.fill(mask, colour, opacity)
        return left, right

    def rgba(self, shadow=0.85, spread=2.2, offset=(1.0, 2.0), haze=0.45, haze_spread=9.0):
        """The picture as straight RGBA, over its shadow: a tight one, a little down and right, and a
        wide faint haze."""
        w, h = self.size
        dx, dy = offset
        shifted = np.zeros_like(self.cover)
        ix, iy = int(round(dx)), int(round(dy))
        shifted[iy:, ix:] = self.cover[: h - iy, : w - ix]
        dark = np.clip(np.maximum(artkit.blur(shifted, spread) * shadow * 1.6,
                                  artkit.blur(self.cover, haze_spread) * haze * 2.0), 0.0, 0.92)
        colour = self.colour + np.asarray(SHADOW) * (dark * (1.0 - self.alpha))[..., None]
        alpha = self.alpha + dark * (1.0 - self.alpha)
        # The last breath of shadow fades out before the picture's edge, so no edge ever shows.
        edge = _border_fade(w, h, 1.0, 6.0)
        colour, alpha = colour * edge[..., None], alpha * edge
        safe = np.maximum(alpha, 1e-6)[..., None]
        rgb = np.where(alpha[..., None] > 1e-6, np.clip(colour / safe, 0.0, 1.0), 0.0)
        return np.concatenate([rgb, np.clip(alpha, 0.0, 1.0)[..., None]], axis=2)


def text_width(text, size, tracking=0.0):
    f = font(size)
    if not tracking:
        return f.getlength(text)
    return sum(f.getlength(ch) for ch in text) + tracking * (len(text) - 1)


def text_mask(size, xy, text, font_size, anchor="ls", tracking=0.0):
    """Coverage of a line of Play-Bold text at (x, y) with a PIL anchor (horizontal l/m/r, vertical
    a/t/m/s/b); returns the mask and the line's left and right x."""
    w, h = size
    f = font(font_size)
    width = text_width(text, font_size, tracking)
    x, y = xy
    left = {"l": x, "m": x - width / 2.0, "r": x - width}[anchor[0]]
    image = Image.new("L", (w, h), 0)
    draw = ImageDraw.Draw(image)
    if not tracking:
        draw.text((left, y), text, font=f, fill=255, anchor="l" + anchor[1])
    else:
        pen = left
        for ch in text:
            draw.text((pen, y), ch, font=f, fill=255, anchor="l" + anchor[1])
            pen += f.getlength(ch) + tracking
    return np.asarray(image, dtype=np.float64) / 255.0, left, left + width


def _paint(size, draw, scale=4):
    """Premultiplied RGBA of draw(ctx) on a canvas of the picture's size (origin at the top left)."""
    w, h = size
    canvas = artkit.Canvas(w, h, scale)
    draw(canvas.ctx)
    return canvas.premultiplied()


def _rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


# ---------------------------------------------------------------------------------------------------
# The controls panel's caps: the game sets the panel at run time from the player's bindings (its rows,
# texts and shadow are in game/Menus/Help/HelpPanel.cpp) and draws its key and gamepad caps from these pieces. The
# key, trigger, bumper and pill caps are stretched sideways through their middle columns, which are the
# same all along; the icons go on the caps; the stick's arrow and the D-pad's lit arm point up and are
# turned for the other directions.

CAP_HEIGHT = 36.0
CAP_PAD = 12.0  # a key cap's text from its ends
PAD_CAP_PAD = 9.0
BUMPER_HEIGHT = 26.0
MOUSE_ICON = (12.0, 18.0)  # the little mouse drawn on the mouse-button caps
MENU_ICON = (13.0, 11.0)  # the three bars of the Start button
DPAD_ICON = 18.0  # the cross drawn on the D-pad caps
DPAD_ARM = 6.0  # the width of its arms

# The gamepad's face buttons by their place: (tint, side of the pad's face the button sits on). They carry
# their Xbox colour (A green, B red, X blue, Y yellow) and a dot on their side, so a PlayStation player
# finds them by place: A is Cross (bottom), B Circle (right), X Square (left), Y Triangle (top).
FACE_BUTTONS = {
    "south": ((0.42, 0.88, 0.40), "bottom"),
    "east": ((1.00, 0.40, 0.34), "right"),
    "west": ((0.36, 0.62, 1.00), "left"),
    "north": ((1.00, 0.84, 0.28), "top"),
}

CAPS_SCALE = 2  # the pieces are drawn at twice the size the panel shows them at 1920 x 1080
CAPS_CELL = 52  # design pixels per cell of the pieces' grid
CAPS_INSET = 6  # a piece's top left corner in its cell
CAPS_COLUMNS = 8
ICON_MARGIN = 1.0  # an icon's outline reaches this far outside its box
# (name, design width, design height, width of each unstretched end or 0), in the order of the pieces'
# enumeration in game/Menus/Help/HelpCaps.hpp, which holds the same numbers.
CAP_PIECES = [
    ("key", 20, 36, 8),
    ("trigger", 30, 36, 13),
    ("bumper", 24, 36, 10),
    ("pill", 40, 36, 18),
    ("face_south", 36, 36, 0),
    ("face_east", 36, 36, 0),
    ("face_west", 36, 36, 0),
    ("face_north", 36, 36, 0),
    ("stick", 36, 36, 0),
    ("stick_arrow", 36, 36, 0),
    ("mouse", 14, 20, 0),
    ("mouse_left", 14, 20, 0),
    ("mouse_right", 14, 20, 0),
    ("mouse_middle", 14, 20, 0),
    ("menu", 15, 13, 0),
    ("dpad", 20, 20, 0),
    ("dpad_arm", 20, 20, 0),
]


def caps_cell(index):
    """The top left corner of piece `index` in the pieces' picture, in design pixels."""
    return (index % CAPS_COLUMNS * CAPS_CELL + CAPS_INSET, index // CAPS_COLUMNS * CAPS_CELL + CAPS_INSET)


def caps_size():
    rows = (len(CAP_PIECES) + CAPS_COLUMNS - 1) // CAPS_COLUMNS
    return (CAPS_COLUMNS * CAPS_CELL * CAPS_SCALE, rows * CAPS_CELL * CAPS_SCALE)


def _cap_body(ctx, y, h, rim=None):
    """Fills and strokes the current path as a cap: a dark body, and a light rim brighter on top (tinted
    toward `rim` if given)."""
    spritekit.shade(ctx, 0, y, 0, y + h, [(0.0, (0.17, 0.14, 0.12), 0.92), (1.0, (0.07, 0.05, 0.04), 0.92)])
    ctx.fill_preserve()
    ctx.set_line_width(1.5)
    top, low = TEXT, HOVER
    if rim is not None:
        top = tuple(0.45 * t + 0.55 * r for t, r in zip(TEXT, rim))
        low = rim
    spritekit.shade(ctx, 0, y, 0, y + h, [(0.0, top, 0.95), (0.6, low, 0.75), (1.0, low, 0.45)])
    ctx.stroke()


def _draw_key(ctx, x, y, width):
    """A key cap: a dark rounded body, a light rim brighter on top, and the key's bottom lip."""
    h = CAP_HEIGHT
    _rounded_rect(ctx, x + 0.75, y + 0.75, width - 1.5, h - 1.5, 7.0)
    _cap_body(ctx, y, h)
    # The key's bottom lip, as seen from a little above.
    ctx.set_source_rgba(HOVER[0], HOVER[1], HOVER[2], 0.35)
    ctx.rectangle(x + 7.0, y + h - 4.2, width - 14.0, 1.2)
    ctx.fill()


def _draw_mouse(ctx, x, y, side):
    """The little mouse, its `side` button ("left", "right", "middle" or "") lit in the hover colour."""
    mw, mh = MOUSE_ICON
    mx, my = x + ICON_MARGIN, y + ICON_MARGIN
    body = lambda: _rounded_rect(ctx, mx, my, mw, mh, mw / 2.0 - 0.5)  # noqa: E731
    if side in ("left", "right"):
        ctx.save()
        body()
        ctx.clip()
        ctx.set_source_rgb(*HOVER)
        ctx.rectangle(mx if side == "left" else mx + mw / 2.0, my, mw / 2.0, mh * 0.42)
        ctx.fill()
        ctx.restore()
    body()
    ctx.set_source_rgba(TEXT[0], TEXT[1], TEXT[2], 1.0)
    ctx.set_line_width(1.4)
    ctx.stroke()
    ctx.move_to(mx + mw / 2.0, my + 0.5)
    ctx.line_to(mx + mw / 2.0, my + mh * 0.42)
    ctx.move_to(mx + 0.5, my + mh * 0.42)
    ctx.line_to(mx + mw - 0.5, my + mh * 0.42)
    ctx.set_line_width(1.2)
    ctx.stroke()
    if side == "middle":
        # The wheel, lit, over the split between the buttons.
        _rounded_rect(ctx, mx + mw / 2.0 - 1.8, my + 2.2, 3.6, mh * 0.42 - 3.6, 1.8)
        ctx.set_source_rgb(*HOVER)
        ctx.fill()


def _shaped_rect(ctx, x, y, w, h, top, bottom):
    """A rectangle with corners of radius `top` above and `bottom` below."""
    ctx.new_sub_path()
    ctx.arc(x + w - top, y + top, top, -math.pi / 2, 0)
    ctx.arc(x + w - bottom, y + h - bottom, bottom, 0, math.pi / 2)
    ctx.arc(x + bottom, y + h - bottom, bottom, math.pi / 2, math.pi)
    ctx.arc(x + top, y + top, top, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def _round_cap(ctx, x, y, tint=None):
    """A round gamepad cap (a face button or a stick), rim tinted toward `tint`."""
    r = CAP_HEIGHT / 2.0 - 0.75
    ctx.new_sub_path()
    ctx.arc(x + CAP_HEIGHT / 2.0, y + CAP_HEIGHT / 2.0, r, 0, 2 * math.pi)
    _cap_body(ctx, y, CAP_HEIGHT, tint)


def _draw_face(ctx, x, y, place):
    tint, side = FACE_BUTTONS[place]
    _round_cap(ctx, x, y, tint)
    r = CAP_HEIGHT / 2.0 - 0.75
    dx, dy = {"bottom": (0.0, 1.0), "right": (1.0, 0.0), "left": (-1.0, 0.0), "top": (0.0, -1.0)}[side]
    ctx.new_sub_path()
    ctx.arc(x + CAP_HEIGHT / 2.0 + dx * (r - 4.2), y + CAP_HEIGHT / 2.0 + dy * (r - 4.2), 2.2, 0, 2 * math.pi)
    ctx.set_source_rgb(*tint)
    ctx.fill()


def _draw_stick_arrow(ctx, x, y):
    """One of the small arrows round a stick's letter, the one pointing up."""
    cx, cy, r = x + CAP_HEIGHT / 2.0, y + CAP_HEIGHT / 2.0, CAP_HEIGHT / 2.0 - 0.75
    ctx.set_source_rgba(HOVER[0], HOVER[1], HOVER[2], 0.9)
    tip, base, half = r - 2.0, r - 6.6, 3.4
    spritekit.poly(ctx, [(cx, cy - tip), (cx - half, cy - base), (cx + half, cy - base)])
    ctx.fill()


def _draw_menu(ctx, x, y):
    """The three bars of the Start button."""
    iw, ih = MENU_ICON
    ctx.set_source_rgb(*TEXT)
    for k in range(3):
        ctx.rectangle(x + ICON_MARGIN, y + ICON_MARGIN + k * (ih - 2.0) / 2.0, iw, 2.0)
        ctx.fill()


def _dpad_cross(ctx, x, y):
    s, a = DPAD_ICON, DPAD_ARM / 2.0
    c = s / 2.0
    x, y = x + ICON_MARGIN, y + ICON_MARGIN
    spritekit.poly(ctx, [(x + c - a, y), (x + c + a, y), (x + c + a, y + c - a), (x + s, y + c - a),
                         (x + s, y + c + a), (x + c + a, y + c + a), (x + c + a, y + s), (x + c - a, y + s),
                         (x + c - a, y + c + a), (x, y + c + a), (x, y + c - a), (x + c - a, y + c - a)])


def _draw_dpad(ctx, x, y, lit):
    """The D-pad's cross; with `lit`, only its upper arm, lit in the hover colour (to go over the cross)."""
    if lit:
        ctx.save()
        _dpad_cross(ctx, x, y)
        ctx.clip()
        ctx.set_source_rgb(*HOVER)
        ctx.rectangle(x, y, DPAD_ICON + 2.0 * ICON_MARGIN, ICON_MARGIN + DPAD_ICON / 2.0 - DPAD_ARM / 2.0)
        ctx.fill()
        ctx.restore()
        return
    _dpad_cross(ctx, x, y)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(TEXT[0], TEXT[1], TEXT[2], 1.0)
    ctx.set_line_width(1.4)
    ctx.stroke()


def _draw_piece(ctx, name, x, y, width):
    if name == "key":
        _draw_key(ctx, x, y, width)
    elif name == "trigger":
        _shaped_rect(ctx, x + 0.75, y + 0.75, width - 1.5, CAP_HEIGHT - 1.5, 12.0, 4.0)
        _cap_body(ctx, y, CAP_HEIGHT)
    elif name == "bumper":
        low = y + (CAP_HEIGHT - BUMPER_HEIGHT) / 2.0
        _shaped_rect(ctx, x + 0.75, low, width - 1.5, BUMPER_HEIGHT, 9.0, 4.0)
        _cap_body(ctx, low, BUMPER_HEIGHT)
    elif name == "pill":
        _rounded_rect(ctx, x + 0.75, y + 0.75, width - 1.5, CAP_HEIGHT - 1.5, CAP_HEIGHT / 2.0 - 0.75)
        _cap_body(ctx, y, CAP_HEIGHT)
    elif name.startswith("face_"):
        _draw_face(ctx, x, y, name[len("face_"):])
    elif name == "stick":
        _round_cap(ctx, x, y)
    elif name == "stick_arrow":
        _draw_stick_arrow(ctx, x, y)
    elif name.startswith("mouse"):
        _draw_mouse(ctx, x, y, name[len("mouse_"):] if "_" in name else "")
    elif name == "menu":
        _draw_menu(ctx, x, y)
    else:
        _draw_dpad(ctx, x, y, lit=name == "dpad_arm")


def _bleed(rgba, steps=4):
    """Gives the clear pixels next to the drawing the colour of their neighbours, so that the game's
    smooth filtering of a scaled piece does not darken its edges."""
    rgb, alpha = rgba[..., :3].copy(), rgba[..., 3]
    known = alpha > 0.0
    for _ in range(steps):
        weights = np.zeros(alpha.shape)
        summed = np.zeros(rgb.shape)
        for dy, dx in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            shifted = np.roll(known, (dy, dx), axis=(0, 1))
            weights += shifted
            summed += np.roll(rgb * known[..., None], (dy, dx), axis=(0, 1))
        grow = ~known & (weights > 0)
        rgb[grow] = summed[grow] / weights[grow][:, None]
        known = known | grow
    return np.concatenate([rgb, alpha[..., None]], axis=2)


def help_caps():
    """The pieces of the controls panel's caps on a grid of cells, at twice their size on the panel."""
    w, h = caps_size()
    canvas = artkit.Canvas(w, h, 4)
    canvas.ctx.scale(CAPS_SCALE, CAPS_SCALE)
    for index, (name, width, _, _) in enumerate(CAP_PIECES):
        x, y = caps_cell(index)
        _draw_piece(canvas.ctx, name, x, y, width)
    premultiplied = canvas.premultiplied()
    a = premultiplied[..., 3]
    rgb = np.where(a[..., None] > 1e-6, np.clip(premultiplied[..., :3] / np.maximum(a, 1e-6)[..., None], 0, 1), 0)
    return _bleed(np.concatenate([rgb, a[..., None]], axis=2))


# ---------------------------------------------------------------------------------------------------
# The studio's logo: a quill and the name QUILLAN, with a stroke of ink the quill has just drawn

QUILL_TIP = (66.0, 87.0)  # the nib's point
QUILL_ANGLE = math.radians(-58.0)  # the shaft's direction from the tip (leaning up and to the left)
QUILL_LENGTH = 84.0
STUDIO = "QUILLAN"
STUDIO_TEXT = 44
STUDIO_TRACKING = 5.0
STUDIO_LEFT = 86.0
STUDIO_BASELINE = 68.0
INK_Y = 82.0


QUILL_BEND = 0.10  # the shaft curves gently to the right as it rises, by this part of its length


def _quill_point(u, v):
    """A point u along the (gently curved) shaft from the tip and v to its left, in picture coordinates."""
    c, s = math.cos(QUILL_ANGLE), math.sin(QUILL_ANGLE)
    v = v - QUILL_BEND * QUILL_LENGTH * (u / QUILL_LENGTH) ** 2
    # The shaft leaves the tip toward (-c, s) (up and to the left); its left is (s, c).
    return QUILL_TIP[0] - u * c + v * s, QUILL_TIP[1] + u * s + v * c


def _vane(side, steps=64):
    """One half of the feather's vane, from its base to its top, as (u, v) points; `side` is +1 or -1."""
    base, top = 0.30, 1.0
    width = 14.0 if side > 0 else 10.0
    points = []
    for i in range(steps + 1):
        t = i / steps
        u = QUILL_LENGTH * (base + (top - base) * t)
        # Swelling quickly from the base, widest two thirds up, closing to a round top.
        profile = math.sin(math.pi * (0.04 + 0.62 * t)) ** 0.6 * (1.0 - t ** 5) ** 0.5
        points.append((u, side * width * profile))
    return points


def _vane_width(side, u):
    for (u0, v0), (u1, v1) in zip(_vane(side), _vane(side)[1:]):
        if u0 <= u <= u1:
            return abs(v0 + (v1 - v0) * (u - u0) / (u1 - u0))
    return 0.0


def _feather(ctx):
    left, right = _vane(+1), _vane(-1)
    outline = left + list(reversed(right))
    ctx.move_to(*_quill_point(*outline[0]))
    for u, v in outline[1:]:
        ctx.line_to(*_quill_point(u, v))
    ctx.close_path()


def _barb_splits(ctx):
    """Splits between the barbs: thin wedges opening at the vane's edge, slanting toward the top."""
    for side, cuts in ((+1, (0.50, 0.68, 0.83)), (-1, (0.58, 0.78))):
        for at in cuts:
            u = QUILL_LENGTH * at
            edge = _vane_width(side, u) + 2.0
            ctx.move_to(*_quill_point(u, side * edge))
            ctx.line_to(*_quill_point(u + 4.5, side * edge))
            ctx.line_to(*_quill_point(u - 4.0, side * edge * 0.35))
            ctx.close_path()


def _nib(ctx):
    """The nib: a tapered point from the tip to the base of the vane, split down the middle."""
    base = QUILL_LENGTH * 0.30
    pts = [(0.0, 0.0), (base * 0.45, 2.6), (base, 3.0), (base, -3.0), (base * 0.45, -2.6)]
    ctx.move_to(*_quill_point(*pts[0]))
    for u, v in pts[1:]:
        ctx.line_to(*_quill_point(u, v))
    ctx.close_path()


def quillan():
    w, h = SIZES["quillan.png"]
    card = Card((w, h))
    u_top = _quill_point(QUILL_LENGTH, 0.0)

    def feather(ctx):
        _feather(ctx)
        spritekit.shade(ctx, QUILL_TIP[0], QUILL_TIP[1], u_top[0], u_top[1],
                        [(0.25, HOVER), (0.65, TEXT), (1.0, (1.0, 0.98, 0.95))])
        ctx.fill()
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        _barb_splits(ctx)
        ctx.fill()
        ctx.set_operator(cairo.OPERATOR_OVER)
        _nib(ctx)
        ctx.set_source_rgb(*TEXT)
        ctx.fill()

    def shaft(ctx):
        # The shaft runs through the vane as a dark hairline, splitting it into its two halves.
        ctx.move_to(*_quill_point(QUILL_LENGTH * 0.30, 0.0))
        ctx.line_to(*_quill_point(QUILL_LENGTH * 0.97, 0.0))
        ctx.set_line_width(1.6)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgba(SHADOW[0], SHADOW[1], SHADOW[2], 0.75)
        ctx.stroke()
        # The nib's slit.
        ctx.move_to(*_quill_point(2.5, 0.0))
        ctx.line_to(*_quill_point(QUILL_LENGTH * 0.18, 0.0))
        ctx.set_line_width(1.0)
        ctx.stroke()

    def ink(ctx):
        # A stroke of ink from the nib under the name, thinning out to the right.
        x0, x1 = QUILL_TIP[0] - 2.0, w - 16.0
        ctx.move_to(x0, INK_Y - 0.4)
        ctx.curve_to(x0 + 60.0, INK_Y - 2.2, x1 - 120.0, INK_Y - 1.2, x1, INK_Y - 0.2)
        ctx.curve_to(x1 - 120.0, INK_Y + 0.2, x0 + 60.0, INK_Y + 0.8, x0, INK_Y + 1.6)
        ctx.close_path()
        spritekit.shade(ctx, x0, 0, x1, 0, [(0.0, HOVER, 1.0), (0.6, HOVER, 0.7), (1.0, HOVER, 0.0)])
        ctx.fill()

    card.layer(_paint((w, h), ink))
    card.layer(_paint((w, h), feather))
    card.layer(_paint((w, h), shaft), casts_shadow=False)
    card.text((STUDIO_LEFT, STUDIO_BASELINE), STUDIO, STUDIO_TEXT, TEXT, anchor="ls", tracking=STUDIO_TRACKING)
    return card.rgba(shadow=0.8, spread=2.0, haze=0.4, haze_spread=7.0)


# ---------------------------------------------------------------------------------------------------
# The credits

FONT_DESIGNER = "Jonas Hecksher"
FONT_HOLDER = "Jonas Hecksher, Playtypes, e-types AS (e-types.com)"  # as in fonts/Play-LICENSE.txt
FONT_YEAR = "2011"

# (kind, text, baseline y): kinds are title, byline, heading (small tracked capitals), name, note, rule
CREDITS = [
    ("title", "Orvane", 236),
    ("byline", "A game by Quillan", 282),
    ("rule", "", 318),
    ("heading", "Design, code, art, sound and music", 366),
    ("name", "The Orvane team", 410),
    ("note", "all made with our own tools", 442),
    ("heading", "Built with", 500),
    ("name", "SFML, Box2D and JsonCpp", 544),
    ("heading", "Typeface", 602),
    ("name", f"Play font by {FONT_DESIGNER}", 644),
    ("note", f"\u00a9 {FONT_YEAR} {FONT_HOLDER}", 676),
    ("note", "Licensed under the SIL Open Font License 1.1", 704),
]
CREDITS_PANEL = 0.42  # opacity of the soft dark panel behind the credits
CREDIT_STYLES = {  # kind: (size, colour, tracking, upper case)
    "title": (66, TEXT, 10.0, False),
    "byline": (30, HOVER, 1.5, False),
    "heading": (19, HOVER, 4.0, True),
    "name": (34, TEXT, 0.0, False),
    "note": (22, DIM, 0.0, False),
}


def _rule(width, height, y):
    """A hairline across the middle, green on the left and orange-red on the right, fading out at both
    ends, with a small diamond at its centre."""
    cx = width / 2.0

    def draw(ctx):
        for direction, colour in ((-1.0, GREEN), (1.0, RED)):
            x0, x1 = cx + direction * 16.0, cx + direction * 230.0
            spritekit.shade(ctx, x0, 0, x1, 0, [(0.0, colour, 0.9), (1.0, colour, 0.0)])
            ctx.rectangle(min(x0, x1), y - 0.75, abs(x1 - x0), 1.5)
            ctx.fill()
        spritekit.poly(ctx, [(cx, y - 6.0), (cx + 6.0, y), (cx, y + 6.0), (cx - 6.0, y)])
        ctx.set_source_rgb(*TEXT)
        ctx.fill()

    return _paint((width, height), draw)


def credits():
    w, h = SIZES["credits.png"]
    card = Card((w, h))
    # A wide, very soft darkening behind the whole block, so the small lines stay calm over the level.
    panel = np.zeros((h, w))
    top, bottom = CREDITS[0][2] - 80, CREDITS[-1][2] + 20
    panel[top:bottom, 330:w - 330] = 1.0
    card.fill(np.clip(artkit.blur(panel, 45.0), 0.0, 1.0), SHADOW, opacity=CREDITS_PANEL, casts_shadow=False)
    for kind, text, y in CREDITS:
        if kind == "rule":
            card.layer(_rule(w, h, y))
            continue
        size, colour, tracking, upper = CREDIT_STYLES[kind]
        card.text((w / 2.0, y), text.upper() if upper else text, size, colour, anchor="ms", tracking=tracking)
    return card.rgba()


# ---------------------------------------------------------------------------------------------------
# The pictures by file name


PICTURES = {
    "mainlogo.png": (mainlogo, "RGBA"),
    "mainlogo_border.png": (mainlogo_border, "RGBA"),
    "sweepmask.png": (sweep_mask, "RGB"),
    "volumescale.png": (volume_track, "RGBA"),
    "help_caps.png": (help_caps, "RGBA"),
    "quillan.png": (quillan, "RGBA"),
    "credits.png": (credits, "RGBA"),
}


def write(name, path):
    make, mode = PICTURES[name]
    picture = make()
    if mode == "RGBA":
        spritekit.save(picture, path)
    else:
        artkit.save_png(artkit.to_bytes(picture), path, mode)
