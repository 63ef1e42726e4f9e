"""Band limits that the music (tools/music/dsp.py) and the sound effects (tools/sfx/synth.py) share, so that a
saw or a filtered noise sounds the same in either: band-limited (polyBLEP) sawtooth and pulse waves, and the
Butterworth-shaped response of the FFT equalisers.

The waves are read off a running phase: t in cycles (0..1) and its step dt per sample (a number or an array
the shape of t). Each step of the naive wave is smoothed by a two-sample polynomial, which takes out most of
the aliasing that a high note would otherwise fold down into the audible band.
"""

import numpy as np


def blep(t, dt):
    """polyBLEP residual for a unit step at phase 0 of a ramp with step dt."""
    dt = np.broadcast_to(dt, t.shape)
    out = np.zeros_like(t)
    lo = t < dt
    x = t[lo] / dt[lo]
    out[lo] = x + x - x * x - 1.0
    hi = t > 1.0 - dt
    x = (t[hi] - 1.0) / dt[hi]
    out[hi] = x * x + x + x + 1.0
    return out


def saw(t, dt):
    """Sawtooth, -1..1."""
    return 2.0 * t - 1.0 - blep(t, dt)


def pulse(t, dt, width):
    """Pulse wave high for the first `width` of each cycle, with its DC offset removed; width may be an
    array (PWM)."""
    width = np.broadcast_to(np.asarray(width, dtype=np.float64), t.shape)
    out = np.where(t < width, 1.0, -1.0)
    out += blep(t, dt)
    out -= blep(np.mod(t - width + 1.0, 1.0), dt)
    # an asymmetric pulse would otherwise sit off zero by its duty cycle
    return out - (2.0 * width - 1.0)


def butterworth_gain(f, lo=None, hi=None, order=2):
    """Magnitude response at frequencies f (Hz) of a high-pass at lo and a low-pass at hi, each of the given
    order; a corner left None is not applied."""
    gain = np.ones_like(f)
    if hi is not None:
        gain /= np.sqrt(1.0 + (f / hi) ** (2 * order))
    if lo is not None:
        with np.errstate(divide="ignore"):
            gain /= np.sqrt(1.0 + (lo / np.maximum(f, 1e-9)) ** (2 * order))
    return gain
