"""Tests for Orvane's sound effect generator and the files it wrote.

Run with: /usr/bin/python3 -m unittest discover -s tools/sfx -p 'test_*.py'
The file tests read data/snd/<id>.ogg, so run make_sfx.py first.
"""

import os
import subprocess
import sys
import tempfile
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_sfx  # noqa: E402
import mix  # noqa: E402
import synth  # noqa: E402
from synth import SR, peak_db, rms_db, short_term_db, samples  # noqa: E402
from sounds import SOUNDS  # noqa: E402

FREQUENT = ["menu_select", "menu_back", "player_cannon",
            "flux_collect_1", "flux_collect_2", "flux_collect_3"]
EXPLOSIONS = ["explosion_1", "explosion_2", "big_boom"]
A_MINOR_PENTATONIC = {0, 3, 5, 7, 10}  # semitones above A


def centroid(x):
    spectrum = np.abs(np.fft.rfft(x * np.hanning(len(x))))
    f = np.fft.rfftfreq(len(x), 1.0 / SR)
    return float(np.sum(f * spectrum) / np.sum(spectrum))


class DecodedFiles(unittest.TestCase):
    """Every id has a decodable, levelled, up-to-date file of the right length."""

    decoded = {}

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        for sound_id in SOUNDS:
            path = os.path.join(make_sfx.DEFAULT_OUT, sound_id + ".ogg")
            if os.path.exists(path):
                out = os.path.join(cls.tmp.name, sound_id + ".wav")
                subprocess.run(["oggdec", "--quiet", "-o", out, path], check=True)
                cls.decoded[sound_id] = make_sfx.read_wav(out) + (os.path.getsize(path),)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def get(self, sound_id):
        self.assertIn(sound_id, self.decoded, f"data/snd/{sound_id}.ogg is missing")
        return self.decoded[sound_id]

    def test_every_file_meets_the_limits(self):
        for sound_id, (_, _, _, (lo, hi)) in SOUNDS.items():
            with self.subTest(sound_id):
                x, rate, channels, size = self.get(sound_id)
                self.assertEqual(rate, SR)
                self.assertEqual(channels, 1)
                self.assertTrue(lo <= len(x) / rate <= hi, f"duration {len(x) / rate:.3f} s")
                self.assertLessEqual(peak_db(x), make_sfx.PEAK_CEILING_DB)
                self.assertLess(abs(np.mean(x)), 0.002, "DC offset")
                limit = make_sfx.SMALL_BYTES if hi <= 1.0 else make_sfx.MAX_BYTES
                self.assertLessEqual(size, limit)

    def test_sounds_start_at_once_and_end_in_silence(self):
        for sound_id in SOUNDS:
            with self.subTest(sound_id):
                x = self.get(sound_id)[0]
                head = x[:samples(0.015)]
                tail = x[-samples(0.003):]
                self.assertGreater(rms_db(head), short_term_db(x) - 30.0, "late or silent start")
                self.assertLess(np.max(np.abs(tail)), 10 ** (-45 / 20), "ends with a click")

    def test_files_match_the_current_script(self):
        # catches a file that was not regenerated after its sound was changed
        for sound_id in SOUNDS:
            with self.subTest(sound_id):
                x = self.get(sound_id)[0]
                ref, _, _ = make_sfx.render(sound_id)
                self.assertEqual(len(x), len(ref))
                corr = np.dot(x, ref) / np.sqrt(np.dot(x, x) * np.dot(ref, ref))
                self.assertGreater(corr, 0.95)
                self.assertAlmostEqual(short_term_db(x), short_term_db(ref), delta=1.0)

    def test_frequent_sounds_sit_below_the_explosions_as_played(self):
        # The files are levelled for the volume the code plays them at, so compare them as played.
        played = {r["id"]: r["loud50"] for r in mix.measure()[1]}
        loudest_frequent = max(played[i] for i in FREQUENT)
        quietest_explosion = min(played[i] for i in EXPLOSIONS)
        self.assertGreater(quietest_explosion - loudest_frequent, 3.0)

    def test_levels_follow_their_targets(self):
        for sound_id, (_, _, target, _) in SOUNDS.items():
            with self.subTest(sound_id):
                # a sound may land below its target only if its peak held it back
                x = self.get(sound_id)[0]
                level = short_term_db(x)
                self.assertLess(level, target + 1.0)
                if level < target - 1.0:
                    self.assertGreater(peak_db(x), make_sfx.PEAK_HEADROOM_DB - 1.0)

    def test_flux_chimes_rise_through_a_minor_pentatonic(self):
        pitches = []
        for sound_id in ("flux_collect_1", "flux_collect_2", "flux_collect_3"):
            x = self.get(sound_id)[0]
            hz = synth.dominant_hz(x[:samples(0.12)], lo=400.0, hi=3000.0)
            semis = 12.0 * np.log2(hz / 440.0)
            with self.subTest(sound_id, hz=hz):
                self.assertLess(abs(semis - round(semis)), 0.3, "off any note")
                self.assertIn(int(round(semis)) % 12, A_MINOR_PENTATONIC)
            pitches.append(hz)
        self.assertEqual(pitches, sorted(pitches))
        self.assertEqual(len(set(pitches)), 3)

    def test_explosion_variants_differ(self):
        a, b = self.get("explosion_1")[0], self.get("explosion_2")[0]
        m = min(len(a), len(b))
        corr = np.dot(a[:m], b[:m]) / np.sqrt(np.dot(a[:m], a[:m]) * np.dot(b[:m], b[:m]))
        self.assertLess(abs(corr), 0.5)
        self.assertGreater(abs(centroid(a) - centroid(b)), 150.0)

    def test_boss_gun_is_lower_and_heavier_than_the_players(self):
        boss, player = self.get("boss_cannon")[0], self.get("player_cannon")[0]
        self.assertLess(centroid(boss), 0.7 * centroid(player))
        played = {r["id"]: r["loud50"] for r in mix.measure()[1]}
        self.assertGreater(played["boss_cannon"], played["player_cannon"] + 3.0)
        self.assertGreater(len(boss), 2 * len(player))

    def test_stance_charge_rises(self):
        x = self.get("player_stance_charge")[0]
        # the last tenth is the release, so look at the rise before it
        quarters = np.array_split(x[:int(0.9 * len(x))], 4)
        cents = [centroid(q) for q in quarters]
        levels = [rms_db(q) for q in quarters]
        self.assertEqual(cents, sorted(cents))
        self.assertEqual(levels, sorted(levels))


    def test_fade_sinks_going_in_and_rises_coming_out(self):
        for sound_id, falls in (("player_fade_in", True), ("player_fade_out", False)):
            with self.subTest(sound_id):
                x = self.get(sound_id)[0]
                first, second = np.array_split(x[:int(0.8 * len(x))], 2)
                ratio = centroid(second) / centroid(first)
                self.assertLess(ratio, 0.8) if falls else self.assertGreater(ratio, 1.25)

    def test_stance_ready_rises_through_a_minor(self):
        x = self.get("stance_ready")[0]
        pitches = []
        for start in (0.0, 0.06, 0.12):
            window = x[samples(start + 0.01):samples(start + 0.055)]
            pitches.append(synth.dominant_hz(window, lo=500.0, hi=2500.0))
        self.assertEqual(pitches, sorted(pitches))
        for hz in pitches:
            semis = 12.0 * np.log2(hz / 440.0)
            self.assertIn(int(round(semis)) % 12, A_MINOR_PENTATONIC, hz)


class Mix(unittest.TestCase):
    """The cue list and the mix table: every played id exists, and the table meets its targets."""

    @classmethod
    def setUpClass(cls):
        cls.music_rms, cls.rows = mix.measure()

    def catalogue_sounds(self):
        import re
        with open(os.path.join(mix.REPO, "data", "assets.kbl"), encoding="utf-8") as f:
            text = f.read()
        block = text[text.index('"sounds"'):]
        block = block[:block.index("}")]
        return set(re.findall(r'"(\w+)":\s*"snd/', block))

    def test_every_listed_id_is_in_the_catalogue_and_the_generator(self):
        listed = [sound_id for sound_id, _, _ in mix.read_cues()]
        self.assertEqual(len(listed), len(set(listed)), "an id listed twice")
        catalogue = self.catalogue_sounds()
        for sound_id in listed:
            with self.subTest(sound_id):
                self.assertIn(sound_id, catalogue)
                self.assertIn(sound_id, SOUNDS)

    def test_every_sound_of_the_generator_is_in_the_table(self):
        self.assertEqual(set(SOUNDS), {sound_id for sound_id, _, _ in mix.read_cues()})

    def test_the_mix_meets_its_targets(self):
        self.assertEqual(mix.problems(self.rows), [])
        # the checks themselves catch a miss
        quiet = dict(self.rows[0], id="player_cannon", vs=-9.0)
        loud = dict(self.rows[0], excess=6.5)
        self.assertEqual(len(mix.problems([quiet, loud])), 2)

    def test_the_table_in_mix_md_is_up_to_date(self):
        with open(mix.TABLE, encoding="utf-8") as f:
            doc = f.read()
        now = doc.split(mix.BEGIN, 1)[1].split(mix.END, 1)[0]
        self.assertEqual(now.strip(), mix.table(self.music_rms, self.rows).strip(),
                         "run tools/sfx/mix.py --write")


class Rendering(unittest.TestCase):

    def test_rendering_is_deterministic(self):
        for sound_id in SOUNDS:
            with self.subTest(sound_id):
                a, _, _ = make_sfx.render(sound_id)
                b, _, _ = make_sfx.render(sound_id)
                self.assertTrue(np.array_equal(a, b))

    def test_render_respects_headroom(self):
        for sound_id in SOUNDS:
            with self.subTest(sound_id):
                x, _, _ = make_sfx.render(sound_id)
                self.assertLessEqual(peak_db(x), make_sfx.PEAK_HEADROOM_DB + 1e-9)
                self.assertTrue(np.all(np.isfinite(x)))


class SynthBlocks(unittest.TestCase):

    def test_onepole_matches_the_plain_recursion(self):
        rng = np.random.default_rng(1)
        x = rng.standard_normal(3000)
        for cutoff in (20.0, 300.0, 5000.0, 18000.0):
            with self.subTest(cutoff=cutoff):
                a = np.exp(-2.0 * np.pi * cutoff / SR)
                ref = np.empty_like(x)
                s = 0.0
                for i, v in enumerate(x):
                    s = a * s + (1.0 - a) * v
                    ref[i] = s
                np.testing.assert_allclose(synth.onepole_lp(x, cutoff), ref, atol=1e-9)

    def test_filters_pass_and_stop_the_right_tones(self):
        n = samples(0.3)
        cases = [  # filter, tone Hz, expected gain dB after settling (within 1.5 dB)
            (lambda x: synth.lowpass(x, 1000.0), 100.0, 0.0),
            (lambda x: synth.lowpass(x, 1000.0), 4000.0, -24.0),
            (lambda x: synth.highpass(x, 1000.0), 8000.0, 0.0),
            (lambda x: synth.highpass(x, 1000.0), 250.0, -24.0),
            (lambda x: synth.bandpass(x, 2000.0, q=2.0), 2000.0, 0.0),
            (lambda x: synth.eq(x, hi=1000.0), 1000.0, -3.0),
            (lambda x: synth.eq(x, lo=1000.0), 4000.0, -0.1),
        ]
        for k, (fn, hz, want) in enumerate(cases):
            with self.subTest(case=k, hz=hz):
                y = fn(synth.sine(hz, n))[n // 2:]
                got = rms_db(y) - rms_db(synth.sine(hz, n)[n // 2:])
                self.assertAlmostEqual(got, want, delta=1.5)

    def test_glide_and_fade_endpoints(self):
        for start, end, exp in ((100.0, 1000.0, True), (2000.0, 50.0, True), (1.0, 0.0, False)):
            with self.subTest(start=start, end=end):
                g = synth.glide(500, start, end, curve=2.0, exponential=exp)
                self.assertAlmostEqual(g[0], start)
                self.assertAlmostEqual(g[-1], end)
                self.assertTrue(np.all(np.diff(g) * np.sign(end - start) >= 0))
        x = synth.fade(np.ones(1000), 0.002, 0.005)
        self.assertEqual(x[0], 0.0)
        self.assertLess(x[-1], 1e-3)
        self.assertEqual(x[500], 1.0)


if __name__ == "__main__":
    unittest.main()
