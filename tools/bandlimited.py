"""Band-limited (polyBLEP) sawtooth and pulse waves, the one implementation the music (tools/music/dsp.py)
and the sound effects (tools/sfx/synth.py) both play, so that a saw sounds the same in either.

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
