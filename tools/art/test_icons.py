#!/usr/bin/python3
"""Checks the application icon made by make_icons.py:

    /usr/bin/python3 tools/art/test_icons.py

Makes every size twice into a temporary folder, then checks sizes and format, that two runs give the
same bytes, that the committed icons are what the script makes, the tile's transparent corners and opaque
inside, the stance colours of the ring, and what keeps the icon readable at 32 pixels: a ring several
pixels thick and a light ship pointing to the upper right. The Windows .ico must hold every size, each
with the very pixels of the PNG of its size, in the entry forms Windows reads.
"""

import io
import os
import struct
import sys
import tempfile
import unittest

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_icons  # noqa: E402
import testkit  # noqa: E402

COMMITTED = os.path.join(HERE, "..", "..", "data", "icons")


def load(folder, size):
    image = Image.open(os.path.join(folder, make_icons.file_name(size)))
    return image, np.asarray(image).astype(np.float64) / 255.0


def at(icon, x, y):
    """The pixel at design coordinates (x, y) of the 256-unit design square."""
    size = icon.shape[0]
    return icon[int(y * size / make_icons.DESIGN), int(x * size / make_icons.DESIGN)]


def ico_entries(path):
    """{size: (bits per pixel, planes, entry bytes)} of an .ico file, read from its directory."""
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", data)
    assert (reserved, kind) == (0, 1), "an icon file"
    entries = {}
    for i in range(count):
        width, height, _, _, planes, bits, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        assert width == height, "square"
        entries[width or 256] = (bits, planes, data[offset : offset + length])
    return entries


def ico_image(entry):
    """The picture of one .ico entry as RGBA floats, read by PIL from a one-entry icon file."""
    bits, planes, body = entry
    header = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 0, 0, 0, 0, planes, bits, len(body), 22)
    image = Image.open(io.BytesIO(header + body))
    return np.asarray(image.convert("RGBA")).astype(np.float64) / 255.0


def hull(icon):
    """Where the ship's grey hull is: light and nearly colourless, unlike the ring, the fire and the tile."""
    rgb = icon[..., :3]
    return (rgb.min(axis=2) > 0.5) & (rgb.max(axis=2) - rgb.min(axis=2) < 0.15) & (icon[..., 3] > 0.9)


class Icons(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.first = os.path.join(cls.tmp.name, "first")
        cls.second = os.path.join(cls.tmp.name, "second")
        testkit.make_quietly(make_icons.main, ["--out", cls.first], ["--out", cls.second])
        cls.first = os.path.join(cls.first, "icons")
        cls.second = os.path.join(cls.second, "icons")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_size_is_a_square_rgba_png_made_the_same_every_run(self):
        self.assertEqual(sorted(os.listdir(self.first)),
                         sorted([f"orvane_{size}.png" for size in (256, 128, 64, 48, 32)] + ["orvane.ico"]))
        with open(os.path.join(self.first, "orvane.ico"), "rb") as a, \
                open(os.path.join(self.second, "orvane.ico"), "rb") as b:
            self.assertEqual(a.read(), b.read())
        for size in make_icons.SIZES:
            with self.subTest(size=size):
                image, _ = load(self.first, size)
                self.assertEqual((image.format, image.mode, image.size), ("PNG", "RGBA", (size, size)))
                name = make_icons.file_name(size)
                with open(os.path.join(self.first, name), "rb") as a, open(os.path.join(self.second, name), "rb") as b:
                    self.assertEqual(a.read(), b.read())

    def test_committed_icons_are_what_the_script_makes(self):
        # Pixels, not bytes: another zlib may pack the same picture differently.
        for size in make_icons.SIZES:
            with self.subTest(size=size):
                _, made = load(self.first, size)
                _, committed = load(COMMITTED, size)
                self.assertEqual(committed.shape, made.shape)
                self.assertLessEqual(np.abs(committed - made).max(), 1.0 / 255.0)

    def test_ico_holds_every_windows_size_with_the_pngs_pixels(self):
        made = ico_entries(os.path.join(self.first, "orvane.ico"))
        committed = ico_entries(os.path.join(COMMITTED, "orvane.ico"))
        self.assertEqual(sorted(made), [16, 24, 32, 48, 64, 128, 256])
        self.assertEqual(sorted(committed), sorted(made))
        for size in sorted(made):
            with self.subTest(size=size):
                icon = ico_image(made[size])
                self.assertEqual(icon.shape, (size, size, 4))
                # Pixels, not bytes, against the committed file, as for the PNGs.
                self.assertLessEqual(np.abs(ico_image(committed[size]) - icon).max(), 1.0 / 255.0)
                if size in make_icons.SIZES:
                    _, png = load(self.first, size)
                    np.testing.assert_array_equal(icon, png)
                else:
                    # The sizes that have no PNG are drawn afresh too, not shrunk from a larger one.
                    np.testing.assert_array_equal(icon, make_icons.pixels(size) / 255.0)

    def test_ico_entries_are_bitmaps_with_a_matching_mask_and_a_png_at_256(self):
        entries = ico_entries(os.path.join(self.first, "orvane.ico"))
        with open(os.path.join(self.first, make_icons.file_name(256)), "rb") as f:
            self.assertEqual(entries[256][2], f.read(), "the 256-pixel entry is the PNG file")
        for size in sorted(set(entries) - {256}):
            with self.subTest(size=size):
                bits, planes, body = entries[size]
                self.assertEqual((bits, planes), (32, 1))
                header, width, height, _, depth, compression = struct.unpack_from("<IiiHHI", body)
                # The height counts the colour rows and the mask's.
                self.assertEqual((header, width, height, depth, compression), (40, size, 2 * size, 32, 0))
                stride = (size + 31) // 32 * 4
                self.assertEqual(len(body), 40 + 4 * size * size + stride * size)
                mask = np.frombuffer(body[40 + 4 * size * size :], dtype=np.uint8).reshape(size, stride)
                clear = np.unpackbits(mask, axis=1)[::-1, :size].astype(bool)
                alpha = ico_image(entries[size])[..., 3]
                # Where the mask says transparent, the picture is; everywhere else it shows.
                np.testing.assert_array_equal(clear, alpha == 0.0)
                self.assertTrue(clear[0, 0] and not clear[size // 2, size // 2])

    def test_tile_is_opaque_with_rounded_transparent_corners(self):
        for size in make_icons.SIZES:
            with self.subTest(size=size):
                _, icon = load(self.first, size)
                alpha = icon[..., 3]
                for corner in (alpha[0, 0], alpha[0, -1], alpha[-1, 0], alpha[-1, -1], alpha[1, 1]):
                    self.assertEqual(corner, 0.0)
                self.assertEqual(alpha[size // 2, 0], 0.0)  # the margin
                margin = int(np.ceil(make_icons.TILE_MARGIN * size / make_icons.DESIGN)) + 1
                inner = alpha[margin:-margin, margin:-margin]
                # Only the rounded corners of the inner square may be less than opaque.
                cut = int(make_icons.TILE_RADIUS * size / make_icons.DESIGN)
                self.assertEqual(inner[cut:-cut].min(), 1.0)
                self.assertEqual(inner[:, cut:-cut].min(), 1.0)

    def test_ring_is_green_on_the_left_and_red_on_the_right(self):
        stroke = make_icons.DESIGN / 2.0 - make_icons.RING_HALF + make_icons.RING_STROKE / 2.0
        for size in make_icons.SIZES:
            _, icon = load(self.first, size)
            with self.subTest(size=size, side="left"):
                r, g, b, _ = at(icon, stroke, 128.0)
                self.assertGreater(g, 0.8)
                self.assertGreater(g, 1.5 * r)
                self.assertGreater(g, 1.3 * b)
            with self.subTest(size=size, side="right"):
                r, g, b, _ = at(icon, make_icons.DESIGN - stroke, 150.0)
                self.assertGreater(r, 0.8)
                self.assertGreater(r, 1.5 * g)
                self.assertGreater(r, 2.0 * b)

    def test_ring_stays_several_pixels_thick_at_small_sizes(self):
        """The left stroke crosses the middle row as one run of bright green pixels, with the dark tile on
        both sides of it."""
        for size in (32, 48):
            with self.subTest(size=size):
                _, icon = load(self.first, size)
                row = icon[size // 2, : size // 2]
                green = row[:, 1]
                lit = np.flatnonzero((green > 0.6) & (green > 1.3 * row[:, 0]) & (green > 1.3 * row[:, 2]))
                self.assertGreaterEqual(len(lit), 3)
                first, last = lit[0], lit[-1]
                self.assertEqual(last - first + 1, len(lit), "one run")
                self.assertLess(green[1:first].min(), 0.4, "dark outside the ring")
                self.assertLess(green[last + 1 : last + 4].min(), 0.4, "dark inside the ring")

    def test_ship_is_a_light_hull_pointing_to_the_upper_right(self):
        for size in make_icons.SIZES:
            with self.subTest(size=size):
                _, icon = load(self.first, size)
                ys, xs = np.nonzero(hull(icon))
                self.assertGreater(len(xs), 0.04 * size * size, "the hull covers a good part of the tile")
                dx, dy = xs + 0.5 - size / 2.0, ys + 0.5 - size / 2.0
                nose = np.argmax(dx - dy)  # farthest toward the upper right
                self.assertGreater(dx[nose], 0.25 * size)
                self.assertLess(dy[nose], -0.25 * size)
                tail = np.argmax(dy - dx)  # the hull reaches much less far toward the lower left
                self.assertLess(dy[tail] - dx[tail], 0.6 * (dx[nose] - dy[nose]))


if __name__ == "__main__":
    unittest.main()
