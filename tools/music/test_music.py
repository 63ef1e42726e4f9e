"""Checks for the music generator's DSP and score.

    /usr/bin/python3 -m unittest discover -s tools/music -p 'test_*.py'
"""

import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dsp  # noqa: E402
import make_music as mm  # noqa: E402
import score  # noqa: E402

SR = dsp.SR


def level_db(x):
    return 20 * np.log10(np.sqrt(2.0) * np.std(x))


def alias_db(x, f0):
    """Energy away from the harmonics of f0, relative to the harmonics."""
    spectrum = np.abs(np.fft.rfft(x * np.blackman(len(x)))) ** 2
    f = np.fft.rfftfreq(len(x), 1.0 / SR)
    harm = np.zeros_like(f, dtype=bool)
    for k in range(1, int(SR / 2 / f0) + 1):
        harm |= np.abs(f - k * f0) < 25.0
    return 10 * np.log10(spectrum[~harm].sum() / spectrum[harm].sum())


class OscillatorTest(unittest.TestCase):
    CASES = [  # name, oscillator
        ("saw", lambda f: dsp.saw(f)),
        ("square", lambda f: dsp.pulse(f, 0.5)),
        ("pulse 30%", lambda f: dsp.pulse(f, 0.3)),
    ]

    def test_pitch_range_and_aliasing(self):
        n = SR
        for name, osc in self.CASES:
            with self.subTest(name):
                for f0 in (110.0, 440.0):
                    x = osc(np.full(n, f0))
                    spectrum = np.abs(np.fft.rfft(x * np.hanning(n)))
                    self.assertAlmostEqual(np.argmax(spectrum) * SR / n, f0, delta=1.0)
                    self.assertLess(np.max(np.abs(x)), 1.6)
                    self.assertLess(abs(np.mean(x)), 0.01)
                # a high note: polyBLEP must beat the naive waveform clearly
                f0 = 3520.0
                x = osc(np.full(n, f0))
                t = np.mod(np.arange(n) * f0 / SR, 1.0)
                naive = 2 * t - 1 if name == "saw" else np.where(t < (0.3 if "30" in name else 0.5), 1.0, -1.0)
                self.assertLess(alias_db(x, f0), alias_db(naive, f0) - 8.0)


class FilterTest(unittest.TestCase):
    CASES = [  # cutoff, q, probe frequency, expected gain dB, tolerance
        (1000.0, 0.707, 250.0, 0.0, 0.3),
        (1000.0, 0.707, 1000.0, -3.0, 0.4),
        (1000.0, 0.707, 4000.0, -24.0, 1.5),
        (1000.0, 3.0, 1000.0, 9.5, 0.8),
        (200.0, 0.707, 50.0, 0.0, 0.3),
        (200.0, 0.707, 800.0, -24.0, 1.5),
    ]

    def test_lowpass2_response(self):
        t = np.arange(SR) / SR
        for cutoff, q, probe, want, tol in self.CASES:
            with self.subTest(cutoff=cutoff, q=q, probe=probe):
                y = dsp.lowpass2(np.sin(2 * np.pi * probe * t), cutoff, q)[SR // 2:]
                self.assertAlmostEqual(level_db(y), want, delta=tol)

    def test_complex_recursion_matches_direct_loop(self):
        rng = np.random.default_rng(3)
        n = 1000
        x = rng.standard_normal(n)
        p = 0.95 * np.exp(1j * np.linspace(0.05, 1.0, n))
        want = np.zeros(n, complex)
        s = 0j
        for i in range(n):
            s = p[i] * s + x[i]
            want[i] = s
        np.testing.assert_allclose(dsp._one_pole_complex(x, p), want, atol=1e-10)


class LoopTest(unittest.TestCase):
    """Everything that crosses the loop end must come back in at the start."""

    def test_effects_wrap_around(self):
        n = 20000
        x = np.zeros(n)
        x[n - 100] = 1.0
        echo = dsp.circular_delay_pingpong(x, 500, 0.5, 20000.0)
        # repeats alternate left/right every 500 samples, halving each time;
        # the damping filter smears each one over a few samples
        for ch, at, gain in ((0, 400, 1.0), (1, 900, 0.5), (0, 1400, 0.25)):
            self.assertAlmostEqual(int(np.argmax(np.abs(echo[ch, at - 250:at + 250]))), 250, delta=2)
            self.assertAlmostEqual(np.sum(echo[ch, at - 20:at + 60]), gain, delta=0.02)
            self.assertLess(np.max(np.abs(echo[1 - ch, at - 20:at + 60])), 0.02)
        ir = np.zeros((2, 300))
        ir[:, 250] = 1.0
        wet = dsp.circular_convolve(np.stack([x, x]), ir)
        self.assertEqual(int(np.argmax(wet[0])), 150)
        chorus = dsp.circular_mod_delay(x, 2.0, 0.0, 1.0, 0.0)
        self.assertEqual(int(np.argmax(chorus)), (n - 100 + round(0.002 * SR)) % n)

    def test_loop_filter_has_no_seam(self):
        # a sine with a whole number of cycles per loop must stay seamless
        n = 44100
        x = np.sin(2 * np.pi * 30 * np.arange(n) / n * 10)
        y = dsp.loop_filter(lambda v: dsp.lowpass2(v, 800.0, 2.0), x, 4000)
        steps = np.abs(np.diff(y))
        self.assertLess(abs(y[0] - y[-1]), steps.max() * 1.01)

    def test_track_folds_tail_to_start(self):
        tr = mm.Track()
        tr.add(mm.N - 10, np.ones(30))
        out = tr.loop()
        self.assertTrue(np.all(out[:, :20] > 0) and np.all(out[:, -10:] > 0))
        self.assertTrue(np.all(out[:, 20:-10] == 0))

    def test_automation_steps_ramps_and_wraps(self):
        cases = [  # points, (sample, expected value)
            ([(0, 1.0, 0), (8, 3.0, 0)], [(0, 1.0), (8 * mm.BAR - 1, 1.0), (8 * mm.BAR, 3.0), (mm.N - 1, 3.0)]),
            ([(0, 1.0, 4), (8, 3.0, 4)], [(8 * mm.BAR - mm.BEAT * 2, 2.0), (mm.N - mm.BEAT * 2, 2.0), (0, 1.0)]),
        ]
        for points, probes in cases:
            curve = mm.automation(points)
            self.assertEqual(len(curve), mm.N)
            for sample, want in probes:
                with self.subTest(points=points, sample=sample):
                    self.assertAlmostEqual(curve[sample], want, places=3)

    def test_limiter_holds_ceiling_and_wraps(self):
        rng = np.random.default_rng(5)
        x = 0.05 * rng.standard_normal((2, mm.N))
        x[:, [0, 1000, mm.N - 1]] = 3.0  # spikes, one right at the seam
        y, gain = mm.master(x)
        self.assertLessEqual(np.max(np.abs(y)), 10 ** (mm.LIMITER_CEILING_DB / 20) + 1e-9)
        self.assertLess(abs(gain[0] - gain[-1]), 0.05)


class ScoreTest(unittest.TestCase):
    A_MINOR = {9, 11, 0, 2, 4, 5, 7}

    def chord_pcs(self, beat):
        return {p % 12 for p in score.CHORDS[score.PROGRESSION[int(beat // 4) % score.BARS]][1]}

    def test_melodies_fit_the_harmony(self):
        parts = [("lead", score.lead_notes()), ("harmony", score.lead_harmony_notes()),
                 ("bell", score.bell_notes()), ("arp", score.arp_notes()), ("bass", score.bass_notes())]
        for name, notes in parts:
            with self.subTest(name):
                self.assertTrue(notes)
                for start, length, note, vel in notes:
                    chord = self.chord_pcs(start)
                    self.assertIn(note % 12, self.A_MINOR | chord, (name, start, note))
                    if start % 4 == 0 or length >= 1.5:
                        self.assertIn(note % 12, chord, (name, start, note))
                    self.assertLessEqual(start + length, score.BARS * 4 + 1e-9)
                    self.assertTrue(0 < vel <= 1.0)

    def test_lead_phrases_do_not_overlap(self):
        for name, notes in (("lead", score.lead_notes()), ("bell", score.bell_notes())):
            with self.subTest(name):
                notes = sorted(notes)
                for (s0, l0, _, _), (s1, _, _, _) in zip(notes, notes[1:]):
                    self.assertLessEqual(s0 + l0, s1 + 1e-9)

    def test_every_bar_has_a_beat_or_a_pad(self):
        hits = score.drum_hits()
        drummed = {int(beat // 4) for inst, beat, vel in hits}
        self.assertEqual(drummed, set(range(score.BARS)))
        self.assertEqual(len(score.pad_chords()), score.BARS)


if __name__ == "__main__":
    unittest.main()
