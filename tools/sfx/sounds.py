"""Orvane's sound effects, one function per id.

Each function takes a seeded numpy Generator and returns a mono float array
at synth.SR whose level is arbitrary; make_sfx.py levels it with the targets
in SOUNDS. Pitches lean on A minor (the key of the music): A, C, D, E, G.
"""

import numpy as np

from synth import (samples, time, place, glide, env_decay, env_ad, fade, sine, saw, square,
                   triangle, fm, noise, brown, lowpass, highpass, bandpass, eq, saturate,
                   reverb, echo, crackle)

# A minor pentatonic, Hz
A4, E5 = 440.0, 659.26
A5, C6, E6, G6, A6 = 880.0, 1046.50, 1318.51, 1567.98, 1760.0


# ---------------------------------------------------------------- menu

def menu_select(rng):
    """Soft short blip on hovering a new menu item."""
    n = samples(0.06)
    f = glide(n, E6 * 0.97, E6, curve=6.0)
    tone = sine(f) + 0.18 * sine(2.0 * f) + 0.06 * triangle(f)
    return fade(tone * env_decay(n, 0.05, attack=0.002), 0.0, 0.006)


def _chirp_note(n, freq, rng_phase):
    f = glide(n, freq * 0.985, freq, curve=8.0)
    body = sine(f) + 0.3 * square(f, width=0.3) + 0.15 * sine(2.0 * f)
    body = lowpass(body, glide(n, 5500.0, 2200.0), q=0.8)
    return body * env_decay(n, 0.11, attack=0.002, hold=0.02)


def menu_confirm(rng):
    """Bright two-note chirp on clicking a menu item: A5 then E6."""
    n = samples(0.2)
    out = np.zeros(n)
    place(out, _chirp_note(samples(0.09), A5, rng), 0.0, 0.8)
    place(out, _chirp_note(samples(0.14), E6, rng), 0.055, 1.0)
    out = echo(out, 0.045, 0.25, repeats=2, damp_hz=4000.0)
    return fade(out, 0.0, 0.02)


def menu_back(rng):
    """Soft descending blip for back or cancel: E5 down to A4."""
    n = samples(0.15)
    f = glide(n, E5, A4, curve=2.2)
    tone = sine(f) + 0.25 * triangle(f) + 0.1 * sine(2.0 * f)
    tone = lowpass(tone, 3000.0)
    return fade(tone * env_decay(n, 0.14, attack=0.003, hold=0.015), 0.0, 0.02)


# ---------------------------------------------------------------- player

def player_cannon(rng):
    """Tight plasma zap: a falling tone with a tiny click, no harsh top. It is
    saturated and held for its first 40 ms, so that it is dense (little crest)
    and stays heard at the low volume the game plays it at."""
    n = samples(0.11)
    f = glide(n, 1900.0, 240.0, curve=3.0)
    zap = 0.7 * sine(f) + 0.35 * square(f, width=0.25)
    zap = lowpass(zap, glide(n, 5500.0, 1200.0, curve=2.0), q=0.9)
    zap *= env_decay(n, 0.065, attack=0.0015, hold=0.035)
    body = sine(glide(n, 260.0, 110.0, curve=2.0)) * env_decay(n, 0.05, attack=0.001, hold=0.02)
    click = eq(noise(rng, n), lo=1500.0, hi=7000.0) * env_decay(n, 0.008, attack=0.0003)
    # the pulse carries DC, which the saturation would leave standing at the end
    out = saturate(2.6 * highpass(zap + 0.45 * body + 0.2 * click, 40.0), 2.6)
    return fade(highpass(lowpass(out, 7000.0), 40.0), 0.0003, 0.03)


def player_stance_charge(rng):
    """Rising energy swell while Space is held; sounds whole when cut off early."""
    n = samples(1.0)
    t = time(n)
    f = glide(n, 110.0, 440.0, curve=0.8)
    tone = saw(f) + saw(f * 1.006, phase0=0.3) + 0.6 * square(f * 2.0, width=0.4)
    cutoff = glide(n, 500.0, 6000.0, curve=0.7)
    tone = lowpass(tone, cutoff, q=2.5)
    # a throb that speeds up as the charge builds
    rate = glide(n, 7.0, 28.0, exponential=False)
    throb = 0.75 + 0.25 * sine(rate)
    hiss = bandpass(noise(rng, n), glide(n, 1200.0, 7000.0, curve=0.8), q=2.0)
    sparkle = sine(f * 8.0) * (0.5 + 0.5 * sine(rate * 0.5)) * (t / t[-1]) ** 2
    swell = env_ad(n, 0.88, 0.07, power=0.6) * 0.85 + 0.15 * env_ad(n, 0.04, 0.07)
    out = (0.5 * tone * throb + 0.35 * hiss + 0.08 * sparkle) * swell
    return fade(out, 0.002, 0.05)


def player_stance_hit(rng):
    """Shock wave of the stance change: punchy whoomp, shimmering tail."""
    n = samples(0.8)
    t = time(n)
    thump = sine(glide(n, 170.0, 42.0, curve=4.0)) * env_decay(n, 0.35, attack=0.002)
    thump = saturate(1.6 * thump, 1.5)
    whoosh = lowpass(noise(rng, n), glide(n, 5000.0, 300.0, curve=3.0), q=1.2)
    whoosh *= env_decay(n, 0.3, attack=0.004)
    # ring of detuned A-minor partials with a slow, uneven shimmer
    ring = np.zeros(n)
    for k, hz in enumerate((A5, E6, A6, C6 * 2.0, E6 * 2.0)):
        wob = 1.0 + 0.004 * sine(rng.uniform(4.0, 9.0), n, phase0=rng.uniform())
        trem = 0.6 + 0.4 * sine(rng.uniform(9.0, 17.0), n, phase0=rng.uniform())
        ring += sine(hz * wob, n, phase0=rng.uniform()) * trem / (1.0 + 0.4 * k)
    ring *= env_ad(n, 0.03, 0.05) * np.exp(-t / 0.28)
    tail = highpass(noise(rng, n), 6000.0) * env_decay(n, 0.5, attack=0.05) * 0.15
    out = 0.9 * thump + 0.45 * whoosh + 0.18 * ring + tail
    out = reverb(out, rng, 0.9, 0.7, damping=7000.0, mix=0.3)
    return fade(out, 0.0005, 0.06)


def charge(rng):
    """Charge dash: a fast whoosh that peaks as the dash lands, with energy."""
    n = samples(0.5)
    t = time(n)
    rise = np.clip(t / 0.22, 0.0, 1.0) ** 1.4
    fall = np.clip((t - 0.22) / 0.28, 0.0, 1.0)
    centre = 500.0 * 9.0 ** rise * (1.0 / 3.0) ** fall  # 500 Hz up to 4.5 kHz, down to 1.5 kHz
    air = bandpass(noise(rng, n), centre, q=1.6)
    air2 = bandpass(noise(rng, n), centre * 1.5, q=3.0)
    shape = np.exp(-((t - 0.2) / 0.11) ** 2) * (t < 0.2) + np.exp(-(t - 0.2) / 0.12) * (t >= 0.2)
    f = glide(n, 220.0, 880.0, curve=1.5)
    energy = saw(f) + saw(f * 1.5 * 1.004)
    energy = lowpass(energy, centre * 0.8, q=3.0) * shape
    # quick flange-like comb on the air for a streaking feel
    d = samples(0.0015)
    streak = air.copy()
    streak[d:] += 0.7 * air[:-d]
    out = (0.6 * streak + 0.3 * air2) * shape + 0.28 * energy
    return fade(out, 0.002, 0.04)


# ---------------------------------------------------------------- explosions

def explosion_1(rng):
    """Ship explosion: sharp burst, dry thump, bright crackle; about 0.8 s."""
    n = samples(0.8)
    thump = sine(glide(n, 110.0, 38.0, curve=3.0)) * env_decay(n, 0.28, attack=0.001)
    burst = lowpass(noise(rng, n), glide(n, 9000.0, 250.0, curve=2.5), q=0.9)
    burst *= env_decay(n, 0.65, attack=0.001)
    crack = crackle(rng, n, rate=260.0, decay=0.18, hp=2000.0)
    out = 0.9 * thump + 0.8 * burst + 0.5 * crack
    out = saturate(1.3 * out, 1.3)
    out = reverb(out, rng, 0.6, 0.45, damping=5000.0, mix=0.22)
    return fade(out, 0.0005, 0.08)


def explosion_2(rng):
    """Ship explosion, second variant: a double burst with a rolling rumble
    and sparser, lower debris; about 1.0 s."""
    n = samples(1.0)
    thump = sine(glide(n, 80.0, 30.0, curve=2.0)) * env_decay(n, 0.45, attack=0.003)
    rumble = lowpass(brown(rng, n), glide(n, 900.0, 120.0, curve=1.5), q=1.0)
    rumble *= env_decay(n, 0.85, attack=0.01)
    first = bandpass(noise(rng, n), glide(n, 1800.0, 300.0, curve=2.0), q=0.7)
    first *= env_decay(n, 0.2, attack=0.001)
    second = np.zeros(n)
    m = samples(0.6)
    sec = lowpass(noise(rng, m), glide(m, 3000.0, 200.0, curve=2.0), q=1.1)
    place(second, sec * env_decay(m, 0.4, attack=0.004), 0.085)
    wobble = 0.8 + 0.2 * sine(glide(n, 14.0, 5.0), n)
    crack = crackle(rng, n, rate=90.0, decay=0.35, hp=700.0, lp=4500.0, burst_ms=(1.0, 6.0))
    out = 1.0 * thump + 0.9 * rumble * wobble + 0.6 * first + 0.55 * second + 0.55 * crack
    out = saturate(1.6 * out, 1.6)
    out = reverb(out, rng, 0.8, 0.65, damping=2500.0, mix=0.3)
    return fade(out, 0.0005, 0.1)


def big_boom(rng):
    """The boss dies: a crack, a deep long sub drop, rolling secondary blasts,
    debris and a wide dark tail; about 2.5 s."""
    n = samples(2.5)
    crack_n = samples(0.05)
    crack_ = eq(noise(rng, crack_n), lo=800.0) * env_decay(crack_n, 0.04, attack=0.0005)
    sub = sine(glide(n, 90.0, 24.0, curve=1.6)) * env_decay(n, 1.4, attack=0.004)
    sub = saturate(1.8 * sub, 1.8)
    rumble = lowpass(brown(rng, n), glide(n, 1500.0, 90.0, curve=1.2), q=0.9)
    rumble *= env_decay(n, 2.3, attack=0.02)
    blast = lowpass(noise(rng, n), glide(n, 10000.0, 200.0, curve=2.0), q=0.8)
    blast *= env_decay(n, 0.9, attack=0.002)
    out = 1.0 * sub + 1.1 * rumble + 0.7 * blast
    place(out, crack_, 0.0, 0.6)
    # secondary blasts, each lower and softer
    for when, gain, top in ((0.22, 0.55, 4000.0), (0.55, 0.45, 2500.0), (0.95, 0.35, 1600.0),
                            (1.4, 0.22, 1000.0)):
        m = samples(0.7)
        b = lowpass(noise(rng, m), glide(m, top, 150.0, curve=2.0), q=1.0)
        b = b * env_decay(m, 0.55, attack=0.004)
        b += 0.8 * sine(glide(m, 70.0, 32.0, curve=2.0)) * env_decay(m, 0.4, attack=0.003)
        place(out, b, when, gain)
    out += 0.45 * crackle(rng, n, rate=160.0, decay=0.6, hp=1200.0, burst_ms=(0.5, 5.0))
    out = saturate(1.4 * out, 1.4)
    out = reverb(out, rng, 1.6, 1.4, damping=3000.0, predelay=0.02, mix=0.35)
    return fade(out, 0.0005, 0.25)


def boss_cannon(rng):
    """The boss's heavy gun: lower and heavier than the player's zap; ~0.4 s."""
    n = samples(0.4)
    f = glide(n, 520.0, 70.0, curve=2.5)
    tone = saw(f) + 0.8 * square(f * 0.5, width=0.45)
    tone = lowpass(tone, glide(n, 2600.0, 220.0, curve=2.0), q=1.5)
    tone *= env_decay(n, 0.3, attack=0.002)
    sub = sine(glide(n, 120.0, 40.0, curve=2.0)) * env_decay(n, 0.3, attack=0.002)
    blast = lowpass(noise(rng, n), glide(n, 3500.0, 300.0, curve=3.0), q=0.9)
    blast *= env_decay(n, 0.16, attack=0.001)
    out = 0.6 * tone + 0.9 * sub + 0.55 * blast
    out = saturate(1.8 * out, 1.8)
    out = reverb(out, rng, 0.4, 0.3, damping=3000.0, mix=0.15)
    return fade(out, 0.0005, 0.04)


# ---------------------------------------------------------------- pickups

def _flux(rng, freq, grace):
    """A glassy FM chime at freq, a softer grace note at `grace`, and sparkles."""
    n = samples(0.22)
    t = time(n)
    idx = 2.2 * np.exp(-t / 0.03)
    bell = fm(freq, 3.5, idx, n) * env_decay(n, 0.2, attack=0.001, hold=0.05)
    upper = np.zeros(n)
    m = samples(0.16)
    place(upper, fm(grace, 2.0, 1.0 * np.exp(-time(m) / 0.02), m)
          * env_decay(m, 0.14, attack=0.001), 0.035)
    sparkle = np.zeros(n)
    for k in range(6):
        m = samples(0.03)
        hz = freq * rng.choice([3.0, 4.0, 5.0, 6.0]) * rng.uniform(0.995, 1.005)
        hz = min(hz, 14000.0)
        place(sparkle, sine(hz, m) * env_decay(m, 0.025, attack=0.0005),
              0.01 + 0.025 * k + rng.uniform(0.0, 0.01), rng.uniform(0.5, 1.0) / (1 + 0.3 * k))
    # Saturated a little: a denser chime stays heard at the low volume the game plays it at.
    out = saturate(1.8 * (bell + 0.35 * upper + 0.12 * sparkle), 1.8)
    return fade(out, 0.0005, 0.02)


def flux_collect_1(rng):
    return _flux(rng, C6, G6)


def flux_collect_2(rng):
    return _flux(rng, E6, A6)


def flux_collect_3(rng):
    return _flux(rng, A6, E6 * 2.0)


flux_collect_1.__doc__ = "Flux pickup chime on C6 with a G6 grace note (the lowest of three)."
flux_collect_2.__doc__ = "Flux pickup chime on E6 with an A6 grace note."
flux_collect_3.__doc__ = "Flux pickup chime on A6 with an E7 grace note (the highest of three)."


# ---------------------------------------------------------------- the ship's moves and state

def player_lash(rng):
    """The lash's swing: a bright blade of noise sweeping up and back down with a
    humming energy edge and a crack as it passes; about 0.4 s."""
    n = samples(0.4)
    t = time(n)
    # the sweep peaks a third of the way in, where the blade is fastest
    rise = np.clip(t / 0.13, 0.0, 1.0)
    fall = np.clip((t - 0.13) / 0.27, 0.0, 1.0)
    centre = 700.0 * 7.0 ** (rise ** 1.2) * (1.0 / 4.0) ** fall
    air = bandpass(noise(rng, n), centre, q=2.2)
    air2 = bandpass(noise(rng, n), centre * 1.9, q=4.0)
    shape = np.exp(-((t - 0.13) / 0.07) ** 2) * (t < 0.13) + np.exp(-(t - 0.13) / 0.09) * (t >= 0.13)
    f = glide(n, 330.0, 660.0, curve=0.7)
    hum = saw(f) + saw(f * 1.5 * 1.003, phase0=0.2) + 0.5 * square(f * 0.5, width=0.3)
    hum = lowpass(hum, centre * 0.7, q=3.5) * shape
    crack_n = samples(0.02)
    crack = eq(noise(rng, crack_n), lo=2500.0) * env_decay(crack_n, 0.012, attack=0.0005)
    out = 0.75 * air + 0.35 * air2 * shape + 0.35 * hum
    out[:] *= 0.25 + 0.75 * shape
    place(out, crack, 0.115, 0.5)
    return fade(saturate(1.4 * out, 1.4), 0.002, 0.04)


def _phaser_sweep(rng, n, lo, hi, falling):
    """Noise and a detuned chord through a resonant sweep: the shimmer of the fade."""
    f0, f1 = (hi, lo) if falling else (lo, hi)
    cutoff = glide(n, f0, f1, curve=1.4)
    chord = np.zeros(n)
    for k, hz in enumerate((A4, E5, A5, E6)):
        chord += sine(hz * (1.0 + 0.003 * k), n, phase0=rng.uniform()) / (1.0 + 0.5 * k)
        chord += 0.4 * sine(hz * 1.007, n, phase0=rng.uniform()) / (1.0 + 0.5 * k)
    body = bandpass(noise(rng, n), cutoff, q=5.0) * 0.8 + 0.35 * lowpass(chord, cutoff * 1.5, q=2.0)
    trem = 0.7 + 0.3 * sine(glide(n, 9.0, 22.0) if falling else glide(n, 22.0, 9.0), n)
    return body * trem


def player_fade_in(rng):
    """The ship fades out of reach: a shimmer sinking away behind a soft hollow swell; 0.5 s."""
    n = samples(0.5)
    body = _phaser_sweep(rng, n, 350.0, 5000.0, falling=True)
    sub = sine(glide(n, 220.0, 110.0, curve=1.5)) * env_decay(n, 0.25, attack=0.01)
    out = (body * env_ad(n, 0.05, 0.45, power=0.8) + 0.35 * sub)
    out = reverb(out, rng, 0.5, 0.45, damping=6000.0, mix=0.3)
    return fade(out, 0.003, 0.08)


def player_fade_out(rng):
    """The ship comes back: the shimmer rising into place and a bright settle; 0.4 s."""
    n = samples(0.4)
    body = _phaser_sweep(rng, n, 400.0, 6000.0, falling=False)
    # it starts at once, softly, and swells to the settle
    swell = np.maximum(env_ad(n, 0.28, 0.12, power=1.5), 0.35 * env_decay(n, 0.1, attack=0.002))
    ping_n = samples(0.12)
    ping = fm(A6, 2.0, 1.2 * np.exp(-time(ping_n) / 0.02), ping_n) * env_decay(ping_n, 0.1, attack=0.001)
    out = body * swell
    place(out, ping, 0.27, 0.3)
    out = reverb(out, rng, 0.4, 0.35, damping=7000.0, mix=0.25)
    return fade(out, 0.003, 0.05)


def player_hit(rng):
    """A bolt strikes the ship: a crunch of noise, a hull thud and a short metallic ring; 0.35 s."""
    n = samples(0.35)
    thud = sine(glide(n, 180.0, 55.0, curve=3.0)) * env_decay(n, 0.12, attack=0.001)
    crunch = lowpass(noise(rng, n), glide(n, 7000.0, 600.0, curve=2.5), q=1.1)
    crunch *= env_decay(n, 0.07, attack=0.0005)
    ring = np.zeros(n)
    for k, hz in enumerate((1230.0, 1870.0, 2710.0, 3390.0)):
        ring += sine(hz * rng.uniform(0.995, 1.005), n, phase0=rng.uniform()) / (1.0 + k)
    ring *= env_decay(n, 0.16, attack=0.001)
    buzz = square(glide(n, 95.0, 70.0), width=0.3) * env_decay(n, 0.09, attack=0.002)
    buzz = lowpass(buzz, 1200.0)
    out = 1.0 * thud + 0.7 * crunch + 0.22 * ring + 0.3 * buzz
    out = saturate(1.8 * out, 1.8)
    return fade(out, 0.0005, 0.05)


def energy_low(rng):
    """Energy nearly gone: a calm two-tone alert, E5 then A4, twice; 0.7 s."""
    n = samples(0.7)
    out = np.zeros(n)
    for when, hz, gain in ((0.0, E5, 1.0), (0.16, A4, 0.9), (0.36, E5, 0.7), (0.52, A4, 0.6)):
        m = samples(0.15)
        tone = sine(hz, m) + 0.3 * triangle(hz * 2.0, m) + 0.12 * square(hz, m, width=0.5)
        tone = lowpass(tone, 2600.0)
        place(out, tone * env_decay(m, 0.11, attack=0.004, hold=0.03), when, gain)
    out = echo(out, 0.09, 0.2, repeats=2, damp_hz=2500.0)
    return fade(out, 0.0, 0.03)


def stance_ready(rng):
    """Enough flux for a stance change: a quick rising A-minor sparkle, A5 E6 A6; 0.45 s."""
    n = samples(0.45)
    out = np.zeros(n)
    for when, hz, gain in ((0.0, A5, 0.8), (0.06, E6, 0.9), (0.12, A6, 1.0)):
        m = samples(0.3)
        bell = fm(hz, 2.0, 1.6 * np.exp(-time(m) / 0.04), m) * env_decay(m, 0.22, attack=0.001)
        place(out, bell, when, gain)
    shimmer = highpass(noise(rng, n), 7000.0) * env_ad(n, 0.12, 0.3) * 0.08
    out = echo(out + shimmer, 0.07, 0.25, repeats=2, damp_hz=6000.0)
    return fade(out, 0.0, 0.05)


# ---------------------------------------------------------------- enemies

def enemy_shot(rng):
    """A gunship's shot: a small, dull, falling blip, darker than the player's zap; 0.13 s."""
    n = samples(0.13)
    f = glide(n, 900.0, 180.0, curve=2.0)
    tone = square(f, width=0.4) + 0.5 * saw(f * 0.5)
    tone = lowpass(tone, glide(n, 2500.0, 500.0, curve=2.0), q=1.4)
    tone *= env_decay(n, 0.09, attack=0.001)
    puff = bandpass(noise(rng, n), 1400.0, q=1.0) * env_decay(n, 0.02, attack=0.0005)
    return fade(saturate(1.5 * (tone + 0.4 * puff), 1.5), 0.0003, 0.015)


def enemy_turret(rng):
    """The turret's cross of four bolts: an icy, glassy crack with a short ringing tail; 0.3 s."""
    n = samples(0.3)
    f = glide(n, 2600.0, 700.0, curve=2.5)
    zap = fm(f, 1.41, 2.0 * np.exp(-time(n) / 0.05), n) * env_decay(n, 0.12, attack=0.001)
    crack = eq(noise(rng, n), lo=2000.0, hi=9000.0) * env_decay(n, 0.015, attack=0.0003)
    thump = sine(glide(n, 200.0, 80.0, curve=2.0)) * env_decay(n, 0.06, attack=0.001)
    out = 0.6 * zap + 0.5 * crack + 0.5 * thump
    out = reverb(out, rng, 0.3, 0.25, damping=8000.0, mix=0.2)
    return fade(out, 0.0003, 0.03)


def boss_phase(rng):
    """The boss changes its tactic: a low, detuned horn blast rising a fourth, with a
    growl; about 1.0 s."""
    n = samples(1.0)
    t = time(n)
    f = 55.0 * np.where(t < 0.35, 1.0, 4.0 / 3.0) * (1.0 + 0.01 * sine(5.0, n))
    f = lowpass(f, 12.0)  # the step up slides
    tone = saw(f) + saw(f * 1.008, phase0=0.4) + saw(f * 2.0 * 0.996, phase0=0.7) + 0.8 * square(f * 0.5)
    tone = lowpass(tone, glide(n, 300.0, 2200.0, curve=0.6) * (0.6 + 0.4 * env_ad(n, 0.4, 0.6)), q=3.0)
    growl = 0.8 + 0.2 * sine(31.0, n)
    # the horn ends at 0.7 s, so that its reverb has died away by the end
    horn = np.zeros(n)
    horn[:samples(0.7)] = env_ad(samples(0.7), 0.06, 0.6, power=0.7)
    out = tone * growl * horn
    out = highpass(saturate(1.7 * out, 1.7), 25.0)
    out = reverb(out, rng, 0.8, 0.7, damping=2500.0, mix=0.3)
    return fade(out, 0.004, 0.25)


def boss_shield(rng):
    """The boss's shield goes up: a rising electric hum and a sealing shimmer; about 0.9 s."""
    n = samples(0.9)
    f = glide(n, 110.0, 220.0, curve=0.8)
    hum = square(f, width=0.5) + saw(f * 1.5 * 1.004) + 0.5 * sine(f * 4.0)
    hum = lowpass(hum, glide(n, 400.0, 3500.0, curve=0.8), q=4.0)
    hum *= 0.8 + 0.2 * sine(glide(n, 8.0, 40.0), n)
    shimmer = bandpass(noise(rng, n), glide(n, 1500.0, 8000.0), q=6.0)
    out = (0.5 * hum + 0.3 * shimmer) * env_ad(n, 0.6, 0.3, power=0.8)
    seal_n = samples(0.25)
    seal = fm(E6, 1.5, 1.5 * np.exp(-time(seal_n) / 0.05), seal_n) * env_decay(seal_n, 0.2, attack=0.001)
    place(out, seal, 0.6, 0.3)
    out = reverb(out, rng, 0.6, 0.5, damping=5000.0, mix=0.25)
    return fade(out, 0.005, 0.08)


# ---------------------------------------------------------------- table

# id: (render function, seed, loudness target in dBFS as the loudest 30 ms RMS,
#      allowed duration range in seconds)
SOUNDS = {
    "menu_select":          (menu_select,          101, -22.0, (0.04, 0.09)),
    "menu_confirm":         (menu_confirm,         102, -19.0, (0.15, 0.26)),
    "menu_back":            (menu_back,            103, -21.0, (0.11, 0.2)),
    "player_cannon":        (player_cannon,        201, -6.5, (0.09, 0.12)),
    "player_stance_charge": (player_stance_charge, 202, -17.0, (0.9, 1.1)),
    "player_stance_hit":    (player_stance_hit,    203, -13.0, (0.7, 0.9)),
    "charge":               (charge,               204, -14.0, (0.4, 0.6)),
    "explosion_1":          (explosion_1,          301, -9.0, (0.7, 1.0)),
    "explosion_2":          (explosion_2,          302, -9.0, (0.7, 1.0)),
    "big_boom":             (big_boom,             303, -12.0, (2.3, 2.7)),
    "boss_cannon":          (boss_cannon,          304, -11.0, (0.35, 0.45)),
    "flux_collect_1":       (flux_collect_1,       401, -8.0, (0.15, 0.25)),
    "flux_collect_2":       (flux_collect_2,       402, -8.0, (0.15, 0.25)),
    "flux_collect_3":       (flux_collect_3,       403, -8.0, (0.15, 0.25)),
    "player_lash":          (player_lash,          205, -12.0, (0.35, 0.45)),
    "player_fade_in":       (player_fade_in,       206, -14.0, (0.45, 0.55)),
    "player_fade_out":      (player_fade_out,      207, -14.0, (0.35, 0.45)),
    "player_hit":           (player_hit,           208, -11.5, (0.3, 0.4)),
    "energy_low":           (energy_low,           209, -14.0, (0.65, 0.75)),
    "stance_ready":         (stance_ready,         210, -14.0, (0.4, 0.5)),
    "enemy_shot":           (enemy_shot,           305, -12.0, (0.11, 0.15)),
    "enemy_turret":         (enemy_turret,         306, -10.0, (0.25, 0.35)),
    "boss_phase":           (boss_phase,           307, -13.0, (0.9, 1.1)),
    "boss_shield":          (boss_shield,          308, -12.0, (0.8, 1.0)),
}
