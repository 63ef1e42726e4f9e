#!/usr/bin/python3
"""Checks the interface pictures, the bar shader and the interface prefabs:

    /usr/bin/python3 tools/art/test_interface.py

The pictures are made afresh into a temporary folder, so this also checks that the scripts run. The
prefab and shader checks read the files in data/.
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
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))
sys.path.insert(0, HERE)

import artkit  # noqa: E402
import glyphs  # noqa: E402
import interface  # noqa: E402
import make_interface  # noqa: E402

# name -> (width, height)
SIZES = {
    "interface_bottom.png": (1600, 150),
    "interface_bottom_idle.png": (1600, 150),
    "interface_top.png": (1200, 150),
    "hud_energy_bar.png": (560, 96),
    "hud_flux_bar.png": (560, 96),
    "hud_boss_bar.png": (900, 144),
    "game_over.png": (1400, 440),
}
BARS = ("hud_energy_bar.png", "hud_flux_bar.png", "hud_boss_bar.png")

# What the game feeds each bar's shader: prefab -> (sign of u_fluxbar, u_progress of a full bar).
GAME_FEED = {
    "energy_bar.kbl": (-1.0, 0.45),
    "flux_bar.kbl": (1.0, 0.475),
    "boss_bar.kbl": (-1.0, 0.45),
}


def load(folder, name):
    return np.asarray(Image.open(os.path.join(folder, name))).astype(np.float64) / 255.0


def halves(bar):
    """The lit (top) and the empty (bottom) picture of a bar texture."""
    h = bar.shape[0] // 2
    return bar[:h], bar[h:]


def strip_comments(text):
    """JSON with // comments (outside strings) as plain JSON."""
    out, in_string, i = [], False, 0
    while i < len(text):
        ch = text[i]
        if in_string:
            out.append(ch)
            if ch == "\\":
                out.append(text[i + 1])
                i += 1
            elif ch == '"':
                in_string = False
        elif ch == '"':
            in_string = True
            out.append(ch)
        elif text.startswith("//", i):
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        else:
            out.append(ch)
        i += 1
    return "".join(out)


def read_kbl(name):
    with open(os.path.join(DATA, name)) as f:
        return json.loads(strip_comments(f.read()))


def shader_constants():
    with open(os.path.join(DATA, "effects", "hud_bar.frag")) as f:
        source = f.read()
    constants = {m.group(1): float(m.group(2))
                 for m in re.finditer(r"const\s+float\s+(\w+)\s*=\s*([-0-9.]+)\s*;", source)}
    return source, constants


class Pictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.first = os.path.join(cls.tmp.name, "first")
        cls.second = os.path.join(cls.tmp.name, "second")
        make_interface.main(["--out", cls.first])
        make_interface.main(["--out", cls.second, "--only"] + sorted(SIZES))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def picture(self, name):
        return load(self.first, name)

    def test_every_picture_is_made_in_its_size(self):
        self.assertEqual(sorted(os.listdir(self.first)), sorted(SIZES))
        for name, size in SIZES.items():
            with self.subTest(name=name):
                image = Image.open(os.path.join(self.first, name))
                self.assertEqual(image.mode, "RGBA")
                self.assertEqual(image.size, size)

    def test_same_bytes_every_run(self):
        for name in SIZES:
            with self.subTest(name=name):
                self.assertTrue(filecmp.cmp(os.path.join(self.first, name), os.path.join(self.second, name), False))

    def test_borders_transparent(self):
        """Nothing is cut off at a picture's edge, nor at the seam between a bar's two pictures (the shader
        samples right up to it)."""
        for name in SIZES:
            image = self.picture(name)
            parts = halves(image) if name in BARS else (image,)
            for i, part in enumerate(parts):
                with self.subTest(name=name, part=i):
                    a = part[..., 3]
                    edge = np.concatenate([a[0], a[-1], a[:, 0], a[:, -1]])
                    self.assertLessEqual(edge.max(), 1 / 255.0)
                    self.assertGreater(a.max(), 0.3)

    def test_bar_fill_runs_over_the_shaders_span(self):
        """The lit bar starts and ends where the shader's fill does: an empty bar shows no lit body, a
        full one all of it."""
        _, constants = shader_constants()
        for name in BARS:
            with self.subTest(name=name):
                lit, _ = halves(self.picture(name))
                h, w = lit.shape[:2]
                body = np.nonzero((lit[..., 3] > 0.5).any(axis=0))[0]
                self.assertAlmostEqual(body.min(), constants["SPAN_START"] * w, delta=1.5)
                self.assertAlmostEqual(body.max() + 1, constants["SPAN_END"] * w, delta=1.5)
                self.assertEqual(interface.bar_span(w), (constants["SPAN_START"] * w, constants["SPAN_END"] * w))

    def test_lit_bar_is_bright_and_the_track_faint_but_there(self):
        for name in BARS:
            with self.subTest(name=name):
                lit, track = halves(self.picture(name))
                h, w = lit.shape[:2]
                row = slice(h // 2 - 2, h // 2 + 3)
                inside = slice(int(w * 0.1), int(w * 0.9))

                def light(part):  # what the picture shows over black
                    return (part[row, inside, :3] * part[row, inside, 3:4]).max(axis=2).mean()

                self.assertGreater(light(lit), 0.35)
                self.assertLess(light(track), 0.3 * light(lit))
                self.assertGreater(track[row, inside, 3].mean(), 0.3, "the empty track still shows")

    def test_bar_colours(self):
        # (bar, test on the mean colour of its lit body, what it should read as)
        cases = [
            ("hud_energy_bar.png", lambda r, g, b: g > r + 0.3 and g > 0.8, "green to cyan"),
            ("hud_flux_bar.png", lambda r, g, b: r > 0.8 and g > b + 0.3 and r > b + 0.5, "gold"),
            ("hud_boss_bar.png", lambda r, g, b: r > g + 0.5 and r > b + 0.4, "crimson"),
        ]
        for name, check, reads_as in cases:
            with self.subTest(name=name, reads_as=reads_as):
                lit, _ = halves(self.picture(name))
                body = lit[lit[..., 3] > 0.6]
                self.assertTrue(check(*body[:, :3].mean(axis=0)))

    def test_player_bars_mirror_each_other(self):
        """Energy fills rightward and flux leftward toward the emblem, so their shapes are mirror images:
        each has its slanted end outside and its point toward the emblem."""
        energy = self.picture("hud_energy_bar.png")[..., 3]
        flux = self.picture("hud_flux_bar.png")[..., 3]
        self.assertLess(np.abs(energy - flux[:, ::-1]).max(), 0.1)
        lit, _ = halves(energy)
        h, w = lit.shape
        ends = [int(round(x)) for x in interface.bar_span(w)]
        top, bottom = int(h / 2 - interface.PLAYER_BAR_CORE / 2 + 1), int(h / 2 + interface.PLAYER_BAR_CORE / 2 - 1)
        # The slant: at the outer (left) end the body starts further in at the top than at the bottom.
        first = [np.nonzero(lit[y] > 0.5)[0].min() for y in (top, bottom)]
        self.assertGreater(first[0] - first[1], interface.PLAYER_BAR_CORE * 0.6)
        # The point: at the inner (right) end only the middle row reaches the end of the span.
        last = [np.nonzero(lit[y] > 0.5)[0].max() + 1 for y in (top, h // 2, bottom)]
        self.assertAlmostEqual(last[1], ends[1], delta=1.5)
        self.assertLess(max(last[0], last[2]), ends[1] - interface.PLAYER_BAR_CORE * 0.3)

    def test_frames_are_light_and_leave_the_bar_slots_clear(self):
        bottom = self.picture("interface_bottom.png")
        top = self.picture("interface_top.png")
        slots = [(bottom, s) for s in interface.player_bar_slots().values()] + [(top, interface.boss_bar_slot())]
        for frame in (bottom, top):
            a = frame[..., 3]
            self.assertLess(a.mean(), 0.08)
            self.assertLess((a > 0.5).mean(), 0.02)
        for frame, (left, upper, right, lower) in slots:
            with self.subTest(slot=(left, upper)):
                inside = frame[int(upper) + 2:int(lower) - 2, int(left) + 6:int(right) - 6, 3]
                self.assertLess(inside.max(), 0.35, "only the faint shade behind the bar")

    def test_bottom_frame_scales_mark_the_bars_ends(self):
        """Major tick marks under each bar at its start, middle and end, and none far off them."""
        frame = self.picture("interface_bottom.png")
        light = frame[..., :3].max(axis=2) * frame[..., 3]  # what the frame shows over black
        for name, (left, _, right, lower) in interface.player_bar_slots().items():
            with self.subTest(bar=name):
                row = light[int(lower) + 6]
                for x in (left, (left + right) / 2.0, right):
                    self.assertGreater(row[int(x) - 1:int(x) + 2].max(), 0.15)
                self.assertLess(row[int(left) + 8:int(left) + 40].max(), 0.03)

    def test_top_frame_brackets_hug_the_boss_bar(self):
        frame = self.picture("interface_top.png")[..., 3]
        left, upper, right, lower = interface.boss_bar_slot()
        row = frame[int(round((upper + lower) / 2.0))]
        lit = np.nonzero(row > 0.3)[0]
        self.assertGreater(len(lit), 0)
        outside_left = lit[lit < left]
        outside_right = lit[lit > right]
        self.assertTrue(len(outside_left) and len(outside_right))
        self.assertLess(left - outside_left.max(), 45)
        self.assertLess(outside_right.min() - right, 45)

    def test_game_over_title(self):
        image = self.picture("game_over.png")
        h, w = image.shape[:2]
        a = image[..., 3]
        face = (a > 0.95) & (image[..., :3].min(axis=2) > 0.75)
        rows, cols = np.nonzero(face)
        # The title is centred across the picture, which the game centres on the window.
        self.assertAlmostEqual((cols.min() + cols.max() + 1) / 2.0, w / 2.0, delta=6)
        self.assertGreater(cols.max() - cols.min(), 0.6 * w)
        # A dark band under it keeps it readable on a busy background ...
        between = a[int(interface.TITLE_TOP + interface.TITLE_CAP * 0.5), int(w * 0.25):int(w * 0.75)]
        self.assertGreater(np.median(between), 0.4)
        # ... and the glow around the letters is red.
        glow = image[(a > 0.1) & (a < 0.6)]
        weighted = (glow[:, :3] * glow[:, 3:]).sum(axis=0)
        self.assertGreater(weighted[0], 1.5 * weighted[1])
        self.assertGreater(weighted[0], 1.5 * weighted[2])

    def test_total_size(self):
        total = sum(os.path.getsize(os.path.join(self.first, n)) for n in SIZES)
        self.assertLess(total, 2 * 1024 * 1024)


class Shader(unittest.TestCase):
    def test_uniforms_and_version(self):
        source, _ = shader_constants()
        self.assertTrue(source.startswith("#version 120"))
        for declaration in ("sampler2D texture", "float u_progress", "float u_fluxbar", "float u_time"):
            with self.subTest(uniform=declaration):
                self.assertRegex(source, r"uniform\s+" + declaration.replace(" ", r"\s+") + r"\s*;")
        self.assertIn("gl_Color", source)

    def test_full_bar_levels_match_what_the_game_sends(self):
        _, constants = shader_constants()
        for prefab, (sign, full) in GAME_FEED.items():
            with self.subTest(prefab=prefab):
                key = "FULL_RIGHT" if sign > 0 else "FULL_LEFT"
                self.assertAlmostEqual(constants[key], full)


class Prefabs(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.assets = read_kbl("assets.kbl")["assets"]

    def texture_size(self, prefab):
        file = self.assets["textures"][prefab["components"]["renderer"]["texture"]]
        with Image.open(os.path.join(DATA, file)) as image:
            return image.size

    def test_textures_and_shaders_are_catalogued(self):
        names = {"interface_bottom.kbl": "interface_bottom.png", "interface_top.kbl": "interface_top.png",
                 "energy_bar.kbl": "hud_energy_bar.png", "flux_bar.kbl": "hud_flux_bar.png",
                 "boss_bar.kbl": "hud_boss_bar.png", "game_over.kbl": "game_over.png"}
        shaders = set()
        for prefab, picture in names.items():
            with self.subTest(prefab=prefab):
                renderer = read_kbl(prefab)["components"]["renderer"]
                self.assertEqual(self.assets["textures"][renderer["texture"]], "interface/" + picture)
                self.assertTrue(os.path.isfile(os.path.join(DATA, "interface", picture)))
                if prefab in GAME_FEED:
                    shader = renderer["shader"]
                    self.assertEqual(self.assets["shaders"][shader], "effects/hud_bar.frag")
                    shaders.add(shader)
        self.assertEqual(len(shaders), 3, "each bar needs its own copy of the shader for its own fill")

    def test_interface_layers_do_not_clash(self):
        orders = {}
        for prefab in ("interface_bottom.kbl", "interface_top.kbl", "energy_bar.kbl", "flux_bar.kbl",
                       "boss_bar.kbl", "game_over.kbl", "boss_name.kbl", "boss_text.kbl", "game_message.kbl"):
            layer = read_kbl(prefab)["layer"]
            with self.subTest(prefab=prefab):
                self.assertEqual(layer[0], "ui")
                self.assertNotIn(layer[1], orders, f"same order as {orders.get(layer[1])}")
            orders[layer[1]] = prefab
        # The game-over picture covers the bars and the frame; the texts stay over their bars.
        by_name = {v: k for k, v in orders.items()}
        self.assertGreater(by_name["game_over.kbl"], max(by_name[p] for p in GAME_FEED))
        self.assertGreater(by_name["boss_text.kbl"], by_name["boss_bar.kbl"])

    def test_bars_sit_in_their_frame_slots(self):
        """Placing each bar sprite as the engine does puts its fill exactly in the slot its frame draws."""
        cases = [
            # (bar prefab, frame prefab, slot in frame-texture pixels)
            ("energy_bar.kbl", "interface_bottom.kbl", interface.player_bar_slots()["energy"]),
            ("flux_bar.kbl", "interface_bottom.kbl", interface.player_bar_slots()["flux"]),
            ("boss_bar.kbl", "interface_top.kbl", interface.boss_bar_slot()),
        ]
        for bar_name, frame_name, (left, upper, right, lower) in cases:
            with self.subTest(bar=bar_name):
                bar, frame = read_kbl(bar_name), read_kbl(frame_name)
                bt, ft = bar["components"]["transform"], frame["components"]["transform"]
                self.assertEqual(bt["anchor"], ft["anchor"])
                self.assertEqual(bt.get("native"), 1920)
                self.assertEqual(ft.get("native"), 1920)
                # The texture holds two pictures of the bar; the sprite shows one picture's height.
                width, height = self.texture_size(bar)
                scale = bt.get("scale", [1, 1])
                self.assertEqual(scale, [1, 0.5])
                fw, fh = self.texture_size(frame)
                # The bar's span in the frame texture's pixels.
                x0, x1 = interface.bar_span(width)
                origin_x = bt["position"][0] - ft["position"][0] + fw / 2.0 - width / 2.0
                centre_y = bt["position"][1] - ft["position"][1] + fh / 2.0
                self.assertAlmostEqual(origin_x + x0, left)
                self.assertAlmostEqual(origin_x + x1, right)
                self.assertAlmostEqual(centre_y, (upper + lower) / 2.0)

    def test_frames_stay_on_the_screen_edge(self):
        """The frames touch their window edge and reach no further than the middle of a 4:3 window."""
        for prefab, edge in (("interface_bottom.kbl", "bottom"), ("interface_top.kbl", "top")):
            with self.subTest(prefab=prefab):
                data = read_kbl(prefab)
                transform = data["components"]["transform"]
                self.assertEqual(transform["anchor"], ["center", edge])
                _, h = self.texture_size(data)
                y = transform["position"][1]
                self.assertEqual(abs(y), h / 2.0)
                self.assertEqual(y < 0, edge == "bottom")
                self.assertLess(h, 1920 * 3 / 4 / 4)

    def test_game_over_starts_hidden_in_the_middle(self):
        data = read_kbl("game_over.kbl")
        self.assertEqual(data["components"]["transform"]["anchor"], ["center", "center"])
        self.assertEqual(data["components"]["transform"]["position"], [0, 0])
        self.assertEqual(data["components"]["renderer"]["opacity"], 0)
        width, _ = self.texture_size(data)
        self.assertLessEqual(width, 1920 * 0.8, "it leaves the sides of the play field in view")


class Lettering(unittest.TestCase):
    def test_m_stays_in_its_box_and_is_bold(self):
        cap, weight, margin = 40.0, 8.0, 10
        width = glyphs.letter_width("M", cap, weight)
        canvas = artkit.Canvas(int(math.ceil(width)) + 2 * margin, int(cap) + 2 * margin, 2)
        canvas.ctx.set_source_rgb(1, 1, 1)
        glyphs.draw_letter(canvas.ctx, "M", margin, margin, cap, weight)
        ink = canvas.coverage()
        inside = np.zeros_like(ink, dtype=bool)
        inside[margin:margin + int(cap), margin:margin + int(math.ceil(width))] = True
        self.assertEqual(ink[~inside].max(), 0.0)
        box = ink[inside]
        self.assertGreater(box.mean(), 0.2)
        self.assertLess(box.mean(), 0.85)
        # Two full-height stems and a V between them that stops short of the baseline.
        letter = ink[margin:margin + int(cap), margin:margin + int(math.ceil(width))]
        stem = int(weight / 2)
        self.assertGreater(letter[:, stem].min(), 0.9)
        self.assertGreater(letter[:, -stem - 1].min(), 0.9)
        middle = letter[:, letter.shape[1] // 2]
        self.assertGreater(middle[int(cap * 0.5)], 0.9)
        self.assertLess(middle[-2], 0.1)
        self.assertLess(np.abs(letter - letter[:, ::-1]).max(), 0.05, "symmetric")


if __name__ == "__main__":
    unittest.main()
