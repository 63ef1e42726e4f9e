"""Small synthesis toolkit for Orvane's sound effects.

Everything works on mono numpy float64 arrays at SR samples per second.
Pitches and cutoffs may be given as numbers or as per-sample arrays, so
sweeps are just arrays built with ``glide``.
"""

import os
import sys

import numpy as np

# The band-limited waves and the equalisers' response live one folder up, shared with the music.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import bandlimited  # noqa: E402

SR = 44100


def samples(seconds):
    return int(round(seconds * SR))


def time(n):
    return np.arange(n) / SR


def place(out, x, start_s, gain=1.0):
    """Mix x into out starting at start_s seconds (clipped to out's length)."""
    i = samples(start_s)
    if i >= len(out):
        return out
    m = min(len(x), len(out) - i)
    out[i:i + m] += gain * x[:m]
    return out


# ---------------------------------------------------------------- control curves

def glide(n, start, end, curve=1.0, exponential=True):
    """A sweep from start to end over n samples.

    exponential=True moves evenly in log space (pitch-like); curve > 1 makes
    the move happen early (fast then settling), curve < 1 late."""
    u = np.linspace(0.0, 1.0, n)
    u = 1.0 - (1.0 - u) ** curve
    if exponential:
        return start * (end / start) ** u
    return start + (end - start) * u


def env_decay(n, seconds, attack=0.001, hold=0.0):
    """Linear attack, optional hold, then exponential decay (-60 dB after `seconds`)."""
    t = time(n)
    a = max(attack, 1.0 / SR)
    env = np.where(t < a, t / a, 1.0)
    tail = np.clip(t - a - hold, 0.0, None)
    return env * np.exp(-6.91 * tail / seconds)


def env_ad(n, attack, release, power=1.0):
    """Rise over `attack` seconds (shaped by power), then fall to 0 at the end."""
    t = time(n)
    dur = n / SR
    rise = np.clip(t / max(attack, 1.0 / SR), 0.0, 1.0) ** power
    fall = np.clip((dur - t) / max(release, 1.0 / SR), 0.0, 1.0)
    return rise * fall


def fade(x, fade_in=0.001, fade_out=0.005):
    """Short raised-cosine ramps at both ends so nothing clicks."""
    x = x.copy()
    for length, sl, rev in ((fade_in, slice(None), False), (fade_out, slice(None), True)):
        k = min(samples(length), len(x))
        if k <= 0:
            continue
        r = 0.5 - 0.5 * np.cos(np.pi * np.arange(k) / k)
        if rev:
            x[len(x) - k:] *= r[::-1]
        else:
            x[:k] *= r
    return x


# ---------------------------------------------------------------- oscillators

def phase(freq, n=None, phase0=0.0):
    """Running phase in cycles for a constant or per-sample frequency."""
    f = np.asarray(freq, dtype=np.float64)
    if f.ndim == 0:
        f = np.full(n, float(f))
    inc = f / SR
    return phase0 + np.cumsum(inc) - inc, inc


def sine(freq, n=None, phase0=0.0):
    ph, _ = phase(freq, n, phase0)
    return np.sin(2.0 * np.pi * ph)


def saw(freq, n=None, phase0=0.0):
    """Band-limited (polyBLEP) sawtooth."""
    ph, dt = phase(freq, n, phase0)
    return bandlimited.saw(np.mod(ph, 1.0), dt)


def square(freq, n=None, width=0.5, phase0=0.0):
    """Band-limited (polyBLEP) pulse wave with the DC offset removed."""
    ph, dt = phase(freq, n, phase0)
    return bandlimited.pulse(np.mod(ph, 1.0), dt, width)


def triangle(freq, n=None, phase0=0.0):
    ph, _ = phase(freq, n, phase0)
    t = np.mod(ph + 0.25, 1.0)
    return 4.0 * np.abs(t - 0.5) - 1.0


def fm(carrier, ratio, index, n=None):
    """Two-operator FM (phase modulation); index may be a per-sample envelope."""
    ph, _ = phase(carrier, n)
    mod = np.sin(2.0 * np.pi * ph * ratio)
    return np.sin(2.0 * np.pi * ph + index * mod)


def noise(rng, n):
    return rng.uniform(-1.0, 1.0, n)


def brown(rng, n):
    """Brownian (red) noise, leaky-integrated and normalised to +-1."""
    w = rng.standard_normal(n)
    b = onepole_lp(w, 40.0)
    b -= b.mean()
    return b / (np.max(np.abs(b)) + 1e-12)


# ---------------------------------------------------------------- filters

def svf(x, cutoff, q=0.707):
    """Time-varying state-variable filter (topology-preserving transform).

    cutoff and q may be per-sample arrays. Returns (low, band, high)."""
    n = len(x)
    fc = np.clip(np.broadcast_to(np.asarray(cutoff, np.float64), (n,)), 5.0, 0.45 * SR)
    g = np.tan(np.pi * fc / SR)
    k = 1.0 / np.broadcast_to(np.asarray(q, np.float64), (n,))
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    lo = np.empty(n)
    bp = np.empty(n)
    ic1 = ic2 = 0.0
    xs = x.tolist()
    a1l, a2l, a3l = a1.tolist(), a2.tolist(), a3.tolist()
    for i in range(n):
        v3 = xs[i] - ic2
        v1 = a1l[i] * ic1 + a2l[i] * v3
        v2 = ic2 + a2l[i] * ic1 + a3l[i] * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        bp[i] = v1
        lo[i] = v2
    hi = x - k * bp - lo
    return lo, bp, hi


def lowpass(x, cutoff, q=0.707):
    return svf(x, cutoff, q)[0]


def highpass(x, cutoff, q=0.707):
    return svf(x, cutoff, q)[2]


def bandpass(x, cutoff, q=1.0):
    """Band-pass normalised to unity gain at the centre frequency."""
    _, bp, _ = svf(x, cutoff, q)
    return bp / np.broadcast_to(np.asarray(q, np.float64), bp.shape)


def onepole_lp(x, cutoff):
    """Gentle 6 dB/oct low-pass with a fixed cutoff, vectorised by blocks."""
    a = float(np.exp(-2.0 * np.pi * cutoff / SR))
    y = np.empty(len(x))
    s = 0.0
    b = 1.0 - a
    # keep a**block far above underflow so the block solution stays exact
    block = int(max(8, min(256, 69.0 / max(-np.log(a), 1e-9))))
    powers = a ** np.arange(1, block + 1)
    for start in range(0, len(x), block):
        seg = x[start:start + block] * b
        m = len(seg)
        p = powers[:m]
        # y[j] = a^(j+1) s + sum_{i<=j} a^(j-i) seg[i]
        acc = np.cumsum(seg / p) * p
        out = acc + p * s
        y[start:start + m] = out
        s = out[-1]
    return y


def eq(x, lo=None, hi=None, order=2):
    """Static zero-phase band limit (Butterworth-shaped magnitude) via FFT.

    The signal is zero-padded, so nothing wraps around."""
    n = len(x)
    size = 1 << int(np.ceil(np.log2(n + SR // 10)))
    spectrum = np.fft.rfft(x, size)
    gain = bandlimited.butterworth_gain(np.fft.rfftfreq(size, 1.0 / SR), lo, hi, order)
    return np.fft.irfft(spectrum * gain, size)[:n]


# ---------------------------------------------------------------- effects

def saturate(x, drive=1.0):
    """tanh soft saturation with the small-signal gain kept at 1."""
    return np.tanh(drive * x) / drive


def reverb(x, rng, seconds, rt60, damping=6000.0, predelay=0.012, mix=0.25):
    """Convolve with seeded, exponentially decaying, darkening noise.

    The result has the length of x; let x carry enough silence for the tail."""
    n = samples(seconds)
    t = time(n)
    ir = rng.standard_normal(n) * np.exp(-6.91 * t / rt60)
    ir = eq(ir, lo=120.0, hi=damping, order=1)
    ir[:samples(predelay)] = 0.0
    ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
    size = 1 << int(np.ceil(np.log2(len(x) + n)))
    wet = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[:len(x)]
    return x + mix * wet


def echo(x, delay, feedback, repeats=4, damp_hz=5000.0):
    """Feed-forward multi-tap echo that darkens each repeat."""
    out = x.copy()
    tap = x
    d = samples(delay)
    for r in range(1, repeats + 1):
        tap = onepole_lp(tap, damp_hz) * feedback
        if r * d >= len(x):
            break
        out[r * d:] += tap[:len(x) - r * d]
    return out


def crackle(rng, n, rate, decay, hp=1500.0, lp=9000.0, burst_ms=(0.4, 3.0)):
    """Sparse clicks of debris: Poisson-ish impulses whose density and size
    fall off with `decay` seconds, each a tiny burst of high-passed noise."""
    out = np.zeros(n)
    t = 0.0
    dur = n / SR
    while True:
        density = rate * np.exp(-t / decay) + 1e-3
        t += rng.exponential(1.0 / density)
        if t >= dur:
            break
        length = samples(rng.uniform(*burst_ms) / 1000.0) + 2
        burst = rng.uniform(-1.0, 1.0, length) * np.exp(-np.linspace(0.0, 5.0, length))
        amp = rng.uniform(0.3, 1.0) * np.exp(-t / (2.0 * decay))
        place(out, burst * amp, t)
    # band-limit so the debris ticks rather than clicks digitally
    return eq(highpass(out, hp), hi=lp, order=4)


# ---------------------------------------------------------------- measurement

def db(v):
    return 20.0 * np.log10(max(float(v), 1e-12))


def peak_db(x):
    return db(np.max(np.abs(x)))


def rms_db(x):
    return db(np.sqrt(np.mean(x ** 2)))


def short_term_db(x, window=0.03):
    """Loudest RMS over any `window` seconds: how loud the sound feels at its hit."""
    w = max(1, samples(window))
    if len(x) <= w:
        return rms_db(x)
    c = np.concatenate([[0.0], np.cumsum(x ** 2)])
    return db(np.sqrt(np.max(c[w:] - c[:-w]) / w))


def dominant_hz(x, lo=100.0, hi=12000.0):
    """Frequency of the strongest spectral peak between lo and hi."""
    spectrum = np.abs(np.fft.rfft(x * np.hanning(len(x))))
    f = np.fft.rfftfreq(len(x), 1.0 / SR)
    band = (f >= lo) & (f <= hi)
    return float(f[band][np.argmax(spectrum[band])])
