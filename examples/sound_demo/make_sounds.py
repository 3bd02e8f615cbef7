#!/usr/bin/env python3
"""Writes the sound demo's sounds, all made here from numbers:

  tune.mod   a looping four-channel tracker tune (ProTracker "M.K." module)
  blip.wav   a short effect, 16-bit mono PCM
  chime.wav  a bell-like effect, to be turned into chime.ogg
  pad.wav    a soft chord pad, to be turned into pad.ogg (the stream)

usage: make_sounds.py OUT_DIR
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050

# ProTracker periods, octaves 1 to 3 (C to B).
PERIODS = [
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
]
NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def period(name):
    """'C-2' -> its period."""
    note, octave = name[:-2], int(name[-1])
    note = note.rstrip("-")
    return PERIODS[(octave - 1) * 12 + NOTE_NAMES.index(note)]


def signed8(values):
    return bytes((max(-127, min(127, int(round(v * 127)))) & 0xFF) for v in values)


def single_cycle(shape, n=32):
    out = []
    for i in range(n):
        t = i / n
        if shape == "square":
            out.append(0.55 if t < 0.5 else -0.55)
        elif shape == "triangle":
            out.append((4 * t - 1) if t < 0.5 else (3 - 4 * t))
        else:
            out.append(math.sin(2 * math.pi * t))
    return out


def kick(n=1200):
    out, phase = [], 0.0
    for i in range(n):
        f = 160 * math.exp(-i / 220) + 45
        phase += 2 * math.pi * f / 8287
        out.append(math.sin(phase) * math.exp(-i / 500))
    return out


def hat(n=500):
    rnd = random.Random(7)
    return [rnd.uniform(-1, 1) * math.exp(-i / 90) * 0.6 for i in range(n)]


def write_mod(path):
    # Samples: (name, data, loop start, loop length) with even lengths.
    samples = [
        ("lead", single_cycle("square"), 0, 32),
        ("bass", single_cycle("triangle"), 0, 32),
        ("hat", hat(), 0, 0),
        ("kick", kick(), 0, 0),
    ]
    header = bytearray(b"shutter jam demo".ljust(20, b"\0"))
    for i in range(31):
        if i < len(samples):
            name, data, loop_start, loop_len = samples[i]
            if len(data) % 2:
                data.append(0.0)
            header += name.encode().ljust(22, b"\0")
            header += struct.pack(">HBBHH", len(data) // 2, 0, 48 if i == 0 else 64,
                                  loop_start // 2, max(1, loop_len // 2))
        else:
            header += b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)

    lead_a = ["E-3", None, "G-3", None, "A-3", None, "G-3", "E-3",
              "D-3", None, "E-3", None, "C-3", None, None, None]
    lead_b = ["C-3", None, "D-3", "E-3", "G-3", None, "E-3", None,
              "D-3", None, "C-3", None, "D-3", None, None, None]
    bass_a = ["C-2", None, None, None, "A-1", None, None, None,
              "F-1", None, None, None, "G-1", None, None, None]

    def pattern(lead, speed_row0):
        rows = []
        for r in range(64):
            cells = []
            step = r // 4
            # Channel 1: lead, one note per four rows.
            note = lead[step % len(lead)] if r % 4 == 0 else None
            cells.append((1, period(note), 0, 0) if note else (0, 0, 0, 0))
            # Channel 2: bass.
            bnote = bass_a[step % len(bass_a)] if r % 4 == 0 else None
            cells.append((2, period(bnote), 0, 0) if bnote else (0, 0, 0, 0))
            # Channel 3: hats on every other row.
            cells.append((3, period("C-3"), 0xC, 24) if r % 2 == 0 else (0, 0, 0, 0))
            # Channel 4: kick on the beat; the first row sets the speed.
            if r % 8 == 0:
                cells.append((4, period("C-2"), 0xF, speed_row0) if r == 0 else (4, period("C-2"), 0, 0))
            else:
                cells.append((0, 0, 0xF, speed_row0) if r == 0 else (0, 0, 0, 0))
            rows.append(cells)
        out = bytearray()
        for cells in rows:
            for sample, per, effect, param in cells:
                out += bytes([(sample & 0xF0) | ((per >> 8) & 0x0F), per & 0xFF,
                              ((sample & 0x0F) << 4) | effect, param])
        return out

    patterns = [pattern(lead_a, 4), pattern(lead_b, 4)]
    orders = [0, 1, 0, 1]
    header += bytes([len(orders), 127])
    header += bytes(orders + [0] * (128 - len(orders)))
    header += b"M.K."
    body = b"".join(patterns)
    data = b"".join(signed8(s[1]) for s in samples)
    with open(path, "wb") as f:
        f.write(header + body + data)


def write_wav(path, values, channels=1):
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(v * 32767))))
                               for v in values))


def blip():
    n = int(RATE * 0.18)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 880 + 900 * t / 0.18
        phase += 2 * math.pi * f / RATE
        env = min(1.0, i / 60) * math.exp(-t * 14)
        out.append(0.7 * env * math.sin(phase))
    return out


def chime():
    n = int(RATE * 0.9)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, i / 40) * math.exp(-t * 4.5)
        v = (math.sin(2 * math.pi * 1318.5 * t) + 0.5 * math.sin(2 * math.pi * 1975.5 * t)
             + 0.25 * math.sin(2 * math.pi * 2637 * t))
        out.append(0.45 * env * v)
    return out


def pad():
    # Two slow chords, stereo, with a soft swell at both ends for a clean loop.
    n = int(RATE * 4.0)
    chords = [(261.63, 329.63, 392.0), (220.0, 277.18, 329.63)]
    out = []
    for i in range(n):
        t = i / RATE
        chord = chords[0] if t < 2.0 else chords[1]
        env = math.sin(math.pi * (t % 2.0) / 2.0) ** 2
        left = sum(math.sin(2 * math.pi * f * t) for f in chord) / 3
        right = sum(math.sin(2 * math.pi * f * 1.003 * t) for f in chord) / 3
        out += [0.5 * env * left, 0.5 * env * right]
    return out


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    write_mod(os.path.join(out_dir, "tune.mod"))
    write_wav(os.path.join(out_dir, "blip.wav"), blip())
    write_wav(os.path.join(out_dir, "chime.wav"), chime())
    write_wav(os.path.join(out_dir, "pad.wav"), pad(), channels=2)


if __name__ == "__main__":
    main()
