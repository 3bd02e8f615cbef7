#!/usr/bin/env python3
"""Writes small tracker modules of our own in the four formats libbass.so
plays: ProTracker MOD, FastTracker 2 XM, Scream Tracker 3 S3M and Impulse
Tracker IT. Every format gets the same two songs:

  tune.*  four channels, four instruments, three patterns, five orders
  tone.*  one channel: instrument 1 holds a steady tone from row 0,
          instrument 2 takes the channel over at row TONE_SWITCH_ROW, and
          a note without an instrument plays it again at TONE_NOTE_ROW

usage: make_modules.py OUT_DIR
"""
import math
import os
import random
import struct
import sys

CHANNELS = 4
ROWS = 64
TONE_SWITCH_ROW = 8
TONE_SPEED = 3
TONE_TEMPO = 250
TONE_NOTE_ROW = 16

# ProTracker periods from C-1 to B-3; note 0 of a song is C-2 (period 428).
PERIODS = [
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
]
LOWEST_NOTE = -12
HIGHEST_NOTE = 23


class Sample:
    def __init__(self, name, values, loop=False, volume=64):
        if len(values) % 2:
            values = values + [0.0]
        self.name = name
        self.data = [max(-127, min(127, int(round(v * 127)))) for v in values]
        self.loop = loop  # the whole sample loops
        self.volume = volume


class Cell:
    """note: semitones from the base C (plays the sample at about 8363 Hz),
    instrument: 1-based, volume: 0..64, speed: sets the ticks per row,
    tempo: sets the beats per minute (32..255). One effect per cell."""

    def __init__(self, note=None, instrument=0, volume=None, speed=None, tempo=None):
        assert note is None or LOWEST_NOTE <= note <= HIGHEST_NOTE
        self.note = note
        self.instrument = instrument
        self.volume = volume
        self.speed = speed
        self.tempo = tempo


class Song:
    def __init__(self, name, samples, patterns, orders, speed=6, tempo=125):
        self.name = name
        self.samples = samples
        self.patterns = patterns  # each: ROWS rows of CHANNELS cells (None is empty)
        self.orders = orders
        self.speed = speed
        self.tempo = tempo


def empty_pattern():
    return [[None] * CHANNELS for _ in range(ROWS)]


def padded(text, size):
    return text.encode("ascii")[:size].ljust(size, b"\0")


# ---------------------------------------------------------------------------
# ProTracker MOD: 31 samples, four channels, 64-row patterns.

def write_mod(song):
    out = bytearray(padded(song.name, 20))
    for i in range(31):
        if i < len(song.samples):
            s = song.samples[i]
            words = len(s.data) // 2
            out += padded(s.name, 22)
            out += struct.pack(">HBBHH", words, 0, s.volume, 0, words if s.loop else 1)
        else:
            out += b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
    out += bytes([len(song.orders), 127])
    out += bytes(song.orders + [0] * (128 - len(song.orders)))
    out += b"M.K."
    for pattern in song.patterns:
        for row in pattern:
            for cell in row:
                sample = period = effect = param = 0
                if cell:
                    sample = cell.instrument
                    if cell.note is not None:
                        period = PERIODS[cell.note - LOWEST_NOTE]
                    if cell.volume is not None:
                        effect, param = 0xC, cell.volume
                    if cell.speed is not None:
                        effect, param = 0xF, cell.speed
                    if cell.tempo is not None:
                        effect, param = 0xF, cell.tempo
                out += bytes([(sample & 0xF0) | (period >> 8), period & 0xFF,
                              ((sample & 0x0F) << 4) | effect, param])
    for s in song.samples:
        out += bytes(v & 0xFF for v in s.data)
    return bytes(out)


# ---------------------------------------------------------------------------
# FastTracker 2 XM: one sample per instrument, delta-coded 8-bit data.

XM_INSTRUMENT_HEADER = 263


def write_xm(song):
    out = bytearray(b"Extended Module: " + padded(song.name, 20) + b"\x1a")
    out += padded("shutterjam", 20)
    out += struct.pack("<HI", 0x0104, 276)
    out += struct.pack("<8H", len(song.orders), 0, CHANNELS, len(song.patterns),
                       len(song.samples), 1, song.speed, song.tempo)
    out += bytes(song.orders + [0] * (256 - len(song.orders)))
    for pattern in song.patterns:
        data = bytearray()
        for row in pattern:
            for cell in row:
                if cell is None:
                    data.append(0x80)
                    continue
                flags, fields = 0x80, bytearray()
                if cell.note is not None:
                    flags |= 1
                    fields.append(49 + cell.note)  # 49 is C-4
                if cell.instrument:
                    flags |= 2
                    fields.append(cell.instrument)
                if cell.volume is not None:
                    flags |= 4
                    fields.append(0x10 + cell.volume)
                if cell.speed is not None or cell.tempo is not None:
                    flags |= 8 | 16
                    fields += bytes([0xF, cell.speed if cell.speed is not None else cell.tempo])
                data.append(flags)
                data += fields
        out += struct.pack("<IBHH", 9, 0, len(pattern), len(data)) + data
    for s in song.samples:
        header = bytearray(struct.pack("<I", XM_INSTRUMENT_HEADER) + padded(s.name, 22))
        header += struct.pack("<BHI", 0, 1, 40)
        header += bytes(96)   # every note plays sample 0
        header += bytes(96)   # envelope points, unused
        header += bytes(10)   # envelope counts, loops and types: off
        header += bytes(4)    # vibrato
        header += struct.pack("<HH", 0, 0)  # fade-out, reserved
        header = header.ljust(XM_INSTRUMENT_HEADER, b"\0")
        n = len(s.data)
        header += struct.pack("<IIIBbBBbB", n, 0, n if s.loop else 0, s.volume, 0,
                              1 if s.loop else 0, 128, 0, 0)
        header += padded(s.name, 22)
        previous, delta = 0, bytearray()
        for v in s.data:
            delta.append((v - previous) & 0xFF)
            previous = v
        out += header + delta
    return bytes(out)


# ---------------------------------------------------------------------------
# Scream Tracker 3 S3M: unsigned 8-bit samples, parapointers in 16-byte units.

def align16(buf):
    buf += b"\0" * (-len(buf) % 16)


def write_s3m(song):
    orders = list(song.orders)
    if len(orders) % 2:
        orders.append(0xFF)
    n_ins, n_pat = len(song.samples), len(song.patterns)
    header = bytearray(padded(song.name, 28) + bytes([0x1A, 16, 0, 0]))
    header += struct.pack("<6H", len(orders), n_ins, n_pat, 0, 0x1320, 2)
    header += b"SCRM" + bytes([64, song.speed, song.tempo, 0xB0, 0, 0]) + bytes(8)
    header += struct.pack("<H", 0)
    header += bytes([0, 8, 1, 9] + [255] * 28)  # left, right, left, right
    header += bytes(orders)
    pointers_at = len(header)
    header += bytes(2 * (n_ins + n_pat))
    out = bytearray(header)
    align16(out)

    instrument_at = []
    for s in song.samples:
        instrument_at.append(len(out))
        out += bytes(80)
    pattern_at = []
    for pattern in song.patterns:
        align16(out)
        pattern_at.append(len(out))
        data = bytearray()
        for row in pattern:
            for channel, cell in enumerate(row):
                if cell is None:
                    continue
                what, fields = channel, bytearray()
                if cell.note is not None or cell.instrument:
                    what |= 0x20
                    if cell.note is None:
                        fields.append(0xFF)
                    else:
                        octave, semitone = divmod(cell.note + 48, 12)  # note 0 is C-4
                        fields.append((octave << 4) | semitone)
                    fields.append(cell.instrument)
                if cell.volume is not None:
                    what |= 0x40
                    fields.append(cell.volume)
                if cell.speed is not None:
                    what |= 0x80
                    fields += bytes([1, cell.speed])  # A: set speed
                elif cell.tempo is not None:
                    what |= 0x80
                    fields += bytes([20, cell.tempo])  # T: set tempo
                data.append(what)
                data += fields
            data.append(0)
        out += struct.pack("<H", len(data) + 2) + data
    for i, s in enumerate(song.samples):
        align16(out)
        para = len(out) // 16
        n = len(s.data)
        ins = bytearray([1]) + padded(s.name, 12)
        ins += bytes([para >> 16]) + struct.pack("<H", para & 0xFFFF)
        ins += struct.pack("<III", n, 0, n if s.loop else 0)
        ins += bytes([s.volume, 0, 0, 1 if s.loop else 0])
        ins += struct.pack("<I", 8363) + bytes(12) + padded(s.name, 28) + b"SCRS"
        out[instrument_at[i]:instrument_at[i] + 80] = ins
        out += bytes((v + 128) & 0xFF for v in s.data)
    pointers = [p // 16 for p in instrument_at + pattern_at]
    out[pointers_at:pointers_at + 2 * len(pointers)] = struct.pack("<%dH" % len(pointers), *pointers)
    return bytes(out)


# ---------------------------------------------------------------------------
# Impulse Tracker IT, instrument mode: instrument n plays sample n on every note.

def it_instrument(s, number):
    ins = bytearray(b"IMPI" + padded(s.name, 12) + b"\0")
    ins += bytes([0, 0, 0]) + struct.pack("<H", 0) + bytes([0, 60, 128, 0xA0, 0, 0])
    ins += struct.pack("<HBB", 0x0214, 0, 0) + padded(s.name, 26)
    ins += bytes([0, 0, 0, 0]) + struct.pack("<H", 0xFFFF)
    for note in range(120):
        ins += bytes([note, number])
    ins += bytes(82 * 3 + 4)  # volume, pan and pitch envelopes off
    assert len(ins) == 554
    return ins


def write_it(song):
    orders = list(song.orders) + [255]
    n_ins = n_smp = len(song.samples)
    n_pat = len(song.patterns)
    out = bytearray(b"IMPM" + padded(song.name, 26))
    out += struct.pack("<7H", 0x0410, len(orders), n_ins, n_smp, n_pat, 0x0214, 0x0214)
    out += struct.pack("<HH", 1 | 4 | 8, 0)  # stereo, instruments, linear slides
    out += bytes([128, 48, song.speed, song.tempo, 128, 0]) + struct.pack("<HII", 0, 0, 0)
    out += bytes([32] * CHANNELS + [0xA0] * (64 - CHANNELS))  # pans; the rest off
    out += bytes([64] * 64)
    out += bytes(orders)
    pointers_at = len(out)
    out += bytes(4 * (n_ins + n_smp + n_pat))
    pointers = []
    for i, s in enumerate(song.samples):
        pointers.append(len(out))
        out += it_instrument(s, i + 1)
    sample_headers = []
    for s in song.samples:
        sample_headers.append(len(out))
        out += bytes(80)
    for pattern in song.patterns:
        data = bytearray()
        for row in pattern:
            for channel, cell in enumerate(row):
                if cell is None:
                    continue
                mask, fields = 0, bytearray()
                if cell.note is not None:
                    mask |= 1
                    fields.append(60 + cell.note)  # 60 is C-5
                if cell.instrument:
                    mask |= 2
                    fields.append(cell.instrument)
                if cell.volume is not None:
                    mask |= 4
                    fields.append(cell.volume)
                if cell.speed is not None:
                    mask |= 8
                    fields += bytes([1, cell.speed])  # A: set speed
                elif cell.tempo is not None:
                    mask |= 8
                    fields += bytes([20, cell.tempo])  # T: set tempo
                data += bytes([(channel + 1) | 0x80, mask]) + fields
            data.append(0)
        pointers.append(len(out))
        out += struct.pack("<HH", len(data), len(pattern)) + bytes(4) + data
    for i, s in enumerate(song.samples):
        n = len(s.data)
        smp = bytearray(b"IMPS" + padded(s.name, 12) + b"\0")
        smp += bytes([64, 1 | (16 if s.loop else 0), s.volume]) + padded(s.name, 26)
        smp += bytes([1, 0])  # signed, no default pan
        smp += struct.pack("<IIIIIII", n, 0, n if s.loop else 0, 8363, 0, 0, len(out))
        smp += bytes(4)
        out[sample_headers[i]:sample_headers[i] + 80] = smp
        out += bytes(v & 0xFF for v in s.data)
    pointers = pointers[:n_ins] + sample_headers + pointers[n_ins:]
    out[pointers_at:pointers_at + 4 * len(pointers)] = struct.pack("<%dI" % len(pointers), *pointers)
    return bytes(out)


WRITERS = {"mod": write_mod, "xm": write_xm, "s3m": write_s3m, "it": write_it}


# ---------------------------------------------------------------------------
# The songs

def cycle(shape, n=32, amp=1.0):
    out = []
    for i in range(n):
        t = i / n
        if shape == "square":
            out.append(amp if t < 0.5 else -amp)
        elif shape == "triangle":
            out.append(amp * ((4 * t - 1) if t < 0.5 else (3 - 4 * t)))
        else:
            out.append(amp * math.sin(2 * math.pi * t))
    return out


def noise(n, decay, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1, 1) * math.exp(-i / decay) * 0.6 for i in range(n)]


def thump(n=1200):
    out, phase = [], 0.0
    for i in range(n):
        phase += 2 * math.pi * (150 * math.exp(-i / 200) + 45) / 8363
        out.append(math.sin(phase) * math.exp(-i / 450))
    return out


def tune():
    samples = [Sample("lead", cycle("square", amp=0.5), loop=True, volume=48),
               Sample("bass", cycle("triangle"), loop=True),
               Sample("hat", noise(400, 80, 3)),
               Sample("thump", thump())]
    melodies = [[0, 4, 7, 4, 9, 7, 4, 2], [5, 9, 12, 9, 7, 11, 14, 11], [0, 2, 4, 5, 7, 9, 11, 12]]
    bass_lines = [[-12, -12, -7, -7], [-7, -7, -5, -5], [-12, -8, -5, -1]]
    patterns = []
    for melody, bass in zip(melodies, bass_lines):
        p = empty_pattern()
        for r in range(ROWS):
            if r % 8 == 0:
                p[r][0] = Cell(melody[r // 8], 1)
            if r % 16 == 0:
                p[r][1] = Cell(bass[r // 16], 2)
            if r % 4 == 2:
                p[r][2] = Cell(12, 3, volume=24)
            if r % 16 in (0, 10):
                p[r][3] = Cell(-12, 4)
        p[0][3].speed = 4
        patterns.append(p)
    return Song("shutter jam tune", samples, patterns, [0, 1, 2, 1, 0], speed=4)


def tone():
    samples = [Sample("tone one", cycle("sine"), loop=True),
               Sample("tone two", cycle("sine"), loop=True)]
    p = empty_pattern()
    p[0][0] = Cell(0, 1, volume=64, speed=TONE_SPEED)
    p[0][1] = Cell(tempo=TONE_TEMPO)
    p[TONE_SWITCH_ROW][0] = Cell(0, 2, volume=64)
    # A note that names no instrument plays the channel's last one.
    p[TONE_NOTE_ROW][0] = Cell(0)
    return Song("shutter jam tone", samples, [p], [0], speed=TONE_SPEED, tempo=TONE_TEMPO)


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for song_name, song in (("tune", tune()), ("tone", tone())):
        for ext, write in WRITERS.items():
            with open(os.path.join(out_dir, "%s.%s" % (song_name, ext)), "wb") as f:
                f.write(write(song))


if __name__ == "__main__":
    main()
