#!/usr/bin/env python3
"""Checks the rendered animation strips the way the game will use them.

    check_strips.py DIR         every strip of the recipe list must be in DIR

For each strip: 32-bit RGBA PNG, width an exact multiple of the height and at
most 2048, the frame size the game's layout expects, a fully transparent
gutter around every frame cell, nothing cut off by the cell's edge, and for
the characters: feet at the bottom centre and the body inside the click area.
Prints one line per problem and exits non-zero when there is any.
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_strip  # noqa: E402
import people  # noqa: E402

# Frame sizes fixed or implied by where the game draws each strip.
SIZES = {"think": 96, "pig": 128, "dog": 64, "cat": 96, "palm": 128, "baks": 64}
for _d in range(5):
    SIZES["feel_%d" % _d] = 32
for _k in people.KINDS:
    for _s in people.STATES:
        SIZES["%s_%s" % (_k, _s)] = 192
for _h in people.HERO_FRAMES:
    SIZES[_h] = 192

# Where the queue's mood faces and hearts fall on a palm's frame (the palms
# stand at x 160 and 470, the visitors in front of them at 160 and 490, y 75
# to 85), less the soft rims of those icons.
QUEUE_MARKS = (44, 23, 94, 121)

# Frame counts that make the game's timings read well.
FRAMES = {"stand": (6, 10), "joke": (6, 10), "angry": (6, 10), "thanks": (8, 10),
          "gg_stand": (4, 10), "gg_move": (8, 10), "gg_action": (8, 12), "pig": (10, 16),
          "palm": (4, 8), "feel": (4, 8)}


def read_png(path):
    """Decodes the alpha channel of an 8-bit RGBA, non-interlaced PNG into
    (width, height, rows of alpha bytes). PNG filters work byte by byte on the
    same channel of the pixel to the left and above, so the alpha channel can
    be unfiltered on its own."""
    with open(path, "rb") as fh:
        data = fh.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, hdr = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            hdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind in (b"tIME", b"tEXt", b"zTXt", b"iTXt"):
            raise ValueError("carries a %s chunk (not reproducible)" % kind.decode())
        pos += 12 + length
    if hdr is None:
        raise ValueError("no IHDR")
    w, h, depth, colour, _, _, interlace = hdr
    if depth != 8 or colour != 6 or interlace != 0:
        raise ValueError("not 8-bit RGBA non-interlaced (depth %d, colour type %d)" % (depth, colour))
    raw = zlib.decompress(b"".join(idat))
    stride = w * 4
    if len(raw) < h * (stride + 1):
        raise ValueError("image data too short")
    rows, prev = [], bytearray(w)
    for y in range(h):
        i = y * (stride + 1)
        ft = raw[i]
        line = bytearray(raw[i + 4:i + 1 + stride:4])
        if ft == 1:
            for x in range(1, w):
                line[x] = (line[x] + line[x - 1]) & 255
        elif ft == 2:
            for x in range(w):
                line[x] = (line[x] + prev[x]) & 255
        elif ft == 3:
            for x in range(w):
                a = line[x - 1] if x else 0
                line[x] = (line[x] + ((a + prev[x]) >> 1)) & 255
        elif ft == 4:
            for x in range(w):
                a = line[x - 1] if x else 0
                b = prev[x]
                c = prev[x - 1] if x else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        elif ft != 0:
            raise ValueError("bad filter type %d" % ft)
        rows.append(bytes(line))
        prev = line
    return w, h, rows


def alpha_box(rows, x0, size):
    """Bounding box (left, top, right, bottom) of visible pixels in one cell, or None."""
    left, right, top, bottom = size, -1, None, None
    for y in range(size):
        cell = rows[y][x0:x0 + size]
        if not cell.strip(b"\x00"):
            continue
        if top is None:
            top = y
        bottom = y
        left = min(left, size - len(cell.lstrip(b"\x00")))
        right = max(right, len(cell.rstrip(b"\x00")) - 1)
    return None if top is None else (left, top, right, bottom)


def check(name, path):
    problems = []
    try:
        w, h, rows = read_png(path)
    except (OSError, ValueError, zlib.error) as e:
        return ["%s: %s" % (name, e)]
    if w % h:
        problems.append("%s: width %d is not a multiple of the height %d" % (name, w, h))
    if w > 2048:
        problems.append("%s: %d px wide, more than 2048" % (name, w))
    want = SIZES.get(name)
    if want and h != want:
        problems.append("%s: frames are %d px, the game's layout needs %d" % (name, h, want))
    n = w // h
    key = name.split("_", 1)[1] if name.split("_")[0] in people.KINDS else name.split("_")[0] if \
        name.startswith("feel_") else name
    lo, hi = FRAMES.get(key, (1, 2048 // h))
    if not lo <= n <= hi:
        problems.append("%s: %d frames, expected %d-%d" % (name, n, lo, hi))
    gutter = 1 if h <= 32 else 2
    character = h == 192
    for i in range(n):
        box = alpha_box(rows, i * h, h)
        if box is None:
            problems.append("%s: frame %d is empty" % (name, i))
            continue
        l, t, r, b = box
        if l < gutter or t < gutter or r > h - 1 - gutter or b > h - 1 - gutter:
            problems.append("%s: frame %d has no transparent gutter (box %s)" % (name, i, box))
        elif l == gutter or t == gutter or r == h - 1 - gutter or (b == h - 1 - gutter and not character):
            problems.append("%s: frame %d is cut off at the cell edge (box %s)" % (name, i, box))
        if character:
            if l < 40 or r > 152:
                problems.append("%s: frame %d reaches outside x 42-150 (%d-%d)" % (name, i, l, r))
            if (i == 0 or name.endswith("_stand")) and not name.startswith("gg_") and b < 184:
                problems.append("%s: frame %d does not stand on the floor (bottom %d)" % (name, i, b))
            mid = (l + r) / 2.0
            if abs(mid - 96) > 22:
                problems.append("%s: frame %d is off centre (%.0f)" % (name, i, mid))
    if name == "palm":
        # The queue draws mood faces and hearts over this part of both palms.
        x0, y0, x1, y1 = QUEUE_MARKS
        for i in range(n):
            hits = sum(1 for y in range(y0, y1 + 1) for a in rows[y][i * h + x0:i * h + x1 + 1] if a > 32)
            if hits:
                problems.append("%s: frame %d shows %d pixels under the queue's faces and hearts" % (name, i, hits))
    return problems


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: check_strips.py DIR\n")
        return 2
    recipes = make_strip.recipes()
    names = sorted(set(recipes) | set(SIZES))
    problems = []
    for name in names:
        if name not in recipes:
            problems.append("%s: no recipe draws it" % name)
            continue
        if name not in SIZES:
            problems.append("%s: not an animation the game uses" % name)
        path = os.path.join(argv[1], name + ".png")
        if not os.path.exists(path):
            problems.append("%s: missing" % name)
            continue
        problems += check(name, path)
    for p in problems:
        print(p)
    print("%d strips checked, %d problems" % (len(names), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
