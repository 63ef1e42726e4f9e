#!/usr/bin/python3
"""Checks the main menu's pictures and its two shaders:

    /usr/bin/python3 tools/art/test_menu_art.py

The pictures are made afresh into a temporary folder (twice, to compare the bytes), so this also checks
that the scripts run. If the in-engine preview tool is built (/tmp/orvane-preview/orvane_preview, or
the path in ORVANE_PREVIEW) and xvfb-run is there, the shaders are also compiled by the game's renderer.
"""

import filecmp
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_menu_art  # noqa: E402
import menu_art  # noqa: E402
import testkit  # noqa: E402

DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))
SHADERS = {
    "borderglow": (os.path.join(DATA, "effects", "borderglow.frag"),
                   ["uniform sampler2D texture;", "uniform sampler2D u_mask;", "uniform float u_time;"]),
    "volumescale": (os.path.join(DATA, "effects", "volumescale.frag"),
                    ["uniform sampler2D texture;", "uniform float u_progress;", "uniform float u_hover;"]),
}
PREVIEW = os.environ.get("ORVANE_PREVIEW", "/tmp/orvane-preview/orvane_preview")

# (name, size, PIL mode, largest file in bytes)
FILES = [
    ("mainlogo.png", (1500, 500), "RGBA", 600_000),
    ("mainlogo_border.png", (1500, 500), "RGBA", 300_000),
    ("sweepmask.png", (750, 250), "RGB", 200_000),
    ("volumescale.png", (600, 20), "RGBA", 20_000),
    ("help_caps.png", menu_art.caps_size(), "RGBA", 60_000),
    ("quillan.png", (320, 100), "RGBA", 60_000),
    ("credits.png", (1500, 1000), "RGBA", 400_000),
]


def load(folder, name):
    with Image.open(os.path.join(folder, name)) as image:
        return np.asarray(image).astype(np.float64) / 255.0


def luma(rgb):
    return rgb @ np.array([0.299, 0.587, 0.114])


def near(mask, reach):
    """True where `mask` has a True pixel within `reach` pixels (a square window), by summed areas."""
    m = np.pad(mask.astype(np.int64), reach)
    s = np.pad(np.cumsum(np.cumsum(m, axis=0), axis=1), ((1, 0), (1, 0)))
    k = 2 * reach + 1
    h, w = mask.shape
    return (s[k:k + h, k:k + w] - s[:h, k:k + w] - s[k:k + h, :w] + s[:h, :w]) > 0


class Pictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.first = os.path.join(cls.tmp.name, "first")
        cls.second = os.path.join(cls.tmp.name, "second")
        testkit.make_quietly(make_menu_art.main, ["--out", cls.first], ["--out", cls.second])
        cls.pictures = {name: load(cls.first, name) for name, *_ in FILES}

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_files(self):
        self.assertEqual(sorted(menu_art.PICTURES), sorted(name for name, *_ in FILES))
        for name, size, mode, largest in FILES:
            with self.subTest(name=name):
                path = os.path.join(self.first, name)
                with Image.open(path) as image:
                    self.assertEqual(image.size, size)
                    self.assertEqual(image.mode, mode)
                self.assertLessEqual(os.path.getsize(path), largest)
                self.assertTrue(filecmp.cmp(path, os.path.join(self.second, name), shallow=False),
                                "two runs gave different bytes")

    def test_nothing_is_cut_off(self):
        # Every sprite fades out before its edge: the outer ring of pixels is clear.
        for name, _, mode, _ in FILES:
            if mode != "RGBA":
                continue
            with self.subTest(name=name):
                a = self.pictures[name][..., 3]
                ring = np.concatenate([a[0], a[-1], a[:, 0], a[:, -1]])
                self.assertLessEqual(ring.max(), 1.0 / 255.0)
                self.assertGreater(a.max(), 0.9)

    def test_artwork_sits_where_the_menu_puts_it(self):
        # (name, rows that may hold solid artwork, columns that may, centre of the columns' span or None)
        cases = [
            # The title's letters and flight line end above the controls panel (its top is 150 px below
            # the logo's centre, row 400), and leave the top rows clear: raised to 0.20 H on the
            # credits screen, the picture's top 34 rows are off the window.
            ("mainlogo.png", (40, 400), (60, 1440), 750.0),
            ("mainlogo_border.png", (40, 400), (60, 1440), None),
            # The studio's logo stands on the window's bottom edge: its foot close to row 100.
            ("quillan.png", (5, 99), (5, 315), None),
            # Only rows ~180..760 of the credits are on the window, under the raised title.
            ("credits.png", (180, 760), (100, 1400), 750.0),
        ]
        for name, (top, bottom), (left, right), centre in cases:
            with self.subTest(name=name):
                solid = self.pictures[name][..., 3] > 0.5
                rows, cols = np.nonzero(solid)
                self.assertGreaterEqual(rows.min(), top)
                self.assertLessEqual(rows.max(), bottom)
                self.assertGreaterEqual(cols.min(), left)
                self.assertLessEqual(cols.max(), right)
                if centre is not None:
                    self.assertAlmostEqual((cols.min() + cols.max() + 1) / 2.0, centre, delta=6.0)
        rows, _ = np.nonzero(self.pictures["quillan.png"][..., 3] > 0.5)
        self.assertGreaterEqual(rows.max(), 80, "the studio's logo should stand near the bottom edge")

    def test_title_colours(self):
        logo = self.pictures["mainlogo.png"]
        border = self.pictures["mainlogo_border.png"]
        _, boxes = menu_art.logo_letters()
        split = int(round((boxes[2][1] + boxes[2][2] + boxes[3][1]) / 2.0))
        for name, picture in [("logo glow", logo * (logo[..., 3:4] < 0.9)), ("border", border)]:
            light = picture[..., :3] * picture[..., 3:4]
            left = light[:, :split - 40].sum(axis=(0, 1))
            right = light[:, split + 40:].sum(axis=(0, 1))
            with self.subTest(part=name):
                self.assertGreater(left[1], 1.5 * left[0], "green left of the V")
                self.assertGreater(right[0], 1.5 * right[1], "orange-red right of the A")
        # Opaque, bright letter faces: the title is drawn alpha-blended and must cover the level.
        faces = (logo[..., 3] > 0.99) & (luma(logo[..., :3]) > 0.75)
        self.assertGreater(np.count_nonzero(faces), 60_000)

    def test_border_is_an_outline_round_the_letters(self):
        border = self.pictures["mainlogo_border.png"]
        letters, _ = menu_art.logo_letters()
        line = border[..., 3] > 0.6
        self.assertGreater(np.count_nonzero(line), 5_000)
        # The line lies outside the letters, close to them, and goes all the way round each one.
        offset = int(menu_art.BORDER_OFFSET)
        self.assertEqual(np.count_nonzero(line & (letters > 0.0)), 0)
        self.assertFalse((line & ~near(letters > 0.5, offset + 2)).any(), "line strays from the letters")
        self.assertFalse((line & near(letters > 0.5, offset - 4)).any(), "line touches the letters")
        edge = (letters > 0.5) & near(letters <= 0.5, 1)  # letter pixels on the letters' edges
        covered = near(line, offset + 3)
        self.assertGreater(np.count_nonzero(edge & covered) / np.count_nonzero(edge), 0.97)

    def test_volume_track_matches_the_shader(self):
        track = self.pictures["volumescale.png"]
        c = menu_art.shader_constants(SHADERS["volumescale"][0])
        self.assertEqual((c["TRACK_WIDTH"], c["TRACK_HEIGHT"]), (track.shape[1], track.shape[0]))
        middle = int(c["TRACK_HEIGHT"] // 2)
        groove = track[middle, int(c["FILL_LEFT"]) + 6:int(c["FILL_RIGHT"]) - 6]
        frame = track[1:5, 20:580]
        # Dark glass in the groove, where the fill goes, and a light frame round it.
        self.assertLess(np.percentile(luma(groove[..., :3]), 80), 0.25)
        self.assertGreater(groove[..., 3].min(), 0.5)
        self.assertGreater(luma(frame[..., :3] * frame[..., 3:4]).max(axis=0).min(), 0.5)
        # A tick every tenth of the groove, on the row above the middle.
        row = luma(track[middle - 1, :, :3] * track[middle - 1, :, 3:4])
        for k in range(1, 10):
            x = c["FILL_LEFT"] + (c["FILL_RIGHT"] - c["FILL_LEFT"]) * k / 10.0
            with self.subTest(tick=k):
                here = row[int(x) - 1:int(x) + 1].max()
                between = row[int(x) + 10:int(x) + 30].max()
                self.assertGreater(here, between + 0.08)

    def test_cap_pieces_keep_to_their_cells(self):
        # The game cuts each piece out of the grid by its box: everything drawn lies inside a box, and
        # every box holds its piece.
        caps = self.pictures["help_caps.png"]
        scale = menu_art.CAPS_SCALE
        inside = np.zeros(caps.shape[:2], dtype=bool)
        for index, (name, width, height, _) in enumerate(menu_art.CAP_PIECES):
            x, y = menu_art.caps_cell(index)
            box = (slice(y * scale, (y + height) * scale), slice(x * scale, (x + width) * scale))
            inside[box] = True
            with self.subTest(piece=name):
                self.assertGreater(caps[box][..., 3].max(), 0.9)
                self.assertGreater(x * scale, 0)
                self.assertLessEqual((x + width) * scale, caps.shape[1])
        self.assertEqual(np.count_nonzero(caps[..., 3][~inside] > 0.0), 0, "a piece strays from its box")

    def test_stretched_caps_are_the_same_all_through_their_middles(self):
        # The game draws a key, trigger, bumper or pill cap wider by stretching the columns between its
        # ends: those columns must be alike, and the ends hold the rounded corners.
        caps = self.pictures["help_caps.png"]
        scale = menu_art.CAPS_SCALE
        for index, (name, width, height, end) in enumerate(menu_art.CAP_PIECES):
            if not end:
                continue
            x, y = menu_art.caps_cell(index)
            piece = caps[y * scale:(y + height) * scale, x * scale:(x + width) * scale]
            premultiplied = piece[..., :3] * piece[..., 3:4]
            middle = premultiplied[:, end * scale:(width - end) * scale]
            with self.subTest(piece=name):
                self.assertLess(np.abs(middle - middle[:, :1]).max(), 1.5 / 255.0)
                self.assertLess(piece[2, 0, 3], 0.1, "no rounded corner in the end")
                self.assertGreater(piece[..., 3][:, end * scale].max(), 0.9)

    def test_caps_are_dark_bodies_in_a_light_rim(self):
        caps = self.pictures["help_caps.png"]
        scale = menu_art.CAPS_SCALE
        leads = {"face_south": [1], "face_east": [0], "face_west": [2], "face_north": [0, 1]}  # green, red, blue, yellow
        for index, (name, width, height, _) in enumerate(menu_art.CAP_PIECES):
            if height != menu_art.CAP_HEIGHT or name == "stick_arrow":
                continue
            x, y = menu_art.caps_cell(index)
            piece = caps[y * scale:(y + height) * scale, x * scale:(x + width) * scale]
            light = luma(piece[..., :3])
            middle = piece[height * scale // 2, width * scale // 2]
            with self.subTest(piece=name):
                self.assertGreater(middle[3], 0.85)
                self.assertLess(luma(middle[:3]), 0.2)
                self.assertGreater(np.count_nonzero((piece[..., 3] > 0.8) & (light > 0.6)), 20, "no rim")
                if name in leads:
                    rim = piece[(piece[..., 3] > 0.8) & (piece[..., :3].max(axis=2) > 0.5)][:, :3].mean(axis=0)
                    others = [rim[k] for k in range(3) if k not in leads[name]]
                    self.assertGreater(min(rim[leads[name]]), max(others) + 0.1)

    def test_face_dots_and_pointers_sit_where_they_point(self):
        # A face button's dot on its side of the pad; the stick's arrow and the D-pad's lit arm point up
        # (the game turns them for the other directions).
        caps = self.pictures["help_caps.png"]
        scale = menu_art.CAPS_SCALE
        sides = {"face_south": (0, 1), "face_east": (1, 0), "face_west": (-1, 0), "face_north": (0, -1),
                 "stick_arrow": (0, -1), "dpad_arm": (0, -1)}
        for index, (name, width, height, _) in enumerate(menu_art.CAP_PIECES):
            if name not in sides:
                continue
            x, y = menu_art.caps_cell(index)
            piece = caps[y * scale:(y + height) * scale, x * scale:(x + width) * scale]
            # Inside the rim, the dot and the pointers are the only strongly coloured parts.
            rgb = piece[..., :3]
            centre = np.array([width, height]) * scale / 2.0
            ys, xs = np.mgrid[0:height * scale, 0:width * scale] + 0.5
            inner = np.hypot(xs - centre[0], ys - centre[1]) < (width / 2.0 - 1.6) * scale
            marked = inner & (piece[..., 3] > 0.5) & ((rgb.max(axis=2) - rgb.min(axis=2)) > 0.35)
            ys, xs = np.nonzero(marked)
            with self.subTest(piece=name):
                self.assertGreater(len(xs), 10)
                direction = np.array([xs.mean(), ys.mean()]) + 0.5 - centre
                want = np.array(sides[name], dtype=np.float64)
                self.assertGreater(direction @ want, 0.25 * centre[0])
                self.assertLess(abs(direction @ want[::-1]), 2.0)

    def test_font_credit_names_the_copyright_holder(self):
        with open(os.path.join(DATA, "fonts", "Play-LICENSE.txt")) as f:
            licence = f.read()
        found = re.search(r"Files: Play-\*\.ttf\s*\nCopyright: (\d{4}), ([^\n]+)\nLicense: OFL-1\.1", licence)
        self.assertIsNotNone(found, "the font's licence file changed shape")
        year, holder = found.groups()
        lines = [text for _, text, _ in menu_art.CREDITS]
        self.assertIn("Play font by Jonas Hecksher", lines)
        self.assertIn(f"\u00a9 {year} {holder.strip()}", lines)
        self.assertTrue(any(line.endswith("SIL Open Font License 1.1") for line in lines))
        self.assertIn("A game by Quillan", lines)
        self.assertIn("SFML, Box2D and JsonCpp", lines)
        # Lines are set one under the other, never on top of each other.
        ys = [y for _, _, y in menu_art.CREDITS]
        self.assertEqual(ys, sorted(ys))
        self.assertGreater(min(np.diff(ys)), 25)


class SweepMask(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.mask = menu_art.sweep_mask()
        cls.letters, _ = menu_art.logo_letters()

    def test_phase_runs_across_the_title(self):
        phase = self.mask[..., 0]
        self.assertTrue((np.diff(phase, axis=1) >= 0.0).all(), "the phase must grow left to right")
        # A leaning band: for the same x the phase is lower at the top, so the band's top leads.
        self.assertTrue((phase[0] <= phase[-1]).all())
        self.assertGreater((phase[-1] - phase[0]).max(), 0.1)
        # Sampled where the letters are, it starts near 0 and ends near 1: each sweep crosses the
        # whole title.
        mh, mw = phase.shape
        h, w = self.letters.shape
        ys, xs = np.nonzero(self.letters > 0.5)
        at = phase[(ys * mh) // h, (xs * mw) // w]
        self.assertLess(at.min(), 0.06)
        self.assertGreater(at.max(), 0.94)

    def test_glint_and_shimmer(self):
        glint, shimmer = self.mask[..., 1], self.mask[..., 2]
        self.assertGreaterEqual(glint.min(), 0.5)
        self.assertLessEqual(glint.max(), 1.0)
        self.assertGreater(shimmer.std(), 0.1)
        self.assertTrue(((shimmer >= 0.0) & (shimmer <= 1.0)).all())


class Shaders(unittest.TestCase):
    def test_interface(self):
        for name, (path, uniforms) in SHADERS.items():
            with self.subTest(shader=name):
                with open(path) as f:
                    source = f.read()
                self.assertTrue(source.startswith("#version 120\n"))
                code = re.sub(r"//[^\n]*", "", source)
                for declaration in uniforms:
                    self.assertIn(declaration, code)
                self.assertEqual(len(re.findall(r"\buniform\b", code)), len(uniforms),
                                 "no other uniforms: nothing would set them")
                self.assertNotRegex(code, r"\btexture\s*\(")
                self.assertNotRegex(code, r"\b(in|out)\s+vec4\b")
                self.assertRegex(code, r"gl_FragColor\s*=\s*gl_Color\s*\*")

    def test_previews_use_every_constant(self):
        # The numpy copies read their numbers from the shader files: a constant renamed on one side
        # only would fail here rather than silently drift apart.
        for name, function in [("borderglow", menu_art.borderglow_preview),
                               ("volumescale", menu_art.volumescale_preview)]:
            with self.subTest(shader=name):
                constants = menu_art.shader_constants(SHADERS[name][0])
                with open(menu_art.__file__) as f:
                    source = f.read()
                body = source[source.index(f"def {function.__name__}("):]
                body = body[:body.index("\ndef ", 1)]
                used = set(re.findall(r'c\["(\w+)"\]', body))
                self.assertEqual(used, set(constants))

    @unittest.skipUnless(os.path.exists(PREVIEW) and shutil.which("xvfb-run"), "the preview tool is not built")
    def test_compiles(self):
        for name, (path, _) in SHADERS.items():
            with self.subTest(shader=name):
                run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 640x480x24", PREVIEW, "--check-shader", path],
                                     capture_output=True, text=True, timeout=120)
                self.assertEqual(run.returncode, 0, run.stdout + run.stderr)


class BorderGlow(unittest.TestCase):
    """The light sweep, with a small fixture: a vertical line of border light every 50 pixels."""

    @classmethod
    def setUpClass(cls):
        cls.c = menu_art.shader_constants(SHADERS["borderglow"][0])
        cls.border = np.zeros((40, 500, 4))
        cls.border[:, 25::50, :3] = (0.4, 1.0, 0.5)
        cls.border[:, 25::50, 3] = 0.8
        x = (np.arange(500) + 0.5) / 500.0
        cls.mask = np.stack([np.tile(x, (40, 1)), np.ones((40, 500)), np.zeros((40, 500))], axis=2)

    def light(self, time):
        out = menu_art.borderglow_preview(self.border, self.mask, time, self.c)
        return (out[..., :3] * out[..., 3:4]).sum(axis=2)[0]

    def test_sweep_runs_left_to_right(self):
        duration = self.c["SWEEP_DURATION"]
        heads = []
        for k in range(1, 8):
            time = 3 * self.c["SWEEP_PERIOD"] + duration * k / 8.0
            heads.append(int(np.argmax(self.light(time))))
        self.assertEqual(heads, sorted(heads))
        self.assertLess(heads[0], 150)
        self.assertGreater(heads[-1], 350)

    def test_steady_between_sweeps(self):
        # After the sweep has left, the outline glows evenly (within the shimmer and breath) and well.
        rest = self.c["SWEEP_DURATION"] + 0.5 * (self.c["SWEEP_PERIOD"] - self.c["SWEEP_DURATION"])
        lines = self.light(2 * self.c["SWEEP_PERIOD"] + rest)[25::50]
        base = (self.border[0, 25, :3] * 0.8).sum()
        self.assertLess(np.ptp(lines), 0.02 * base)
        self.assertGreater(lines.min(), 0.6 * base)
        # At the start of the period the band is still off the title's left end.
        start = self.light(5 * self.c["SWEEP_PERIOD"] + 1e-3)[25::50]
        self.assertLess(start[0], 1.05 * start[-1] + 1e-9)

    def test_sweep_whitens_the_line(self):
        duration = self.c["SWEEP_DURATION"]
        out = menu_art.borderglow_preview(self.border, self.mask, 0.5 * duration, self.c)
        lit = out[0, 25::50]
        brightest = lit[np.argmax(lit[:, 3] * lit[:, :3].sum(axis=1))]
        dimmest = lit[np.argmin(lit[:, 3] * lit[:, :3].sum(axis=1))]
        self.assertGreater(brightest[0] / brightest[1], dimmest[0] / dimmest[1] + 0.2, "whiter in the band")
        self.assertTrue((out[self.border[..., 3] == 0.0][:, 3] == 0.0).all(), "no light off the outline")

    def test_loops_forever(self):
        # Long after start-up (u_time only grows) a sweep still runs every period.
        late = 10_000 * self.c["SWEEP_PERIOD"]
        early = self.light(self.c["SWEEP_DURATION"] * 0.5)
        again = self.light(late + self.c["SWEEP_DURATION"] * 0.5)
        self.assertEqual(int(np.argmax(early)), int(np.argmax(again)))


class VolumeScale(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.c = menu_art.shader_constants(SHADERS["volumescale"][0])
        cls.track = menu_art.volume_track()

    def filled(self, progress, hover=0.0):
        out = menu_art.volumescale_preview(self.track, progress, hover, self.c)
        return out, luma(out[..., :3] * out[..., 3:4])

    def test_fill_reaches_the_volume(self):
        _, empty = self.filled(0.0)
        middle = self.track.shape[0] // 2
        left, right = self.c["FILL_LEFT"], self.c["FILL_RIGHT"]
        for progress in (0.1, 0.35, 0.5, 0.8, 1.0):
            with self.subTest(progress=progress):
                _, light = self.filled(progress)
                lit = np.nonzero(light[middle] > empty[middle] + 0.2)[0]
                end = left + (right - left) * progress
                self.assertLessEqual(abs(lit.min() - left), 3)
                self.assertLessEqual(abs(lit.max() + 1 - end), 2)
                self.assertEqual(len(lit), lit.max() - lit.min() + 1, "one unbroken fill")

    def test_empty_bar_is_the_track(self):
        out, _ = self.filled(0.0)
        self.assertTrue(np.allclose(out[..., 3], self.track[..., 3]))
        self.assertTrue(np.allclose(out[..., :3] * out[..., 3:], self.track[..., :3] * self.track[..., 3:]))

    def test_hover_brightens(self):
        for progress in (0.05, 0.6):
            with self.subTest(progress=progress):
                out, light = self.filled(progress)
                hover_out, hover_light = self.filled(progress, 1.0)
                self.assertGreater(hover_light.sum(), light.sum() * 1.1)
                self.assertTrue((hover_light >= light - 1e-9).all())
                self.assertTrue((hover_out[..., 3] >= out[..., 3] - 1e-9).all())
        # Over the margin beyond the fill's end, nothing glows: the halo follows the fill.
        quiet, _ = self.filled(0.3, 0.0)
        hovered, _ = self.filled(0.3, 1.0)
        end = int(self.c["FILL_LEFT"] + 0.3 * (self.c["FILL_RIGHT"] - self.c["FILL_LEFT"]))
        self.assertTrue(np.allclose(quiet[:, end + 25:, 3], hovered[:, end + 25:, 3], atol=1e-6))
        self.assertGreater((hovered[:, :end, 3] - quiet[:, :end, 3]).max(), 0.08, "a halo round the fill")


class Kit(unittest.TestCase):
    def test_signed_distance(self):
        # (name, mask, pixel, expected signed distance, tolerance)
        size = 41
        yy, xx = np.mgrid[0:size, 0:size] + 0.5
        disk = (np.hypot(xx - 20.5, yy - 20.5) <= 10.0).astype(np.float64)
        square = np.zeros((size, size))
        square[10:31, 10:31] = 1.0
        dot = np.zeros((size, size))
        dot[20, 20] = 1.0
        cases = [
            ("disk, outside on the axis", disk, (20, 36), 5.0, 0.6),
            ("disk, outside on the diagonal", disk, (31, 31), math.hypot(10.5, 10.5) - 10.0, 0.7),
            ("disk, centre", disk, (20, 20), -10.0, 0.7),
            ("square, past a corner", square, (35, 35), math.hypot(5, 5), 0.6),
            ("square, beside a side", square, (20, 3), 6.5, 0.01),
            ("dot, far beyond reach", dot, (20, 40), 12.0, None),
        ]
        for name, mask, (y, x), expected, tolerance in cases:
            with self.subTest(case=name):
                d = menu_art.signed_distance(mask, 12)[y, x]
                if tolerance is None:
                    self.assertGreaterEqual(d, expected - 0.5)
                else:
                    self.assertAlmostEqual(d, expected, delta=tolerance)

    def test_shader_constants(self):
        with tempfile.NamedTemporaryFile("w", suffix=".frag", delete=False) as f:
            f.write("#version 120\nconst float A = 1.5;  // const float B = 9.0;\nconst float C=-2e-1;\n"
                    "const vec3 D = vec3(0.1, 1.0,.5);\nfloat E = 3.0;\n")
        try:
            c = menu_art.shader_constants(f.name)
        finally:
            os.unlink(f.name)
        self.assertEqual(sorted(c), ["A", "C", "D"])
        self.assertEqual((c["A"], c["C"]), (1.5, -0.2))
        self.assertTrue(np.allclose(c["D"], [0.1, 1.0, 0.5]))


if __name__ == "__main__":
    unittest.main()
