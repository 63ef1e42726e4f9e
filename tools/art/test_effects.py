#!/usr/bin/python3
"""Checks the effect sprites and sheets:

    /usr/bin/python3 tools/art/test_effects.py

The pictures are made afresh into a temporary folder, so this also checks that the scripts run.
"""

import filecmp
import glob
import json
import os
import re
import sys
import tempfile
import unittest

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import effects  # noqa: E402
import make_effects  # noqa: E402

# name -> (width, height)
SIZES = {
    "explosion.png": (1024, 1024),
    "player_lash.png": (1152, 768),
    "player_cannon.png": effects.CANNON_SIZE,
    "player_glow.png": (256, 256),
    "player_spawn_halo.png": (512, 512),
    "player_stance_wave.png": (512, 512),
    "player_charge.png": (256, 128),
    "player_fade.png": (192, 192),
    "particle_smoke.png": (64, 64),
    "particle_spark.png": (32, 32),
    "particle_bit.png": (128, 128),
    "particle_glow.png": (32, 32),
    "arena_edge.png": effects.ARENA_EDGE_SIZE,
}

# Pictures the game tints: their lit pixels must be close to white (lowest channel at least this).
NEAR_WHITE = {
    "player_glow.png": 0.97,
    "player_stance_wave.png": 0.97,
    "particle_smoke.png": 0.97,
    "particle_spark.png": 0.97,
    "particle_bit.png": 0.97,
    "particle_glow.png": 0.97,
    "player_cannon.png": 0.97,
    "player_lash.png": 0.75,
}


def load(folder, name):
    return np.asarray(Image.open(os.path.join(folder, name))).astype(np.float64) / 255.0


def frames(sheet, name):
    fw, fh, cols, rows = effects.SHEETS[name]
    return [sheet[r * fh : (r + 1) * fh, c * fw : (c + 1) * fw] for r in range(rows) for c in range(cols)]


def lit(alpha):
    """The share of a frame's pixels that are visibly lit."""
    return float((alpha > 0.05).mean())


class Effects(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.first = os.path.join(cls.tmp.name, "first")
        cls.second = os.path.join(cls.tmp.name, "second")
        make_effects.main(["--out", cls.first])
        make_effects.main(["--out", cls.second])

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_picture_is_made(self):
        self.assertEqual(sorted(os.listdir(self.first)), sorted(SIZES))

    def test_sizes_and_mode(self):
        for name, size in SIZES.items():
            with self.subTest(name=name):
                image = Image.open(os.path.join(self.first, name))
                self.assertEqual(image.mode, "RGBA")
                self.assertEqual(image.size, size)

    def test_sheet_grids(self):
        for name, (fw, fh, cols, rows) in effects.SHEETS.items():
            with self.subTest(name=name):
                self.assertEqual(SIZES[name], (fw * cols, fh * rows))

    def test_same_bytes_every_run(self):
        for name in SIZES:
            with self.subTest(name=name):
                self.assertTrue(filecmp.cmp(os.path.join(self.first, name), os.path.join(self.second, name), False))

    def test_borders_transparent(self):
        """Nothing is cut off: every picture (every frame of a sheet) has a clear outer pixel ring."""
        for name in SIZES:
            image = load(self.first, name)
            parts = frames(image, name) if name in effects.SHEETS else [image]
            for i, part in enumerate(parts):
                with self.subTest(name=name, frame=i):
                    a = part[..., 3]
                    edge = np.concatenate([a[0], a[-1], a[:, 0], a[:, -1]])
                    self.assertLessEqual(edge.max(), 2 / 255.0)
                    if name not in effects.SHEETS:
                        self.assertGreater(a.max(), 0.3)

    def test_tinted_pictures_are_near_white(self):
        for name, lowest in NEAR_WHITE.items():
            with self.subTest(name=name):
                image = load(self.first, name)
                rgb = image[..., :3][image[..., 3] > 0.2]
                self.assertGreater(len(rgb), 0)
                self.assertGreaterEqual(np.percentile(rgb.min(axis=1), 5), lowest)

    def test_explosion_timeline(self):
        parts = frames(load(self.first, "explosion.png"), "explosion.png")
        alpha = [p[..., 3] for p in parts]
        cases = [
            # (frames, check, message)
            (range(0, 3), lambda a: a.max() > 0.99, "the flash is bright"),
            (range(0, 51), lambda a: lit(a) > 0.02, "the early and middle frames show something"),
            (range(61, 64), lambda a: a.max() < 0.02, "the last frames are empty"),
        ]
        for indices, check, message in cases:
            for i in indices:
                with self.subTest(frame=i, check=message):
                    self.assertTrue(check(alpha[i]))
        # The fireball cools: its mean colour turns from white-yellow to red over the first half.
        def warmth(part):
            a = part[..., 3:4]
            return float((part[..., 2:3] * a).sum() / max((part[..., 0:1] * a).sum(), 1e-9))
        self.assertGreater(warmth(parts[2]), 0.7)
        self.assertLess(warmth(parts[30]), 0.4)

    def test_lash_frames(self):
        parts = frames(load(self.first, "player_lash.png"), "player_lash.png")
        self.assertEqual(len(parts), effects.LASH_FRAMES)
        self.assertEqual(parts[0][..., 3].max(), 0.0)
        coverage = [lit(p[..., 3]) for p in parts]
        for i in range(1, 24):
            with self.subTest(frame=i):
                self.assertGreater(coverage[i], 0.002)
        full = max(coverage)
        self.assertGreaterEqual(max(coverage[6:12]), 0.9 * full, "full size around frames 6-11")
        self.assertLess(coverage[1], 0.3 * full, "the blade grows in")
        self.assertLess(coverage[23], 0.5 * full, "the blade thins out")

    def test_directional_sprites_point_right(self):
        # (name, largest top-to-bottom asymmetry allowed, whether the brightest column is right of the middle):
        # the charge's head leads, the cannon's hot core sits at the end nearest the ship.
        for name, asymmetry, head_leads in (("player_cannon.png", 0.02, False), ("player_charge.png", 0.6, True)):
            with self.subTest(name=name):
                a = load(self.first, name)[..., 3]
                h, w = a.shape
                # The tip (the lit pixel furthest along +x) is right of the middle and on the centre line.
                columns = np.nonzero((a > 0.3).any(axis=0))[0]
                tip = columns.max()
                self.assertGreater(tip, w * 0.6)
                self.assertAlmostEqual(float(np.argmax(a[:, tip])) + 0.5, h / 2.0, delta=1.0)
                self.assertEqual(int(np.argmax(a.sum(axis=0))) > w // 2 - 1, head_leads)
                self.assertLess(np.abs(a - a[::-1]).max(), asymmetry)

    def test_cannon_flare_starts_at_the_ships_nose(self):
        """Where the game puts the cannon at full size (65 px out, x scale 0.95 * 1.21, turned about the prefab's
        pivot, see PlayerCombat.cpp), the flare's hot core lies just ahead of the ship's nose and its light
        reaches well beyond it, on the ship's axis."""
        with open(os.path.join(ROOT, "data", "effects", "player_cannon.kbl")) as f:
            prefab = json.loads(re.sub(r"(^|\s)//[^\n]*", r"\1", f.read()))
        pivot_x, pivot_y = prefab["components"]["transform"]["pivot"]
        self.assertEqual(pivot_y, 0)
        ship = np.asarray(Image.open(os.path.join(ROOT, "data", "actors", "player.png"))).astype(np.float64) / 255.0
        nose = np.nonzero(ship[64, :128, 3] > 0.5)[0].max() + 1 - 64.0

        a = load(self.first, "player_cannon.png")[..., 3]
        w = a.shape[1]
        scale = 0.95 * 1.21

        def world(column):
            return 65.0 + (column + 0.5 - w / 2.0 - pivot_x) * scale

        core = world(int(np.argmax(a.sum(axis=0))))
        self.assertGreater(core, nose)
        self.assertLess(core, nose + 12.0)
        lit = np.nonzero(a[a.shape[0] // 2] > 0.05)[0]
        self.assertGreater(world(lit.max()), nose + 80.0)
        self.assertGreater(world(lit.min()), nose - 30.0, "the glow behind the core only touches the nose")

    def test_round_sprites_are_round(self):
        for name in ("player_glow.png", "player_spawn_halo.png", "player_stance_wave.png", "particle_glow.png"):
            with self.subTest(name=name):
                a = load(self.first, name)[..., 3]
                self.assertLess(np.abs(a - a.T).max(), 0.02)
                self.assertLess(np.abs(a - a[::-1]).max(), 0.02)

    def test_glow_falls_off_and_wave_is_a_ring(self):
        glow = load(self.first, "player_glow.png")[..., 3]
        row = glow[128, 128:]
        self.assertTrue(np.all(np.diff(row) <= 1e-9), "the halo fades outward")
        wave = load(self.first, "player_stance_wave.png")[..., 3]
        profile = wave[256, 256:]
        peak = int(np.argmax(profile))
        self.assertGreater(peak, 200)
        self.assertLess(profile[0], 0.1 * profile[peak], "the wave's middle is almost clear")

    def test_spawn_halo_is_a_dark_disc_wider_than_the_ship(self):
        """It shades the glare under the ship: dark everywhere, solid over the ship's half-length (about 50
        of the ship's 128 px at the same scale, so 50 of the disc's 256 px radius) and soft beyond."""
        halo = load(self.first, "player_spawn_halo.png")
        self.assertLess(halo[..., :3][halo[..., 3] > 0.01].max(), 0.05)
        profile = halo[256, 256:, 3]
        self.assertTrue(np.all(np.diff(profile) <= 1e-9), "the shade thins outward")
        self.assertGreater(profile[50], 0.97)
        self.assertGreater(profile[130], 0.25)
        self.assertLess(profile[130], 0.75)

    def test_fade_mostly_transparent(self):
        a = load(self.first, "player_fade.png")[..., 3]
        self.assertLess(a.mean(), 0.12)
        self.assertLess(a.max(), 0.8)

    def test_arena_edge_ring_is_the_games_arena_at_the_prefabs_scale(self):
        with open(os.path.join(ROOT, "data", "effects", "arena_edge.kbl")) as f:
            prefab = json.loads(re.sub(r"(^|\s)//[^\n]*", r"\1", f.read()))
        scale = prefab["components"]["transform"]["scale"]
        radii = set()
        for path in glob.glob(os.path.join(ROOT, "game", "**", "*.[ch]pp"), recursive=True):
            with open(path) as f:
                radii.update(float(r) for r in re.findall(r"\bArenaRadius\s*=\s*([0-9.]+)f?\s*;", f.read()))
        self.assertEqual(len(radii), 1, "the game states its arena radius once")
        self.assertEqual(scale[0], scale[1])
        self.assertAlmostEqual(effects.ARENA_EDGE_RADIUS * scale[0], radii.pop())

    def test_arena_edge_follows_the_ring_and_fades_out_at_its_ends(self):
        """The game places this picture by the arc's geometry: the brightest row of each lit column is on the
        circle, the peak is bright but under full alpha, the light fades toward both ends, and the inside
        (down, toward the arena) carries more light than the outside."""
        image = load(self.first, "arena_edge.png")
        a = image[..., 3]
        cx, top = effects.ARENA_EDGE_TOP
        radius = effects.ARENA_EDGE_RADIUS
        for column in (100, 256, 400, 511, 512, 640, 800, 920):
            with self.subTest(column=column):
                x = column + 0.5 - cx
                ring = top + radius - np.sqrt(radius**2 - x**2)
                self.assertAlmostEqual(float(np.argmax(a[:, column])) + 0.5, ring, delta=1.0)
        self.assertGreater(a.max(), 0.8)
        self.assertLess(a.max(), 0.95)
        # Mean column peaks over eighths of the width: they rise to the middle and fall beyond it.
        eighths = a.max(axis=0).reshape(8, -1).mean(axis=1)
        self.assertTrue(np.all(np.diff(eighths[:4]) > 0), eighths)
        self.assertTrue(np.all(np.diff(eighths[4:]) < 0), eighths)
        self.assertLess(max(a[:, :16].max(), a[:, -16:].max()), 0.02)
        light = image[..., :3].max(axis=2) * a
        middle = slice(384, 640)
        row = int(top)
        self.assertGreater(light[row + 8 : row + 60, middle].sum(), 4.0 * light[row - 60 : row - 8, middle].sum())

    def test_total_size(self):
        total = sum(os.path.getsize(os.path.join(self.first, n)) for n in SIZES)
        self.assertLess(total, 6 * 1024 * 1024)


if __name__ == "__main__":
    unittest.main()
