"""The ships of Orvane: the player's fighter, the enemies and the red boss.

Every ship points to the right (+x, angle 0); the engine rotates the sprites. Coordinates in the
drawing functions are in pixels from the picture's centre, y down. Hulls are drawn as vector shapes
on a 4x canvas and box-filtered down; lights, engine fire and rim glows are added as blurred light.
"""

import math

import numpy as np

import artkit
from artkit import GREEN, RED
from spritekit import Layers, mask, mirrored, mix, paint, poly, radial, rgb, rotated, shade, spot

TAU = 2.0 * math.pi

# Enemy palette.
VIOLET_DARK = (0.13, 0.05, 0.20)
VIOLET = (0.40, 0.16, 0.58)
VIOLET_LIGHT = (0.70, 0.46, 0.90)
MAGENTA = (0.98, 0.24, 0.88)
FIRE = (1.00, 0.52, 0.12)
FIRE_CORE = (1.00, 0.88, 0.55)
LEECH_RED = (1.00, 0.14, 0.16)
LEECH_DARK = (0.22, 0.03, 0.05)
AMBER = (1.00, 0.68, 0.14)
AMBER_DARK = (0.26, 0.15, 0.03)
ICE = (0.58, 0.88, 1.00)
ICE_DARK = (0.10, 0.16, 0.25)
CRIMSON = (0.92, 0.06, 0.18)
CRIMSON_DARK = (0.20, 0.02, 0.05)
GUNMETAL_DARK = (0.12, 0.14, 0.18)
GUNMETAL = (0.40, 0.46, 0.55)
GUNMETAL_LIGHT = (0.78, 0.84, 0.92)
GLASS = (0.70, 0.95, 1.00)


def bevel(ctx, half_width, dark, mid, light, axis="y"):
    """A gradient across the hull: dark at the flanks, light along the spine."""
    if axis == "y":
        shade(ctx, 0, -half_width, 0, half_width, [(0.0, dark), (0.42, light), (0.5, mid), (1.0, dark)])
    else:
        shade(ctx, -half_width, 0, half_width, 0, [(0.0, dark), (0.55, mid), (0.85, light), (1.0, mid)])


def outline(ctx, points, fill_setter, edge, width):
    poly(ctx, points)
    fill_setter()
    ctx.fill_preserve()
    ctx.set_source_rgb(*edge)
    ctx.set_line_width(width)
    ctx.set_line_join(1)  # round
    ctx.stroke()


def flame(size, x, y, length, width, colour, gain=1.0, angle=math.pi):
    """Engine fire: a hot white-yellow core and a coloured plume trailing from (x, y) along `angle`."""
    dx, dy = math.cos(angle), math.sin(angle)
    plume = spot(size, x + dx * length * 0.45, y + dy * length * 0.45, length * 0.55, width, angle)
    core = spot(size, x + dx * length * 0.12, y + dy * length * 0.12, length * 0.22, width * 0.45, angle)
    hot = mix(colour, (1.0, 1.0, 1.0), 0.65)
    return (artkit.tint(plume, colour) * 0.95 + artkit.tint(core, hot) * 1.1) * gain


# --- player -------------------------------------------------------------------------------------

PLAYER_SIZE = (128, 128)
PLAYER_HULL = mirrored([
    (54.0, 0.0), (36.0, -5.0), (14.0, -9.0), (-8.0, -19.0), (-34.0, -45.0), (-43.0, -44.0),
    (-36.0, -22.0), (-30.0, -15.0), (-40.0, -11.0), (-40.0, 0.0),
])
PLAYER_SPINE = mirrored([(50.0, 0.0), (20.0, -5.5), (-18.0, -8.0), (-36.0, -6.5), (-36.0, 0.0)])
PLAYER_WING_EDGE = [(-6.0, -17.5), (-33.0, -43.0), (-36.0, -40.5), (-12.0, -17.0)]


def _player_hull(ctx):
    def fill():
        bevel(ctx, 46, GUNMETAL_DARK, GUNMETAL, GUNMETAL_LIGHT)
    outline(ctx, PLAYER_HULL, fill, (0.86, 0.92, 1.0), 0.9)
    # The raised fuselage along the middle.
    poly(ctx, PLAYER_SPINE)
    shade(ctx, 0, -8, 0, 8, [(0.0, (0.30, 0.34, 0.40)), (0.35, (0.86, 0.90, 0.96)), (0.6, (0.55, 0.60, 0.68)),
                            (1.0, (0.22, 0.25, 0.30))])
    ctx.fill()
    # Panel lines.
    ctx.set_source_rgba(0.05, 0.06, 0.09, 0.8)
    ctx.set_line_width(0.7)
    for s in (-1, 1):
        ctx.move_to(-4.0, s * 9.5)
        ctx.line_to(-30.0, s * 36.0)
        ctx.move_to(-18.0, s * 8.5)
        ctx.line_to(-26.0, s * 17.0)
        ctx.move_to(30.0, s * 4.5)
        ctx.line_to(30.0, s * 0.0)
        ctx.stroke()
    # Engine housings.
    for s in (-1, 1):
        ctx.rectangle(-42.0, s * 6.0 - 3.6, 9.0, 7.2)
        shade(ctx, 0, s * 6 - 3.6, 0, s * 6 + 3.6, [(0, (0.16, 0.18, 0.22)), (0.5, (0.55, 0.6, 0.68)),
                                                    (1, (0.16, 0.18, 0.22))])
        ctx.fill()
    # Cockpit canopy.
    ctx.save()
    ctx.translate(16.0, 0.0)
    ctx.scale(12.0, 4.6)
    ctx.arc(0, 0, 1.0, 0, TAU)
    ctx.restore()
    radial(ctx, 19.0, -1.5, 0.5, 12.0, [(0.0, (0.95, 1.0, 1.0)), (0.35, GLASS), (1.0, (0.05, 0.22, 0.30))])
    ctx.fill_preserve()
    ctx.set_source_rgba(0.9, 0.95, 1.0, 0.9)
    ctx.set_line_width(0.6)
    ctx.stroke()


def _player_accents(ctx):
    """Stance-coloured stripes on the wings' leading edges and the nose."""
    for s in (-1, 1):
        poly(ctx, [(x, s * y) for x, y in PLAYER_WING_EDGE])
        ctx.fill()
        poly(ctx, [(34.0, s * 4.2), (16.0, s * 7.4), (12.0, s * 6.2), (30.0, s * 3.0)])
        ctx.fill()
    ctx.arc(-42.0, -43.0, 1.8, 0, TAU)
    ctx.fill()
    ctx.arc(-42.0, 43.0, 1.8, 0, TAU)
    ctx.fill()


# The silhouette that keeps the ship in sight over the bright core and the grey station as well as over
# dark space: a dark rim hugging the hull, about a screen pixel at the game's zoom (the sprite shows at
# about a third of its size), and outside it a soft glow in the stance's colour. The rim is the hull's
# coverage blurred and pushed up, so it follows every point of the outline, wing tips included.
PLAYER_RIM_SIGMA = 3.0
PLAYER_RIM_GAIN = 5.0
PLAYER_RIM_COLOUR = (0.01, 0.015, 0.03)
PLAYER_RIM_ALPHA = 0.92
PLAYER_HALO_SIGMA = 4.5
PLAYER_HALO_GAIN = 1.5


def player_rim(hull_mask):
    """The dark rim's coverage: solid to about 2.5 px outside the hull, half at 3.8 px, gone by 6 px."""
    return np.clip(artkit.blur(hull_mask, PLAYER_RIM_SIGMA) * PLAYER_RIM_GAIN, 0.0, 1.0)


def player_frames():
    """16 frames: 8 of idle in Green stance, then 8 in Red stance."""
    hull = paint(PLAYER_SIZE, _player_hull)
    hull_mask = hull[..., 3]
    rim_mask = player_rim(hull_mask)
    rim = np.concatenate([artkit.tint(rim_mask, PLAYER_RIM_COLOUR), rim_mask[..., None]], axis=2) * PLAYER_RIM_ALPHA
    accents = mask(PLAYER_SIZE, _player_accents)
    frames = []
    for colour in (GREEN, RED):
        for k in range(8):
            phase = TAU * k / 8.0
            flicker = 1.0 + 0.13 * math.sin(phase) + 0.06 * math.sin(2.0 * phase + 1.3)
            pic = Layers(PLAYER_SIZE)
            pic.glow(rim_mask, colour, PLAYER_HALO_SIGMA, PLAYER_HALO_GAIN)
            pic.over(rim)
            for s in (-1, 1):
                pic.add(flame(PLAYER_SIZE, -42.0, s * 6.0, 15.0 * flicker, 3.0, colour, 0.9 * flicker))
            pic.over(hull)
            pic.light(accents, mix(colour, (1, 1, 1), 0.25))
            pic.glow(accents, colour, 2.0, 0.8)
            for s in (-1, 1):
                pic.add(artkit.tint(spot(PLAYER_SIZE, -41.0, s * 6.0, 2.2, 3.0), mix(colour, (1, 1, 1), 0.7))
                        * flicker)
            frames.append(pic.rgba())
    return frames


# --- basic and heavy enemies ---------------------------------------------------------------------

BASIC_SIZE = (96, 96)
BASIC_BLADE = [(38.0, -13.0), (22.0, -20.0), (-4.0, -28.0), (-24.0, -30.0), (-16.0, -16.0), (6.0, -9.0),
               (24.0, -9.0)]


def _basic_hull(ctx):
    for s in (-1, 1):
        blade = [(x, s * y) for x, y in BASIC_BLADE]

        def fill(s=s):
            shade(ctx, 0, s * -30, 0, s * 30, [(0.0, VIOLET_LIGHT), (0.3, VIOLET), (0.6, VIOLET_DARK)])
        outline(ctx, blade, fill, (0.78, 0.55, 0.95), 0.8)
    # The central pod.
    pod = mirrored([(24.0, 0.0), (16.0, -9.0), (0.0, -13.0), (-18.0, -11.0), (-26.0, -5.0), (-26.0, 0.0)])

    def fill_pod():
        shade(ctx, 0, -13, 0, 13, [(0.0, VIOLET_DARK), (0.35, VIOLET_LIGHT), (0.55, VIOLET), (1.0, VIOLET_DARK)])
    outline(ctx, pod, fill_pod, (0.85, 0.65, 1.0), 0.8)
    ctx.set_source_rgba(0.06, 0.02, 0.1, 0.85)
    ctx.set_line_width(0.7)
    for s in (-1, 1):
        ctx.move_to(-2.0, s * 12.5)
        ctx.line_to(-10.0, s * 3.0)
        ctx.line_to(-22.0, s * 3.0)
        ctx.move_to(-6.0, s * 19.0)
        ctx.line_to(-18.0, s * 26.0)
        ctx.stroke()
    ctx.rectangle(-30.0, -5.0, 6.0, 10.0)
    ctx.set_source_rgb(0.16, 0.10, 0.2)
    ctx.fill()


def _basic_lights(ctx):
    # A slit eye at the front of the pod and magenta edges on the blades.
    ctx.save()
    ctx.translate(14.0, 0.0)
    ctx.scale(6.0, 2.4)
    ctx.arc(0, 0, 1.0, 0, TAU)
    ctx.restore()
    ctx.fill()
    for s in (-1, 1):
        poly(ctx, [(36.0, s * 13.5), (22.0, s * 19.0), (20.0, s * 17.2), (32.0, s * 12.6)])
        ctx.fill()
        ctx.arc(-20.0, s * 27.0, 1.6, 0, TAU)
        ctx.fill()


def enemy_basic():
    hull = paint(BASIC_SIZE, _basic_hull)
    lights = mask(BASIC_SIZE, _basic_lights)
    pic = Layers(BASIC_SIZE)
    pic.glow(hull[..., 3], MAGENTA, 4.0, 0.35)
    pic.add(flame(BASIC_SIZE, -30.0, 0.0, 16.0, 3.8, FIRE, 1.0))
    pic.over(hull)
    pic.light(lights, mix(MAGENTA, (1, 1, 1), 0.35))
    pic.glow(lights, MAGENTA, 2.5, 1.0)
    pic.add(artkit.tint(spot(BASIC_SIZE, -29.0, 0.0, 2.0, 3.5), FIRE_CORE))
    return pic.rgba()


HEAVY_SIZE = (128, 128)
HEAVY_BODY = mirrored([(44.0, 0.0), (40.0, -12.0), (26.0, -22.0), (-20.0, -24.0), (-38.0, -16.0), (-42.0, 0.0)])
HEAVY_POD = [(30.0, -24.0), (20.0, -40.0), (-30.0, -44.0), (-44.0, -34.0), (-40.0, -20.0), (-10.0, -18.0)]


def _heavy_hull(ctx):
    # Armoured side pods, then the body over them.
    for s in (-1, 1):
        pod = [(x, s * y) for x, y in HEAVY_POD]

        def fill(s=s):
            shade(ctx, 0, s * -44, 0, s * -18, [(0.0, VIOLET_DARK), (0.35, VIOLET), (0.7, VIOLET_LIGHT),
                                                (1.0, VIOLET)])
        outline(ctx, pod, fill, (0.78, 0.55, 0.95), 1.0)
        # Engine bells at the pods' rear.
        ctx.rectangle(-50.0, s * 31.0 - 5.0, 10.0, 10.0)
        ctx.set_source_rgb(0.2, 0.13, 0.24)
        ctx.fill()
        # Armour plate seams and rivets.
        ctx.set_source_rgba(0.05, 0.02, 0.08, 0.9)
        ctx.set_line_width(0.9)
        ctx.move_to(6.0, s * 21.0)
        ctx.line_to(0.0, s * 42.0)
        ctx.move_to(-20.0, s * 20.0)
        ctx.line_to(-22.0, s * 43.0)
        ctx.stroke()
        for x in (14.0, -8.0, -32.0):
            ctx.arc(x, s * 34.0, 1.1, 0, TAU)
            ctx.set_source_rgb(0.85, 0.7, 0.95)
            ctx.fill()

    def fill_body():
        shade(ctx, 0, -24, 0, 24, [(0.0, VIOLET_DARK), (0.3, VIOLET_LIGHT), (0.5, VIOLET), (1.0, VIOLET_DARK)])
    outline(ctx, HEAVY_BODY, fill_body, (0.85, 0.65, 1.0), 1.0)
    # A heavy ram plate at the nose.
    ram = mirrored([(48.0, 0.0), (44.0, -12.0), (34.0, -20.0), (30.0, -16.0), (38.0, -8.0), (40.0, 0.0)])
    poly(ctx, ram)
    shade(ctx, 30, 0, 48, 0, [(0.0, (0.3, 0.2, 0.38)), (1.0, (0.75, 0.62, 0.85))])
    ctx.fill()
    # A raised central armour block.
    block = mirrored([(22.0, 0.0), (16.0, -10.0), (-24.0, -12.0), (-32.0, -6.0), (-32.0, 0.0)])
    poly(ctx, block)
    shade(ctx, 0, -12, 0, 12, [(0.0, (0.2, 0.1, 0.28)), (0.4, (0.62, 0.42, 0.78)), (1.0, (0.16, 0.07, 0.22))])
    ctx.fill()
    ctx.set_source_rgba(0.05, 0.02, 0.08, 0.9)
    ctx.set_line_width(0.8)
    for x in (4.0, -12.0):
        ctx.move_to(x, -11.0)
        ctx.line_to(x, 11.0)
    ctx.stroke()
    ctx.rectangle(-48.0, -6.0, 8.0, 12.0)
    ctx.set_source_rgb(0.2, 0.13, 0.24)
    ctx.fill()


def _heavy_lights(ctx):
    # A visor slit behind the ram, and running lights on the pods.
    poly(ctx, mirrored([(30.0, 0.0), (26.0, -9.0), (23.0, -8.0), (27.0, 0.0)]))
    ctx.fill()
    for s in (-1, 1):
        poly(ctx, [(26.0, s * 26.0), (18.0, s * 38.0), (16.0, s * 36.5), (23.0, s * 25.5)])
        ctx.fill()
        ctx.arc(-38.0, s * 40.0, 1.6, 0, TAU)
        ctx.fill()


def enemy_heavy():
    hull = paint(HEAVY_SIZE, _heavy_hull)
    lights = mask(HEAVY_SIZE, _heavy_lights)
    pic = Layers(HEAVY_SIZE)
    pic.glow(hull[..., 3], MAGENTA, 5.0, 0.3)
    for y in (-31.0, 0.0, 31.0):
        pic.add(flame(HEAVY_SIZE, -50.0, y, 12.0, 4.2 if y else 3.2, FIRE, 1.0 if y else 0.8))
    pic.over(hull)
    pic.light(lights, mix(MAGENTA, (1, 1, 1), 0.35))
    pic.glow(lights, MAGENTA, 2.5, 1.0)
    for y in (-31.0, 0.0, 31.0):
        pic.add(artkit.tint(spot(HEAVY_SIZE, -49.0, y, 2.0, 4.0), FIRE_CORE))
    return pic.rgba()


# --- leech ---------------------------------------------------------------------------------------

LEECH_SIZE = (96, 96)


def _leech_hull(ctx):
    # Body segments from the tail forward, each overlapping the one behind.
    segments = [(-30.0, 7.0, 6.0), (-20.0, 10.0, 9.0), (-7.0, 12.0, 12.5), (8.0, 12.0, 14.0)]
    tail = mirrored([(-30.0, -4.0), (-44.0, -1.0), (-44.0, 0.0)])
    poly(ctx, tail)
    ctx.set_source_rgb(*LEECH_DARK)
    ctx.fill()
    for x, rx, ry in segments:
        ctx.save()
        ctx.translate(x, 0.0)
        ctx.scale(rx, ry)
        ctx.arc(0, 0, 1.0, 0, TAU)
        ctx.restore()
        shade(ctx, 0, -ry, 0, ry, [(0.0, LEECH_DARK), (0.3, (0.62, 0.12, 0.14)), (0.55, (0.38, 0.06, 0.08)),
                                  (1.0, LEECH_DARK)])
        ctx.fill_preserve()
        ctx.set_source_rgb(0.85, 0.3, 0.3)
        ctx.set_line_width(0.7)
        ctx.stroke()
    # Side spines along the body.
    for s in (-1, 1):
        for x, base, tip in ((-20.0, 8.0, 17.0), (-7.0, 11.0, 22.0), (8.0, 12.5, 23.0)):
            poly(ctx, [(x + 4.0, s * base), (x - 6.0, s * tip), (x - 2.0, s * base)])
            ctx.set_source_rgb(0.45, 0.07, 0.09)
            ctx.fill()
    # Mandibles: two hooked jaws curling toward each other in front of the head.
    for s in (-1, 1):
        ctx.move_to(14.0, s * 10.0)
        ctx.curve_to(26.0, s * 20.0, 40.0, s * 16.0, 44.0, s * 3.0)
        ctx.curve_to(38.0, s * 9.0, 30.0, s * 9.0, 22.0, s * 4.0)
        ctx.close_path()
        shade(ctx, 14, 0, 44, 0, [(0.0, (0.4, 0.07, 0.09)), (0.7, (0.85, 0.55, 0.5)), (1.0, (1.0, 0.9, 0.85))])
        ctx.fill_preserve()
        ctx.set_source_rgb(0.18, 0.02, 0.04)
        ctx.set_line_width(0.6)
        ctx.stroke()
        # Teeth on the inner edge.
        for x in (26.0, 31.0, 36.0):
            poly(ctx, [(x - 1.5, s * 7.2), (x + 1.5, s * 7.6), (x + 0.8, s * 3.8)])
            ctx.set_source_rgb(0.98, 0.9, 0.85)
            ctx.fill()


def _leech_lights(ctx):
    for s in (-1, 1):
        ctx.save()
        ctx.translate(15.0, s * 6.0)
        ctx.rotate(s * 0.4)
        ctx.scale(3.2, 1.5)
        ctx.arc(0, 0, 1.0, 0, TAU)
        ctx.restore()
        ctx.fill()
    for x in (-7.0, -20.0):
        ctx.arc(x, 0.0, 1.6, 0, TAU)
        ctx.fill()


def enemy_leech():
    hull = paint(LEECH_SIZE, _leech_hull)
    lights = mask(LEECH_SIZE, _leech_lights)
    pic = Layers(LEECH_SIZE)
    pic.glow(hull[..., 3], LEECH_RED, 4.0, 0.45)
    pic.over(hull)
    # The maw glows hot between the mandibles.
    maw = spot(LEECH_SIZE, 24.0, 0.0, 5.0, 3.0)
    pic.add(artkit.tint(maw, mix(LEECH_RED, (1, 0.8, 0.6), 0.4)) * 1.1)
    pic.light(lights, (1.0, 0.75, 0.6))
    pic.glow(lights, LEECH_RED, 2.2, 1.3)
    return pic.rgba()


# --- hugger --------------------------------------------------------------------------------------

HUGGER_SIZE = (96, 96)


def _hugger_hull(ctx):
    for i in range(8):
        a = TAU * i / 8.0
        reach = 38.0 if i % 2 == 0 else 29.0
        spike = rotated([(12.0, -6.0), (reach, 0.0), (12.0, 6.0)], a)
        poly(ctx, spike)
        radial(ctx, 0, 0, 10.0, reach, [(0.0, (0.55, 0.36, 0.08)), (0.7, (0.95, 0.75, 0.35)),
                                        (1.0, (1.0, 0.92, 0.7))])
        ctx.fill_preserve()
        ctx.set_source_rgb(*AMBER_DARK)
        ctx.set_line_width(0.7)
        ctx.stroke()
    # The armoured shell: an octagon with a bevel.
    octagon = rotated([(19.0 * math.cos(TAU * (i + 0.5) / 8.0), 19.0 * math.sin(TAU * (i + 0.5) / 8.0))
                       for i in range(8)], 0.0)
    poly(ctx, octagon)
    radial(ctx, -5, -5, 2.0, 24.0, [(0.0, (0.72, 0.52, 0.18)), (0.6, (0.40, 0.26, 0.06)), (1.0, AMBER_DARK)])
    ctx.fill_preserve()
    ctx.set_source_rgb(1.0, 0.82, 0.45)
    ctx.set_line_width(0.9)
    ctx.stroke()
    ctx.arc(0, 0, 11.0, 0, TAU)
    ctx.set_source_rgb(0.12, 0.07, 0.02)
    ctx.fill()


def _hugger_lights(ctx):
    ctx.arc(0, 0, 5.5, 0, TAU)
    ctx.fill()
    ctx.set_line_width(1.3)
    ctx.arc(0, 0, 15.0, 0, TAU)
    ctx.stroke()
    for i in range(8):
        a = TAU * i / 8.0
        ctx.arc(24.0 * math.cos(a), 24.0 * math.sin(a), 1.4, 0, TAU)
        ctx.fill()


def enemy_hugger():
    hull = paint(HUGGER_SIZE, _hugger_hull)
    lights = mask(HUGGER_SIZE, _hugger_lights)
    pic = Layers(HUGGER_SIZE)
    pic.glow(hull[..., 3], AMBER, 4.5, 0.4)
    pic.over(hull)
    pic.light(lights, mix(AMBER, (1, 1, 1), 0.3))
    pic.glow(lights, AMBER, 2.5, 1.2)
    pic.add(artkit.tint(spot(HUGGER_SIZE, 0.0, 0.0, 3.0), (1.0, 1.0, 0.9)))
    return pic.rgba()


# --- rotary turret --------------------------------------------------------------------------------

ROTARY_SIZE = (96, 96)
ROTARY_IDLE = 64
ROTARY_SHOOT = 64
ROTARY_FLASH = 59  # frame 64 + 59 = 123 of the sheet


def _rotary_base(ctx):
    octagon = [(36.0 * math.cos(TAU * (i + 0.5) / 8.0), 36.0 * math.sin(TAU * (i + 0.5) / 8.0)) for i in range(8)]
    poly(ctx, octagon)
    radial(ctx, -8, -8, 4.0, 46.0, [(0.0, (0.36, 0.48, 0.62)), (0.6, (0.18, 0.26, 0.38)), (1.0, ICE_DARK)])
    ctx.fill_preserve()
    ctx.set_source_rgb(0.7, 0.88, 1.0)
    ctx.set_line_width(1.0)
    ctx.stroke()
    # Bolted mounting feet on the octagon's corners.
    for i in range(8):
        a = TAU * (i + 0.5) / 8.0
        ctx.arc(31.0 * math.cos(a), 31.0 * math.sin(a), 1.3, 0, TAU)
        ctx.set_source_rgb(0.62, 0.78, 0.92)
        ctx.fill()
    # The dark groove the light ring runs in.
    ctx.arc(0, 0, 25.0, 0, TAU)
    ctx.set_source_rgb(0.05, 0.08, 0.13)
    ctx.set_line_width(6.0)
    ctx.stroke()


def _rotary_gun(ctx):
    # Twin barrels pointing right, then the turret head over them.
    for s in (-1, 1):
        ctx.rectangle(6.0, s * 5.0 - 2.6, 32.0, 5.2)
        shade(ctx, 0, s * 5.0 - 2.6, 0, s * 5.0 + 2.6, [(0.0, (0.2, 0.28, 0.38)), (0.4, (0.85, 0.94, 1.0)),
                                                        (1.0, (0.16, 0.22, 0.3))])
        ctx.fill()
        ctx.rectangle(34.0, s * 5.0 - 3.4, 5.0, 6.8)
        ctx.set_source_rgb(0.55, 0.7, 0.85)
        ctx.fill()
    ctx.arc(0, 0, 15.0, 0, TAU)
    radial(ctx, -4, -4, 1.0, 17.0, [(0.0, (0.82, 0.92, 1.0)), (0.5, (0.42, 0.56, 0.72)), (1.0, (0.16, 0.24, 0.34))])
    ctx.fill_preserve()
    ctx.set_source_rgb(0.75, 0.9, 1.0)
    ctx.set_line_width(0.9)
    ctx.stroke()
    poly(ctx, mirrored([(16.0, 0.0), (12.0, -8.0), (6.0, -9.0), (8.0, 0.0)]))
    ctx.set_source_rgb(0.3, 0.4, 0.52)
    ctx.fill()
    ctx.arc(0, 0, 6.0, 0, TAU)
    ctx.set_source_rgb(0.06, 0.1, 0.16)
    ctx.fill()


def _ring_lights(angle, count, radius, dot):
    def draw(ctx):
        for i in range(count):
            a = angle + TAU * i / count
            ctx.save()
            ctx.translate(radius * math.cos(a), radius * math.sin(a))
            ctx.rotate(a + math.pi / 2.0)
            ctx.rectangle(-dot, -1.1, 2.0 * dot, 2.2)
            ctx.restore()
            ctx.fill()
    return draw


def _inner_ticks(angle):
    def draw(ctx):
        ctx.set_line_width(1.6)
        for i in range(3):
            a = angle + TAU * i / 3.0
            ctx.arc(0, 0, 9.5, a - 0.5, a + 0.5)
            ctx.stroke()
    return draw


def _rotary_frame(base, gun, ring_angle, tick_angle, pulse, charge, flash):
    size = ROTARY_SIZE
    lights = mask(size, _ring_lights(ring_angle, 8, 25.0, 3.2), scale=3)
    ticks = mask(size, _inner_ticks(tick_angle), scale=3)
    pic = Layers(size)
    pic.glow(base[..., 3], ICE, 4.0, 0.28 + 0.2 * charge)
    pic.over(base)
    pic.light(lights, mix(ICE, (1, 1, 1), 0.3), 0.55 + 0.35 * pulse + 0.3 * charge)
    pic.glow(lights, ICE, 2.5, 0.6 + 0.4 * pulse + 0.8 * charge)
    pic.over(gun)
    pic.light(ticks, mix(ICE, (1, 1, 1), 0.4), 0.6 + 0.3 * pulse + 0.4 * charge)
    pic.glow(ticks, ICE, 1.8, 0.5 + 0.5 * charge)
    # The core glows brighter as the gun charges; the muzzles flash when it fires.
    core = spot(size, 0.0, 0.0, 3.0 + 2.5 * charge)
    pic.add(artkit.tint(core, mix(ICE, (1, 1, 1), 0.3 + 0.5 * charge)) * (0.5 + 0.3 * pulse + 0.8 * charge))
    for s in (-1, 1):
        muzzle = spot(size, 38.0, s * 5.0, 1.5 + 2.5 * charge)
        pic.add(artkit.tint(muzzle, ICE) * 1.2 * charge)
    if flash > 0.0:
        burst = spot(size, 39.0, 0.0, 2.0 + 2.0 * flash, 4.0 + 4.0 * flash)
        pic.add(artkit.tint(burst, (0.9, 0.98, 1.0)) * 1.6 * flash)
        halo = spot(size, 28.0, 0.0, 10.0, 10.0)
        pic.add(artkit.tint(halo, ICE) * 0.5 * flash)
    return pic.rgba()


def rotary_frames():
    """64 idle frames (the ring turns one light-step per loop) and 64 shooting frames."""
    base = paint(ROTARY_SIZE, _rotary_base, scale=3)
    gun = paint(ROTARY_SIZE, _rotary_gun, scale=3)
    frames = []
    step = TAU / 8.0
    for k in range(ROTARY_IDLE):
        t = k / ROTARY_IDLE
        pulse = 0.5 + 0.5 * math.sin(TAU * t)
        frames.append(_rotary_frame(base, gun, step * t, -TAU / 3.0 * t, pulse, 0.0, 0.0))
    for k in range(ROTARY_SHOOT):
        t = k / ROTARY_SHOOT
        if k <= ROTARY_FLASH:
            charge = (k / ROTARY_FLASH) ** 2
            flash = 1.0 if k == ROTARY_FLASH else 0.0
        else:
            after = k - ROTARY_FLASH
            charge = 0.7 * math.exp(-0.8 * after)
            flash = 0.45 * math.exp(-1.2 * (after - 1))
        # The ring spins up with the charge: 3 light-steps over the sequence, ending where idle starts.
        ring = step * 3.0 * (t ** 2)
        frames.append(_rotary_frame(base, gun, ring, -TAU / 3.0 * t, 0.5, charge, flash))
    return frames


# --- the red boss --------------------------------------------------------------------------------
#
# Vessalor is drawn at the game's scale 1, centred on the boss, so picture pixels from the centre are the
# game's pixels. Its four guns are where game/Enemies/EnemyBossRed.hpp fires them: each barrel lies along
# its gun's angle from the facing and ends GunReach pixels from the centre, so every shot leaves a gun
# mouth flying the way its barrel points. Nothing else on the ship looks like a gun: the rear lobes carry
# engines.

BOSS_SIZE = (640, 640)
BOSS_GUN_REACH = 280.0
BOSS_GUN_DEGREES = (-33.0, -11.0, 11.0, 33.0)
BOSS_GUN_ANGLES = tuple(math.radians(a) for a in BOSS_GUN_DEGREES)
BOSS_BARREL_HALF_WIDTH = 9.0  # the tube; the muzzle brake at its end is wider
BOSS_BRAKE_HALF_WIDTH = 13.0
BOSS_BRAKE_LENGTH = 28.0
# Each gun's mount, in pixels from the centre along the gun's angle: the outer guns turn in turrets on
# the wings, the inner ones lie in casemates along the hull either side of the ram.
BOSS_TURRET_REACH = 168.0
BOSS_TURRET_RADIUS = 33.0
BOSS_CASEMATE = (96.0, 214.0)

BOSS_BODY = mirrored([
    (246.0, 0.0), (208.0, -13.0), (178.0, -22.0), (150.0, -48.0), (90.0, -68.0), (0.0, -84.0),
    (-110.0, -84.0), (-190.0, -70.0), (-240.0, -48.0), (-248.0, 0.0),
])
BOSS_WING = [
    (168.0, -50.0), (204.0, -88.0), (198.0, -124.0), (164.0, -150.0), (116.0, -152.0), (72.0, -118.0),
    (-40.0, -112.0), (-92.0, -170.0), (-150.0, -190.0), (-204.0, -172.0), (-230.0, -124.0), (-240.0, -54.0),
]
BOSS_NACELLE_Y = 150.0  # the wing engines' axis, either side
BOSS_NACELLE_X = (-226.0, -112.0)
BOSS_ENGINE_Y = (-46.0, 0.0, 46.0)  # the hull's three engines

BOSS_HULL_DARK = (0.16, 0.02, 0.04)
BOSS_HULL_MID = (0.46, 0.06, 0.10)
BOSS_HULL_LIGHT = (0.80, 0.22, 0.26)
BOSS_EDGE = (1.0, 0.45, 0.45)
BOSS_SEAM = (0.06, 0.0, 0.02, 0.9)
BOSS_STEEL = [(0.0, (0.14, 0.05, 0.07)), (0.38, (0.74, 0.50, 0.52)), (0.6, (0.40, 0.16, 0.19)),
              (1.0, (0.12, 0.03, 0.05))]


def boss_muzzles():
    """The four gun mouths in pixels from the picture's centre (x forward, y down), in the game's order."""
    return [(BOSS_GUN_REACH * math.cos(a), BOSS_GUN_REACH * math.sin(a)) for a in BOSS_GUN_ANGLES]


def _seams(ctx, lines, width=2.0):
    ctx.set_source_rgba(*BOSS_SEAM)
    ctx.set_line_width(width)
    for line in lines:
        ctx.move_to(*line[0])
        for p in line[1:]:
            ctx.line_to(*p)
    ctx.stroke()


def _boss_wings(ctx):
    # Broad batwings: the front lobes carry the outer gun turrets, the rear lobes the wing engines.
    for sgn in (-1, 1):
        poly(ctx, [(x, -sgn * y) for x, y in BOSS_WING])  # BOSS_WING is the upper wing (sgn = -1)
        radial(ctx, -20.0, sgn * 40.0, 20.0, 240.0, [(0.0, BOSS_HULL_LIGHT), (0.45, BOSS_HULL_MID),
                                                     (0.8, (0.30, 0.04, 0.07)), (1.0, BOSS_HULL_DARK)])
        ctx.fill_preserve()
        ctx.set_source_rgb(*BOSS_EDGE)
        ctx.set_line_width(2.0)
        ctx.stroke()
        _seams(ctx, [[(150.0, sgn * 60.0), (60.0, sgn * 100.0), (-60.0, sgn * 100.0), (-200.0, sgn * 88.0)],
                     [(-10.0, sgn * 100.0), (0.0, sgn * 112.0)],
                     [(-130.0, sgn * 98.0), (-160.0, sgn * 128.0)], [(-70.0, sgn * 99.0), (-100.0, sgn * 128.0)]])
        # The notch between the wing's two lobes holds a heat sink.
        for i in range(4):
            ctx.rectangle(-30.0 + 16.0 * i, sgn * 106.0 - 3.0, 10.0, 6.0)
            ctx.set_source_rgb(0.08, 0.01, 0.03)
            ctx.fill()


def _boss_nacelles(ctx):
    x0, x1 = BOSS_NACELLE_X
    for sgn in (-1, 1):
        y = sgn * BOSS_NACELLE_Y
        # A long engine pod along the flight axis, its bell at the back.
        ctx.rectangle(x0 + 14.0, y - 17.0, x1 - x0 - 14.0, 34.0)
        shade(ctx, 0, y - 17.0, 0, y + 17.0, BOSS_STEEL[:1] + [(0.4, (0.62, 0.30, 0.32))] + BOSS_STEEL[2:])
        ctx.fill()
        ctx.arc(x1, y, 17.0, -math.pi / 2.0, math.pi / 2.0)
        ctx.set_source_rgb(0.40, 0.14, 0.16)
        ctx.fill()
        poly(ctx, [(x0 + 16.0, y - 14.0), (x0, y - 19.0), (x0, y + 19.0), (x0 + 16.0, y + 14.0)])
        shade(ctx, 0, y - 19.0, 0, y + 19.0, [(0.0, (0.12, 0.03, 0.05)), (0.5, (0.55, 0.3, 0.32)),
                                              (1.0, (0.12, 0.03, 0.05))])
        ctx.fill()
        _seams(ctx, [[(x, y - 16.0), (x, y + 16.0)] for x in (x0 + 40.0, x0 + 70.0)], 1.6)


def _boss_body(ctx):
    def fill_body():
        shade(ctx, 0, -84, 0, 84, [(0.0, BOSS_HULL_DARK), (0.3, BOSS_HULL_LIGHT), (0.5, BOSS_HULL_MID),
                                   (1.0, BOSS_HULL_DARK)])
    outline(ctx, BOSS_BODY, fill_body, BOSS_EDGE, 2.2)
    for y in BOSS_ENGINE_Y:
        ctx.rectangle(-270.0, y - 16.0, 30.0, 32.0)
        shade(ctx, 0, y - 16, 0, y + 16, [(0.0, (0.12, 0.03, 0.05)), (0.5, (0.55, 0.3, 0.32)),
                                          (1.0, (0.12, 0.03, 0.05))])
        ctx.fill()
    # A raised dorsal armour spine running into the ram, with a row of plates.
    spine = mirrored([(238.0, 0.0), (196.0, -10.0), (150.0, -20.0), (60.0, -34.0), (-180.0, -36.0),
                      (-236.0, -20.0), (-236.0, 0.0)])
    poly(ctx, spine)
    shade(ctx, 0, -36, 0, 36, [(0.0, (0.28, 0.04, 0.07)), (0.35, (0.92, 0.40, 0.40)), (0.5, (0.56, 0.10, 0.14)),
                               (1.0, (0.22, 0.03, 0.06))])
    ctx.fill_preserve()
    ctx.set_source_rgb(*BOSS_EDGE)
    ctx.set_line_width(1.4)
    ctx.stroke()
    _seams(ctx, [[(x, -32.0), (x, 32.0)] for x in (30.0, -120.0, -190.0)]
           + [[(150.0, -20.0), (150.0, 20.0)], [(190.0, -11.0), (190.0, 11.0)]]
           + [[(-60.0, sgn * 62.0), (-150.0, sgn * 52.0), (-228.0, sgn * 44.0)] for sgn in (-1, 1)])
    # Hull vents along the flanks.
    for sgn in (-1, 1):
        for i in range(6):
            ctx.rectangle(-200.0 + 22.0 * i, sgn * 64.0 - 4.0, 12.0, 8.0)
            ctx.set_source_rgb(0.08, 0.01, 0.03)
            ctx.fill()
    # The reactor housing in the middle of the ship.
    ctx.arc(-40.0, 0.0, 46.0, 0, TAU)
    radial(ctx, -52, -12, 4.0, 52.0, [(0.0, (0.7, 0.25, 0.28)), (0.7, (0.3, 0.04, 0.08)), (1.0, (0.12, 0.01, 0.03))])
    ctx.fill_preserve()
    ctx.set_source_rgb(*BOSS_EDGE)
    ctx.set_line_width(2.0)
    ctx.stroke()
    ctx.arc(-40.0, 0.0, 26.0, 0, TAU)
    ctx.set_source_rgb(0.06, 0.0, 0.02)
    ctx.fill()


def _barrel(ctx, start):
    """A gun barrel in its own frame: x along the line of fire, 0 at the mouth, from x = -start."""
    w, bw, bl = BOSS_BARREL_HALF_WIDTH, BOSS_BRAKE_HALF_WIDTH, BOSS_BRAKE_LENGTH
    poly(ctx, [(-start, -w - 1.5), (-bl, -w), (-bl, w), (-start, w + 1.5)])
    shade(ctx, 0, -w, 0, w, BOSS_STEEL)
    ctx.fill()
    # Cooling collars along the tube.
    for x in (-bl - 16.0, -bl - 36.0):
        if x - 4.0 > -start:
            ctx.rectangle(x - 4.0, -w - 2.0, 7.0, 2.0 * w + 4.0)
            shade(ctx, 0, -w - 2.0, 0, w + 2.0, BOSS_STEEL)
            ctx.fill()
    # The muzzle brake, squared off at the mouth, with its side ports.
    ctx.rectangle(-bl, -bw, bl, 2.0 * bw)
    shade(ctx, 0, -bw, 0, bw, BOSS_STEEL)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.30, 0.10, 0.12)
    ctx.set_line_width(1.2)
    ctx.stroke()
    for x in (-bl + 4.0, -bl + 12.0):
        ctx.rectangle(x, -bw, 4.5, 2.0 * bw)
        ctx.set_source_rgba(0.10, 0.01, 0.03, 0.85)
        ctx.fill()
    # The bore, seen end-on at the mouth.
    ctx.rectangle(-2.5, -4.5, 2.5, 9.0)
    ctx.set_source_rgb(0.06, 0.0, 0.02)
    ctx.fill()


def _outer_gun(ctx, angle):
    """A wing turret, turned to fire along `angle`."""
    ctx.save()
    ctx.rotate(angle)
    _barrel_at_reach(ctx, BOSS_GUN_REACH - BOSS_TURRET_REACH)
    ctx.translate(BOSS_TURRET_REACH, 0.0)
    # The mantlet the barrel leaves by, then the round turret behind it.
    poly(ctx, [(12.0, -17.0), (BOSS_TURRET_RADIUS + 14.0, -12.0), (BOSS_TURRET_RADIUS + 14.0, 12.0), (12.0, 17.0)])
    shade(ctx, 0, -17.0, 0, 17.0, [(0.0, BOSS_HULL_DARK), (0.35, (0.75, 0.30, 0.32)), (1.0, BOSS_HULL_DARK)])
    ctx.fill_preserve()
    ctx.set_source_rgb(*BOSS_EDGE)
    ctx.set_line_width(1.4)
    ctx.stroke()
    ctx.arc(0, 0, BOSS_TURRET_RADIUS, 0, TAU)
    radial(ctx, -10, -10, 3.0, 40.0, [(0.0, (0.92, 0.45, 0.45)), (0.55, (0.5, 0.08, 0.12)), (1.0, (0.18, 0.02, 0.05))])
    ctx.fill_preserve()
    ctx.set_source_rgb(*BOSS_EDGE)
    ctx.set_line_width(2.0)
    ctx.stroke()
    # A roof ring, a seam to the back and a hatch.
    ctx.arc(0, 0, 21.0, 0, TAU)
    ctx.set_source_rgba(*BOSS_SEAM)
    ctx.set_line_width(2.0)
    ctx.stroke()
    _seams(ctx, [[(-BOSS_TURRET_RADIUS + 4.0, 0.0), (-21.0, 0.0)]], 1.8)
    ctx.arc(-7.0, 0.0, 9.0, 0, TAU)
    ctx.set_source_rgb(0.55, 0.14, 0.18)
    ctx.fill_preserve()
    ctx.set_source_rgba(*BOSS_SEAM)
    ctx.set_line_width(1.6)
    ctx.stroke()
    ctx.restore()


def _inner_gun(ctx, angle):
    """A casemate gun along the hull beside the ram, firing along `angle`."""
    near, far = BOSS_CASEMATE
    ctx.save()
    ctx.rotate(angle)
    _barrel_at_reach(ctx, BOSS_GUN_REACH - far + 6.0)
    # A long armoured housing, narrowing toward the front where the barrel leaves it.
    poly(ctx, [(near, -12.0), (far - 22.0, -16.0), (far, -12.0), (far, 12.0), (far - 22.0, 16.0), (near, 12.0)])
    shade(ctx, 0, -16.0, 0, 16.0, [(0.0, BOSS_HULL_DARK), (0.35, (0.82, 0.34, 0.36)), (0.55, BOSS_HULL_MID),
                                   (1.0, BOSS_HULL_DARK)])
    ctx.fill_preserve()
    ctx.set_source_rgb(*BOSS_EDGE)
    ctx.set_line_width(1.4)
    ctx.stroke()
    _seams(ctx, [[(x, -13.0), (x, 13.0)] for x in (near + 30.0, near + 62.0, far - 22.0)], 1.6)
    ctx.restore()


def _barrel_at_reach(ctx, length):
    ctx.save()
    ctx.translate(BOSS_GUN_REACH, 0.0)
    _barrel(ctx, length)
    ctx.restore()


def _in_turret(angle):
    """The outer guns sit in wing turrets, the inner ones in casemates."""
    return abs(angle) > math.radians(20.0)


def _boss_hull(ctx):
    _boss_wings(ctx)
    _boss_nacelles(ctx)
    _boss_body(ctx)
    for a in BOSS_GUN_ANGLES:
        (_outer_gun if _in_turret(a) else _inner_gun)(ctx, a)


def _boss_lights(ctx):
    # The bridge slit on the ram, the reactor ring and running lights.
    poly(ctx, mirrored([(226.0, 0.0), (206.0, -6.0), (190.0, -6.0), (202.0, 0.0)]))
    ctx.fill()
    ctx.set_line_width(5.0)
    ctx.arc(-40.0, 0.0, 33.0, 0, TAU)
    ctx.stroke()
    for sgn in (-1, 1):
        for i in range(4):
            ctx.rectangle(-28.0 + 16.0 * i, sgn * 106.0 - 1.5, 6.0, 3.0)
            ctx.fill()
        for x in (110.0, 60.0, -130.0, -220.0):
            ctx.arc(x, sgn * 46.0, 3.0, 0, TAU)
            ctx.fill()
        for x, y in ((-150.0, 186.0), (-96.0, 168.0)):
            ctx.arc(x, sgn * (y - 8.0), 2.5, 0, TAU)
            ctx.fill()


def _gun_lights(ctx):
    """The charge line along each barrel's spine and the hot bore at its mouth."""
    for a in BOSS_GUN_ANGLES:
        ctx.save()
        ctx.rotate(a)
        ctx.translate(BOSS_GUN_REACH, 0.0)
        mount_front = BOSS_TURRET_REACH + BOSS_TURRET_RADIUS + 14.0 if _in_turret(a) else BOSS_CASEMATE[1]
        start = BOSS_GUN_REACH - mount_front
        ctx.rectangle(-start, -1.2, start - BOSS_BRAKE_LENGTH, 2.4)
        ctx.fill()
        ctx.rectangle(-2.0, -3.5, 2.0, 7.0)
        ctx.fill()
        ctx.restore()


def enemy_boss_red():
    size = BOSS_SIZE
    hull = paint(size, _boss_hull, scale=2)
    lights = mask(size, _boss_lights, scale=2)
    guns = mask(size, _gun_lights, scale=4)
    pic = Layers(size)
    pic.glow(hull[..., 3], CRIMSON, 16.0, 0.45)
    for y in BOSS_ENGINE_Y:
        pic.add(flame(size, -270.0, y, 34.0, 11.0, mix(CRIMSON, FIRE, 0.55), 1.0))
    for sgn in (-1, 1):
        pic.add(flame(size, BOSS_NACELLE_X[0], sgn * BOSS_NACELLE_Y, 40.0, 13.0, mix(CRIMSON, FIRE, 0.55), 1.0))
    pic.over(hull)
    pic.light(lights, mix(CRIMSON, (1, 1, 1), 0.45))
    pic.glow(lights, CRIMSON, 7.0, 1.4)
    pic.light(guns, mix(CRIMSON, (1, 1, 1), 0.3), 0.45)
    pic.glow(guns, CRIMSON, 3.0, 0.6)
    for x, y in boss_muzzles():
        pic.add(artkit.tint(spot(size, x, y, 5.0), mix(CRIMSON, (1, 1, 1), 0.5)) * 0.9)
    pic.add(artkit.tint(spot(size, -40.0, 0.0, 14.0), (1.0, 0.75, 0.7)) * 1.2)
    for y in BOSS_ENGINE_Y:
        pic.add(artkit.tint(spot(size, -268.0, y, 4.0, 11.0), FIRE_CORE))
    for sgn in (-1, 1):
        pic.add(artkit.tint(spot(size, BOSS_NACELLE_X[0] + 2.0, sgn * BOSS_NACELLE_Y, 4.0, 13.0), FIRE_CORE))
    return pic.rgba()
