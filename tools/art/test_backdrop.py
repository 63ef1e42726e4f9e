#!/usr/bin/python3
"""Checks the space backdrop's pictures and the prefabs that place them:

    /usr/bin/python3 tools/art/test_backdrop.py

The pictures are made afresh into a temporary folder, so this also checks that the scripts run. The
placement checks read the prefabs in data/ and work out, with the engine's parallax rule, what the
camera can see of each layer.
"""

import filecmp
import json
import math
import os
import re
import sys
import tempfile
import unittest

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import backdrop  # noqa: E402
import make_backdrop  # noqa: E402

DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))

# The views the game shows: zoom up to 5 with 4:3, 16:10 or 16:9 windows, a little margin added.
WIDEST_VIEWS = [(9700.0, 7300.0), (9700.0, 6100.0), (9700.0, 5500.0)]
CAMERA_REACH = 6800.0  # the view centre stays within this distance of the origin
MAX_PARALLAX = 50.0
# The menu glides the view centre over this box at zoom 2.5 (16:9: 4800 x 2700 world pixels).
MENU_X = (-3000.0, 1000.0)
MENU_Y = (-3000.0, -1000.0)
MENU_VIEW = (4800.0, 2700.0)

# prefab -> (layer order, texture id)
PREFABS = {
    "background.kbl": (0, "bg_nebula"),
    "bg_stars.kbl": (1, "bg_stars"),
    "bg_stars2.kbl": (2, "bg_stars2"),
    "bg_sun.kbl": (3, "bg_sun"),
    "bg_planet.kbl": (4, "bg_planet"),
    "bg_darken.kbl": (5, "bg_darken"),
    "bg_asteroid_dust.kbl": (6, "bg_asteroid_dust"),
    "bg_asteroid.kbl": (7, "bg_asteroid"),
    "bg_asteroid2.kbl": (8, "bg_asteroid2"),
}
FILLING = ["background.kbl", "bg_stars.kbl", "bg_stars2.kbl"]  # layers whose edges would show


def read_kbl(path):
    """A prefab or catalogue file: JSON with // comments."""
    with open(path) as f:
        text = f.read()
    return json.loads(re.sub(r"(^|\s)//[^\n]*", r"\1", text))


def catalogue():
    return read_kbl(os.path.join(DATA, "assets.kbl"))["assets"]["textures"]


class Placement:
    """Where a prefab's sprite sits: offset from the view centre (camera at the origin), parallax
    depth, scale, rotation, and its texture's file name."""

    def __init__(self, name):
        prefab = read_kbl(os.path.join(DATA, name))
        self.layer = prefab["layer"]
        transform = prefab["components"].get("transform", {})
        renderer = prefab["components"]["renderer"]
        position = transform.get("position", [0.0, 0.0])
        self.at = np.array(position[:2], dtype=np.float64)
        self.depth = float(position[2]) if len(position) > 2 else float(transform.get("depth", 0.0))
        self.scale = np.array(transform.get("scale", [1.0, 1.0]), dtype=np.float64)
        self.rotation = float(transform.get("rotation", 0.0))
        self.blend = renderer.get("blendmode", "alpha")
        self.texture = renderer["texture"]
        self.file = os.path.basename(catalogue()[self.texture])
        # A repeated texture covers "area" texture pixels; any other covers its own size.
        self.repeat = bool(renderer.get("repeat", False))
        self.area = tuple(renderer["area"]) if self.repeat else None

    def drawn_size(self, picture):
        """The sprite's size in texture pixels (width, height), before its scale."""
        return self.area if self.repeat else (picture.shape[1], picture.shape[0])

    def drift(self):
        """How far the layer can move on screen as the camera roams."""
        return CAMERA_REACH * (1.0 - min(self.depth, MAX_PARALLAX) / (MAX_PARALLAX + 1.0))

    def offset(self, centre):
        """The sprite's offset from the view centre when the view is centred on `centre`."""
        return self.at - np.asarray(centre) * (1.0 - min(self.depth, MAX_PARALLAX) / (MAX_PARALLAX + 1.0))

    def to_local(self, points):
        """Screen offsets (relative to the sprite's position) to the sprite's picture pixels, from its
        centre (rotation clockwise on screen, as the engine turns sprites)."""
        a = math.radians(self.rotation)
        c, s = math.cos(a), math.sin(a)
        x, y = points[..., 0], points[..., 1]
        return np.stack([(c * x + s * y) / self.scale[0], (-s * x + c * y) / self.scale[1]], axis=-1)


def belt_positions(count=4000, seed=3):
    """Asteroid positions (screen offsets) spread as the game spreads them."""
    rng = np.random.RandomState(seed)
    i = np.arange(count)
    a = np.radians(rng.uniform(10.0, 30.0, count))
    w = rng.uniform(-120.0, 120.0, count)
    r = rng.uniform(0.0, 200.0, count)
    d = rng.uniform(-4000.0, 4000.0, count)
    x = d * np.cos(a) + 140.0
    y = d * np.sin(a) + r * np.cos(0.5 * i) + w - 140.0
    return np.stack([x, -y], axis=1)


def load(folder, name):
    return np.asarray(Image.open(os.path.join(folder, name))).astype(np.float64) / 255.0


def luminance(rgb):
    return rgb[..., 0] * 0.2126 + rgb[..., 1] * 0.7152 + rgb[..., 2] * 0.0722


class Backdrop(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.first = os.path.join(cls.tmp.name, "first")
        cls.second = os.path.join(cls.tmp.name, "second")
        make_backdrop.main(["--out", cls.first])
        make_backdrop.main(["--out", cls.second])
        cls.placements = {name: Placement(name) for name in PREFABS}
        cls.pictures = {}

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def picture(self, prefab):
        name = self.placements[prefab].file
        if name not in self.pictures:
            self.pictures[name] = load(self.first, name)
        return self.pictures[name]

    # --- files ------------------------------------------------------------------------------------

    def test_files(self):
        made = sorted(os.listdir(self.first))
        self.assertEqual(made, sorted(p.file for p in self.placements.values()), "one picture per prefab")
        total = 0
        for name in made:
            with self.subTest(name=name):
                self.assertTrue(filecmp.cmp(os.path.join(self.first, name), os.path.join(self.second, name), False),
                                "same bytes every run")
                with Image.open(os.path.join(self.first, name)) as image:
                    self.assertEqual(image.mode, "RGB" if name == "nebula.png" else "RGBA")
                    self.assertLessEqual(max(image.size), 4096, "largest texture side")
                total += os.path.getsize(os.path.join(self.first, name))
        self.assertLess(total, 8 * 1024 * 1024, "the whole backdrop stays small")

    def test_prefabs_and_catalogue(self):
        textures = catalogue()
        for name, (order, texture) in PREFABS.items():
            with self.subTest(prefab=name):
                p = self.placements[name]
                self.assertEqual(p.layer, ["bg", order])
                self.assertEqual(p.texture, texture)
                path = os.path.join(DATA, textures[texture])
                self.assertTrue(os.path.isfile(path), path)
                with Image.open(path) as catalogued, Image.open(os.path.join(self.first, p.file)) as made:
                    self.assertEqual(catalogued.size, made.size)

    def test_sprite_borders_are_clear(self):
        """Everything but the opaque nebula and the repeated star tiles (whose edges wrap) fades out before
        its border, so no sprite edge ever shows."""
        for name in PREFABS:
            if name == "background.kbl" or self.placements[name].repeat:
                continue
            with self.subTest(prefab=name):
                a = self.picture(name)[..., 3]
                edge = np.concatenate([a[:2].ravel(), a[-2:].ravel(), a[:, :2].ravel(), a[:, -2:].ravel()])
                self.assertLessEqual(edge.max(), 1.0 / 255.0)
                self.assertGreater(a.max(), 0.1)

    # --- the sky fills every view ----------------------------------------------------------------

    def test_sky_layers_cover_every_view(self):
        """For the widest views and the camera anywhere in the arena, the view (grown by the layer's
        drift) lies inside the sprite: no edge of the nebula or the star fields ever shows."""
        for name in FILLING:
            p = self.placements[name]
            w, h = p.drawn_size(self.picture(name))
            for vw, vh in WIDEST_VIEWS:
                with self.subTest(prefab=name, view=(vw, vh)):
                    grow = p.drift()
                    corners = np.array([[sx * (vw / 2 + grow), sy * (vh / 2 + grow)]
                                        for sx in (-1, 1) for sy in (-1, 1)]) - p.at
                    local = p.to_local(corners)
                    self.assertTrue(np.all(np.abs(local[:, 0]) <= w / 2.0), (name, local))
                    self.assertTrue(np.all(np.abs(local[:, 1]) <= h / 2.0), (name, local))

    def test_nebula_is_opaque_dark_and_blue_violet(self):
        p = self.placements["background.kbl"]
        self.assertIn(p.blend, ("none", "alpha"))
        rgb = self.picture("background.kbl")
        self.assertEqual(rgb.shape[2], 3, "opaque: nothing shows through")
        mean = rgb.reshape(-1, 3).mean(axis=0)
        self.assertLess(luminance(mean), 0.10, "dark enough for the action to stand out")
        self.assertLess(np.percentile(luminance(rgb), 99.9), 0.35)
        self.assertGreater(mean[2], mean[0])
        self.assertGreater(mean[2], mean[1])
        self.assertGreater(luminance(rgb).std(), 0.01, "clouds, not a flat colour")

    def test_star_layers(self):
        """Two star fields at different depths, each a small tile repeated over its sky: the nearer is
        sparser; both are crisp points, a few of them bright, on a transparent field, as many over the
        sky as the stars the layers were drawn with (7000 and 2200, and the far layer's specks)."""
        far, near = self.placements["bg_stars.kbl"], self.placements["bg_stars2.kbl"]
        self.assertGreater(far.depth, near.depth)
        counts = {}
        for name, drawn in (("bg_stars.kbl", 7000), ("bg_stars2.kbl", 2200)):
            with self.subTest(prefab=name):
                p = self.placements[name]
                self.assertEqual(p.blend, "additive")
                self.assertTrue(p.repeat, "a tile repeated over the sky")
                self.assertLessEqual(p.scale.max(), 3.2, "scaled up only a little, to stay crisp")
                a = self.picture(name)[..., 3]
                self.assertLessEqual(max(a.shape), 1024, "a small tile")
                repeats = p.area[0] * p.area[1] / float(a.size)
                # Peaks found on the torus, so that stars cut by an edge count once.
                peak = a > 0.15
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        if dx or dy:
                            peak &= a >= np.roll(a, (dy, dx), axis=(0, 1))
                stars = int(peak.sum())
                counts[name] = stars / float(a.size)
                bright = int((peak & (a > 0.9)).sum())
                self.assertGreater(stars * repeats, 0.5 * drawn, "about as many stars over the sky")
                self.assertLess(stars * repeats, 1.5 * drawn)
                self.assertLess((a > 0.15).sum() / stars, 8.0, "a few pixels per star")
                self.assertGreaterEqual(bright, 2, "some bright stars in every tile")
                self.assertLess(bright, 0.1 * stars, "only a few bright stars")
                self.assertLess((a > 0.02).mean(), 0.2, "mostly empty sky")
        self.assertGreater(counts["bg_stars.kbl"], 1.5 * counts["bg_stars2.kbl"])
        with Image.open(os.path.join(self.first, far.file)) as a, Image.open(os.path.join(self.first, near.file)) as b:
            for axis in (0, 1):
                self.assertNotEqual(a.size[axis], b.size[axis], "the two layers repeat at different periods")

    def test_star_tiles_are_seamless(self):
        """A star tile is drawn on a torus: moving every star so that the brightest sits on the tile's
        corner is the same as turning the tile over by as much, so a star cut by the edges goes on at the
        opposite edges, and the repeated tiles join without a seam."""
        for name, draw in (("stars.png", backdrop.stars), ("stars2.png", backdrop.stars2)):
            with self.subTest(picture=name):
                tile = np.asarray(Image.open(os.path.join(self.first, name))).astype(np.int64)
                h, w = tile.shape[:2]
                y, x = np.unravel_index(np.argmax(tile[..., 3]), (h, w))
                shift = (w - x, h - y)
                shifted = draw(shift=shift).astype(np.int64)
                self.assertGreater(int(shifted[0, 0, 3]), 200, "the brightest star is on the corner")
                self.assertGreater(int(shifted[-1, -1, 3]), 60, "and goes on across both edges")
                turned = np.roll(tile, (shift[1], shift[0]), axis=(0, 1))
                self.assertLessEqual(int(np.abs(shifted - turned).max()), 1)

    # --- sun and planet --------------------------------------------------------------------------

    def test_sun_and_planet_show_in_the_menu(self):
        """Wherever the menu's camera glides, the sun's core and the planet's middle are on screen."""
        xs = np.linspace(MENU_X[0], MENU_X[1], 9)
        ys = np.linspace(MENU_Y[0], MENU_Y[1], 5)
        for name, margin in (("bg_sun.kbl", 100.0), ("bg_planet.kbl", 150.0)):
            p = self.placements[name]
            for x in xs:
                for y in ys:
                    o = p.offset((x, y))
                    with self.subTest(prefab=name, centre=(x, y)):
                        self.assertLessEqual(abs(o[0]), MENU_VIEW[0] / 2 - margin)
                        self.assertLessEqual(abs(o[1]), MENU_VIEW[1] / 2 - margin)

    def test_sun(self):
        p = self.placements["bg_sun.kbl"]
        self.assertEqual(p.blend, "additive")
        self.assertGreaterEqual(p.depth, 45.0)
        image = self.picture("bg_sun.kbl")
        light = image[..., :3] * image[..., 3:4]
        h, w = light.shape[:2]
        centre = light[h // 2 - 2 : h // 2 + 2, w // 2 - 2 : w // 2 + 2].mean(axis=(0, 1))
        self.assertGreater(centre.min(), 0.9, "a white-hot core")
        yy, xx = np.mgrid[0:h, 0:w] + 0.5
        r = np.hypot(xx - w / 2.0, yy - h / 2.0)
        profile = [luminance(light[(r >= r0) & (r < r0 + 8)].mean(axis=0)) for r0 in range(20, 360, 20)]
        self.assertTrue(all(a > b for a, b in zip(profile, profile[1:])), "the glow fades outward")
        ring = light[(r > 40) & (r < 120)].mean(axis=0)
        self.assertGreater(ring[0], 1.3 * ring[2], "a warm glow")

    def test_planet_is_lit_from_the_sun(self):
        sun, planet = self.placements["bg_sun.kbl"], self.placements["bg_planet.kbl"]
        self.assertEqual(planet.blend, "alpha")
        self.assertGreaterEqual(planet.depth, 45.0)
        toward = sun.offset((0, 0)) - planet.offset((0, 0))
        toward /= np.linalg.norm(toward)
        image = self.picture("bg_planet.kbl")
        h, w = image.shape[:2]
        solid = image[..., 3] > 0.99
        lum = luminance(image[..., :3]) * solid
        yy, xx = np.mgrid[0:h, 0:w] + 0.5
        cx, cy = xx[solid].mean(), yy[solid].mean()
        self.assertAlmostEqual(cx, w / 2.0, delta=2.0, msg="the disc is centred")
        self.assertAlmostEqual(cy, h / 2.0, delta=2.0)
        lit = np.array([(lum * (xx - cx)).sum(), (lum * (yy - cy)).sum()])
        lit /= np.linalg.norm(lit)
        self.assertGreater(float(lit @ toward), math.cos(math.radians(20)), "the day side faces the sun")
        side = (xx - cx) * toward[0] + (yy - cy) * toward[1]
        day, night = lum[solid & (side > 0)].mean(), lum[solid & (side < 0)].mean()
        self.assertLess(night, 0.25 * day, "a dark night side")
        # The atmosphere: a rim of blue light just outside the disc on the sun's side, none far out.
        radius = math.sqrt(solid.sum() / math.pi)
        r = np.hypot(xx - cx, yy - cy)
        rim = image[(r > radius + 1) & (r < radius + 6) & (side > 0.5 * radius)]
        self.assertGreater(rim[:, 3].mean(), 0.3)
        self.assertGreater(rim[:, 2].mean(), rim[:, 0].mean())

    # --- shading, dust and asteroids -------------------------------------------------------------

    def test_darken_is_a_soft_dark_cloud(self):
        image = self.picture("bg_darken.kbl")
        a = image[..., 3]
        self.assertGreater(a.max(), 0.5, "deepens the sky")
        self.assertLess(a.max(), 0.95, "never quite black")
        self.assertLess(luminance(image[..., :3][a > 0.05]).max(), 0.05, "near-black")
        # Soft: scaled up several times, a step of more than a few percent per pixel would show.
        self.assertLess(np.abs(np.diff(a, axis=0)).max(), 0.04)
        self.assertLess(np.abs(np.diff(a, axis=1)).max(), 0.04)
        self.assertEqual(self.placements["bg_darken.kbl"].blend, "alpha")

    def test_dust_follows_the_belt(self):
        p = self.placements["bg_asteroid_dust.kbl"]
        self.assertTrue(47.3 <= p.depth <= 49.0, "moves with the asteroids")
        alpha = self.picture("bg_asteroid_dust.kbl")[..., 3]
        h, w = alpha.shape
        local = p.to_local(belt_positions() - p.at) + np.array([w / 2.0, h / 2.0])
        inside = (local[:, 0] >= 0) & (local[:, 0] < w) & (local[:, 1] >= 0) & (local[:, 1] < h)
        self.assertGreater(inside.mean(), 0.98, "the haze reaches every part of the belt")
        at_rocks = alpha[local[inside, 1].astype(int), local[inside, 0].astype(int)]
        self.assertGreater(at_rocks.mean(), 3.0 * alpha.mean(), "the haze lies where the rocks are")
        self.assertGreater(np.percentile(at_rocks, 10), 0.01)
        self.assertLess(alpha.max(), 0.35, "faint")

    def test_asteroids(self):
        """Two distinct dark grey-brown rocks, lit on the side toward the sun (before the game turns
        them), with a bright rim there."""
        sun = self.placements["bg_sun.kbl"].offset((0, 0))
        toward = sun - np.array([140.0, 140.0])  # from the middle of the belt
        toward /= np.linalg.norm(toward)
        masks = []
        for name in ("bg_asteroid.kbl", "bg_asteroid2.kbl"):
            with self.subTest(prefab=name):
                image = self.picture(name)
                self.assertEqual(image.shape[:2], (256, 256))
                self.assertEqual(self.placements[name].blend, "alpha")
                a = image[..., 3]
                solid = a > 0.99
                masks.append(solid)
                self.assertTrue(0.2 < solid.mean() < 0.7, "the rock fills a good part of its picture")
                rgb = image[..., :3][solid]
                self.assertLess(luminance(np.median(rgb, axis=0)), 0.3, "dark rock")
                sunlit = rgb[luminance(rgb) > np.percentile(luminance(rgb), 60)]
                colour = sunlit.mean(axis=0)
                self.assertGreater(colour[0], colour[2], "brownish grey where it is lit, not blue")
                self.assertLess((colour.max() - colour.min()) / colour.max(), 0.4, "not strongly coloured")
                h, w = a.shape
                yy, xx = np.mgrid[0:h, 0:w] + 0.5
                cx, cy = xx[solid].mean(), yy[solid].mean()
                lum = luminance(image[..., :3]) * solid
                lit = np.array([(lum * (xx - cx)).sum(), (lum * (yy - cy)).sum()])
                lit /= np.linalg.norm(lit)
                self.assertGreater(float(lit @ toward), math.cos(math.radians(30)), "lit from the sun's side")
                # The rim: the outermost few pixels of the rock, on either side.
                inner = solid.copy()
                for _ in range(4):
                    shrunk = inner.copy()
                    shrunk[1:-1, 1:-1] &= inner[:-2, 1:-1] & inner[2:, 1:-1] & inner[1:-1, :-2] & inner[1:-1, 2:]
                    inner = shrunk
                edge = solid & ~inner
                side = (xx - cx) * toward[0] + (yy - cy) * toward[1]
                reach = np.abs(side[solid]).max()
                sunny = lum[edge & (side > 0.4 * reach)].mean()
                shady = lum[edge & (side < -0.4 * reach)].mean()
                self.assertGreater(sunny, 3.0 * shady)
                self.assertGreater(sunny, 0.25, "a bright rim")
        overlap = (masks[0] & masks[1]).sum() / float((masks[0] | masks[1]).sum())
        self.assertLess(overlap, 0.85, "two different shapes")


if __name__ == "__main__":
    unittest.main()
