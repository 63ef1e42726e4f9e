"""The notes of Orvane's theme: tempo, chords, sections and every part.

The piece is in A minor at 126 BPM, 48 bars long, and loops forever.  Times
are in beats from the start of the loop (4 beats to a bar); pitches are MIDI
note numbers.  Bar numbers in comments are 1-based, as a musician counts.

    bars  1-8   intro   pads, arpeggio and a soft kick; a bell previews the
                        second half of the hook; the beat fills in from bar 5
    bars  9-16  drive   full beat and pumping bass; the bell hints at the hook
                        an octave down
    bars 17-24  main 1  the lead plays the hook
    bars 25-32  main 2  hook with a harmony voice and a higher climax
    bars 33-40  break   new chords, no kick, bell melody over open pads,
                        then a two-bar build with a snare roll and a riser
    bars 41-48  main 3  hook again with a new ending that winds down into
                        the intro, over a tom fill and a reverse cymbal
"""

BPM = 126
BEATS_PER_BAR = 4
BARS = 48

SECTIONS = [
    ("intro", 0, 8),
    ("drive", 8, 16),
    ("main1", 16, 24),
    ("main2", 24, 32),
    ("break", 32, 40),
    ("main3", 40, 48),
]

# bass root, pad voicing (close voice leading around A3..A4)
CHORDS = {
    "Am": (33, (57, 60, 64, 69)),
    "F": (29, (57, 60, 65, 69)),
    "C": (36, (55, 60, 64, 67)),
    "G": (31, (55, 59, 62, 67)),
    "E": (28, (56, 59, 64, 68)),
    "Em": (28, (55, 59, 64, 67)),
    "Dm": (38, (57, 62, 65, 69)),
}

PROG_MAIN = ["Am", "F", "C", "G", "Am", "F", "G", "E"]
PROG_MAIN2 = ["Am", "F", "C", "G", "Am", "F", "Dm", "E"]
PROG_BREAK = ["F", "G", "Em", "Am", "F", "G", "E", "E"]

PROGRESSION = (PROG_MAIN        # intro
               + PROG_MAIN      # drive
               + PROG_MAIN      # main 1
               + PROG_MAIN2     # main 2
               + PROG_BREAK     # break
               + PROG_MAIN)     # main 3
assert len(PROGRESSION) == BARS


def section_of(bar):
    for name, lo, hi in SECTIONS:
        if lo <= bar < hi:
            return name, bar - lo
    raise ValueError(bar)


# ------------------------------------------------------------------ melody
# One bar per list: (beat in bar, length in beats, MIDI note).
E5, D5, C5, B4, A4, G4, GS4 = 76, 74, 72, 71, 69, 67, 68
F5, G5, A5, B5, C6, D6, E6, GS5 = 77, 79, 81, 83, 84, 86, 88, 80

HOOK_AM = [(0, .75, E5), (.75, .75, D5), (1.5, .5, E5), (2, 1.5, A5), (3.5, .5, G5)]
HOOK_F = [(0, .75, F5), (.75, .75, E5), (1.5, 2.5, C5)]
HOOK_C = [(0, .75, E5), (.75, .75, D5), (1.5, .5, E5), (2, 1.5, G5), (3.5, .5, E5)]
HOOK_G = [(0, .75, D5), (.75, .75, B4), (1.5, 2, G4), (3.5, .5, D5)]

PHRASE_A = [
    HOOK_AM, HOOK_F, HOOK_C, HOOK_G,
    HOOK_AM,
    [(0, .75, F5), (.75, .75, E5), (1.5, .5, F5), (2, 1.5, A5), (3.5, .5, C6)],
    [(0, 1.5, B5), (1.5, .5, A5), (2, 1, G5), (3, 1, D5)],
    [(0, .75, E5), (.75, .75, D5), (1.5, .5, B4), (2, 2, GS4)],
]

CLIMAX_AM = [(0, .75, A5), (.75, .75, G5), (1.5, .5, A5), (2, 1.5, C6), (3.5, .5, B5)]

PHRASE_A2 = [
    HOOK_AM, HOOK_F, HOOK_C, HOOK_G,
    CLIMAX_AM,
    [(0, 2, A5), (2, .5, G5), (2.5, .5, F5), (3, 1, E5)],
    [(0, .75, F5), (.75, .75, E5), (1.5, .5, D5), (2, 2, A5)],
    [(0, .75, B5), (.75, .75, GS5), (1.5, .5, E5), (2, 2, GS5)],
]

PHRASE_A3 = [
    HOOK_AM, HOOK_F, HOOK_C, HOOK_G,
    CLIMAX_AM,
    [(0, .75, C6), (.75, .75, A5), (1.5, .5, F5), (2, 1.5, A5), (3.5, .5, G5)],
    [(0, .75, G5), (.75, .75, D5), (1.5, .5, G5), (2, 1.5, B5), (3.5, .5, A5)],
    [(0, .75, GS5), (.75, .75, E5), (1.5, .5, D5), (2, 2, B4)],
]

BREAK_BELL = [
    [(0, 1.5, A5), (1.5, 1.5, F5), (3, 1, C5)],
    [(0, 1.5, G5), (1.5, 1.5, D5), (3, 1, B4)],
    [(0, 1.5, E5), (1.5, 1.5, G5), (3, 1, B5)],
    [(0, 3, C6), (3, 1, B5)],
    [(0, 1.5, A5), (1.5, 1.5, F5), (3, 1, C5)],
    [(0, 1.5, G5), (1.5, 1.5, B5), (3, 1, D6)],
    [(0, 2, GS5), (2, 2, B5)],
    [(0, 2, E6), (2, 1, D6), (3, 1, B5)],
]

# the lead swells back in over the last four bars of the break
BREAK_LEAD = [
    [(0, 4, A5)],
    [(0, 4, B5)],
    [(0, 2, GS5), (2, 2, B5)],
    [(0, 3.5, E6)],
]


def _place(bars_of_notes, first_bar, vel=1.0, transpose=0):
    out = []
    for i, bar in enumerate(bars_of_notes):
        for beat, length, note in bar:
            out.append(((first_bar + i) * BEATS_PER_BAR + beat, length, note + transpose, vel))
    return out


def harmony_below(note, chord):
    """Nearest tone of `chord` at least a minor third below `note`."""
    pcs = {p % 12 for p in CHORDS[chord][1]}
    cand = note - 3
    while cand % 12 not in pcs:
        cand -= 1
    return cand


def lead_notes():
    """Main lead synth: (start beat, length, note, velocity)."""
    notes = []
    notes += _place(PHRASE_A, 16)
    notes += _place(PHRASE_A2, 24)
    notes += _place(BREAK_LEAD, 36, vel=0.8)
    notes += _place(PHRASE_A3, 40)
    return notes


def lead_harmony_notes():
    """Second lead voice: chord-tone harmony under the hook in mains 2 and 3."""
    out = []
    for first in (24, 40):
        for start, length, note, vel in _place(PHRASE_A2[:4], first):
            chord = PROGRESSION[int(start // BEATS_PER_BAR)]
            out.append((start, length, harmony_below(note, chord), 0.55))
    return out


def bell_notes():
    notes = []
    notes += _place(PHRASE_A[4:], 4, vel=0.7)            # intro preview
    notes += _place(PHRASE_A[:4], 8, vel=0.55, transpose=-12)   # drive hint
    notes += _place(BREAK_BELL, 32, vel=0.85)
    return notes


# ------------------------------------------------------------------ harmony parts

def pad_chords():
    """(start beat, length, notes) one chord per bar."""
    return [(b * 4, 4, CHORDS[c][1]) for b, c in enumerate(PROGRESSION)]


ARP_UP = [0, 1, 2, 3] * 4
ARP_WAVE = [0, 1, 2, 3, 4, 3, 2, 1] * 2


def arp_notes():
    out = []
    for bar, chord in enumerate(PROGRESSION):
        sec, _ = section_of(bar)
        voicing = [n + 12 for n in CHORDS[chord][1]]
        tones = voicing + [voicing[1] + 12]
        pattern = ARP_WAVE if sec in ("main2", "main3", "break") else ARP_UP
        for step, idx in enumerate(pattern):
            vel = 1.0 if step % 4 == 0 else (0.8 if step % 2 == 0 else 0.65)
            out.append((bar * 4 + step * 0.25, 0.25, tones[idx], vel))
    return out


def bass_notes():
    """(start beat, length, note, velocity)."""
    out = []
    for bar, chord in enumerate(PROGRESSION):
        root = CHORDS[chord][0]
        sec, i = section_of(bar)
        t0 = bar * 4
        if (sec == "intro" and i < 4) or (sec == "break" and i < 4):
            out.append((t0, 3.8, root, 0.8))
        elif sec in ("intro", "drive", "break"):
            for k in range(8):
                out.append((t0 + k * 0.5, 0.42, root, 1.0 if k % 2 else 0.85))
        elif sec == "main2":
            for beat in range(4):  # gallop: 8th + two 16ths
                out.append((t0 + beat, 0.45, root, 0.95))
                out.append((t0 + beat + 0.5, 0.2, root, 0.8))
                out.append((t0 + beat + 0.75, 0.2, root + 12, 0.85))
        else:  # main1, main3: octave bass
            for k in range(8):
                up = 12 if k % 2 else 0
                out.append((t0 + k * 0.5, 0.42, root + up, 0.95))
    return out


# ------------------------------------------------------------------ drums

def drum_hits():
    """List of (instrument, start beat, velocity)."""
    hits = []

    def add(inst, beat, vel):
        hits.append((inst, beat, vel))

    for bar in range(BARS):
        sec, i = section_of(bar)
        t0 = bar * 4
        main = sec.startswith("main")

        # kick
        if sec == "intro":
            for b in range(4):
                add("kick_soft" if i < 4 else "kick", t0 + b, 0.6 if i < 4 else 0.8)
        elif sec == "break":
            if i in (4, 5):
                for b in (0, 2):
                    add("kick", t0 + b, 0.85)
            elif i == 6:
                for b in range(4):
                    add("kick", t0 + b, 0.9)
            elif i == 7:
                for b in (0, 1):
                    add("kick", t0 + b, 0.9)
        else:
            last = 3 if (sec == "main2" and i == 7) else 4
            for b in range(last):
                add("kick", t0 + b, 1.0)

        # clap on 2 and 4
        if sec == "break" and i < 4:
            add("clap", t0 + 3, 0.5)
        elif not (sec == "intro" and i < 4):
            for b in (1, 3):
                add("clap", t0 + b, 0.9 if main or sec == "drive" else 0.7)

        # hats
        for s in range(16):
            beat = t0 + s * 0.25
            offbeat8 = s % 4 == 2
            if (sec == "intro" and i < 4) or (sec == "break" and i < 4):
                if offbeat8:
                    add("hat", beat, 0.55)
                continue
            open_hats = main or (sec == "drive" and i >= 4)
            if offbeat8 and open_hats:
                add("ohat", beat, 0.8)
                continue
            vel = 0.75 if offbeat8 else (0.5 if s % 2 == 0 else 0.35)
            add("hat", beat, vel)

    # fills and rolls
    for k in range(8):                       # intro bar 8, beats 3-4
        add("snare", 7 * 4 + 2 + k * 0.25, 0.3 + 0.07 * k)
    for k in range(4):                       # drive bar 16, beat 4
        add("snare", 15 * 4 + 3 + k * 0.25, 0.5 + 0.12 * k)
    for k in range(8):                       # break bar 7: 8ths
        add("snare", 38 * 4 + k * 0.5, 0.3 + 0.03 * k)
    for k in range(8):                       # break bar 8: 16ths then 32nds
        add("snare", 39 * 4 + k * 0.25, 0.55 + 0.03 * k)
    for k in range(16):
        add("snare", 39 * 4 + 2 + k * 0.125, 0.7 + 0.02 * k)
    for bar in (23, 47):                     # tom fills into main 2 and the loop start
        for k, tom in enumerate((3, 2, 1, 0)):
            add(f"tom{tom}", bar * 4 + 3 + k * 0.25, 0.9)
    for bar, vel in ((0, 0.55), (8, 0.9), (16, 1.0), (24, 1.0), (32, 0.7), (40, 1.0)):
        add("crash", bar * 4, vel)
    return hits


# (first bar, length in bars, level) — rising noise sweeps into a new section
RISERS = [(6, 2, 0.7), (15, 1, 0.8), (38, 2, 1.0)]
# reverse cymbals: (bar, beats long) ending on the next downbeat
REVERSE_CYMBALS = [(31, 2), (47, 4)]
