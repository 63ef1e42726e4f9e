"""data/loading.png: the title card shown on a black window while the game starts.

The engine centres the card on its middle (origin 750, 190), so the picture is 1500 x 380 with the
artwork balanced around that point and a fully transparent border. It shows the ORVANE logotype in
bold geometric letters with a soft glow that runs from Green-stance green on the left to Red-stance
orange-red on the right, a thin flight line with the player's ship at its centre, and a small LOADING
caption.
"""

import numpy as np

import artkit
import glyphs
import spritekit
from artkit import CYAN, GREEN, RED, STEEL

WIDTH, HEIGHT = 1500, 380
SCALE = 4

LOGO = "ORVANE"
LOGO_CAP = 176.0
LOGO_WEIGHT = 36.0
LOGO_SPACING = 40.0
LOGO_TOP = 58.0

LINE_Y = 268.0  # the flight line under the logotype
LINE_REACH = 560.0  # half length of the flight line
SHIP_HALF_GAP = 34.0  # the flight line leaves this much room around the ship on each side

CAPTION = "LOADING"
CAPTION_CAP = 24.0
CAPTION_WEIGHT = 4.4
CAPTION_SPACING = 20.0
CAPTION_TOP = 298.0

BORDER = 10  # pixels at the edge that are kept fully transparent


def _stance_split(boxes):
    """The x where the stance colours meet: the middle of the gap between the V and the A."""
    (_, v_left, v_width), (_, a_left, _) = boxes[2], boxes[3]
    return (v_left + v_width + a_left) / 2.0


def _stance_colours(split, blend):
    """(width, 3) colours across the card, green left of `split`, orange-red right of it."""
    x = np.arange(WIDTH) + 0.5
    t = artkit.smoothstep(split - blend, split + blend, x)[:, None]
    return np.asarray(GREEN)[None, :] * (1.0 - t) + np.asarray(RED)[None, :] * t


def _logo_mask():
    canvas = artkit.Canvas(WIDTH, HEIGHT, SCALE)
    canvas.ctx.set_source_rgb(1, 1, 1)
    boxes = glyphs.draw_text(canvas.ctx, LOGO, WIDTH / 2.0, LOGO_TOP, LOGO_CAP, LOGO_WEIGHT, LOGO_SPACING)
    return canvas.coverage(), boxes


def _logo_cuts():
    """A thin horizontal slit through the letters' lower fifth, like a seam between hull plates."""
    canvas = artkit.Canvas(WIDTH, HEIGHT, SCALE)
    canvas.ctx.set_source_rgb(1, 1, 1)
    y = LOGO_TOP + LOGO_CAP * 0.80
    canvas.ctx.rectangle(0, y, WIDTH, 3.0)
    canvas.ctx.fill()
    return canvas.coverage()


def _line_masks():
    """Masks of the flight line's green half, red half, and of the ship that flies along it."""
    centre = WIDTH / 2.0
    halves = []
    for direction in (-1.0, 1.0):
        canvas = artkit.Canvas(WIDTH, HEIGHT, SCALE)
        # Brightest near the ship, with range marks as on a targeting display.
        spritekit.flight_line_half(canvas.ctx, centre, LINE_Y, direction, SHIP_HALF_GAP, LINE_REACH, 1.0,
                                   (70.0, 130.0, 190.0), (1.0, 5.0))
        halves.append(canvas.coverage())

    canvas = artkit.Canvas(WIDTH, HEIGHT, SCALE)
    ctx = canvas.ctx
    ctx.set_source_rgb(1, 1, 1)
    # The player's ship, nose up: an arrowhead with a notched tail.
    ship = [(0.0, -15.0), (12.0, 11.0), (0.0, 5.0), (-12.0, 11.0)]
    ctx.move_to(centre + ship[0][0], LINE_Y + ship[0][1])
    for x, y in ship[1:]:
        ctx.line_to(centre + x, LINE_Y + y)
    ctx.close_path()
    ctx.fill()
    ship_mask = canvas.coverage()
    return halves[0], halves[1], ship_mask


def _caption_mask():
    canvas = artkit.Canvas(WIDTH, HEIGHT, SCALE)
    canvas.ctx.set_source_rgb(1, 1, 1)
    glyphs.draw_text(canvas.ctx, CAPTION, WIDTH / 2.0, CAPTION_TOP, CAPTION_CAP, CAPTION_WEIGHT, CAPTION_SPACING)
    return canvas.coverage()


def _border_fade():
    """1 inside the card, falling smoothly to 0 within the last pixels, so the card never shows an edge."""
    y = np.minimum(np.arange(HEIGHT), HEIGHT - 1 - np.arange(HEIGHT)).astype(np.float64)
    x = np.minimum(np.arange(WIDTH), WIDTH - 1 - np.arange(WIDTH)).astype(np.float64)
    fy = artkit.smoothstep(BORDER, BORDER + 30.0, y)
    fx = artkit.smoothstep(BORDER, BORDER + 30.0, x)
    return fy[:, None] * fx[None, :]


def make():
    """The title card as an (HEIGHT, WIDTH, 4) float RGBA array (straight alpha)."""
    logo, boxes = _logo_mask()
    logo = logo * (1.0 - _logo_cuts())
    split = _stance_split(boxes)
    stance = _stance_colours(split, 26.0)[None, :, :]  # (1, w, 3)

    light = np.zeros((HEIGHT, WIDTH, 3))

    # A faint deep-blue haze behind the word, wider than it is tall.
    yy, xx = np.mgrid[0:HEIGHT, 0:WIDTH] + 0.5
    haze = np.exp(-(((xx - WIDTH / 2.0) / 400.0) ** 2) - (((yy - (LOGO_TOP + LOGO_CAP / 2)) / 64.0) ** 2))
    light += artkit.tint(haze, (0.10, 0.16, 0.34)) * 0.55

    # The logotype's glow: a wide soft halo and a tight bright rim, in the stance colours.
    light += artkit.blur(logo, 26.0)[..., None] * stance * 0.55
    light += artkit.blur(logo, 7.0)[..., None] * stance * 0.95

    # The flight line and the ship.
    green_line, red_line, ship = _line_masks()
    line_light = artkit.tint(green_line, GREEN) + artkit.tint(red_line, RED)
    light += artkit.tint(artkit.blur(green_line, 3.5), GREEN) * 1.4
    light += artkit.tint(artkit.blur(red_line, 3.5), RED) * 1.4
    light = light * (1.0 - np.clip(green_line + red_line, 0, 1))[..., None] + line_light
    light += artkit.tint(artkit.blur(ship, 6.0), CYAN) * 1.2
    light = light * (1.0 - ship)[..., None] + artkit.tint(ship, (0.92, 1.0, 1.0))

    # The caption, pale steel with a cyan breath of glow.
    caption = _caption_mask()
    light += artkit.tint(artkit.blur(caption, 3.0), CYAN) * 0.45
    light = light * (1.0 - caption)[..., None] + artkit.tint(caption, tuple(0.55 + 0.45 * c for c in STEEL))

    # Letter faces: white at the top, tinted toward the stance colour at the foot.
    y = (np.arange(HEIGHT) + 0.5 - LOGO_TOP) / LOGO_CAP
    foot = np.clip(y, 0.0, 1.0)[:, None, None] ** 2
    face = (1.0 - 0.35 * foot) * np.ones((1, 1, 3)) + 0.35 * foot * (0.55 + 0.45 * stance)
    light = light * (1.0 - logo)[..., None] + logo[..., None] * face

    light *= _border_fade()[..., None]
    return artkit.light_to_rgba(light)


def write(path):
    artkit.save_png(artkit.to_bytes(make()), path, "RGBA")

