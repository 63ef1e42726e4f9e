"""Signal-processing building blocks for Orvane's music generator.

Everything here works on numpy float64 arrays at SR samples per second.
Loop-aware helpers (the ``circular_*`` and ``loop_*`` functions) treat their
input as one period of an endlessly repeating signal, so whatever they add
past the end (echoes, reverb tails, filter ringing) comes back in at the start.
"""

import os
import sys

import numpy as np

# The band-limited waves and the equalisers' response live one folder up, shared with the sound effects.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import bandlimited  # noqa: E402

SR = 44100


# ---------------------------------------------------------------- oscillators

def _phase(freq, phase0=0.0):
    """Running phase in cycles (0..1) for a per-sample frequency array."""
    inc = np.asarray(freq, dtype=np.float64) / SR
    ph = phase0 + np.cumsum(inc) - inc  # first sample sits at phase0
    return np.mod(ph, 1.0), inc


def saw(freq, phase0=0.0):
    """Band-limited (polyBLEP) sawtooth, -1..1."""
    return bandlimited.saw(*_phase(freq, phase0))


def pulse(freq, width=0.5, phase0=0.0):
    """Band-limited (polyBLEP) pulse wave; width may be an array (PWM)."""
    return bandlimited.pulse(*_phase(freq, phase0), width)


def sine(freq, phase0=0.0):
    t, _ = _phase(freq, phase0)
    return np.sin(2.0 * np.pi * t)


def midi_hz(note):
    return 440.0 * 2.0 ** ((np.asarray(note, dtype=np.float64) - 69.0) / 12.0)


# ---------------------------------------------------------------- envelopes

def adsr(n, attack, decay, sustain, release, gate):
    """ADSR envelope of n samples; times in seconds, gate = note-on length.

    Release starts from whatever level the envelope had at gate end, so short
    notes never jump."""
    t = np.arange(n) / SR
    a = max(attack, 1e-4)
    d = max(decay, 1e-4)
    env = np.where(t < a, t / a, sustain + (1.0 - sustain) * np.exp(-(t - a) / d * 3.0))
    g = min(gate, n / SR)
    level_at_gate = np.interp(g, t, env) if n else 0.0
    rel = max(release, 1e-4)
    tail = level_at_gate * np.exp(-(t - g) / rel * 4.0)
    env = np.where(t < g, env, tail)
    # hard zero at the very end to avoid a residual step
    fade = min(n, 64)
    if fade:
        env[-fade:] *= np.linspace(1.0, 0.0, fade)
    return env


def exp_decay(n, seconds, attack=0.001):
    t = np.arange(n) / SR
    env = np.exp(-t / seconds)
    na = max(1, int(attack * SR))
    env[:na] *= np.linspace(0.0, 1.0, na)
    fade = min(n, 64)
    env[-fade:] *= np.linspace(1.0, 0.0, fade)
    return env


# ---------------------------------------------------------------- filters

_BLOCK = 128


def _one_pole_complex(x, p):
    """y[n] = p[n] * y[n-1] + x[n] for complex p, fully vectorised.

    The signal is cut into blocks; inside a block the recursion is solved with
    cumulative products/sums, then block-end states are chained in a short
    Python loop.  |p| is kept well above underflow by the callers."""
    n = len(x)
    nb = -(-n // _BLOCK)
    pad = nb * _BLOCK - n
    xb = np.concatenate([x.astype(np.complex128), np.zeros(pad, np.complex128)]).reshape(nb, _BLOCK)
    pb = np.concatenate([np.broadcast_to(p, (n,)).astype(np.complex128),
                         np.ones(pad, np.complex128)]).reshape(nb, _BLOCK)
    P = np.cumprod(pb, axis=1)
    Z = P * np.cumsum(xb / P, axis=1)
    last_z = Z[:, -1]
    last_p = P[:, -1]
    states = np.empty(nb, np.complex128)
    s = 0j
    for j in range(nb):
        states[j] = s
        s = last_z[j] + last_p[j] * s
    Y = Z + P * states[:, None]
    return Y.reshape(-1)[:n]


def lowpass2(x, cutoff, q=0.707):
    """Resonant 2-pole low-pass with per-sample cutoff (Hz), unity DC gain.

    Built as an impulse-invariant complex one-pole: the conjugate pole pair of
    the analogue prototype collapses to a single complex recursion whose
    imaginary part is the filtered signal."""
    n = len(x)
    fc = np.clip(np.broadcast_to(np.asarray(cutoff, np.float64), (n,)), 10.0, 0.42 * SR)
    q = max(float(q), 0.55)
    w0 = 2.0 * np.pi * fc / SR
    alpha = w0 / (2.0 * q)
    beta = w0 * np.sqrt(1.0 - 1.0 / (4.0 * q * q))
    p = np.exp(-alpha + 1j * beta)
    z = _one_pole_complex(x, p)
    dc = np.imag(1.0 / (1.0 - p))
    return np.imag(z) / dc


def lowpass4(x, cutoff, resonance=0.8):
    """24 dB/oct low-pass: two 2-pole sections, the second one resonant."""
    return lowpass2(lowpass2(x, cutoff, 0.54), cutoff, 0.54 + resonance)


def onepole_lp(x, cutoff):
    """Gentle 6 dB/oct low-pass with per-sample cutoff."""
    n = len(x)
    fc = np.broadcast_to(np.asarray(cutoff, np.float64), (n,))
    a = np.exp(-2.0 * np.pi * np.clip(fc, 1.0, 0.45 * SR) / SR)
    return np.real(_one_pole_complex((1.0 - a) * x, a))


def fft_eq(x, lo=None, hi=None, order=2):
    """Static zero-phase EQ (Butterworth-shaped magnitude) via FFT.

    Circular: treats x as one period of a loop (or pad one-shots first)."""
    n = x.shape[-1]
    g = bandlimited.butterworth_gain(np.fft.rfftfreq(n, 1.0 / SR), lo, hi, order)
    return np.fft.irfft(np.fft.rfft(x, axis=-1) * g, n=n, axis=-1)


def shelf_gain(f, corner, gain_db, high=True):
    """Magnitude of a smooth first-order shelf at frequencies f."""
    g = 10.0 ** (gain_db / 20.0)
    r = (f / corner) ** 2 if high else (corner / np.maximum(f, 1e-9)) ** 2
    return np.sqrt((1.0 + g * g * r) / (1.0 + r))


# ---------------------------------------------------------------- loop effects

def loop_filter(fn, x, preroll):
    """Run a stateful filter over a loop so its state at sample 0 equals its
    state after the loop's last sample: feed the last `preroll` samples first."""
    pre = x[..., -preroll:]
    y = fn(np.concatenate([pre, x], axis=-1))
    return y[..., preroll:]


def circular_delay_pingpong(send, delay, feedback, damp_hz):
    """Ping-pong echo of a mono send (length = loop length), computed as the
    closed form of the infinite feedback loop in the DFT domain, so echoes that
    run past the loop end reappear at its start.  Returns (2, n)."""
    n = len(send)
    k = np.arange(n // 2 + 1)
    f = k * SR / n
    lp = 1.0 / (1.0 + 1j * f / damp_hz)           # one-pole tone of each repeat
    u = feedback * lp * np.exp(-2j * np.pi * k * delay / n)
    S = np.fft.rfft(send)
    denom = 1.0 - u * u
    left = np.fft.irfft(S * u / denom * (1.0 / feedback), n=n)   # first echo at full level
    right = np.fft.irfft(S * u * u / denom * (1.0 / feedback), n=n)
    return np.stack([left, right])


def reverb_ir(seconds, rt60, seed, predelay=0.018, damping=5000.0, width=1.0):
    """Stereo room impulse response synthesised from seeded noise: sparse early
    reflections, then a dense exponentially decaying tail whose brightness falls
    off over time (high frequencies die first)."""
    rng = np.random.default_rng(seed)
    n = int(seconds * SR)
    t = np.arange(n) / SR
    decay = np.exp(-6.91 * t / rt60)
    ir = np.zeros((2, n))
    for ch in range(2):
        noise = rng.standard_normal(n)
        # brightness sweeps down from 12 kHz to `damping` * 0.3 over the tail
        cut = damping * 0.3 + (12000.0 - damping * 0.3) * np.exp(-t / (rt60 * 0.25))
        tail = lowpass2(noise, cut, 0.6) * decay
        ramp = np.clip((t - predelay) / 0.03, 0.0, 1.0)
        ir[ch] = tail * ramp
        for _ in range(10):  # early reflections
            tap = predelay + rng.uniform(0.0, 0.06)
            i = int(tap * SR)
            ir[ch, i] += rng.uniform(-1.0, 1.0) * 3.0 * np.exp(-6.91 * tap / rt60)
    mid = ir.mean(axis=0)
    side = (ir[0] - ir[1]) * 0.5 * width
    ir = np.stack([mid + side, mid - side])
    return ir / np.sqrt(np.sum(ir ** 2) / 2.0)


def circular_convolve(x, ir):
    """Circular convolution of a stereo loop (2, n) with a stereo IR (2, m)."""
    n = x.shape[-1]
    irp = np.zeros((2, n))
    m = min(n, ir.shape[-1])
    irp[:, :m] = ir[:, :m]
    return np.fft.irfft(np.fft.rfft(x, axis=-1) * np.fft.rfft(irp, axis=-1), n=n, axis=-1)


def circular_mod_delay(x, base_ms, depth_ms, rate_hz, phase):
    """Chorus-style modulated delay read circularly from a loop."""
    n = len(x)
    t = np.arange(n)
    d = (base_ms + depth_ms * np.sin(2.0 * np.pi * rate_hz * t / SR + phase)) * 1e-3 * SR
    pos = t - d
    i0 = np.floor(pos).astype(np.int64)
    frac = pos - i0
    return x[i0 % n] * (1.0 - frac) + x[(i0 + 1) % n] * frac


def circular_window_min(g, width):
    """Minimum of g over [i - width, i + width] on a loop (log-step doubling)."""
    out = g.copy()
    span = 1
    while span <= width:
        out = np.minimum(out, np.roll(out, span))
        out = np.minimum(out, np.roll(out, -span))
        span *= 2
    return out


def circular_box(g, width):
    """Centred moving average of length 2*width+1 on a loop."""
    c = np.cumsum(np.concatenate([g[-width - 1:], g, g[:width]]))
    return (c[2 * width + 1:] - c[:-2 * width - 1]) / (2 * width + 1)


def pan_gains(pan):
    """Equal-power pan, pan in -1 (left) .. 1 (right)."""
    a = (pan + 1.0) * np.pi / 4.0
    return np.cos(a), np.sin(a)
