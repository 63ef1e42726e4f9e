#!/usr/bin/python3
"""Checks the station and forge pictures made by make_station.py, their prefabs and their shaders:

    /usr/bin/python3 tools/art/test_station.py

Makes every picture twice into a temporary folder, then checks sizes, formats, borders and that two
runs give the same bytes; lays the pictures out in the world the way the prefabs place them and checks
that the pieces meet (quarters, core, docks, pipes, forges, walls); and checks what the shaders rely on
in the pictures (the forge's turning bands, the pipe's glass channel and the mask's rows).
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
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "data")
sys.path.insert(0, HERE)

import make_station  # noqa: E402
import station  # noqa: E402

# name: (width, height, mode)
SIZES = {
    "station_shadow.png": (512, 512, "RGBA"),
    "station_frame_tl.png": (1024, 1024, "RGBA"),
    "station_frame_tr.png": (1024, 1024, "RGBA"),
    "station_frame_bl.png": (1024, 1024, "RGBA"),
    "station_frame_br.png": (1024, 1024, "RGBA"),
    "station_center.png": (768, 768, "RGBA"),
    "station_wall.png": (1344, 384, "RGBA"),
    "station_pipe.png": (2048, 128, "RGBA"),
    "station_pipe_mask.png": (256, 128, "RGB"),
    "forge_green.png": (375, 375, "RGBA"),
    "forge_blue.png": (375, 375, "RGBA"),
    "forge_red.png": (375, 375, "RGBA"),
}
QUADRANTS = ("tl", "tr", "bl", "br")
PIPES = ("n", "se", "sw")
WALLS = ("s", "nw", "ne")
FORGES = ("green", "blue", "red")

# The prefab files the game loads, and the game's rules for them.
PREFABS = (["station_anchor", "station_wall_anchor", "station_center"]
           + ["station_frame_" + q for q in QUADRANTS] + ["station_pipe_" + p for p in PIPES]
           + ["station_wall_" + w for w in WALLS] + ["forge_" + f for f in FORGES])
STATION_ORDERS = (20, 40)  # the "bg" orders kept for the station
FORGE_BAKE = 375  # the size of the render texture a forge is baked into


def read_kbl(path):
    """A prefab or the catalogue: JSON with // comments."""
    with open(path) as f:
        text = "\n".join(re.sub(r"^((?:[^\"/]|\"[^\"]*\")*)//.*$", r"\1", line) for line in f.read().split("\n"))
    return json.loads(text)


def prefab(name):
    return read_kbl(os.path.join(DATA, "station", name + ".kbl"))


def luminance(rgb):
    return rgb[..., 0] * 0.299 + rgb[..., 1] * 0.587 + rgb[..., 2] * 0.114


class Sprite:
    """A picture placed in the world the way the engine draws a prefab's renderer (centred on its
    position, turned clockwise by its rotation, scaled by its scale)."""

    def __init__(self, image, transform):
        self.image = image
        self.position = transform.get("position", [0.0, 0.0])[:2]
        self.rotation = math.radians(transform.get("rotation", 0.0))
        self.scale = transform.get("scale", [1.0, 1.0])

    def texel(self, x, y):
        """Continuous texel coordinates (u across, v down) of world points (x, y)."""
        dx, dy = np.asarray(x, float) - self.position[0], np.asarray(y, float) - self.position[1]
        c, s = math.cos(self.rotation), math.sin(self.rotation)
        lx, ly = (dx * c + dy * s) / self.scale[0], (-dx * s + dy * c) / self.scale[1]
        h, w = self.image.shape[:2]
        return lx + w / 2.0, ly + h / 2.0

    def at(self, x, y):
        """The picture's RGBA at world points (nearest texel), transparent outside it."""
        u, v = self.texel(x, y)
        h, w = self.image.shape[:2]
        inside = (u >= 0) & (u < w) & (v >= 0) & (v < h)
        iu = np.clip(np.floor(u).astype(int), 0, w - 1)
        iv = np.clip(np.floor(v).astype(int), 0, h - 1)
        out = self.image[iv, iu]
        return np.where(inside[..., None], out, 0.0)

    def world(self, u, v):
        """World points of texel coordinates."""
        h, w = self.image.shape[:2]
        lx, ly = (np.asarray(u, float) - w / 2.0) * self.scale[0], (np.asarray(v, float) - h / 2.0) * self.scale[1]
        c, s = math.cos(self.rotation), math.sin(self.rotation)
        return lx * c - ly * s + self.position[0], lx * s + ly * c + self.position[1]


def polar(r, degrees):
    a = np.radians(degrees)
    return r * np.cos(a), r * np.sin(a)


def angle_gap(a, b):
    return np.abs((np.asarray(a) - b + 180.0) % 360.0 - 180.0)


class Station(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.first = os.path.join(cls.tmp.name, "first")
        cls.second = os.path.join(cls.tmp.name, "second")
        make_station.main(["--out", cls.first])
        station.body.cache_clear()  # the second run draws the body afresh too
        make_station.main(["--out", cls.second])
        cls.images = {name: np.asarray(Image.open(os.path.join(cls.first, name))).astype(np.float64) / 255.0
                      for name in SIZES}
        catalogue = read_kbl(os.path.join(DATA, "assets.kbl"))["assets"]
        cls.textures = catalogue["textures"]
        cls.shaders = catalogue["shaders"]
        cls.sprites = {}
        for name in PREFABS:
            components = prefab(name)["components"]
            if "renderer" in components:
                picture = os.path.basename(cls.textures[components["renderer"]["texture"]])
                cls.sprites[name] = Sprite(cls.images[picture], components["transform"])

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    # --- the pictures ---------------------------------------------------------------------------------

    def test_every_picture_is_made_at_its_size(self):
        self.assertEqual(sorted(os.listdir(self.first)), sorted(SIZES))
        for name, (w, h, mode) in SIZES.items():
            with self.subTest(name=name):
                image = Image.open(os.path.join(self.first, name))
                self.assertEqual((image.size, image.mode), ((w, h), mode))

    def test_same_bytes_every_run(self):
        for name in SIZES:
            with self.subTest(name=name):
                self.assertTrue(filecmp.cmp(os.path.join(self.first, name), os.path.join(self.second, name), False))

    def test_outer_borders_are_clear(self):
        """No sprite shows a hard cut; the body's quarters are clear on their outer sides only."""
        for name, (_, _, mode) in SIZES.items():
            if mode != "RGBA":
                continue
            a = self.images[name][..., 3]
            sides = {"top": a[0], "bottom": a[-1], "left": a[:, 0], "right": a[:, -1]}
            if name.startswith("station_frame_"):
                q = name[len("station_frame_"):-4]
                sides = {k: v for k, v in sides.items() if k == ("top" if q[0] == "t" else "bottom")
                         or k == ("left" if q[1] == "l" else "right")}
            for side, edge in sides.items():
                with self.subTest(name=name, side=side):
                    self.assertLessEqual(edge.max(), 2 / 255.0)

    def test_quarters_meet_without_a_seam(self):
        """Across the cuts between quarters the picture changes no more than between two neighbouring
        lines elsewhere (a few features may start right on a cut, so the typical change is compared)."""
        img = {q: self.images[f"station_frame_{q}.png"] for q in QUADRANTS}
        cases = [  # (cut, last line of one side, first line of the other, two neighbouring lines)
            ("tl|tr", img["tl"][:, -1], img["tr"][:, 0], (img["tl"][:, -3], img["tl"][:, -2])),
            ("bl|br", img["bl"][:, -1], img["br"][:, 0], (img["bl"][:, -3], img["bl"][:, -2])),
            ("tl/bl", img["tl"][-1], img["bl"][0], (img["tl"][-3], img["tl"][-2])),
            ("tr/br", img["tr"][-1], img["br"][0], (img["tr"][-3], img["tr"][-2])),
        ]
        for name, one, other, (p, q) in cases:
            with self.subTest(cut=name):
                shown = (one[:, 3] > 0.05) | (other[:, 3] > 0.05)
                self.assertGreater(shown.mean(), 0.3, "the cut runs through the station")
                across = np.abs(one - other).mean(axis=1)[shown]
                beside = np.abs(p - q).mean(axis=1)[shown]
                self.assertLess(np.percentile(across, 75), 2.0 * np.percentile(beside, 75) + 0.004)

    def test_hull_is_calm_under_the_action(self):
        """The body is mid-dark steel with lights as accents, so ships and shots stand out over it."""
        body = np.concatenate([self.images[f"station_frame_{q}.png"] for q in QUADRANTS])
        solid = body[body[..., 3] > 0.95]
        lum = luminance(solid[:, :3])
        self.assertGreater(len(solid), 0.25 * body.shape[0] * body.shape[1])
        self.assertTrue(0.12 < np.median(lum) < 0.38, np.median(lum))
        self.assertLess((lum > 0.8).mean(), 0.02)
        hue = solid[:, :3][lum < 0.6].mean(axis=0)
        self.assertTrue(hue[2] > hue[1] > hue[0], "steel blue-grey")

    def test_shadow_darkens_the_middle_and_fades_out(self):
        image = self.images["station_shadow.png"]
        sky = 0.5
        over_sky = luminance(image[..., :3]) * image[..., 3] + sky * (1.0 - image[..., 3])
        self.assertLess(over_sky[256, 256], 0.6 * sky)
        self.assertAlmostEqual(float(over_sky[256, 505]), sky, delta=0.01)

    # --- the pieces in the world ----------------------------------------------------------------------

    def body_alpha(self, x, y):
        return np.max([self.sprites["station_frame_" + q].at(x, y)[..., 3] for q in QUADRANTS], axis=0)

    def test_quarters_tile_the_body_around_the_centre(self):
        """Each quarter's inner corner is the station's centre, and together they cover every angle."""
        for q in QUADRANTS:
            with self.subTest(quarter=q):
                sprite = self.sprites["station_frame_" + q]
                h, w = sprite.image.shape[:2]
                corner = (w if q[1] == "l" else 0, h if q[0] == "t" else 0)
                self.assertTrue(np.allclose(sprite.world(*corner), (0.0, 0.0), atol=0.5))
        # The deck is whole: a ring through the middle of it is opaque all the way round.
        x, y = polar(0.5 * (station.DECK[0] + station.DECK[1]), np.arange(0.0, 360.0, 0.25))
        self.assertGreater(self.body_alpha(x, y).min(), 0.95)

    def test_core_covers_the_middle_of_the_body(self):
        core = self.sprites["station_center"]
        r = np.linspace(0.0, station.SPOKES[0] + 10.0, 60)
        rr, aa = np.meshgrid(r, np.arange(0.0, 360.0, 3.0))
        x, y = polar(rr, aa)
        self.assertGreater(core.at(x, y)[..., 3].min(), 0.95)
        # ... and fades out over the habitat ring, not before the spokes start.
        x, y = polar(station.TORUS[0] + 60.0, np.arange(0.0, 360.0, 5.0))
        self.assertLess(core.at(x, y)[..., 3].max(), 0.05)

    def test_pipes_run_from_a_dock_to_their_forge(self):
        for p in PIPES:
            with self.subTest(pipe=p):
                sprite = self.sprites["station_pipe_" + p]
                forge_name = station.PIPE_FORGE[p]
                forge = self.sprites["forge_" + forge_name]
                radius = prefab("forge_" + forge_name)["components"]["physics"]["radius"] * forge.scale[0]
                h, w = sprite.image.shape[:2]
                start, end = sprite.world(0.0, h / 2.0), sprite.world(w, h / 2.0)
                # The station's end is hidden under its dock and the other end under its forge's body.
                self.assertLess(math.hypot(*start), station.DOCK[1] - 30.0)
                self.assertGreater(self.body_alpha(*start), 0.95)
                self.assertLess(math.hypot(end[0] - forge.position[0], end[1] - forge.position[1]), 0.6 * radius)
                # Along the way the pipe's sides are covered where it enters the dock and the forge.
                for t in (12.0, w - 12.0):
                    for v in (h / 2.0 - station.PIPE_EDGE, h / 2.0 + station.PIPE_EDGE):
                        x, y = sprite.world(t, v)
                        cover = self.body_alpha(x, y) if t < w / 2 else forge.at(x, y)[..., 3]
                        self.assertGreater(float(cover), 0.95, (t, v))

    def test_forges_sit_at_their_angles_facing_the_station(self):
        for name in FORGES:
            with self.subTest(forge=name):
                components = prefab("forge_" + name)["components"]
                angle, _ = station.FORGES[name]
                sprite = self.sprites["forge_" + name]
                self.assertTrue(np.allclose(sprite.position, polar(station.FORGE_DISTANCE, angle), atol=1.0))
                self.assertEqual(components["physics"]["bodytype"], "static")
                self.assertEqual(components["physics"]["shape"], "circle")
                self.assertEqual(components["renderer"]["shader"], "forge")
                # The socket (the picture's left side) points at the station's centre.
                h, w = sprite.image.shape[:2]
                socket = np.array(sprite.world(w * 0.08, h / 2.0)) - sprite.position
                towards = -np.asarray(sprite.position) / np.linalg.norm(sprite.position)
                self.assertGreater(float(np.dot(socket / np.linalg.norm(socket), towards)), 0.999)

    def test_forge_body_matches_its_physics(self):
        """Ships bump into what they see: the picture is solid inside the physics circle."""
        for name in FORGES:
            with self.subTest(forge=name):
                radius = prefab("forge_" + name)["components"]["physics"]["radius"]
                image = self.images[f"forge_{name}.png"]
                n = image.shape[0]
                ys, xs = np.mgrid[0:n, 0:n] + 0.5
                r = np.hypot(xs - n / 2.0, ys - n / 2.0)
                self.assertGreater(image[..., 3][r < radius - 1.5].min(), 0.97)
                ring = (r > radius + 8.0) & (r < radius + 14.0)
                self.assertLess(image[..., 3][ring].mean(), 0.8, "the physics circle is not far inside the hull")

    def test_forges_are_baked_one_to_one_and_wear_their_colour(self):
        dominant = {"green": 1, "blue": 2, "red": 0}
        for name in FORGES:
            with self.subTest(forge=name):
                image = self.images[f"forge_{name}.png"]
                self.assertEqual(image.shape[:2], (FORGE_BAKE, FORGE_BAKE))
                lit = image[..., :3][(image[..., 3] > 0.5) & (image[..., :3].max(axis=2) > 0.6)]
                mean = lit.mean(axis=0)
                self.assertEqual(int(np.argmax(mean)), dominant[name])
                spread = np.sort(mean)
                self.assertGreater(spread[2] - spread[1], 0.15, "a clear colour, not grey")

    def test_walls_stand_between_the_docks(self):
        docks = list(station.PIPE_ANGLES.values())
        dock_half_angle = math.degrees(math.atan2(station.DOCK_WIDTH[0] / 2.0, station.DOCK[0]))
        for name in WALLS:
            with self.subTest(wall=name):
                components = prefab("station_wall_" + name)
                self.assertEqual(components["parent"], "station_walls")
                sprite = self.sprites["station_wall_" + name]
                angle = station.WALL_ANGLES[name]
                a = sprite.image[..., 3]
                v, u = np.nonzero(a > 0.9)
                x, y = sprite.world(u + 0.5, v + 0.5)
                angles = np.degrees(np.arctan2(y, x))
                self.assertLess(angle_gap(angles, angle).max(), station.WALL_HALF_SPAN + 2.0)
                for dock in docks:
                    self.assertGreater(angle_gap(angles, dock).min(), dock_half_angle)
                r = np.hypot(x, y)
                self.assertGreater(r.min(), station.DECK[1] - 40.0, "the wall stands on the rim")
                self.assertLess(r.max(), station.WALL[1] + 20.0)

    def test_everything_fits_the_arena(self):
        """The outermost opaque texel of any piece lies well inside the arena's 6800 px radius."""
        far = 0.0
        for name, sprite in self.sprites.items():
            v, u = np.nonzero(sprite.image[..., 3] > 0.5)
            x, y = sprite.world(u + 0.5, v + 0.5)
            far = max(far, float(np.hypot(x, y).max()))
        self.assertLess(far, 5800.0 - 150.0, "enemies spawn at 5800 px and must not appear inside a forge")

    # --- prefabs and catalogue -------------------------------------------------------------------------

    def test_prefabs_follow_the_games_rules(self):
        for name in PREFABS:
            with self.subTest(prefab=name):
                data = prefab(name)
                kind, order = data["layer"]
                self.assertEqual(kind, "bg")
                self.assertTrue(STATION_ORDERS[0] <= order <= STATION_ORDERS[1])
                components = data["components"]
                self.assertIn("transform", components)
                self.assertEqual("physics" in components, name.startswith("forge_"))
                renderer = components.get("renderer")
                if renderer:
                    self.assertIn(renderer["texture"], self.textures)
                if name.startswith("station_pipe_"):
                    self.assertEqual(renderer["shader"], "station_pipe")
        self.assertEqual(prefab("station_anchor")["tag"], "station")
        self.assertEqual(prefab("station_wall_anchor")["tag"], "station_walls")
        for name in ("station_anchor", "station_wall_anchor"):
            self.assertEqual(prefab(name)["components"]["transform"]["position"][:2], [0, 0])

    def test_stacking(self):
        """Shade under pipes under the body under the walls under the core; forges above their pipes."""
        order = {name: prefab(name)["layer"][1] for name in PREFABS}
        ranks = [["station_anchor"], ["station_pipe_" + p for p in PIPES],
                 ["station_frame_" + q for q in QUADRANTS], ["station_wall_" + w for w in WALLS],
                 ["station_center"]]
        for lower, upper in zip(ranks[:-1], ranks[1:]):
            self.assertLess(max(order[n] for n in lower), min(order[n] for n in upper), (lower, upper))
        for f in FORGES:
            self.assertGreater(order["forge_" + f], max(order["station_pipe_" + p] for p in PIPES))

    def test_catalogue_lists_every_picture(self):
        listed = {os.path.basename(path) for path in self.textures.values() if path.startswith("station/")}
        self.assertEqual(listed, {name for name in SIZES})
        for name in SIZES:
            self.assertTrue(os.path.exists(os.path.join(DATA, "station", name)), name)
        self.assertEqual(self.shaders["forge"], "effects/forge.frag")
        self.assertEqual(self.shaders["station_pipe"], "effects/station_pipe.frag")

    def test_total_size(self):
        total = sum(os.path.getsize(os.path.join(self.first, n)) for n in SIZES)
        self.assertLess(total, 12 * 1024 * 1024)

    # --- what the shaders rely on ---------------------------------------------------------------------

    def shader(self, name):
        with open(os.path.join(DATA, "effects", name)) as f:
            return f.read()

    def constant(self, source, name):
        match = re.search(r"const float %s = ([0-9.]+);" % name, source)
        self.assertIsNotNone(match, name)
        return float(match.group(1))

    def test_shaders_are_glsl_120_and_read_their_inputs(self):
        cases = [("forge.frag", ["u_texture", "u_time"]), ("station_pipe.frag", ["u_texture", "u_mask", "u_time"])]
        for name, uniforms in cases:
            with self.subTest(shader=name):
                source = self.shader(name)
                self.assertTrue(source.startswith("#version 120\n"))
                for uniform in uniforms:
                    declaration = re.search(r"uniform (sampler2D|float) %s;" % uniform, source)
                    self.assertIsNotNone(declaration, uniform)
                    self.assertRegex(source[declaration.end():], r"\b%s\b" % uniform, "used")
                self.assertIn("gl_Color", source)

    def test_forge_bands_turn_in_dark_symmetric_grooves(self):
        """The forge shader turns the rings by radius; where one band meets the next the picture must be
        the same all the way round, or the seams would show as the bands turn against each other."""
        source = self.shader("forge.frag")
        self.assertEqual(self.constant(source, "SIZE"), station.FORGE_SIZE)
        edges = [self.constant(source, n) for n in ("PORTAL_EDGE", "INNER_EDGE", "OUTER_EDGE")]
        self.assertEqual(edges, list(station.FORGE_BANDS))
        for name in FORGES:
            image = self.images[f"forge_{name}.png"]
            n = image.shape[0]
            ys, xs = np.mgrid[0:n, 0:n] + 0.5
            r = np.hypot(xs - n / 2.0, ys - n / 2.0)
            light = luminance(image[..., :3] * image[..., 3:4])
            for edge in edges:
                with self.subTest(forge=name, edge=edge):
                    # Every texel near the edge against the mean of the texels at the same radius.
                    near = np.abs(r - edge) < 1.5
                    bins = np.floor((r[near] - edge + 1.5) / 0.1).astype(int)
                    means = np.bincount(bins, light[near]) / np.maximum(np.bincount(bins), 1)
                    self.assertLess(np.abs(light[near] - means[bins]).max(), 0.03)

    def test_forge_rotors_have_something_to_turn(self):
        """Between the grooves, the rotors carry lights that move when the shader turns them."""
        for name in FORGES:
            image = self.images[f"forge_{name}.png"]
            n = image.shape[0]
            for r in (0.5 * (station.FORGE_INNER[0] + station.FORGE_INNER[1]), station.FORGE_NODE):
                with self.subTest(forge=name, radius=r):
                    t = np.radians(np.arange(0.0, 360.0, 1.0))
                    u, v = n / 2.0 + r * np.cos(t), n / 2.0 + r * np.sin(t)
                    lum = luminance(image[np.floor(v).astype(int), np.floor(u).astype(int), :3])
                    self.assertGreater(np.ptp(lum), 0.4)

    def test_pipe_mask_matches_the_glass_channel(self):
        """The energy (the mask's channel glow) shows exactly in the rows where the pipe is glass."""
        source = self.shader("station_pipe.frag")
        repeats = self.constant(source, "REPEATS")
        self.assertEqual(repeats * station.MASK_SIZE[0], station.PIPE_SIZE[0], "mask texels are pipe texels")
        mask = self.images["station_pipe_mask.png"]
        pipe = self.images["station_pipe.png"]
        # A plain stretch of pipe: between two clamps, away from any junction.
        column = pipe[:, station.PIPE_SIZE[0] // 2 + 128, 3]
        glass = column < 0.6
        channel = mask[:, 0, 2] > 0.1
        self.assertTrue(channel.any())
        self.assertTrue(np.array_equal(glass & (np.abs(np.arange(128) + 0.5 - 64) < 30), channel))
        # The rows just outside the channel are solid rail, so the glow does not leak through the hull.
        rows = np.nonzero(channel)[0]
        self.assertGreater(column[rows.min() - 6], 0.95)
        self.assertGreater(column[rows.max() + 6], 0.95)

    def test_pipe_mask_wraps_and_flows(self):
        mask = self.images["station_pipe_mask.png"]
        # It repeats along the pipe: the last column leads into the first as smoothly as any two columns.
        steps = np.abs(np.diff(mask, axis=1)).max(axis=(0, 2))
        self.assertLess(np.abs(mask[:, 0] - mask[:, -1]).max(), steps.max() + 1e-9)
        # The channel's glow is the same in every column; the packets are not.
        self.assertLess(np.ptp(mask[..., 2], axis=1).max(), 2 / 255.0)
        packets = mask[64, :, 0]
        self.assertGreater(packets.max(), 0.9)
        self.assertLess(packets.min(), 0.1)
        # A packet's head leads: the light rises steeply at its front (towards the forge, +x) and trails
        # off slowly behind.
        head = int(np.argmax(packets))
        ahead = packets[(head + np.arange(1, 40)) % len(packets)]
        behind = packets[(head - np.arange(1, 40)) % len(packets)]
        self.assertGreater(behind.sum(), 1.5 * ahead.sum())


if __name__ == "__main__":
    unittest.main()
