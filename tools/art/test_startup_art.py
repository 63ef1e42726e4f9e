#!/usr/bin/python3
"""Checks the start-up pictures and the post-processing shader:

    /usr/bin/python3 tools/art/test_startup_art.py

The pictures are made afresh into a temporary folder, so this also checks that the scripts run.
"""

import filecmp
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

import artkit  # noqa: E402
import glyphs  # noqa: E402
import hexgrid  # noqa: E402
import make_startup_art  # noqa: E402
import testkit  # noqa: E402

SHADER = os.path.join(HERE, "..", "..", "data", "effects", "scanlinevignette.frag")


def load(folder, name):
    image = Image.open(os.path.join(folder, name))
    return image, np.asarray(image).astype(np.float64) / 255.0


class Pictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.first = os.path.join(cls.tmp.name, "first")
        cls.second = os.path.join(cls.tmp.name, "second")
        testkit.make_quietly(make_startup_art.main, ["--out", cls.first], ["--out", cls.second])

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_files(self):
        # (name, size, PIL mode, largest file in bytes)
        cases = [
            ("loading.png", (1500, 380), "RGBA", 400_000),
            ("hexgrid.png", hexgrid.TILE, "L", 2_000),
            ("mousecursor.png", (76, 76), "RGBA", 20_000),
        ]
        self.assertEqual(sorted(make_startup_art.PICTURES), sorted(name for name, *_ in cases))
        for name, size, mode, largest in cases:
            with self.subTest(name=name):
                image, _ = load(self.first, name)
                self.assertEqual(image.size, size)
                self.assertEqual(image.mode, mode)
                self.assertLessEqual(os.path.getsize(os.path.join(self.first, name)), largest)
                self.assertTrue(filecmp.cmp(os.path.join(self.first, name), os.path.join(self.second, name),
                                            shallow=False), "two runs gave different bytes")

    def test_mirror_symmetry(self):
        # Pictures whose centre is a hot spot or that the shader may sample upside down must be symmetric.
        # (name, channel, flips that must leave the picture unchanged)
        cases = [
            ("mousecursor.png", 3, ("left-right", "top-bottom", "diagonal")),
            ("hexgrid.png", None, ("left-right", "top-bottom")),
        ]
        flips = {
            "left-right": lambda a: a[:, ::-1],
            "top-bottom": lambda a: a[::-1, :],
            "diagonal": lambda a: a.T,
        }
        for name, channel, wanted in cases:
            _, pixels = load(self.first, name)
            plane = pixels if channel is None else pixels[..., channel]
            for flip in wanted:
                with self.subTest(name=name, flip=flip):
                    self.assertLessEqual(np.abs(flips[flip](plane) - plane).max(), 1.5 / 255.0)

    def test_cursor(self):
        _, pixels = load(self.first, "mousecursor.png")
        alpha = pixels[..., 3]
        yy, xx = np.mgrid[0:76, 0:76] + 0.5
        # The hot spot (38, 38) is the drawing's centre of mass.
        self.assertAlmostEqual((alpha * xx).sum() / alpha.sum(), 38.0, delta=0.05)
        self.assertAlmostEqual((alpha * yy).sum() / alpha.sum(), 38.0, delta=0.05)
        radius = np.hypot(xx - 38.0, yy - 38.0)
        # A tiny dot on the hot spot, then an open gap before the arms start.
        self.assertGreater(alpha[radius < 1.0].min(), 0.9)
        self.assertLess(alpha[(radius > 4.5) & (radius < 5.5)].max(), 0.2)
        # Visible on any background: both bright opaque strokes and a dark opaque rim.
        luma = pixels[..., :3] @ np.array([0.299, 0.587, 0.114])
        self.assertGreater(np.count_nonzero((alpha > 0.95) & (luma > 0.85)), 100)
        self.assertGreater(np.count_nonzero((alpha > 0.8) & (luma < 0.1)), 100)
        # It fits in the picture: at most the last breath of the shadow reaches the edge.
        self.assertLessEqual(alpha[[0, -1], :].max(), 2.0 / 255.0)
        self.assertLessEqual(alpha[:, [0, -1]].max(), 2.0 / 255.0)

    def test_loading_card(self):
        _, pixels = load(self.first, "loading.png")
        alpha = pixels[..., 3]
        light = pixels[..., :3] * alpha[..., None]
        # Transparent border: the card never shows an edge on the loading screen.
        for name, band in [("top", alpha[:8]), ("bottom", alpha[-8:]), ("left", alpha[:, :8]),
                           ("right", alpha[:, -8:])]:
            with self.subTest(border=name):
                self.assertEqual(band.max(), 0.0)
        # The artwork is balanced around the sprite origin (750, 190).
        yy, xx = np.mgrid[0:380, 0:1500] + 0.5
        self.assertAlmostEqual((alpha * xx).sum() / alpha.sum(), 750.0, delta=20.0)
        self.assertAlmostEqual((alpha * yy).sum() / alpha.sum(), 190.0, delta=40.0)
        # Near-white opaque letter faces, and the glow in stance colours: green left, orange-red right.
        self.assertGreater(np.count_nonzero((alpha > 0.99) & (light.min(axis=2) > 0.8)), 20_000)
        glow = light * (alpha < 0.9)[..., None]
        left, right = glow[:, :700].sum(axis=(0, 1)), glow[:, 800:].sum(axis=(0, 1))
        self.assertGreater(left[1], 1.5 * left[0], "left half should glow green")
        self.assertGreater(right[0], 1.5 * right[1], "right half should glow orange-red")

    def test_hexgrid(self):
        """The tile, repeated and faded as the shader does it, is the grid as a whole 1920 x 1080 picture
        drew it: same walls, same brightness, no seam where the copies meet."""
        _, tile = load(self.first, "hexgrid.png")
        shown = hexgrid.composed(tile, 1920, 1080)
        whole = np.round(hexgrid.full_window() * 255.0) / 255.0
        difference = np.abs(shown - whole)
        self.assertLess(difference.max(), 8.0 / 255.0)
        self.assertLess(difference.mean(), 0.25 / 255.0)
        # Along the middle row, which runs through the middle of a row of cells, the vertical cell walls
        # sit halfway between cell centres: 960 +- 28 + 56 k.
        row = shown[539] + shown[540]
        walls = [x for x in range(1, 1919) if row[x] > 0.3 and row[x] >= row[x - 1] and row[x] >= row[x + 1]]
        expected = [x for x in range(1920) if (x - 988) % 56 in (0, 55)]
        self.assertTrue(walls)
        for x in walls:
            self.assertIn(x, expected, f"wall at x={x}")
        self.assertGreaterEqual(len(walls), 1920 // 56 - 1)
        # Thin lines: most of the window is empty.
        self.assertLess(np.count_nonzero(shown > 0.05) / shown.size, 0.15)
        # Brighter toward the edges than in the middle.
        centre = shown[340:740, 660:1260].max()
        corner = shown[:200, :200].max()
        self.assertLess(centre, 0.6 * corner)
        self.assertGreater(corner, 0.9)

    def test_hexgrid_scales_with_the_window(self):
        """In a smaller window of the same shape the grid is the 1920 x 1080 one scaled down: a wall's
        place, as a share of the width, is where it was."""
        _, tile = load(self.first, "hexgrid.png")
        for width, height in ((1280, 720), (2560, 1440)):
            with self.subTest(size=(width, height)):
                row = hexgrid.composed(tile, width, height)[height // 2 - 1 : height // 2 + 1].sum(axis=0)
                peaks = [x for x in range(1, width - 1) if row[x] > 0.3 and row[x] >= row[x - 1] and row[x] >= row[x + 1]]
                self.assertGreaterEqual(len(peaks), 1920 // 56 - 1)
                for x in peaks:
                    design = (x + 0.5) * 1920.0 / width  # the wall's place in the 1920-wide design
                    self.assertLess(abs(((design - 988.0 + 28.0) % 56.0) - 28.0), 1.5 * 1920.0 / width)


class Lettering(unittest.TestCase):
    def test_letters_stay_in_their_boxes(self):
        cap, weight, margin = 40.0, 8.0, 10
        for letter in "ORVANELDIG":
            with self.subTest(letter=letter):
                width = glyphs.letter_width(letter, cap, weight)
                canvas = artkit.Canvas(int(math.ceil(width)) + 2 * margin, int(cap) + 2 * margin, 2)
                canvas.ctx.set_source_rgb(1, 1, 1)
                glyphs.draw_letter(canvas.ctx, letter, margin, margin, cap, weight)
                ink = canvas.coverage()
                inside = np.zeros_like(ink, dtype=bool)
                inside[margin:margin + int(cap), margin:margin + int(math.ceil(width))] = True
                self.assertEqual(ink[~inside].max(), 0.0)
                # Bold: the letter covers a good part of its box, but is not a solid block.
                filled = ink[inside].mean()
                self.assertGreater(filled, 0.2)
                self.assertLess(filled, 0.85 if letter != "I" else 1.01)

    def test_unknown_letter_is_refused(self):
        canvas = artkit.Canvas(50, 50, 1)
        with self.assertRaises(ValueError):
            glyphs.draw_letter(canvas.ctx, "Q", 0, 0, 40, 8)

    def test_text_is_centred(self):
        canvas = artkit.Canvas(400, 60, 2)
        canvas.ctx.set_source_rgb(1, 1, 1)
        boxes = glyphs.draw_text(canvas.ctx, "LOADING", 200.0, 10.0, 30.0, 5.0, 12.0)
        left, right = boxes[0][1], boxes[-1][1] + boxes[-1][2]
        self.assertAlmostEqual((left + right) / 2.0, 200.0)
        self.assertAlmostEqual(right - left, glyphs.text_width("LOADING", 30.0, 5.0, 12.0))


class Kit(unittest.TestCase):
    def test_blur(self):
        # (sigma, measured standard deviation must be within this of sigma)
        for sigma, tolerance in [(2.0, 0.35), (7.0, 0.5), (26.0, 1.0)]:
            with self.subTest(sigma=sigma):
                impulse = np.zeros((301, 301))
                impulse[150, 150] = 1.0
                out = artkit.blur(impulse, sigma)
                self.assertAlmostEqual(out.sum(), 1.0, places=9)
                x = np.arange(301) - 150.0
                spread = math.sqrt((out.sum(axis=0) * x * x).sum())
                self.assertAlmostEqual(spread, sigma, delta=tolerance)
                self.assertAlmostEqual(out[150, 150 - 40], out[150, 150 + 40], places=12)

    def test_light_to_rgba_looks_the_same_on_black(self):
        rng = np.random.default_rng(5)
        cases = {
            "random": rng.random((16, 16, 3)),
            "black": np.zeros((4, 4, 3)),
            "over-bright": rng.random((8, 8, 3)) * 3.0,
            "dim green": np.tile([0.0, 0.02, 0.01], (4, 4, 1)),
        }
        for name, light in cases.items():
            with self.subTest(case=name):
                rgba = artkit.light_to_rgba(light)
                self.assertTrue(((rgba >= 0.0) & (rgba <= 1.0)).all())
                self.assertTrue(np.allclose(rgba[..., :3] * rgba[..., 3:], np.clip(light, 0.0, 1.0)))

    def test_downsample_is_a_box_filter(self):
        image = np.arange(64, dtype=np.float64).reshape(8, 8)
        small = artkit.downsample(image, 4)
        self.assertEqual(small.shape, (2, 2))
        self.assertEqual(small[0, 0], image[:4, :4].mean())
        self.assertEqual(small[1, 1], image[4:, 4:].mean())


class Shader(unittest.TestCase):
    def test_interface(self):
        with open(SHADER) as f:
            source = f.read()
        self.assertTrue(source.startswith("#version 120\n"))
        code = re.sub(r"//[^\n]*", "", source)
        # The uniforms the game sets, by name and type.
        for declaration in ["uniform sampler2D u_texture;", "uniform sampler2D u_grid;",
                            "uniform vec2 u_resolution;", "uniform float u_flicker;"]:
            with self.subTest(uniform=declaration):
                self.assertIn(declaration, code)
        self.assertEqual(len(re.findall(r"\buniform\b", code)), 4, "no other uniforms: nothing would set them")
        # GLSL 1.20: texture2D and gl_FragColor, not the 1.30+ spellings.
        self.assertNotRegex(code, r"\btexture\s*\(")
        self.assertNotRegex(code, r"\b(in|out)\s+vec4\b")
        self.assertIn("gl_TexCoord[0].xy", code)
        self.assertRegex(code, r"gl_FragColor\s*=\s*vec4\(.*gl_Color\.rgb,\s*1\.0\)")

    def test_grid_constants_match_the_tile(self):
        """The shader lays and fades the tile with the numbers hexgrid.py drew it with."""
        with open(SHADER) as f:
            code = f.read()

        def constant(name):
            match = re.search(r"const \w+ " + name + r" = (?:vec2\()?([-\d.]+)(?:, ([-\d.]+)\))?;", code)
            self.assertIsNotNone(match, name)
            return [float(v) for v in match.groups() if v is not None]

        self.assertEqual(constant("GRID_DESIGN"), list(hexgrid.DESIGN))
        for got, wanted in zip(constant("GRID_PERIOD"), hexgrid.PERIOD):
            self.assertAlmostEqual(got, wanted, places=6)
        self.assertEqual(constant("GRID_CENTRE_LEVEL"), [hexgrid.CENTRE_LEVEL])
        self.assertEqual(constant("GRID_LEVELS"), [hexgrid.LEVELS])


if __name__ == "__main__":
    unittest.main()
