"""The interface pictures: the console frame at the bottom and top of the window, the three bars and the
game-over title.

Everything is laid out in the interface's design space, a window 1920 pixels wide (the engine scales the
interface with the window width). The bottom frame is anchored to the window's bottom centre, the top
frame to its top centre, and the bars sit in the slots the frames draw for them; the positions below are
the ones the prefabs in data/ use.

A bar's texture holds two pictures of the bar stacked one above the other: on top the bar lit from end to
end, below it the empty track. The bar's prefab draws the sprite at half height and data/effects/hud_bar.frag
shows the lit picture up to the fill level and the track beyond it. The fill runs over the middle
BAR_SPAN of the texture's width (the rest is glow), from the left end for the energy and boss bars and from
the right end for the flux bar, so both player bars fill toward the emblem between them.

Pictures are drawn with cairo at four times the size and box-filtered down, with glows made by blurring in
numpy; the output is the same, byte for byte, on every run.
"""

import math
import os

import cairo
import numpy as np
from PIL import Image, ImageDraw, ImageFont

import artkit
import glyphs
import spritekit
from artkit import CYAN, GREEN, RED, STEEL, WHITE
from spritekit import mix

SS = 4  # supersampling of every drawing

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = os.path.normpath(os.path.join(HERE, "..", "..", "data", "fonts", "Play-Bold.ttf"))

# Colours (0..1 RGB).
ENERGY_OUTER = GREEN  # the energy bar runs from the player's green at its outer end ...
ENERGY_INNER = (0.36, 1.00, 0.86)  # ... to a cyan green next to the emblem
FLUX_OUTER = (1.00, 0.66, 0.16)  # amber at the flux bar's outer end ...
FLUX_INNER = (1.00, 0.86, 0.36)  # ... to gold next to the emblem
CRIMSON = (0.95, 0.08, 0.20)
BOSS_HOT = (1.00, 0.36, 0.38)

# ---------------------------------------------------------------------------------------------------
# Layout, in design pixels. Bottom-anchored positions count up from the window's bottom edge (negative y),
# top-anchored ones down from its top edge.

BAR_SPAN = 0.05  # the fill runs from BAR_SPAN to 1 - BAR_SPAN of a bar texture's width

BOTTOM_SIZE = (1600, 150)
BOTTOM_POS = (0, -75)  # the bottom frame's centre: its lower edge is the window's bottom edge
PLAYER_BAR_SIZE = (560, 48)  # one of the two stacked pictures of the energy or flux bar
PLAYER_BAR_CORE = 16.0  # the height of the bar itself
PLAYER_BAR_Y = -62
ENERGY_X = -300
FLUX_X = 300

TOP_SIZE = (1200, 150)
TOP_POS = (0, 75)  # the top frame's centre: its upper edge is the window's top edge
BOSS_BAR_SIZE = (900, 72)
BOSS_BAR_CORE = 26.0
BOSS_BAR_Y = 96  # the boss's percentage text is drawn on the bar, its name above it (data/boss_*.kbl)

GAME_OVER_SIZE = (1400, 440)  # centred on the window


def _fading_rule(ctx, start, stop, y):
    """A 1.2 px console line from x = start, where it is bright, fading out toward x = stop."""
    grad = cairo.LinearGradient(start, 0, stop, 0)
    grad.add_color_stop_rgba(0.0, 1, 1, 1, 0.9)
    grad.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
    ctx.set_source(grad)
    ctx.rectangle(min(start, stop), y - 0.6, abs(stop - start), 1.2)
    ctx.fill()


def bar_span(width):
    """The first and last x of a bar's fill in a texture `width` pixels wide."""
    return BAR_SPAN * width, (1.0 - BAR_SPAN) * width


def _bottom_point(x, y):
    """A design-space point of the bottom-anchored interface in bottom-frame texture pixels."""
    return BOTTOM_SIZE[0] / 2.0 + x - BOTTOM_POS[0], BOTTOM_SIZE[1] / 2.0 + y - BOTTOM_POS[1]


def _top_point(x, y):
    return TOP_SIZE[0] / 2.0 + x - TOP_POS[0], TOP_SIZE[1] / 2.0 + y - TOP_POS[1]


def player_bar_slots():
    """(left, top, right, bottom) of the energy and flux bars' cores in bottom-frame texture pixels."""
    slots = {}
    for name, cx in (("energy", ENERGY_X), ("flux", FLUX_X)):
        x0, x1 = bar_span(PLAYER_BAR_SIZE[0])
        left, cy = _bottom_point(cx - PLAYER_BAR_SIZE[0] / 2.0 + x0, PLAYER_BAR_Y)
        right = left + (x1 - x0)
        slots[name] = (left, cy - PLAYER_BAR_CORE / 2.0, right, cy + PLAYER_BAR_CORE / 2.0)
    return slots


def boss_bar_slot():
    """(left, top, right, bottom) of the boss bar's core in top-frame texture pixels."""
    x0, x1 = bar_span(BOSS_BAR_SIZE[0])
    left, cy = _top_point(-BOSS_BAR_SIZE[0] / 2.0 + x0, BOSS_BAR_Y)
    return left, cy - BOSS_BAR_CORE / 2.0, left + (x1 - x0), cy + BOSS_BAR_CORE / 2.0


# ---------------------------------------------------------------------------------------------------
# Drawing helpers


def _mask(size, draw):
    """Coverage of draw(ctx) on a supersampled canvas, in picture pixels (origin top-left)."""
    w, h = size
    canvas = artkit.Canvas(w, h, SS)
    canvas.ctx.set_source_rgb(1, 1, 1)
    draw(canvas.ctx)
    return canvas.coverage()


def _polyline(ctx, points, width, closed=False):
    ctx.set_line_width(width)
    ctx.set_line_join(cairo.LINE_JOIN_MITER)
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    if closed:
        ctx.close_path()
    ctx.stroke()


def _fine_grid(size):
    """Pixel-centre coordinates (x, y) of the supersampled grid, in picture pixels."""
    w, h = size
    xs = (np.arange(w * SS) + 0.5) / SS
    ys = (np.arange(h * SS) + 0.5) / SS
    return np.meshgrid(xs, ys)


def _text_mask(size, text, font_size, anchor_x, centre_y, align="left", tracking=0.0):
    """Coverage of a line of text in the game font, letter-spaced by `tracking` pixels.

    align: "left" starts the text at anchor_x, "right" ends it there, "center" centres it on it.
    The text's capitals are centred vertically on centre_y.
    """
    w, h = size
    font = ImageFont.truetype(FONT, int(round(font_size * SS)))
    advances = [font.getlength(ch) for ch in text]
    total = sum(advances) + tracking * SS * (len(text) - 1)
    if align == "right":
        x = anchor_x * SS - total
    elif align == "center":
        x = anchor_x * SS - total / 2.0
    else:
        x = anchor_x * SS
    # Centre the capitals: the box of "H" from the baseline-relative top of the font.
    _, cap_top, _, cap_bottom = font.getbbox("H", anchor="ls")
    y = centre_y * SS - (cap_top + cap_bottom) / 2.0
    image = Image.new("L", (w * SS, h * SS), 0)
    draw = ImageDraw.Draw(image)
    for ch, advance in zip(text, advances):
        draw.text((x, y), ch, fill=255, font=font, anchor="ls")
        x += advance + tracking * SS
    return artkit.downsample(np.asarray(image, dtype=np.float64), SS) / 255.0


def _dark(mask, alpha):
    """A premultiplied black layer: shade behind light so it reads on bright backgrounds too."""
    out = np.zeros(mask.shape + (4,))
    out[..., 3] = np.clip(mask * alpha, 0.0, 1.0)
    return out


# ---------------------------------------------------------------------------------------------------
# The bars


def _bar_outline(size, core, ends):
    """The bar's outline as a list of points: `ends` = (left end, right end), each "slant" (a 45-degree
    cut whose lower corner reaches the end of the fill span) or "point" (a chevron whose tip does)."""
    w, h = size
    x0, x1 = bar_span(w)
    top, bottom = h / 2.0 - core / 2.0, h / 2.0 + core / 2.0
    left, right = ends
    points = []
    if left == "slant":
        points += [(x0, bottom), (x0 + core, top)]
    else:
        points += [(x0 + core / 2.0, bottom), (x0, h / 2.0), (x0 + core / 2.0, top)]
    if right == "slant":
        points += [(x1 - core, top), (x1, bottom)]
    else:
        points += [(x1 - core / 2.0, top), (x1, h / 2.0), (x1 - core / 2.0, bottom)]
    return points


def _bar_pictures(size, core, ends, outer, inner, outer_end, cell, body_gain, gloss_gain, edge_colour):
    """The lit and the empty picture of a bar, as straight RGBA arrays of `size`.

    outer, inner: the fill colour at the bar's outer end and at its inner end; outer_end: "left" or
    "right"; cell: the pitch of the slanted cell divisions; body_gain, gloss_gain: the brightness of the
    fill's body and of the glossy line along it (the boss bar keeps both low so its percentage text reads
    on it); edge_colour: the bar's rim.
    """
    w, h = size
    outline = _bar_outline(size, core, ends)
    body = _mask(size, lambda ctx: (spritekit.poly(ctx, outline), ctx.fill()))
    rim = _mask(size, lambda ctx: _polyline(ctx, outline, 1.2, closed=True))

    x0, x1 = bar_span(w)
    top = h / 2.0 - core / 2.0

    # Cell divisions: thin gaps slanting like the bars' ends, every `cell` pixels along the bar.
    fx, fy = _fine_grid(size)
    slope = 1.0 if outer_end == "left" else -1.0
    phase = (fx - x0 + slope * (fy - h / 2.0)) / cell
    distance = np.abs(phase - np.round(phase)) * cell / math.sqrt(2.0)
    gaps = artkit.downsample(artkit.smoothstep(1.1, 0.5, distance), SS)

    # Shading: brighter toward the top of the bar, with a glossy line along the upper third.
    y = (np.arange(h) + 0.5 - top) / core
    shading = (0.62 + 0.38 * (1.0 - np.clip(y, 0.0, 1.0)))[:, None]
    gloss_y = top + 0.26 * core
    gloss = _mask(size, lambda ctx: (ctx.rectangle(0, gloss_y - 0.8, w, 1.6), ctx.fill())) * body

    # Colour along the bar, from its outer end to its inner end.
    t = np.clip((np.arange(w) + 0.5 - x0) / (x1 - x0), 0.0, 1.0)
    if outer_end == "right":
        t = 1.0 - t
    ramp = np.asarray(outer)[None, :] * (1.0 - t[:, None]) + np.asarray(inner)[None, :] * t[:, None]
    ramp = ramp[None, :, :]  # (1, w, 3)

    cells = body * (1.0 - 0.75 * gaps)
    fade = spritekit.border_fade(size, margin=1.5, width=3.0)

    lit = spritekit.Layers(size)
    lit.over(_dark(body, 0.55))
    light = artkit.blur(body, core * 0.9)[..., None] * ramp * 0.5
    light += artkit.blur(body, core * 0.3)[..., None] * ramp * 0.4
    light += (cells * shading)[..., None] * ramp * body_gain
    light += gloss[..., None] * (0.5 * ramp + 0.5) * gloss_gain * (1.0 - 0.6 * gaps)[..., None]
    light += artkit.tint(rim, edge_colour) * 0.85
    lit.add(light * fade[..., None])

    track = spritekit.Layers(size)
    track.over(_dark(body, 0.5))
    light = (cells * shading)[..., None] * ramp * 0.10
    light += artkit.tint(rim, mix(STEEL, edge_colour, 0.35)) * 0.42
    track.add(light * fade[..., None])
    return lit.rgba(), track.rgba()


def _stacked(pictures):
    return np.concatenate(pictures, axis=0)


def energy_bar():
    return _stacked(_bar_pictures(PLAYER_BAR_SIZE, PLAYER_BAR_CORE, ("slant", "point"), ENERGY_OUTER,
                                  ENERGY_INNER, "left", 18.0, 0.95, 0.55, mix(ENERGY_INNER, WHITE, 0.55)))


def flux_bar():
    return _stacked(_bar_pictures(PLAYER_BAR_SIZE, PLAYER_BAR_CORE, ("point", "slant"), FLUX_OUTER,
                                  FLUX_INNER, "right", 18.0, 0.95, 0.55, mix(FLUX_INNER, WHITE, 0.55)))


def boss_bar():
    return _stacked(_bar_pictures(BOSS_BAR_SIZE, BOSS_BAR_CORE, ("point", "point"), CRIMSON, BOSS_HOT,
                                  "left", 27.0, 0.42, 0.25, mix(BOSS_HOT, WHITE, 0.45)))


# ---------------------------------------------------------------------------------------------------
# The frames


def interface_bottom():
    """The console line under the energy and flux bars: a bracket around each bar's outer end, a tick
    scale under each bar, the bars' names and the stance emblem between them."""
    return _console_bottom(with_bar_frames=True)


def interface_bottom_idle():
    """The same console line while no bars show (the menus): the line and the emblem, without the bars'
    brackets, scales and names, which would frame nothing."""
    return _console_bottom(with_bar_frames=False)


def _console_bottom(with_bar_frames):
    size = BOTTOM_SIZE
    w, h = size
    slots = player_bar_slots()
    e_left, e_top, e_right, e_bottom = slots["energy"]
    f_left, _, f_right, _ = slots["flux"]
    cx, cy = w / 2.0, (e_top + e_bottom) / 2.0
    tray = e_bottom + 13.0  # the line under the bars
    label_y = e_top - 14.0  # the bars' names, above their outer ends

    def bracket_x(d):
        """The x of the bracket standing just outside a bar's outer end."""
        return (e_left if d < 0 else f_right) + d * 18.0

    def tray_line(ctx):
        # From a notch under the emblem along under the bar, then up round the bar's outer end: "[" and "]".
        for d in (-1.0, 1.0):
            x = bracket_x(d)
            points = [(cx, tray + 9.0), (cx + d * 18.0, tray), (x, tray)]
            if with_bar_frames:
                points += [(x, e_top - 5.0), (x - d * 9.0, e_top - 5.0)]
            _polyline(ctx, points, 1.6)

    def hairline(ctx):
        # The console line running on outward past the brackets, fading.
        for d in (-1.0, 1.0):
            start = bracket_x(d)
            stop = cx + d * (w / 2.0 - 20.0)
            _fading_rule(ctx, start, stop, tray)

    def ticks(ctx, major):
        for left, right in ((e_left, e_right), (f_left, f_right)):
            for k in range(11):
                if (k % 5 == 0) != major:
                    continue
                x = left + (right - left) * k / 10.0
                length = 7.0 if major else 4.0
                ctx.rectangle(x - 0.6, e_bottom + 3.0, 1.2, length)
                ctx.fill()

    def emblem(ctx):
        r = 15.0
        _polyline(ctx, [(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)], 1.6, closed=True)

    def emblem_core(ctx):
        r = 5.5
        spritekit.poly(ctx, [(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)])
        ctx.fill()

    def stance_mark(d):
        def draw(ctx):
            # A small arrowhead either side of the emblem, pointing at it.
            tip = cx + d * 20.0
            spritekit.poly(ctx, [(tip, cy), (tip + d * 7.0, cy - 4.5), (tip + d * 7.0, cy + 4.5)])
            ctx.fill()
        return draw

    def corner_lights(ctx):
        for d in (-1.0, 1.0):
            ctx.arc(bracket_x(d), e_top - 5.0, 2.0, 0, 2 * math.pi)
            ctx.fill()

    line = _mask(size, tray_line)
    hair = _mask(size, hairline)
    major = _mask(size, lambda ctx: ticks(ctx, True))
    minor = _mask(size, lambda ctx: ticks(ctx, False))
    ring = _mask(size, emblem)
    core = _mask(size, emblem_core)
    green_mark = _mask(size, stance_mark(-1.0))
    red_mark = _mask(size, stance_mark(1.0))
    lights = _mask(size, corner_lights)

    energy_label = _text_mask(size, "ENERGY", 16.0, e_left + 4.0, label_y, "left", 3.0)
    flux_label = _text_mask(size, "FLUX", 16.0, f_right - 4.0, label_y, "right", 3.0)
    if not with_bar_frames:
        for frame_part in (major, minor, lights, energy_label, flux_label):
            frame_part *= 0.0

    # A faint shade behind the bars so they read over a bright nebula or the sun.
    yy, xx = np.mgrid[0:h, 0:w] + 0.5
    shade = np.exp(-0.5 * ((yy - cy) / 22.0) ** 2)
    shade *= artkit.smoothstep(e_left - 60.0, e_left + 80.0, xx) * artkit.smoothstep(f_right + 60.0, f_right - 80.0, xx)

    frame = spritekit.Layers(size)
    if with_bar_frames:
        frame.over(_dark(shade, 0.3))
    steel = mix(STEEL, WHITE, 0.25)
    lines = np.clip(line + hair * 0.8, 0.0, 1.0)
    light = artkit.tint(artkit.blur(lines, 2.5), CYAN) * 0.22
    light += artkit.tint(lines, steel) * 0.55
    light += artkit.tint(major, steel) * 0.5 + artkit.tint(minor, steel) * 0.28
    light += artkit.tint(ring, steel) * 0.8 + artkit.tint(artkit.blur(ring, 3.0), CYAN) * 0.3
    light += artkit.tint(core, mix(CYAN, WHITE, 0.5)) + artkit.tint(artkit.blur(core, 5.0), CYAN) * 0.9
    light += artkit.tint(green_mark, GREEN) * 0.9 + artkit.tint(artkit.blur(green_mark, 3.0), GREEN) * 0.5
    light += artkit.tint(red_mark, RED) * 0.9 + artkit.tint(artkit.blur(red_mark, 3.0), RED) * 0.5
    light += artkit.tint(lights, mix(CYAN, WHITE, 0.4)) + artkit.tint(artkit.blur(lights, 3.0), CYAN) * 0.8
    light += artkit.tint(energy_label, mix(STEEL, GREEN, 0.35)) * 0.8
    light += artkit.tint(flux_label, mix(STEEL, FLUX_INNER, 0.35)) * 0.8
    light += artkit.tint(artkit.blur(energy_label + flux_label, 2.0), CYAN) * 0.15
    frame.add(light)
    return frame.rgba(fade=True)


def interface_top():
    """The console line along the top of the window: a lintel over the boss's name and a pair of
    brackets around the slot of the boss bar, shown whether or not a boss is there."""
    size = TOP_SIZE
    w, h = size
    left, top, right, bottom = boss_bar_slot()
    cx, cy = w / 2.0, (top + bottom) / 2.0
    line_y = 14.0
    lintel = 200.0  # half width of the lintel over the name
    dip = 30.0  # the lintel's lower edge, a little above the boss's name

    def lintel_line(ctx):
        _polyline(ctx, [(cx - lintel - 150.0, line_y), (cx - lintel, line_y), (cx - lintel + 16.0, dip),
                        (cx + lintel - 16.0, dip), (cx + lintel, line_y), (cx + lintel + 150.0, line_y)], 1.6)

    def hairline(ctx):
        for d in (-1.0, 1.0):
            start = cx + d * (lintel + 140.0)
            stop = cx + d * (w / 2.0 - 20.0)
            _fading_rule(ctx, start, stop, line_y)

    reach = (bottom - top) / 2.0 + 12.0  # half height of the brackets

    def bracket_x(d):
        """The x of a bracket's upright, just outside the boss bar's pointed end."""
        return cx + d * ((right - left) / 2.0 + 14.0)

    def brackets(ctx):
        for d in (-1.0, 1.0):
            x = bracket_x(d)
            _polyline(ctx, [(x - d * 26.0, cy - reach), (x - d * 6.0, cy - reach), (x + d * reach * 0.55, cy),
                            (x - d * 6.0, cy + reach), (x - d * 26.0, cy + reach)], 1.6)

    def underline(ctx):
        y = bottom + 12.0
        for d in (-1.0, 1.0):
            start = cx + d * 8.0
            stop = cx + d * ((right - left) / 2.0 - 10.0)
            grad = cairo.LinearGradient(start, 0, stop, 0)
            grad.add_color_stop_rgba(0.0, 1, 1, 1, 0.15)
            grad.add_color_stop_rgba(1.0, 1, 1, 1, 0.8)
            ctx.set_source(grad)
            ctx.rectangle(min(start, stop), y - 0.5, abs(stop - start), 1.0)
            ctx.fill()
        ctx.set_source_rgb(1, 1, 1)
        spritekit.poly(ctx, [(cx, y - 3.5), (cx + 3.5, y), (cx, y + 3.5), (cx - 3.5, y)])
        ctx.fill()

    def lights(ctx):
        for d in (-1.0, 1.0):
            ctx.arc(bracket_x(d) + d * reach * 0.55, cy, 2.0, 0, 2 * math.pi)
            ctx.fill()
            ctx.arc(cx + d * (lintel - 8.0), (line_y + dip) / 2.0, 1.6, 0, 2 * math.pi)
            ctx.fill()

    line = _mask(size, lintel_line)
    hair = _mask(size, hairline)
    bracket = _mask(size, brackets)
    under = _mask(size, underline)
    dots = _mask(size, lights)

    frame = spritekit.Layers(size)
    steel = mix(STEEL, WHITE, 0.25)
    lines = np.clip(line + hair * 0.8 + bracket, 0.0, 1.0)
    light = artkit.tint(artkit.blur(lines, 2.5), CYAN) * 0.22
    light += artkit.tint(lines, steel) * 0.5
    light += artkit.tint(under, steel) * 0.35
    light += artkit.tint(dots, mix(CYAN, WHITE, 0.4)) + artkit.tint(artkit.blur(dots, 3.0), CYAN) * 0.8
    frame.add(light)
    return frame.rgba(fade=True)


# ---------------------------------------------------------------------------------------------------
# Game over

TITLE = "GAME OVER"
TITLE_CAP = 118.0
TITLE_WEIGHT = 23.0
TITLE_SPACING = 30.0
TITLE_TOP = 118.0
RULE_Y = 282.0
CAPTION = "PRESS ESCAPE TO RETURN"
CAPTION_SIZE = 25.0
CAPTION_Y = 318.0


def game_over():
    """The GAME OVER title over a soft dark band, with a rule and a caption under it."""
    size = GAME_OVER_SIZE
    w, h = size
    cx = w / 2.0

    title = _mask(size, lambda ctx: glyphs.draw_text(ctx, TITLE, cx, TITLE_TOP, TITLE_CAP, TITLE_WEIGHT,
                                                     TITLE_SPACING))
    seam_y = TITLE_TOP + TITLE_CAP * 0.80
    seam = _mask(size, lambda ctx: (ctx.rectangle(0, seam_y, w, 2.6), ctx.fill()))
    title = title * (1.0 - seam)
    half = glyphs.text_width(TITLE, TITLE_CAP, TITLE_WEIGHT, TITLE_SPACING) / 2.0

    def rule(ctx):
        for d in (-1.0, 1.0):
            start, stop = cx + d * 22.0, cx + d * (half + 60.0)
            grad = cairo.LinearGradient(start, 0, stop, 0)
            grad.add_color_stop_rgba(0.0, 1, 1, 1, 1.0)
            grad.add_color_stop_rgba(0.6, 1, 1, 1, 0.6)
            grad.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
            ctx.set_source(grad)
            ctx.rectangle(min(start, stop), RULE_Y - 0.9, abs(stop - start), 1.8)
            ctx.fill()
            ctx.set_source_rgb(1, 1, 1)
            for i, offset in enumerate((70.0, 130.0, 190.0)):
                ctx.set_source_rgba(1, 1, 1, 0.9 - 0.2 * i)
                ctx.rectangle(cx + d * (22.0 + offset) - 1.0, RULE_Y - 5.0, 2.0, 10.0)
                ctx.fill()

    def diamond(ctx):
        r = 8.0
        spritekit.poly(ctx, [(cx, RULE_Y - r), (cx + r, RULE_Y), (cx, RULE_Y + r), (cx - r, RULE_Y)])
        ctx.fill()

    line = _mask(size, rule)
    gem = _mask(size, diamond)
    caption = _text_mask(size, CAPTION, CAPTION_SIZE, cx, CAPTION_Y, "center", 6.0)

    # The dark band behind everything, so the title reads over explosions and the sun alike.
    yy, xx = np.mgrid[0:h, 0:w] + 0.5
    band_y = (TITLE_TOP + CAPTION_Y) / 2.0 + 4.0
    band = np.exp(-0.5 * ((yy - band_y) / 92.0) ** 2)
    band *= artkit.smoothstep(0.0, 1.0, 1.0 - np.abs(xx - cx) / (w / 2.0 - 10.0)) ** 0.8
    band *= spritekit.border_fade(size, margin=2.0, width=40.0)

    # The title's glow runs from orange-red at the left to crimson at the right.
    t = artkit.smoothstep(cx - half, cx + half, np.arange(w) + 0.5)[None, :, None]
    glow_colour = np.asarray(RED)[None, None, :] * (1.0 - t) + np.asarray(CRIMSON)[None, None, :] * t

    picture = spritekit.Layers(size)
    picture.over(_dark(band, 0.62))
    light = artkit.blur(title, 30.0)[..., None] * glow_colour * 0.55
    light += artkit.blur(title, 8.0)[..., None] * glow_colour * 0.9
    light += artkit.tint(artkit.blur(line, 3.0), RED) * 0.9
    light += artkit.tint(artkit.blur(gem, 5.0), RED) * 1.2
    light += artkit.tint(artkit.blur(caption, 3.0), CYAN) * 0.25
    picture.add(light)

    # Letter faces: white at the top, warming toward the glow colour at the foot.
    y = np.clip((np.arange(h) + 0.5 - TITLE_TOP) / TITLE_CAP, 0.0, 1.0)[:, None, None] ** 2
    face = (1.0 - 0.4 * y) + 0.4 * y * (0.5 + 0.5 * glow_colour)
    picture.over(np.concatenate([face * title[..., None], title[..., None]], axis=2))
    picture.over(np.concatenate([artkit.tint(line, mix(RED, WHITE, 0.45)), line[..., None]], axis=2))
    picture.over(np.concatenate([artkit.tint(gem, mix(RED, WHITE, 0.6)), gem[..., None]], axis=2))
    steel = mix(STEEL, WHITE, 0.55)
    picture.over(np.concatenate([artkit.tint(caption, steel) * 0.9, caption[..., None] * 0.9], axis=2))
    return picture.rgba(fade=True)


# ---------------------------------------------------------------------------------------------------

# file name -> drawing function
PICTURES = {
    "interface_bottom.png": interface_bottom,
    "interface_bottom_idle.png": interface_bottom_idle,
    "interface_top.png": interface_top,
    "hud_energy_bar.png": energy_bar,
    "hud_flux_bar.png": flux_bar,
    "hud_boss_bar.png": boss_bar,
    "game_over.png": game_over,
}


def write(name, path):
    spritekit.save(PICTURES[name](), path)
