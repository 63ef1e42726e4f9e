#!/usr/bin/python3
"""Synthesise Orvane's sound effects into data/snd/<id>.ogg.

Every effect is built from our own oscillators, filters and seeded noise
(sounds.py, synth.py); no recorded samples are used and each run gives the
same files. Each sound is levelled to its loudness target, encoded with
oggenc (mono, 44.1 kHz, fixed stream serial), decoded again and checked:
the decoded peak must stay at or below -1 dBFS.
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import synth  # noqa: E402
from synth import SR, peak_db, rms_db, short_term_db  # noqa: E402
from sounds import SOUNDS  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_OUT = os.path.join(REPO, "data", "snd")
PEAK_CEILING_DB = -1.0       # decoded file must not go above this
PEAK_HEADROOM_DB = -1.6      # where the levelled float signal may peak before encoding
SMALL_BYTES = 30 * 1024      # short effects should fit in this
MAX_BYTES = 64 * 1024        # nothing may be larger


def render(sound_id):
    """Render one sound and level it; returns (signal, gain_db, limited_by_peak)."""
    fn, seed, target, _ = SOUNDS[sound_id]
    x = fn(np.random.default_rng(seed))
    x = x - np.mean(x)
    x = synth.fade(x, 0.0, 0.003)
    gain = target - short_term_db(x)
    limited = False
    if peak_db(x) + gain > PEAK_HEADROOM_DB:
        gain = PEAK_HEADROOM_DB - peak_db(x)
        limited = True
    return x * 10.0 ** (gain / 20.0), gain, limited


def write_wav(path, x, seed=7):
    rng = np.random.default_rng(seed)
    scaled = x * 32767.0 + rng.uniform(-0.5, 0.5, x.shape) + rng.uniform(-0.5, 0.5, x.shape)
    pcm = np.clip(np.round(scaled), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    """Read a 16-bit WAV as float mono (channels averaged); returns (x, rate, channels)."""
    with wave.open(path, "rb") as w:
        ch, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    assert width == 2, "unexpected sample width"
    x = data.reshape(-1, ch).astype(np.float64) / 32768.0
    return x.mean(axis=1), rate, ch


def encode(x, out_path, sound_id, quality, tmp):
    wav = os.path.join(tmp, sound_id + ".wav")
    write_wav(wav, x)
    serial = 0x4F520000 + sorted(SOUNDS).index(sound_id)
    subprocess.run(["oggenc", "--quiet", "-q", str(quality), "-s", str(serial),
                    "-t", sound_id, "-a", "Orvane", "-o", out_path, wav], check=True)


def decode(path, tmp):
    dec = os.path.join(tmp, "decoded.wav")
    subprocess.run(["oggdec", "--quiet", "-o", dec, path], check=True)
    return read_wav(dec)


def png(path, image):
    """Write an 8-bit greyscale or RGB image (H x W or H x W x 3 uint8) as PNG."""
    h, w = image.shape[:2]
    colour = 2 if image.ndim == 3 else 0
    rows = b"".join(b"\x00" + image[r].tobytes() for r in range(h))

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colour, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def waveform_png(path, x, width=900, height=200):
    """Min/max waveform with a -1 dBFS guide line (red) and 0 dBFS frame."""
    img = np.full((height, width, 3), 16, np.uint8)
    cols = np.array_split(x, width)
    mid = (height - 1) / 2.0
    for c, seg in enumerate(cols):
        if len(seg) == 0:
            continue
        top = int(round(mid - seg.max() * mid))
        bot = int(round(mid - seg.min() * mid))
        img[max(top, 0):min(bot, height - 1) + 1, c] = (120, 220, 255)
    guide = 10.0 ** (PEAK_CEILING_DB / 20.0)
    for y in (int(round(mid - guide * mid)), int(round(mid + guide * mid))):
        img[y, ::4] = (255, 60, 60)
    img[int(mid), :] = (70, 70, 70)
    png(path, img)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("ids", nargs="*", help="only these ids (default: all)")
    ap.add_argument("--out-dir", default=DEFAULT_OUT, help="where the .ogg files go")
    ap.add_argument("--quality", type=float, default=3.0, help="oggenc quality")
    ap.add_argument("--wav-dir", help="also keep each levelled 16-bit WAV here")
    ap.add_argument("--png-dir", help="write <id>_wave.png and <id>_spectrogram.png (sox) here")
    args = ap.parse_args()

    ids = args.ids or list(SOUNDS)
    unknown = [i for i in ids if i not in SOUNDS]
    if unknown:
        ap.error("unknown id(s): " + ", ".join(unknown))
    os.makedirs(args.out_dir, exist_ok=True)
    for d in (args.wav_dir, args.png_dir):
        if d:
            os.makedirs(d, exist_ok=True)

    problems = []
    print(f"{'id':22s} {'dur s':>6s} {'peak':>6s} {'RMS':>6s} {'hit':>6s} {'gain':>6s} {'bytes':>7s}")
    with tempfile.TemporaryDirectory() as tmp:
        for sound_id in ids:
            x, gain, limited = render(sound_id)
            out = os.path.join(args.out_dir, sound_id + ".ogg")
            # Vorbis can overshoot the input peak a little; back off until the decoded
            # file respects the ceiling.
            for _ in range(4):
                encode(x, out, sound_id, args.quality, tmp)
                dec, rate, ch = decode(out, tmp)
                over = peak_db(dec) - (PEAK_CEILING_DB - 0.1)
                if over <= 0.0:
                    break
                x = x * 10.0 ** (-(over + 0.2) / 20.0)
                gain -= over + 0.2
            if args.wav_dir:
                write_wav(os.path.join(args.wav_dir, sound_id + ".wav"), x)
            if args.png_dir:
                waveform_png(os.path.join(args.png_dir, sound_id + "_wave.png"), dec)
                subprocess.run(["sox", out, "-n", "spectrogram", "-x", "900", "-y", "257",
                                "-z", "90", "-t", sound_id,
                                "-o", os.path.join(args.png_dir, sound_id + "_spectrogram.png")], check=True)
            size = os.path.getsize(out)
            dur = len(dec) / rate
            lo, hi = SOUNDS[sound_id][3]
            flag = " (peak-limited)" if limited else ""
            print(f"{sound_id:22s} {dur:6.3f} {peak_db(dec):6.2f} {rms_db(dec):6.1f} "
                  f"{short_term_db(dec):6.1f} {gain:6.1f} {size:7d}{flag}")
            if rate != SR:
                problems.append(f"{sound_id}: sample rate {rate}")
            if peak_db(dec) > PEAK_CEILING_DB:
                problems.append(f"{sound_id}: peak {peak_db(dec):.2f} dBFS above {PEAK_CEILING_DB}")
            if not lo <= dur <= hi:
                problems.append(f"{sound_id}: duration {dur:.3f} s outside {lo}-{hi} s")
            limit = SMALL_BYTES if hi <= 1.0 else MAX_BYTES
            if size > limit:
                problems.append(f"{sound_id}: {size} bytes, above {limit}")
    for p in problems:
        print("PROBLEM:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
