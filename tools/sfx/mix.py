#!/usr/bin/python3
"""The mix table: every cue as the game plays it, against the music.

Reads the cue list (mix_cues.tsv: id, the volume the code plays it at, where), decodes
data/snd/<id>.ogg and data/snd/orvane.ogg and prints a markdown table; --write puts it in
MIX.md between the "now" markers, --check exits 1 when a target is missed.

A cue as played is the file x (play volume / 100) x (sound volume setting 90 / 100), a mono
source that OpenAL Soft pans to the centre of a stereo output: -3 dB in each channel. The
music is the stereo file x (music volume setting 50 / 100). Levels are per output channel,
in dBFS:

- music RMS: the RMS of the whole music file, both channels, as played;
- RMS: the RMS of the whole cue file, as played;
- loudest 50 ms: the largest RMS over any 50 ms window of the cue, as played;
- peak: the cue's largest sample, as played;
- vs music: RMS - music RMS; 50 ms excess: loudest 50 ms - music RMS.

Targets: the cannon and the flux chimes have a "vs music" of -8 dB or more; no cue has a
"50 ms excess" above +6 dB.
"""

import argparse
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_sfx  # noqa: E402
from synth import peak_db, rms_db, short_term_db  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
CUES = os.path.join(HERE, "mix_cues.tsv")
TABLE = os.path.join(HERE, "MIX.md")
MUSIC = os.path.join(REPO, "data", "snd", "orvane.ogg")
SOUND_VOLUME = 90.0   # src/System/Settings.cpp, the default sound volume
MUSIC_VOLUME = 50.0   # src/System/Settings.cpp, the default music volume
CENTRE_PAN_DB = 20.0 * math.log10(math.sqrt(0.5))
FREQUENT = ("player_cannon", "flux_collect_1", "flux_collect_2", "flux_collect_3")
FREQUENT_FLOOR_DB = -8.0
EXCESS_CEILING_DB = 6.0
BEGIN, END = "<!-- mix:now -->", "<!-- /mix:now -->"


def read_cues(path=CUES):
    """[(id, volume, where)] from the cue list; '#' starts a comment line."""
    cues = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            sound_id, volume, where = line.rstrip("\n").split("\t")
            cues.append((sound_id, float(volume), where))
    return cues


def decode_all(path, tmp):
    dec = os.path.join(tmp, "all.wav")
    import subprocess
    subprocess.run(["oggdec", "--quiet", "-o", dec, path], check=True)
    import wave
    import numpy as np
    with wave.open(dec, "rb") as w:
        ch = w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    return data.astype(np.float64) / 32768.0, ch


def measure(snd_dir=os.path.join(REPO, "data", "snd"), cues_path=CUES, music=MUSIC):
    """(music RMS dB, [row dicts]) for the cue list."""
    with tempfile.TemporaryDirectory() as tmp:
        samples, _ = decode_all(music, tmp)  # interleaved: the RMS of both channels together
        music_rms = rms_db(samples) + 20.0 * math.log10(MUSIC_VOLUME / 100.0)
        rows = []
        for sound_id, volume, where in read_cues(cues_path):
            x, _, _ = make_sfx.decode(os.path.join(snd_dir, sound_id + ".ogg"), tmp)
            gain = 20.0 * math.log10(volume / 100.0 * SOUND_VOLUME / 100.0) + CENTRE_PAN_DB
            rms = rms_db(x) + gain
            loud = short_term_db(x, 0.05) + gain
            rows.append({"id": sound_id, "volume": volume, "where": where,
                         "file_rms": rms_db(x), "file_peak": peak_db(x),
                         "rms": rms, "loud50": loud, "peak": peak_db(x) + gain,
                         "vs": rms - music_rms, "excess": loud - music_rms})
    return music_rms, rows


def problems(rows):
    out = []
    for r in rows:
        if r["id"] in FREQUENT and r["vs"] < FREQUENT_FLOOR_DB:
            out.append(f"{r['id']}: {r['vs']:+.1f} dB against the music, below {FREQUENT_FLOOR_DB:+.0f}")
        if r["excess"] > EXCESS_CEILING_DB:
            out.append(f"{r['id']}: loudest 50 ms {r['excess']:+.1f} dB over the music, above "
                       f"{EXCESS_CEILING_DB:+.0f}")
    return out


def table(music_rms, rows):
    lines = [f"Music RMS as played: **{music_rms:.1f} dBFS**.", "",
             "| id | play volume | file RMS | file peak | RMS as played | loudest 50 ms | peak as played "
             "| vs music | 50 ms excess |",
             "|---|---:|---:|---:|---:|---:|---:|---:|---:|"]
    for r in rows:
        lines.append(f"| `{r['id']}` | {r['volume']:g} | {r['file_rms']:.1f} | {r['file_peak']:.1f} | "
                     f"{r['rms']:.1f} | {r['loud50']:.1f} | {r['peak']:.1f} | {r['vs']:+.1f} | "
                     f"{r['excess']:+.1f} |")
    return "\n".join(lines) + "\n"


def write(text, path=TABLE):
    with open(path, encoding="utf-8") as f:
        doc = f.read()
    head, rest = doc.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(head + BEGIN + "\n" + text + END + tail)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--write", action="store_true", help="update the table in MIX.md")
    ap.add_argument("--check", action="store_true", help="exit 1 when a target is missed")
    args = ap.parse_args()
    music_rms, rows = measure()
    text = table(music_rms, rows)
    print(text)
    found = problems(rows)
    for p in found:
        print("MISSED:", p)
    if args.write:
        write(text)
    return 1 if args.check and found else 0


if __name__ == "__main__":
    sys.exit(main())
