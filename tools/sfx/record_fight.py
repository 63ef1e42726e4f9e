#!/usr/bin/python3
"""Record the game's real sound through a long scripted fight and measure it.

Runs the scripted game (tests/game/Scene/RecordedFightTest.cpp: the pilot of the state digest
test, the boss brought in at 30 s, a dead ship followed by a new game) in real time under Xvfb,
with the music on and every volume at its default, while OpenAL Soft's wave writer writes what
the game mixes to a WAV file (32-bit float, the output limiter off, so that a mix that would clip
shows it). The game logs every 100 ms which sounds are live; the script lines the recording up
with that log and prints, as markdown:

- the whole recording: RMS, peak and the samples at or over full scale (sox stats too);
- the music alone (stretches where no cue sounds) and the cannon alone (only the cannon and the
  music), and the cannon against the music;
- per cue: the stretches where it is the only cue sounding besides the music, the cue's own RMS
  there (the music's power taken off) and the loudest 50 ms of the mix.

    /usr/bin/python3 tools/sfx/record_fight.py --seconds 600 --wav /tmp/fight.wav
    /usr/bin/python3 tools/sfx/record_fight.py --analyse-only --wav /tmp/fight.wav

Needs xvfb-run, sox and the release build (tools/build.sh release).
"""

import argparse
import math
import os
import subprocess
import sys
import tempfile

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
TESTS = os.path.join(REPO, "build", "release", "tests", "orvane_tests")
WINDOW_S = 0.1   # the log's step
MUSIC = os.path.join(REPO, "data", "snd", "orvane.ogg")
MUSIC_GAIN = 0.5  # the default music volume, 50 %


def record(seconds, wav, log, tests=TESTS):
    with tempfile.TemporaryDirectory() as tmp:
        conf = os.path.join(tmp, "alsoft-wave.conf")
        with open(conf, "w") as f:
            f.write("[general]\ndrivers = wave\nsample-type = float32\nfrequency = 44100\n"
                    "output-limiter = false\nchannels = stereo\n[wave]\nfile = " + wav + "\n")
        env = dict(os.environ, ALSOFT_CONF=conf, ORVANE_FIGHT_SECONDS=str(seconds), ORVANE_FIGHT_LOG=log)
        env.pop("ORVANE_NONINTERACTIVE", None)
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", tests, "--gtest_brief=1",
                        "--gtest_also_run_disabled_tests",
                        "--gtest_filter=RecordedFightTest.DISABLED_*"], cwd=REPO, env=env, check=True)


def read_float_wav(path):
    """A WAV of 32-bit floats or 16-bit integers: (frames x channels float array, rate)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", "not a WAV file"
    pos, fmt, body = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], int.from_bytes(data[pos + 4:pos + 8], "little")
        chunk = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt = chunk
        elif tag == b"data":
            body = chunk
            break
        pos += 8 + size + (size & 1)
    code = int.from_bytes(fmt[0:2], "little")
    channels = int.from_bytes(fmt[2:4], "little")
    rate = int.from_bytes(fmt[4:8], "little")
    bits = int.from_bytes(fmt[14:16], "little")
    if code == 0xFFFE:
        code = int.from_bytes(fmt[24:26], "little")
    if code == 3 and bits == 32:
        x = np.frombuffer(body[:len(body) // 4 * 4], dtype="<f4").astype(np.float64)
    elif code == 1 and bits == 16:
        x = np.frombuffer(body[:len(body) // 2 * 2], dtype="<i2").astype(np.float64) / 32768.0
    else:
        raise ValueError(f"unexpected WAV format {code}/{bits}")
    return x[:len(x) // channels * channels].reshape(-1, channels), rate


def db(power):
    return 10.0 * math.log10(max(power, 1e-20))


def read_log(path):
    with open(path) as f:
        head = f.readline().rstrip("\n").split("\t")
        rows = [list(map(float, line.split("\t"))) for line in f if line.strip()]
    return head, np.array(rows)


def read_music():
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "music.wav")
        subprocess.run(["oggdec", "--quiet", "-o", out, MUSIC], check=True)
        return read_float_wav(out)[0]


def best_lag(block, s0, music, around, reach):
    """The lag d near `around` at which recording sample s0 + j best matches music sample s0 + j - d."""
    first = s0 - around - reach
    ref = np.take(music[:, 0], np.arange(first, first + len(block) + 2 * reach), mode="wrap")
    n = 1 << int(np.ceil(np.log2(len(ref) + len(block))))
    c = np.fft.irfft(np.conj(np.fft.rfft(block[:, 0], n)) * np.fft.rfft(ref, n), n)[:2 * reach + 1]
    return around + reach - int(np.argmax(c))


def music_part(x, music, rate):
    """The music as the recording holds it: the file at the default music volume, lined up block by
    block (a looping stream may shift it); also the lag where it starts and how many lags were found."""
    lag = best_lag(x[:8 * rate], 0, music, 2 * rate, 2 * rate)
    first = lag
    out = np.zeros_like(x)
    block, lags = 4 * rate, set()
    for s0 in range(0, len(x), block):
        seg = x[s0:s0 + block]
        if len(seg) >= rate:
            lag = best_lag(seg, s0, music, lag, 4096)
        idx = np.arange(s0, s0 + len(seg)) - lag
        part = MUSIC_GAIN * np.take(music, np.mod(idx, len(music)), axis=0)
        part[idx < 0] = 0.0
        out[s0:s0 + len(seg)] = part
        lags.add(lag)
    return out, first, len(lags)


def window_power(sig, starts, w):
    p = np.full(len(starts), np.nan)
    for k, i in enumerate(starts):
        if 0 <= i and i + w <= len(sig):
            p[k] = np.mean(sig[i:i + w] ** 2)
    return p


def loudest(sig, rate, seconds=0.05, within=None):
    """(power, time) of the loudest `seconds` of sig (both channels), optionally only inside `within`."""
    h = int(round(seconds * rate))
    p = np.mean(sig ** 2, axis=1)
    if within is not None:
        p = p * within
    c = np.concatenate([[0.0], np.cumsum(p)])
    s = (c[h:] - c[:-h]) / h
    i = int(np.argmax(s))
    return float(s[i]), i / rate


def analyse(wav, log):
    x, rate = read_float_wav(wav)
    head, rows = read_log(log)
    music, lag, lag_count = music_part(x, read_music(), rate)
    cues_only = x - music
    cues = head[4:]
    live = rows[:, 4:] > 0
    w = int(round(WINDOW_S * rate))

    # The log's clock started with the game, a moment after the sound did: slide it to where the
    # windows it calls silent hold least of the cues.
    quiet_rows = ~live.any(axis=1)
    shifts = np.arange(-0.5, 0.5001, 0.01)
    waste = [np.nansum(window_power(cues_only, ((rows[quiet_rows, 0] + d) * rate).astype(int), w))
             for d in shifts]
    shift = float(shifts[int(np.argmin(waste))])
    # Only the game as it played: after its last step (a log line comes every 6 steps) the harness takes
    # the game down, and the explosions of the enemies it clears away are no sound of the fight.
    end = int((rows[-1, 0] + shift + 5.0 / 60.0) * rate)
    x, music, cues_only = x[:end], music[:end], cues_only[:end]
    starts = ((rows[:, 0] + shift) * rate).astype(int)
    mix_p = window_power(x, starts, w)
    cue_p = window_power(cues_only, starts, w)
    mus_p = window_power(music, starts, w)

    power = float(np.mean(x ** 2))
    peak = float(np.max(np.abs(x)))
    over = int(np.sum(np.abs(x) >= 1.0))
    music_power = float(np.mean(music[lag:] ** 2))
    loud_mix, loud_mix_t = loudest(x, rate)
    loud_cue, loud_cue_t = loudest(cues_only, rate)

    def live_at(t):
        k = int(np.argmin(np.abs(rows[:, 0] + shift - t)))
        return ", ".join(f"{c}" for c, v in zip(cues, rows[k, 4:]) if v > 0) or "none"

    out = ["## Recorded fight", "",
           f"`{os.path.basename(wav)}`: {len(x) / rate:.0f} s of the game (up to its last step), "
           f"{x.shape[1]} channels, {rate} Hz, 32-bit float, OpenAL Soft's limiter off. The music was "
           f"found in the recording {lag / rate:.3f} s in and taken off sample for sample "
           f"({lag_count} alignment(s) over the run); what is left is the cues alone. The log was "
           f"slid {shift:+.2f} s to line up with the sound.", "",
           "| whole recording | value |", "|---|---:|",
           f"| RMS | {db(power):.1f} dBFS |",
           f"| peak | {20 * math.log10(max(peak, 1e-12)):.1f} dBFS |",
           f"| samples at or over full scale (clipped) | {over} |",
           f"| loudest 50 ms | {db(loud_mix):.1f} dBFS at {loud_mix_t:.1f} s ({live_at(loud_mix_t)}) |",
           f"| the music in it, RMS | {db(music_power):.1f} dBFS |",
           f"| the cues in it, RMS | {db(float(np.mean(cues_only ** 2))):.1f} dBFS |",
           f"| the cues' loudest 50 ms | {db(loud_cue):.1f} dBFS at {loud_cue_t:.1f} s, "
           f"{db(loud_cue) - db(music_power):+.1f} dB over the music ({live_at(loud_cue_t)}) |", ""]
    stats = subprocess.run(["sox", wav, "-n", "trim", "0", f"{len(x) / rate:.3f}", "stats"],
                           capture_output=True, text=True).stderr
    out += ["sox stats (of the same span):", "", "```",
            "\n".join(line for line in stats.strip().splitlines() if "WARN" not in line), "```", ""]

    cannon = cues.index("player_cannon")
    others = np.delete(live, cannon, axis=1).any(axis=1)
    firing = live[:, cannon] & ~others & np.isfinite(cue_p)
    quiet = quiet_rows & np.isfinite(mix_p)
    out += ["| stretch | windows of 100 ms | RMS of the mix | RMS of the music in it | RMS of the cues in it |",
            "|---|---:|---:|---:|---:|",
            f"| no cue sounding | {int(quiet.sum())} | {db(np.mean(mix_p[quiet])):.1f} | "
            f"{db(np.mean(mus_p[quiet])):.1f} | {db(np.mean(cue_p[quiet])):.1f} |",
            f"| the cannon firing, no other cue | {int(firing.sum())} | {db(np.mean(mix_p[firing])):.1f} | "
            f"{db(np.mean(mus_p[firing])):.1f} | {db(np.mean(cue_p[firing])):.1f} |", "",
            f"**Cannon vs music: {db(np.mean(cue_p[firing])) - db(music_power):+.1f} dB** (the cannon's RMS "
            f"while it fires alone against the music's RMS over the run).", ""]

    out += ["Per cue (the music taken off). \"Alone\": the 100 ms windows where it is the only cue "
            "sounding, its RMS and loudest 50 ms there, against the music's RMS. \"At its starts\": the loudest "
            "50 ms of all the cues in the 0.4 s from each start, over the music, median and largest (other cues "
            "sounding at once count too).", "",
            "| cue | starts | windows alone | RMS alone | vs music | loudest 50 ms alone | over the music "
            "| at its starts: median | largest |",
            "|---|---:|---:|---:|---:|---:|---:|---:|---:|"]
    counts = rows[:, 4:]
    h = int(round(0.05 * rate))
    cue_power = np.mean(cues_only ** 2, axis=1)
    sums = np.concatenate([[0.0], np.cumsum(cue_power)])
    short = (sums[h:] - sums[:-h]) / h  # the cues' 50 ms power starting at each sample

    def at_starts(i):
        rises = np.where(np.diff(counts[:, i]) > 0)[0] + 1
        levels = []
        for k in rises:
            a = max(int((rows[k - 1, 0] + shift) * rate), 0)  # the start fell since the last line
            b = min(a + int(0.4 * rate), len(short))
            if b > a:
                levels.append(db(float(np.max(short[a:b]))) - db(music_power))
        return levels

    for i, cue in enumerate(cues):
        began = int(np.sum(np.clip(np.diff(counts[:, i]), 0, None))) + int(counts[0, i])
        levels = at_starts(i)
        starts_text = (f"{np.median(levels):+.1f} | {np.max(levels):+.1f}" if levels else " | ")
        alone = live[:, i] & ~np.delete(live, i, axis=1).any(axis=1) & np.isfinite(cue_p)
        if not alone.any():
            out.append(f"| `{cue}` | {began} | 0 | | | | | {starts_text} |")
            continue
        mask = np.zeros(len(x))
        for i0 in starts[alone]:
            mask[max(i0, 0):i0 + w] = 1.0
        loud, _ = loudest(cues_only, rate, within=mask)
        rms = db(float(np.mean(cue_p[alone])))
        out.append(f"| `{cue}` | {began} | {int(alone.sum())} | {rms:.1f} | {rms - db(music_power):+.1f} | "
                   f"{db(loud):.1f} | {db(loud) - db(music_power):+.1f} | {starts_text} |")
    out.append("")
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seconds", type=int, default=600)
    ap.add_argument("--wav", default="/tmp/fight.wav")
    ap.add_argument("--log", default="/tmp/fight-events.tsv")
    ap.add_argument("--analyse-only", action="store_true", help="measure an earlier recording")
    ap.add_argument("--tests", default=TESTS, help="the test binary (a copy lets the build go on meanwhile)")
    ap.add_argument("--report", help="also write the markdown here")
    args = ap.parse_args()
    if not args.analyse_only:
        record(args.seconds, args.wav, args.log, args.tests)
    text = analyse(args.wav, args.log)
    print(text)
    if args.report:
        with open(args.report, "w") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
