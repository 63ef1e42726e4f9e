#!/usr/bin/python3
"""Render Orvane's background music to data/snd/orvane.ogg.

    /usr/bin/python3 tools/music/make_music.py [--out PATH] [--wav PATH]

Every sound is synthesised here from numpy oscillators and seeded noise; the
result is a seamless loop (effect tails wrap around to the start).  The script
encodes with oggenc, decodes the file again and refuses to finish (exit 1) if
the loop length, peak level, seam or any bar's level is out of bounds.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import instruments as ins  # noqa: E402
import score  # noqa: E402
from dsp import (SR, circular_box, circular_convolve, circular_delay_pingpong,  # noqa: E402
                 circular_mod_delay, circular_window_min, fft_eq, loop_filter,
                 lowpass2, pan_gains, reverb_ir, shelf_gain)

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_OUT = os.path.join(REPO, "data", "snd", "orvane.ogg")

BEAT = SR * 60 // score.BPM          # 21000 samples: tempo divides the sample rate exactly
assert BEAT * score.BPM == SR * 60
BAR = BEAT * score.BEATS_PER_BAR
N = BAR * score.BARS                 # loop length in samples
TAIL = 4 * SR                        # room for notes ringing past the loop end

PEAK_CEILING_DB = -1.0               # hard limit for the decoded file
LIMITER_CEILING_DB = -1.9            # pre-encode ceiling, leaves room for codec overshoot
TARGET_RMS_DB = -16.5                # mean level of the finished loop
MAX_BYTES = 3_000_000


def at(beat):
    return int(round(beat * BEAT))


def loop_hz(hz):
    """Nearest rate that completes a whole number of cycles per loop."""
    cycles = max(1, round(hz * N / SR))
    return cycles * SR / N


class Track:
    """A stereo bus as long as the loop, plus a tail folded back to the start."""

    def __init__(self):
        self.buf = np.zeros((2, N + TAIL))

    def add(self, start, sig, pan=0.0, gain=1.0):
        start %= N
        sig = np.asarray(sig) * gain
        if sig.ndim == 1:
            gl, gr = pan_gains(pan)
            sig = np.stack([sig * gl, sig * gr])
        end = start + sig.shape[1]
        if end > N + TAIL:
            raise ValueError("sound longer than the loop tail")
        self.buf[:, start:end] += sig

    def loop(self):
        out = self.buf[:, :N].copy()
        out[:, :TAIL] += self.buf[:, N:]
        return out


def automation(points):
    """Loop-wrapping automation curve.

    points: (bar, value, ramp_beats): the curve glides from the previous value
    to `value` over the ramp_beats before `bar` (ramp 0 = step).  The first
    point must be at bar 0; the curve wraps from the last point to the first."""
    xs, ys = [], []
    prev = points[-1][1]
    for bar, value, ramp in points:
        s = bar * BAR
        xs += [s - at(ramp), s]
        ys += [prev, value]
        prev = value
    first_bar, first_val, first_ramp = points[0]
    xs += [N - at(first_ramp), N]
    ys += [prev, first_val]
    xs = np.array(xs, dtype=np.float64)
    order = np.argsort(xs, kind="stable")
    curve = np.interp(np.arange(N), xs[order], np.array(ys)[order])
    return curve


def sidechain_shape(kick_hits):
    """0..1 dip following each kick (1 = fully ducked), wrapping at the loop end."""
    dip = np.zeros(N + TAIL)
    n = int(0.4 * SR)
    t = np.arange(n) / SR
    shape = np.exp(-t / 0.085) * np.clip(t / 0.006, 0.0, 1.0)
    pre = int(0.002 * SR)
    for beat, vel in kick_hits:
        s = (at(beat) - pre) % N
        dip[s:s + n] = np.maximum(dip[s:s + n], shape * vel)
    out = dip[:N].copy()
    out[:TAIL] = np.maximum(out[:TAIL], dip[N:])
    return out


# ------------------------------------------------------------------ rendering

def render_stems():
    stems = {}

    # --- drums
    rng = np.random.default_rng(1001)
    kit = {
        "kick": [ins.kick(rng) for _ in range(2)],
        "kick_soft": [ins.kick(rng, soft=True)],
        "clap": [ins.clap(rng) for _ in range(3)],
        "snare": [ins.snare(rng) for _ in range(4)],
        "hat": [ins.hat(rng, 0.028) for _ in range(4)],
        "ohat": [ins.hat(rng, 0.16) for _ in range(2)],
        "crash": [ins.crash(rng)],
        "tom0": [ins.tom(rng, 82.0)], "tom1": [ins.tom(rng, 104.0)],
        "tom2": [ins.tom(rng, 131.0)], "tom3": [ins.tom(rng, 165.0)],
    }
    pans = {"hat": 0.25, "ohat": -0.2, "tom0": -0.5, "tom1": -0.2, "tom2": 0.2, "tom3": 0.5}
    groups = {"kick": "kick", "kick_soft": "kick", "clap": "clap", "snare": "snare",
              "hat": "hats", "ohat": "hats", "crash": "cymbals",
              "tom0": "toms", "tom1": "toms", "tom2": "toms", "tom3": "toms"}
    tracks = {g: Track() for g in set(groups.values()) | {"fx"}}
    kicks = []
    vary = np.random.default_rng(1002)
    for inst, beat, vel in score.drum_hits():
        sample = kit[inst][vary.integers(len(kit[inst]))]
        v = vel * vary.uniform(0.93, 1.0)
        tracks[groups[inst]].add(at(beat), sample, pans.get(inst, 0.0), v)
        if inst.startswith("kick"):
            kicks.append((beat, vel if inst == "kick" else vel * 0.6))
    rng = np.random.default_rng(1003)
    for bar, bars, level in score.RISERS:
        tracks["fx"].add(bar * BAR, ins.riser(rng, bars * BAR / SR), gain=level)
    for bar, beats in score.REVERSE_CYMBALS:
        sig = ins.reverse_cymbal(rng, beats * BEAT / SR)
        tracks["fx"].add((bar + 1) * BAR - sig.shape[1], sig, gain=0.6)
    for g, tr in tracks.items():
        stems[g] = tr.loop()
    duck = sidechain_shape(kicks)

    # --- bass
    bass_cut = automation([(0, 260, 0), (4, 260, 0), (8, 850, 16), (16, 1000, 4),
                           (24, 1100, 0), (32, 320, 0), (36, 320, 0), (40, 1050, 16)])
    rng = np.random.default_rng(2001)
    tr = Track()
    for beat, length, note, vel in score.bass_notes():
        s = at(beat)
        tr.add(s, ins.bass(note, length * BEAT / SR, vel, bass_cut[s % N], rng))
    stems["bass"] = fft_eq(tr.loop(), lo=32, order=2)

    # --- pad: supersaw chords through a moving low-pass
    rng = np.random.default_rng(3001)
    tr = Track()
    for beat, length, notes in score.pad_chords():
        for note in notes:
            tr.add(at(beat), ins.pad_note(note, length * BEAT / SR, rng))
    pad = tr.loop()
    lfo = np.sin(2 * np.pi * loop_hz(0.09) * np.arange(N) / SR)
    pad_cut = automation([(0, 700, 0), (8, 1900, 32), (16, 2300, 4), (32, 3000, 4),
                          (40, 2300, 4)]) * (1.0 + 0.35 * lfo)
    pad = np.stack([loop_filter(lambda x: lowpass2(x, np.concatenate([pad_cut[-SR:], pad_cut]), 0.9),
                                pad[ch], SR) for ch in range(2)])
    chorus = [circular_mod_delay(pad[ch], 9.0, 3.0, loop_hz(0.31), ch * np.pi / 2) for ch in range(2)]
    pad = 0.75 * pad + 0.45 * np.stack(chorus)
    stems["pad"] = fft_eq(pad, lo=140, order=1)

    # --- arpeggio
    arp_cut = automation([(0, 500, 0), (8, 2600, 32), (16, 3200, 4), (24, 3800, 4),
                          (32, 1100, 0), (36, 1100, 0), (40, 3800, 16)])
    rng = np.random.default_rng(4001)
    tr = Track()
    for k, (beat, length, note, vel) in enumerate(score.arp_notes()):
        s = at(beat)
        tr.add(s, ins.arp_note(note, vel, arp_cut[s % N], rng), pan=0.35 if k % 2 else -0.35)
    stems["arp"] = fft_eq(tr.loop(), lo=180, order=1)

    # --- lead and its harmony
    rng = np.random.default_rng(5001)
    for name, notes, gain in (("lead", score.lead_notes(), 1.0),
                              ("harmony", score.lead_harmony_notes(), 1.0)):
        tr = Track()
        prev_end, prev_note = None, None
        for beat, length, note, vel in notes:
            legato = prev_end is not None and abs(beat - prev_end) < 0.05
            sig = ins.lead_note(note, length * BEAT / SR * 0.94, vel,
                                prev_note if legato else None, rng,
                                bright=1.0 if name == "lead" else 0.75)
            tr.add(at(beat), sig, gain=gain)
            prev_end, prev_note = beat + length, note
        stems[name] = fft_eq(tr.loop(), lo=160, order=1)

    # --- bell
    rng = np.random.default_rng(6001)
    tr = Track()
    for beat, length, note, vel in score.bell_notes():
        tr.add(at(beat), ins.bell_note(note, length * BEAT / SR, vel, rng), pan=0.2)
    stems["bell"] = tr.loop()

    return stems, duck


# mix level, kick-ducking depth, reverb send, delay send per stem
MIX = {
    "kick":    (0.68, 0.00, 0.00, 0.00),
    "clap":    (0.60, 0.00, 0.22, 0.00),
    "snare":   (0.30, 0.00, 0.25, 0.00),
    "hats":    (0.30, 0.00, 0.05, 0.00),
    "toms":    (0.38, 0.00, 0.25, 0.00),
    "cymbals": (0.10, 0.00, 0.15, 0.00),
    "fx":      (0.09, 0.00, 0.20, 0.00),
    "bass":    (0.50, 0.55, 0.00, 0.00),
    "pad":     (0.20, 0.50, 0.35, 0.00),
    "arp":     (0.24, 0.30, 0.18, 0.35),
    "lead":    (0.19, 0.10, 0.22, 0.22),
    "harmony": (0.20, 0.10, 0.22, 0.22),
    "bell":    (0.18, 0.15, 0.35, 0.30),
}

# section-by-section level rides: (bar, gain, ramp in beats before the bar)
LEVEL_RIDES = {
    "pad": [(0, 1.0, 0), (8, 0.85, 4), (32, 1.7, 2), (36, 1.4, 8), (40, 0.85, 0)],
    "arp": [(0, 1.15, 0), (8, 1.0, 4), (16, 0.85, 0), (32, 1.3, 2), (40, 0.85, 0)],
}


def mix(stems, duck):
    dry = np.zeros((2, N))
    reverb_send = np.zeros((2, N))
    delay_send = np.zeros(N)
    for name, (level, depth, rev, dly) in MIX.items():
        gain = level * (1.0 - depth * duck)
        if name in LEVEL_RIDES:
            gain = gain * automation(LEVEL_RIDES[name])
        x = stems[name] * gain
        dry += x
        reverb_send += x * rev
        delay_send += x.mean(axis=0) * dly
    # ping-pong dotted-eighth echo; its output feeds the reverb a little too
    echo = circular_delay_pingpong(delay_send, at(0.75), 0.42, 3200.0)
    echo = fft_eq(echo, lo=250, order=1)
    dry += echo * 0.55
    reverb_send += echo * 0.15
    ir = reverb_ir(3.2, 2.1, seed=7001, damping=4500.0)
    wet = circular_convolve(reverb_send, ir)
    wet = fft_eq(wet, lo=220, hi=9000, order=1)
    wet *= 1.0 - 0.25 * duck
    return dry + wet * 0.5


def master(x):
    # tone (zero-phase, circular)
    f = np.fft.rfftfreq(N, 1.0 / SR)
    spectrum = np.fft.rfft(x, axis=-1)
    g = (1.0 / np.sqrt(1.0 + (24.0 / np.maximum(f, 1e-9)) ** 4)   # 24 Hz high-pass
         * shelf_gain(f, 90.0, -2.0, high=False)                     # keep the lows in check
         * shelf_gain(f, 8000.0, 2.5))                               # air
    x = np.fft.irfft(spectrum * g, n=N, axis=-1)
    # loudness
    rms = np.sqrt(np.mean(x ** 2))
    x = x * 10 ** (TARGET_RMS_DB / 20) / rms
    # look-ahead peak limiter, evaluated circularly so the seam is untouched
    ceiling = 10 ** (LIMITER_CEILING_DB / 20)
    peak = np.max(np.abs(x), axis=0)
    need = np.minimum(1.0, ceiling / np.maximum(peak, 1e-12))
    fast = int(0.0015 * SR)
    slow = int(0.040 * SR)
    g = circular_box(circular_window_min(need, fast), fast)
    g = circular_box(circular_window_min(g, slow), slow)
    g = np.minimum(g, need)  # guard against rounding
    return x * g, g



# ------------------------------------------------------------------ output and checks

def write_wav(path, x, seed=9001):
    rng = np.random.default_rng(seed)
    scaled = x * 32767.0 + (rng.uniform(-0.5, 0.5, x.shape) + rng.uniform(-0.5, 0.5, x.shape))
    pcm = np.clip(np.round(scaled), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.T.copy().tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 2 and w.getsampwidth() == 2, "unexpected wav format"
        rate = w.getframerate()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    return data.reshape(-1, 2).T.astype(np.float64) / 32768.0, rate


def db(v):
    return 20.0 * np.log10(max(float(v), 1e-12))


def seam_report(x):
    """Compare the loop seam with the inside of the loop.

    The "step" is the second difference (how far a sample lands from the
    straight line through the two before it), which is large at a click even
    when the waveform itself is loud and steep.  Across the seam it is taken
    over the last two and the first sample."""
    steps = np.abs(x[:, 2:] - 2.0 * x[:, 1:-1] + x[:, :-2])
    seam_step = np.max(np.abs(x[:, 0] - 2.0 * x[:, -1] + x[:, -2]))
    typical = np.percentile(steps, 99.9)
    w = int(0.1 * SR)
    before = np.sqrt(np.mean(x[:, -w:] ** 2))
    after = np.sqrt(np.mean(x[:, :w] ** 2))
    return seam_step, typical, db(before), db(after)


def analyse(x, label):
    peak = np.max(np.abs(x))
    rms = np.sqrt(np.mean(x ** 2))
    bars = x[:, :score.BARS * BAR].reshape(2, score.BARS, BAR)
    bar_rms = [db(np.sqrt(np.mean(bars[:, i] ** 2))) for i in range(score.BARS)]
    seam_step, typical, before, after = seam_report(x)
    print(f"[{label}] length {x.shape[1]} samples = {x.shape[1] / SR:.3f} s")
    print(f"[{label}] peak {db(peak):.2f} dBFS, RMS {db(rms):.2f} dBFS, "
          f"left/right RMS {db(np.sqrt(np.mean(x[0] ** 2))):.2f}/{db(np.sqrt(np.mean(x[1] ** 2))):.2f}")
    print(f"[{label}] seam step {seam_step:.5f} (99.9th pct of in-loop steps {typical:.5f}); "
          f"RMS last/first 100 ms {before:.1f}/{after:.1f} dBFS")
    print(f"[{label}] samples at the seam, L: {np.round(x[0, -3:], 4)} | {np.round(x[0, :3], 4)}, "
          f"R: {np.round(x[1, -3:], 4)} | {np.round(x[1, :3], 4)}")
    for name, lo, hi in score.SECTIONS:
        vals = " ".join(f"{v:5.1f}" for v in bar_rms[lo:hi])
        print(f"[{label}]   {name:6s} bar RMS dBFS: {vals}")
    return dict(peak_db=db(peak), rms_db=db(rms), bar_rms=bar_rms, seam_step=seam_step,
                typical_step=typical, seam_rms=(before, after), length=x.shape[1])


def check(stats):
    problems = []
    if stats["length"] != N:
        problems.append(f"decoded length {stats['length']} != loop length {N}")
    if stats["peak_db"] > PEAK_CEILING_DB:
        problems.append(f"peak {stats['peak_db']:.2f} dBFS above {PEAK_CEILING_DB} dBFS")
    if stats["seam_step"] > stats["typical_step"]:
        problems.append("click at the loop seam")
    if abs(stats["seam_rms"][0] - stats["seam_rms"][1]) > 6.0:
        problems.append("level jump at the loop seam")
    if min(stats["bar_rms"]) < -30.0:
        problems.append("a bar is nearly silent")
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=DEFAULT_OUT, help="Ogg Vorbis file to write")
    ap.add_argument("--wav", help="also keep the 16-bit master as this WAV file")
    ap.add_argument("--quality", type=float, default=5.0, help="oggenc quality")
    args = ap.parse_args()

    stems, duck = render_stems()
    for name in MIX:
        s = stems[name]
        print(f"stem {name:8s} RMS {db(np.sqrt(np.mean(s ** 2))):6.1f} dBFS  peak {db(np.max(np.abs(s))):6.1f}")
    mixed = mix(stems, duck)
    final, gain = master(mixed)
    print(f"limiter: max gain reduction {-db(gain.min()):.2f} dB, "
          f"reducing >1 dB for {100 * np.mean(gain < 10 ** (-1 / 20)):.2f}% of the time")
    analyse(final, "master")

    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = args.wav or os.path.join(tmp, "orvane.wav")
        write_wav(wav, final)
        subprocess.run(["oggenc", "--quiet", "-q", str(args.quality), "-s", "1266",
                        "-t", "Orvane main theme", "-a", "Orvane", "-o", args.out, wav], check=True)
        dec = os.path.join(tmp, "decoded.wav")
        subprocess.run(["oggdec", "--quiet", "-o", dec, args.out], check=True)
        decoded, rate = read_wav(dec)
    assert rate == SR
    stats = analyse(decoded, "ogg")
    size = os.path.getsize(args.out)
    print(f"[ogg] {args.out}: {size} bytes")
    problems = check(stats)
    if size > MAX_BYTES:
        problems.append(f"file is {size} bytes, above {MAX_BYTES}")
    for p in problems:
        print("PROBLEM:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
