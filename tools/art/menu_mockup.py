#!/usr/bin/python3
"""Mock-ups of the main menu, the settings screen and the credits screen, composed the way the game
draws them at 1920 x 1080, to judge the menu pictures in place:

    /usr/bin/python3 tools/art/menu_mockup.py [--out DIR] [--background PNG] [--time SECONDS]

writes menu_main.png, menu_settings.png and menu_credits.png (default into /tmp/orvane-menu-mockup).
The background is a busy stand-in for the level (a nebula, stars and lit station parts); --background
uses any picture instead, such as a frame saved by the in-engine preview. The title's outline is shown
as borderglow.frag would show it --time seconds after the menu opened, and the volume bars as
volumescale.frag would draw them; the menu texts are set in the Play font, sized and placed as the
menu code does (the title rises to 0.23 H behind the settings and to 0.20 H behind the credits; the
studio's logo fades out there). The controls panel is left out: the game sets it from the player's
bindings.
"""

import argparse
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import artkit  # noqa: E402
import menu_art  # noqa: E402

W, H = 1920, 1080


def backdrop():
    """A busy stand-in for the level behind the menu: nebula, stars, station parts with cyan lights."""
    rng = np.random.RandomState(7)
    small = rng.rand(H // 24 + 2, W // 24 + 2)
    cloud = np.asarray(Image.fromarray((small * 255).astype(np.uint8)).resize((W, H), Image.BICUBIC)) / 255.0
    cloud = artkit.blur(cloud, 30.0)
    cloud = np.clip((cloud - 0.35) * 2.2, 0.0, 1.0)
    light = np.full((H, W, 3), (0.012, 0.016, 0.035))
    light += artkit.tint(cloud, (0.16, 0.08, 0.26)) * 0.8
    light += artkit.tint(cloud ** 3, (0.10, 0.22, 0.40)) * 0.6
    stars = np.zeros((H, W))
    ys, xs = rng.randint(0, H, 1600), rng.randint(0, W, 1600)
    stars[ys, xs] = rng.rand(1600) ** 3
    light += artkit.tint(np.clip(artkit.blur(stars, 0.7) * 4.0, 0, 1), (0.85, 0.9, 1.0))

    image = Image.fromarray(artkit.to_bytes(light), "RGB")
    draw = ImageDraw.Draw(image, "RGBA")
    steel = tuple(int(c * 255) for c in artkit.STEEL)
    cyan = tuple(int(c * 255) for c in artkit.CYAN)
    for _ in range(26):
        x, y = rng.randint(-100, W), rng.randint(-60, H)
        w, h = rng.randint(80, 420), rng.randint(30, 160)
        shade = rng.uniform(0.25, 0.6)
        draw.rounded_rectangle((x, y, x + w, y + h), radius=10,
                               fill=tuple(int(c * shade) for c in steel) + (255,),
                               outline=tuple(int(c * min(1.0, shade + 0.25)) for c in steel) + (255,), width=3)
        for k in range(rng.randint(1, 5)):
            lx = x + (k + 0.5) * w / 5.0
            draw.ellipse((lx - 5, y + h / 2 - 5, lx + 5, y + h / 2 + 5), fill=cyan + (255,))
    for _ in range(10):  # a few enemies and shots
        x, y = rng.randint(0, W), rng.randint(0, H)
        draw.polygon([(x, y - 14), (x + 22, y), (x, y + 14), (x + 6, y)], fill=(200, 60, 220, 255))
        draw.ellipse((x - 12, y - 4, x - 2, y + 4), fill=(255, 150, 60, 255))
    base = np.asarray(image).astype(np.float64) / 255.0
    glow = artkit.blur(np.clip(base - 0.55, 0.0, 1.0), 6.0) * 1.5
    return np.clip(base + glow, 0.0, 1.0)


def over(canvas, rgba, centre, origin, scale=1.0):
    """Alpha-blends a straight-RGBA sprite onto the canvas with its origin at `centre`."""
    _place(canvas, rgba, centre, origin, scale, additive=False)


def add(canvas, rgba, centre, origin, scale=1.0):
    """Adds a sprite's light (colour times alpha) onto the canvas."""
    _place(canvas, rgba, centre, origin, scale, additive=True)


def _place(canvas, rgba, centre, origin, scale, additive):
    premultiplied = np.concatenate([rgba[..., :3] * rgba[..., 3:4], rgba[..., 3:4]], axis=2)
    if scale != 1.0:
        h, w = premultiplied.shape[:2]
        size = (max(1, int(round(w * scale))), max(1, int(round(h * scale))))
        channels = [np.asarray(Image.fromarray(premultiplied[..., c].astype(np.float32), "F")
                               .resize(size, Image.BILINEAR)) for c in range(4)]
        premultiplied = np.stack(channels, axis=2).astype(np.float64)
    h, w = premultiplied.shape[:2]
    left = int(round(centre[0] - origin[0] * scale))
    top = int(round(centre[1] - origin[1] * scale))
    x0, y0 = max(left, 0), max(top, 0)
    x1, y1 = min(left + w, W), min(top + h, H)
    if x0 >= x1 or y0 >= y1:
        return
    part = premultiplied[y0 - top:y1 - top, x0 - left:x1 - left]
    target = canvas[y0:y1, x0:x1]
    if additive:
        canvas[y0:y1, x0:x1] = np.clip(target + part[..., :3], 0.0, 1.0)
    else:
        canvas[y0:y1, x0:x1] = part[..., :3] + target * (1.0 - part[..., 3:4])


def text(canvas, x, y, line, size_factor, align, colour):
    """A menu text placed as the game places it (an SFML text of H * 0.07 * size_factor pixels whose
    origin is `align` of the way across its bounds and, vertically, half of (height - top)), with the
    game's dark shadow 1 px right and 3 px down."""
    size = int(H * 0.07 * size_factor)
    f = menu_art.font(size)
    left, top, right, bottom = f.getbbox(line, anchor="ls")
    bounds_left, bounds_top = left, size + top  # SFML puts the first baseline at the character size
    width, height = right - left, bottom - top
    pen_x = x - (width - bounds_left) * align
    baseline = y - (height - bounds_top) * 0.5 + size
    for dx, dy, tone in ((1, 3, menu_art.SHADOW), (0, 0, colour)):
        mask, _, _ = menu_art.text_mask((W, H), (pen_x + dx, baseline + dy), line, size, "ls")
        canvas[:] = canvas * (1.0 - mask[..., None]) + np.asarray(tone) * mask[..., None]


def title(canvas, pictures, y, time):
    over(canvas, pictures["mainlogo.png"], (W / 2, y), menu_art.ORIGINS["mainlogo.png"], H / 1080.0)
    glow = menu_art.borderglow_preview(pictures["mainlogo_border.png"], pictures["sweepmask.png"], time)
    add(canvas, glow, (W / 2, y), menu_art.ORIGINS["mainlogo_border.png"], H / 1080.0)


def maker(canvas, pictures):
    over(canvas, pictures["quillan.png"], (0, H), menu_art.ORIGINS["quillan.png"], 0.75)


def main_menu(background, pictures, time):
    canvas = background.copy()
    logo_y, step = 0.28 * H, 0.08 * H
    title(canvas, pictures, logo_y, time)
    # The controls panel under the title is set by the game from the player's bindings, out of
    # help_caps.png's pieces: tools/screenshot-menus.sh shows it.
    for i, item in enumerate(["New game", "Settings", "Credits", "Quit"]):
        colour = menu_art.HOVER if i == 1 else menu_art.TEXT
        text(canvas, W / 2 + 435, logo_y + 2 * step + i * step, item, 1.0, 1.0, colour)
    maker(canvas, pictures)
    return canvas


def settings_menu(background, pictures, time):
    canvas = background.copy()
    top, step = 0.23 * H, 0.08 * H
    title(canvas, pictures, top, time)
    track = pictures["volumescale.png"]
    rows = [("Resolution", "1920 x 1080"), ("Screen Mode", "Fullscreen"), ("Music Volume", 0.7),
            ("Sound Volume", 0.45)]
    for i, (label, value) in enumerate(rows):
        y = top + 2 * step + 0.9 * i * step
        text(canvas, W / 2 - 500, y, label, 0.84, 0.0, menu_art.TEXT)
        if isinstance(value, str):
            text(canvas, W / 2 + 500, y, value, 0.84, 1.0, menu_art.TEXT)
        else:
            hover = 1.0 if i == 2 else 0.0
            bar = menu_art.volumescale_preview(track, value, hover)
            over(canvas, bar, (W / 2 + 500, y), menu_art.ORIGINS["volumescale.png"])
    y = top + 2 * step + 3.96 * step
    text(canvas, W / 2 - 200, y, "Cancel", 0.84, 0.5, menu_art.TEXT)
    text(canvas, W / 2 + 200, y, "Apply", 0.84, 0.5, menu_art.HOVER)
    return canvas


def credits_screen(background, pictures, time):
    canvas = background.copy()
    title(canvas, pictures, 0.20 * H, time)
    over(canvas, pictures["credits.png"], (W / 2, 0.76 * H), menu_art.ORIGINS["credits.png"], W / 1920.0)
    return canvas


def main(argv=None):
    parser = argparse.ArgumentParser(description="Mock-ups of Orvane's menu screens.")
    parser.add_argument("--out", default="/tmp/orvane-menu-mockup", help="folder to write into")
    parser.add_argument("--background", help="a picture to use as the level behind the menu")
    parser.add_argument("--time", type=float, default=0.8, help="seconds since the menu opened, for the glow")
    args = parser.parse_args(argv)

    if args.background:
        image = Image.open(args.background).convert("RGB").resize((W, H), Image.BILINEAR)
        background = np.asarray(image).astype(np.float64) / 255.0
    else:
        background = backdrop()
    pictures = {}
    for name, (make, mode) in menu_art.PICTURES.items():
        pictures[name] = make()

    os.makedirs(args.out, exist_ok=True)
    for name, screen in [("menu_main.png", main_menu), ("menu_settings.png", settings_menu),
                         ("menu_credits.png", credits_screen)]:
        path = os.path.join(args.out, name)
        Image.fromarray(artkit.to_bytes(screen(background, pictures, args.time)), "RGB").save(path)
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
