#!/usr/bin/env python3
"""Writes a 128-byte particle settings file (".ps") from a readable recipe.

    psbuild.py RECIPE.txt OUT.ps

A recipe holds "key = numbers" lines; "#" starts a comment. Every key is required:

    emission     particles per second (whole number)
    lifetime     seconds the emitter runs once fired; -1 = until stopped
    life         particle life min, max (seconds)
    direction    radians, 0 = up, pi/2 = right (the word "pi" may be used: pi/2, 2*pi)
    spread       full cone width in radians
    relative     1 = direction measured from the emitter's movement, else 0
    speed        min, max (pixels per second)
    gravity      min, max (pixels per second squared, positive = down)
    radial       min, max (away from the emitter)
    tangential   min, max
    size         start, end, variation (1 = the 32-pixel sprite)
    spin         start, end, variation (radians per second)
    color_start  red, green, blue, alpha (0..1; red < 0 keeps the sprite's colours)
    color_end    red, green, blue, alpha
    color_var    0..1
    alpha_var    0..1

The output is little-endian with IEEE single-precision floats, so the same recipe
always gives the same bytes.
"""
import math
import re
import struct
import sys

FIELDS = [  # key, count
    ("emission", 1), ("lifetime", 1), ("life", 2), ("direction", 1), ("spread", 1),
    ("relative", 1), ("speed", 2), ("gravity", 2), ("radial", 2), ("tangential", 2),
    ("size", 3), ("spin", 3), ("color_start", 4), ("color_end", 4),
    ("color_var", 1), ("alpha_var", 1),
]

# A plain number, or a multiple or fraction of pi: "pi", "2*pi", "pi/2", "-pi/4", "0.5*pi".
PI_FORM = re.compile(r"^([-+]?)(?:([0-9.]+)\*)?pi(?:/([0-9.]+))?$")


class RecipeError(Exception):
    pass


def parse_number(text):
    text = text.strip()
    m = PI_FORM.match(text)
    try:
        if m:
            value = math.pi * float(m.group(2) or 1) / float(m.group(3) or 1)
            if m.group(1) == "-":
                value = -value
        else:
            value = float(text)
    except (ValueError, ZeroDivisionError):
        raise RecipeError(f"not a number: {text!r}") from None
    if not math.isfinite(value):
        raise RecipeError(f"not a finite number: {text!r}")
    return value


def read_recipe(path):
    values = {}
    with open(path, encoding="ascii") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if "=" not in line:
                raise RecipeError(f"{path}:{lineno}: expected 'key = values'")
            key, _, rest = line.partition("=")
            key = key.strip()
            counts = dict(FIELDS)
            if key not in counts:
                raise RecipeError(f"{path}:{lineno}: unknown key {key!r}")
            if key in values:
                raise RecipeError(f"{path}:{lineno}: {key!r} given twice")
            parts = [p for p in re.split(r"[,\s]+", rest.strip()) if p]
            if len(parts) != counts[key]:
                raise RecipeError(f"{path}:{lineno}: {key!r} needs {counts[key]} value(s)")
            try:
                values[key] = [parse_number(p) for p in parts]
            except RecipeError as exc:
                raise RecipeError(f"{path}:{lineno}: {exc}") from None
    missing = [k for k, _ in FIELDS if k not in values]
    if missing:
        raise RecipeError(f"{path}: missing {', '.join(missing)}")
    return values


def check(v):
    emission = v["emission"][0]
    if emission != int(emission) or not 0 <= emission <= 100000:
        raise RecipeError("emission must be a whole number 0-100000")
    lifetime = v["lifetime"][0]
    if lifetime != -1 and lifetime <= 0:
        raise RecipeError("lifetime must be -1 or above 0")
    lo, hi = v["life"]
    if not 0 < lo <= hi:
        raise RecipeError("life needs 0 < min <= max")
    if v["relative"][0] not in (0.0, 1.0):
        raise RecipeError("relative must be 0 or 1")
    for key in ("speed", "gravity", "radial", "tangential"):
        if v[key][0] > v[key][1]:
            raise RecipeError(f"{key} needs min <= max")
    for key in ("color_var", "alpha_var"):
        if not 0 <= v[key][0] <= 1:
            raise RecipeError(f"{key} must be 0..1")


def encode(v):
    data = bytearray()
    data += b"\0\0\0\0"  # sprite slot: the game gives the sprite
    data += struct.pack("<i", int(v["emission"][0]))
    data += struct.pack("<3f", v["lifetime"][0], *v["life"])
    data += struct.pack("<2f", v["direction"][0], v["spread"][0])
    data += struct.pack("<B3x", int(v["relative"][0]))
    for key in ("speed", "gravity", "radial", "tangential"):
        data += struct.pack("<2f", *v[key])
    data += struct.pack("<3f", *v["size"])
    data += struct.pack("<3f", *v["spin"])
    data += struct.pack("<4f", *v["color_start"])
    data += struct.pack("<4f", *v["color_end"])
    data += struct.pack("<2f", v["color_var"][0], v["alpha_var"][0])
    assert len(data) == 128
    return bytes(data)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        values = read_recipe(argv[1])
        check(values)
    except (RecipeError, OSError, UnicodeDecodeError) as exc:
        print(f"psbuild: {exc}", file=sys.stderr)
        return 1
    with open(argv[2], "wb") as f:
        f.write(encode(values))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
