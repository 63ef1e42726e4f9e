#!/usr/bin/python3
"""Checks the ship, bullet, pickup and shield sprites made by make_ships.py.

    /usr/bin/python3 tools/art/test_ships.py

Makes every picture into a temporary folder, then checks sizes, frame grids, transparent borders,
that ships point to the right, that two runs give the same bytes, the rotary turret's muzzle flash
frame, the player's stance colours and that the boss's gun mouths are where the game fires from.
"""

import hashlib
import math
import os
import re
import sys
import tempfile
import unittest

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
BOSS_HEADER = os.path.join(HERE, "..", "..", "game", "Enemies", "EnemyBossRed.hpp")
sys.path.insert(0, HERE)

import make_ships  # noqa: E402
import ships  # noqa: E402

# name: (sheet size, frame size, frame count)
EXPECTED = {
    "actors/player.png": ((1024, 256), (128, 128), 16),
    "actors/enemy_basic.png": ((96, 96), (96, 96), 1),
    "actors/enemy_heavy.png": ((128, 128), (128, 128), 1),
    "actors/enemy_leech.png": ((96, 96), (96, 96), 1),
    "actors/enemy_hugger.png": ((96, 96), (96, 96), 1),
    "actors/enemy_rotary.png": ((1536, 768), (96, 96), 128),
    "actors/enemy_boss_red.png": ((640, 640), (640, 640), 1),
    "effects/boss_red_shield.png": ((768, 768), (768, 768), 1),
    "bullets/playerbullet.png": ((96, 96), (96, 96), 1),
    "bullets/enemy_basic.png": ((24, 24), (24, 24), 1),
    "bullets/enemy_heavy.png": ((32, 32), (32, 32), 1),
    "bullets/enemy_rotary.png": ((24, 24), (24, 24), 1),
    "bullets/boss_red_bullet.png": ((40, 40), (40, 40), 1),
    "fluxicle.png": ((32, 32), (32, 32), 1),
}

# Ships with engines, whose fire must trail to the left (they point right).
POINTING_RIGHT = ["actors/player.png", "actors/enemy_basic.png", "actors/enemy_heavy.png",
                  "actors/enemy_boss_red.png"]
# Ships drawn symmetric about their flight axis.
SYMMETRIC = POINTING_RIGHT + ["actors/enemy_leech.png", "actors/enemy_hugger.png"]

# (name, hue test on the glow colours): the dominant channel of the average of semi-transparent glow.
COLOURS = [
    ("actors/enemy_basic.png", lambda r, g, b: r > g and b > g),  # violet-magenta
    ("actors/enemy_hugger.png", lambda r, g, b: r > g > b),  # amber
    ("actors/enemy_leech.png", lambda r, g, b: r > 2 * g and r > 2 * b),  # red
    ("actors/enemy_rotary.png", lambda r, g, b: b > r),  # ice-blue
    ("actors/enemy_boss_red.png", lambda r, g, b: r > 2 * g),  # crimson
    ("effects/boss_red_shield.png", lambda r, g, b: r > 2 * g),
    ("fluxicle.png", lambda r, g, b: b > r and g > r),  # cyan
]


def frames(image, frame_size):
    fw, fh = frame_size
    h, w = image.shape[:2]
    return [image[r * fh:(r + 1) * fh, c * fw:(c + 1) * fw] for r in range(h // fh) for c in range(w // fw)]


class ShipSprites(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.out = cls.tmp.name
        make_ships.main(["--out", cls.out])

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def load(self, name):
        image = Image.open(os.path.join(self.out, name))
        self.assertEqual(image.mode, "RGBA", name)
        return np.asarray(image).astype(np.float64) / 255.0

    def test_every_picture_is_made(self):
        self.assertEqual(set(make_ships.PICTURES), set(EXPECTED))

    def test_sizes_and_frame_grids(self):
        for name, (sheet, frame, count) in EXPECTED.items():
            with self.subTest(name=name):
                image = self.load(name)
                self.assertEqual((image.shape[1], image.shape[0]), sheet)
                self.assertEqual(sheet[0] % frame[0], 0)
                self.assertEqual(sheet[1] % frame[1], 0)
                self.assertEqual((sheet[0] // frame[0]) * (sheet[1] // frame[1]), count)

    def test_frames_have_transparent_borders_and_content(self):
        for name, (_, frame, _) in EXPECTED.items():
            for i, f in enumerate(frames(self.load(name), frame)):
                with self.subTest(name=name, frame=i):
                    alpha = f[..., 3]
                    edge = np.concatenate([alpha[0], alpha[-1], alpha[:, 0], alpha[:, -1]])
                    self.assertLess(edge.max(), 0.02)
                    self.assertGreater((alpha > 0.5).mean(), 0.01)  # something solid or bright is drawn

    def test_player_bolt_is_a_round_white_core_in_a_halo(self):
        """The game tints the bolt and never turns it: it must be white and round. Its solid core fills the
        middle and the halo fades through the outer half, still visible there at a quarter of the size."""
        bolt = self.load("bullets/playerbullet.png")
        alpha = bolt[..., 3]
        for name, turned in (("mirrored", alpha[::-1]), ("flipped", alpha[:, ::-1]), ("transposed", alpha.T)):
            with self.subTest(symmetry=name):
                self.assertLess(np.abs(alpha - turned).max(), 0.02)
        lit = bolt[..., :3][alpha > 0.02]
        self.assertGreaterEqual(lit.min(), 0.97)
        half = alpha.shape[0] // 2
        profile = alpha[half, half:]
        self.assertTrue(np.all(np.diff(profile) <= 1e-9), "the light fades outward")
        solid = int(np.count_nonzero(profile > 0.99))
        self.assertGreaterEqual(solid, 10)
        self.assertLessEqual(solid, half * 0.4)
        self.assertGreater(profile[half // 2], 0.3)
        self.assertGreater(profile[int(half * 0.8)], 0.1)

    def test_shield_is_clear_in_the_middle_and_bright_at_the_rim(self):
        alpha = self.load("effects/boss_red_shield.png")[..., 3]
        self.assertLess(alpha[284:484, 284:484].max(), 0.1)
        self.assertGreater(alpha[384, 384 + 352], 0.8)

    def test_ships_point_right(self):
        for name in POINTING_RIGHT:
            with self.subTest(name=name):
                f = frames(self.load(name), EXPECTED[name][1])[0]
                w = f.shape[1]
                # Engine fire trails behind the ship: the glow outside the hull lies mostly on the left.
                loose = f[..., :3].sum(axis=2) * f[..., 3] * (f[..., 3] < 0.9)
                self.assertGreater(loose[:, : w // 2].sum(), 1.3 * loose[:, w // 2:].sum())

    def test_hulls_are_mirror_symmetric(self):
        for name in SYMMETRIC:
            with self.subTest(name=name):
                f = frames(self.load(name), EXPECTED[name][1])[0]
                self.assertLess(np.abs(f[..., 3] - f[::-1, :, 3]).mean(), 0.01)

    def test_glow_colours(self):
        for name, check in COLOURS:
            with self.subTest(name=name):
                f = self.load(name)
                glow = (f[..., 3] > 0.05) & (f[..., 3] < 0.6)
                r, g, b = (f[..., :3][glow]).mean(axis=0)
                self.assertTrue(check(r, g, b), (r, g, b))

    def test_player_stances(self):
        sheet = self.load("actors/player.png")
        for row, (hot, cold) in enumerate(((1, 0), (0, 1))):
            for i, f in enumerate(frames(sheet, (128, 128))[row * 8:(row + 1) * 8]):
                with self.subTest(row=row, frame=i):
                    glow = (f[..., 3] > 0.05) & (f[..., 3] < 0.6)
                    mean = f[..., :3][glow].mean(axis=0)
                    self.assertGreater(mean[hot], mean[cold])

    def test_player_silhouette_is_a_dark_rim_in_a_stance_glow(self):
        """Above the hull's edge, at three places along it: first the dark rim (which reads over the bright
        core and the grey deck), then the soft glow in the stance's colour (which reads over dark space)."""
        hull = ships.paint(ships.PLAYER_SIZE, ships._player_hull)[..., 3]
        sheet = frames(self.load("actors/player.png"), (128, 128))
        for row, (hot, cold) in enumerate(((1, 0), (0, 1))):
            f = sheet[row * 8]
            for column in (40, 64, 90):  # the wing, the waist, the nose
                edge = next(r for r in range(64, 0, -1) if hull[r, column] < 0.5)
                with self.subTest(row=row, column=column):
                    rim = f[edge - 2, column]
                    self.assertGreater(rim[3], 0.85)
                    self.assertLess(rim[:3] @ (0.2126, 0.7152, 0.0722), 0.15)
                    glow = f[edge - 7, column]
                    self.assertGreater(glow[3], 0.15)
                    self.assertLess(glow[3], 0.75, "a soft glow, not a second hull")
                    self.assertGreater(glow[hot], 2.0 * glow[cold])
                    self.assertGreater(glow[hot], 0.6)

    def test_player_engine_flickers_and_hull_stays(self):
        sheet = self.load("actors/player.png")
        row = frames(sheet, (128, 128))[:8]
        engine = [f[56:72, 4:26, :3].sum() for f in row]  # the exhaust behind the tail
        self.assertGreater(max(engine) / min(engine), 1.02)
        hull = [f[30:100, 40:110, 3] for f in row]
        for f in hull[1:]:
            self.assertLess(np.abs(f - hull[0]).max(), 0.05)

    def test_rotary_flash_is_frame_123(self):
        sheet = self.load("actors/enemy_rotary.png")
        light = [(f[..., :3] * f[..., 3:]).sum() for f in frames(sheet, (96, 96))]
        self.assertEqual(int(np.argmax(light)), 123)
        build = [light[k] for k in (64, 80, 96, 108, 116, 120, 122, 123)]
        self.assertTrue(all(b > a for a, b in zip(build, build[1:])), "charge builds up to the flash")
        cool = light[123:]
        self.assertTrue(all(b < a for a, b in zip(cool, cool[1:])), "the gun cools after the flash")

    def test_rotary_idle_loops(self):
        sheet = self.load("actors/enemy_rotary.png")
        idle = frames(sheet, (96, 96))[:64]
        steps = [np.abs(idle[(i + 1) % 64] - idle[i]).mean() for i in range(64)]
        # The jump from the last frame back to the first is no bigger than any other step.
        self.assertLessEqual(steps[63], max(steps[:63]) * 1.05)
        self.assertGreater(min(steps), 0.0)

    def test_boss_guns_are_where_the_game_fires_them(self):
        """The script draws the gun mouths at the game's figures; the data tests check the shipped picture."""
        with open(BOSS_HEADER) as f:
            header = f.read()
        angles = re.search(r"GunAngles\{([^}]*)\}", header).group(1)
        reach = re.search(r"GunReach = ([0-9.]+)f", header).group(1)
        self.assertEqual(ships.BOSS_GUN_DEGREES, tuple(float(a.strip().rstrip("f")) for a in angles.split(",")))
        self.assertEqual(ships.BOSS_GUN_REACH, float(reach))
        alpha = self.load("actors/enemy_boss_red.png")[..., 3]
        for (x, y), angle in zip(ships.boss_muzzles(), ships.BOSS_GUN_ANGLES):
            with self.subTest(degrees=math.degrees(angle)):
                def at(r):
                    return alpha[int(320.0 + y + r * math.sin(angle)), int(320.0 + x + r * math.cos(angle))]
                self.assertGreater(min(at(-1.0), at(-30.0)), 0.9, "solid at the mouth and along the barrel")
                self.assertLess(at(14.0), 0.3, "clear ahead of the mouth")

    def test_same_bytes_on_every_run(self):
        with tempfile.TemporaryDirectory() as again:
            make_ships.main(["--out", again])
            for name in EXPECTED:
                with self.subTest(name=name):
                    digests = []
                    for d in (self.out, again):
                        with open(os.path.join(d, name), "rb") as f:
                            digests.append(hashlib.sha256(f.read()).hexdigest())
                    self.assertEqual(digests[0], digests[1])

    def test_total_size_is_small(self):
        total = sum(os.path.getsize(os.path.join(self.out, n)) for n in EXPECTED)
        self.assertLess(total, 6_000_000)


if __name__ == "__main__":
    unittest.main()
