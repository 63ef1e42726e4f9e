"""Synthesised instruments for Orvane's music: drums, bass, pad, arp, lead, bell.

Each voice function returns a mono array (or a (2, n) stereo array) starting at
the note's onset; the arranger adds it into a track.  Randomness comes only
from generators seeded by the caller.
"""

import numpy as np

from dsp import (SR, adsr, exp_decay, fft_eq, lowpass2, lowpass4, midi_hz,
                 pan_gains, pulse, saw, sine)


def _t(n):
    return np.arange(n) / SR


def _oneshot_eq(x, lo=None, hi=None, order=2):
    """Static EQ for a one-shot: zero-padded so the FFT wrap stays silent."""
    pad = np.concatenate([x, np.zeros(len(x))])
    return fft_eq(pad, lo, hi, order)[:len(x)]


# ------------------------------------------------------------------ drums

def kick(rng, soft=False):
    n = int(0.5 * SR)
    t = _t(n)
    freq = 50.0 + 120.0 * np.exp(-t / 0.030) + 220.0 * np.exp(-t / 0.004)
    body = sine(freq, 0.25)  # start near the waveform peak for a firm attack
    body *= np.exp(-t / 0.19) * np.clip(1.0 - (t - 0.30) / 0.15, 0.0, 1.0)
    click = _oneshot_eq(rng.standard_normal(n) * np.exp(-t / 0.004), lo=1500, hi=9000)
    x = body + 0.25 * click
    x = np.tanh(1.6 * x) / np.tanh(1.6)
    if soft:
        x = lowpass2(x, 900.0, 0.7) * 0.9
    x[:32] *= np.linspace(0.0, 1.0, 32)
    return x * exp_decay(n, 10.0)


def clap(rng):
    n = int(0.45 * SR)
    t = _t(n)
    env = np.zeros(n)
    for k, off in enumerate((0.0, 0.010, 0.021)):
        env += np.where(t >= off, np.exp(-(t - off) / 0.006), 0.0) * (0.8 - 0.1 * k)
    off = 0.03
    env += np.where(t >= off, np.exp(-(t - off) / 0.11), 0.0)
    noise = _oneshot_eq(rng.standard_normal(n), lo=900, hi=5000)
    body = sine(np.full(n, 185.0)) * np.exp(-t / 0.05) * 0.25
    x = noise * env * 0.6 + body
    return x * exp_decay(n, 10.0, attack=0.0005)


def snare(rng):
    n = int(0.25 * SR)
    t = _t(n)
    noise = _oneshot_eq(rng.standard_normal(n), lo=1200, hi=9000) * np.exp(-t / 0.07)
    body = sine(200.0 + 60.0 * np.exp(-t / 0.01)) * np.exp(-t / 0.05)
    return (0.7 * noise + 0.6 * body) * exp_decay(n, 10.0, attack=0.0005)


_HAT_PARTIALS = (205.3, 304.4, 369.6, 522.7, 540.0, 800.0)


def _metal(n, rng):
    x = np.zeros(n)
    for f in _HAT_PARTIALS:
        x += pulse(np.full(n, f * 1.6), 0.5, rng.uniform())
    return x / len(_HAT_PARTIALS)


def hat(rng, length):
    n = int((length * 5 + 0.02) * SR)
    x = 0.6 * _metal(n, rng) + 0.5 * rng.standard_normal(n)
    x = _oneshot_eq(x, lo=7500, hi=14000)
    return x * exp_decay(n, length, attack=0.0005)


def crash(rng):
    n = int(2.6 * SR)
    out = np.zeros((2, n))
    for ch in range(2):
        x = 0.5 * _metal(n, rng) + rng.standard_normal(n)
        x = _oneshot_eq(x, lo=3500, hi=10000)
        out[ch] = x * exp_decay(n, 0.55, attack=0.002)
    return out


def reverse_cymbal(rng, seconds):
    n = int(seconds * SR)
    out = np.zeros((2, n))
    for ch in range(2):
        x = _oneshot_eq(rng.standard_normal(n), lo=3000, hi=12000)
        env = np.exp(-(_t(n)[::-1]) / (seconds * 0.35))
        env[-200:] *= np.linspace(1.0, 0.0, 200)
        out[ch] = x * env
    return out


def tom(rng, pitch):
    n = int(0.5 * SR)
    t = _t(n)
    freq = pitch * (1.0 + 0.6 * np.exp(-t / 0.05))
    x = sine(freq) * np.exp(-t / 0.22)
    x += 0.15 * _oneshot_eq(rng.standard_normal(n), lo=300, hi=3000) * np.exp(-t / 0.03)
    x = np.tanh(1.3 * x)
    return x * exp_decay(n, 10.0, attack=0.001)


def riser(rng, seconds):
    n = int(seconds * SR)
    t = _t(n) / seconds
    out = np.zeros((2, n))
    cut = 250.0 * (40.0 ** t)
    for ch in range(2):
        x = lowpass2(rng.standard_normal(n), cut, 2.0)
        env = t ** 2
        env[-256:] *= np.linspace(1.0, 0.0, 256)
        out[ch] = x * env
    return out


# ------------------------------------------------------------------ tonal voices

def bass(note, gate, vel, cutoff, rng):
    n = int((gate + 0.12) * SR)
    f0 = midi_hz(note)
    t = _t(n)
    x = (0.5 * saw(np.full(n, f0 * 2 ** (-6 / 1200)), rng.uniform())
         + 0.5 * saw(np.full(n, f0 * 2 ** (6 / 1200)), rng.uniform())
         + 0.35 * pulse(np.full(n, f0), 0.5, rng.uniform()))
    fenv = np.exp(-t / 0.09)
    x = lowpass4(x, cutoff * (1.0 + 3.0 * vel * fenv) + f0, 0.5)
    x += 0.25 * sine(np.full(n, f0), rng.uniform())   # solid fundamental
    return x * adsr(n, 0.003, 0.25, 0.75, 0.05, gate) * vel


def pad_note(note, seconds, rng, voices=5, spread_cents=16.0):
    """Supersaw pad note, stereo: detuned voices fanned across the field."""
    rel = 1.2
    n = int((seconds + rel) * SR)
    f0 = midi_hz(note)
    out = np.zeros((2, n))
    for v in range(voices):
        pos = v / (voices - 1) * 2.0 - 1.0
        cents = pos * spread_cents + rng.uniform(-2.0, 2.0)
        x = saw(np.full(n, f0 * 2 ** (cents / 1200)), rng.uniform())
        gl, gr = pan_gains(pos * 0.85)
        out[0] += x * gl
        out[1] += x * gr
    env = adsr(n, 0.45, 1.5, 0.8, rel, seconds)
    return out * env / voices


def arp_note(note, vel, cutoff, rng):
    gate = 0.09
    n = int(0.32 * SR)
    f0 = midi_hz(note)
    t = _t(n)
    x = 0.6 * pulse(np.full(n, f0), 0.32, rng.uniform()) + 0.4 * saw(np.full(n, f0 * 1.003), rng.uniform())
    x = lowpass2(x, np.minimum(cutoff * (1.0 + 1.6 * np.exp(-t / 0.04)), 9000.0), 1.6)
    return x * adsr(n, 0.003, 0.12, 0.0, 0.08, gate) * vel


def lead_note(note, gate, vel, prev_note, rng, bright=1.0):
    """Two detuned saws (left/right) plus a pulse, with glide and delayed vibrato."""
    rel = 0.25
    n = int((gate + rel) * SR)
    t = _t(n)
    f0 = midi_hz(note)
    pitch = np.full(n, float(note))
    if prev_note is not None:
        pitch += (prev_note - note) * np.exp(-t / 0.018)
    vib = 0.12 * np.clip((t - 0.22) / 0.25, 0.0, 1.0) * np.sin(2 * np.pi * 5.4 * t)
    freq = midi_hz(pitch + vib)
    env = adsr(n, 0.006, 0.35, 0.8, rel, gate)
    fenv = np.exp(-t / 0.22)
    cut = (1400.0 + 0.8 * f0 + 4200.0 * fenv * vel) * bright
    out = np.zeros((2, n))
    common = 0.45 * pulse(freq, 0.42, rng.uniform())
    for ch, cents in enumerate((-9.0, 9.0)):
        x = saw(freq * 2 ** (cents / 1200), rng.uniform()) + common
        out[ch] = lowpass4(x, cut, 0.35)
    return out * env * vel


def bell_note(note, gate, vel, rng):
    """Two-operator FM bell with a harmonic 3:1 modulator."""
    n = int((gate + 1.6) * SR)
    t = _t(n)
    f0 = midi_hz(note)
    index = 0.4 + 2.2 * np.exp(-t / 0.25)
    mod = np.sin(2 * np.pi * 3.0 * f0 * t + rng.uniform() * 2 * np.pi)
    x = np.sin(2 * np.pi * f0 * t + index * mod)
    x += 0.25 * np.sin(2 * np.pi * 2.0 * f0 * t) * np.exp(-t / 0.4)
    env = np.exp(-t / 0.9) * np.clip(1.0 - (t - gate) / 1.2, 0.0, 1.0)
    na = int(0.003 * SR)
    env[:na] *= np.linspace(0.0, 1.0, na)
    env[-64:] *= np.linspace(1.0, 0.0, 64)
    return x * env * vel
