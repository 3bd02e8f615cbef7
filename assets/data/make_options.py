#!/usr/bin/env python3
"""Writes the game's default options file (269 bytes, little-endian, no header).

    make_options.py OUT.cfg

Windowed, both volumes at 0.7 and no player yet ("?", so the game asks for a
name on the first visit to the main menu).
"""
import struct
import sys

WINDOWED = 1
EFFECTS_VOLUME = 0.7
MUSIC_VOLUME = 0.7
PLAYER = b"?"
NAME_FIELD = 260


def options_bytes():
    name = PLAYER + b"\0" * (NAME_FIELD - len(PLAYER))
    data = struct.pack("<Bff", WINDOWED, EFFECTS_VOLUME, MUSIC_VOLUME) + name
    assert len(data) == 269
    return data


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    with open(sys.argv[1], "wb") as f:
        f.write(options_bytes())
