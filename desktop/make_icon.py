"""Writes the program's icon as SVG: the same emblem the window shows, a
rounded teal tile with a camera lens whose six coloured shutter blades swirl
around a dark opening.

usage: make_icon.py OUT.svg
"""

import math
import sys

INK = "#3B2A20"
TEAL = "#2BB3B1"
TEAL_LIGHT = "#55C8C6"
CREAM = "#FFF4E0"
BLADES = ["#FF6F59", "#FFD23F", "#5FB760", "#6EC6FF", "#E0A458", "#FF9A8A"]

SIZE = 256.0
LENS = 0.36          # lens radius, in tile units
RING = 0.045         # width of the ink ring around it
OPENING = 0.13       # distance of the hexagon's sides from the centre
SWIRL = 3.2          # turn of a blade's edge toward the rim


def n(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pt(x, y):
    return "%s,%s" % (n(x * SIZE), n(y * SIZE))


def edge(k, steps=24):
    """Points of the seam that starts blade k, from the centre to the rim."""
    out = []
    for i in range(steps + 1):
        r = LENS * i / steps
        a = k * math.pi / 3.0 - (LENS - r) * SWIRL
        out.append((0.5 + r * math.cos(a), 0.5 + r * math.sin(a)))
    return out


def blade(k):
    first = edge(k)
    second = edge(k + 1)
    d = "M" + " L".join(pt(x, y) for x, y in first)
    end = second[-1]
    d += " A%s,%s 0 0 1 %s" % (n(LENS * SIZE), n(LENS * SIZE), pt(*end))
    d += " L" + " L".join(pt(x, y) for x, y in reversed(second)) + " Z"
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="round"/>' % (d, BLADES[k % 6], INK, n(0.018 * SIZE)))


def hexagon():
    # The opening is where every blade's straight cut stays within OPENING.
    r = OPENING / math.cos(math.pi / 6.0)
    pts = []
    for i in range(6):
        a = i * math.pi / 3.0 + 0.3 + math.pi / 6.0
        pts.append(pt(0.5 + r * math.cos(a), 0.5 + r * math.sin(a)))
    return '<polygon points="%s" fill="%s"/>' % (" ".join(pts), INK)


def main():
    lo, side, corner, rim = 0.04, 0.92, 0.2, 0.03
    tile = 'x="%s" y="%s" width="%s" height="%s" rx="%s"' % (
        n(lo * SIZE), n(lo * SIZE), n(side * SIZE), n(side * SIZE), n(corner * SIZE))
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
        'viewBox="0 0 256 256">',
        '<title>Shutter Jam</title>',
        '<defs><clipPath id="tile"><rect %s/></clipPath></defs>' % tile,
        '<rect %s fill="%s"/>' % (tile, TEAL),
        '<rect x="0" y="0" width="256" height="%s" fill="%s" clip-path="url(#tile)"/>'
        % (n(0.3 * SIZE), TEAL_LIGHT),
        '<rect %s fill="none" stroke="%s" stroke-width="%s"/>' % (tile, INK, n(2 * rim * SIZE * 0.75)),
        '<circle cx="128" cy="128" r="%s" fill="%s"/>' % (n((LENS + RING) * SIZE), INK),
    ]
    parts += [blade(k) for k in range(6)]
    parts.append(hexagon())
    parts.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
        n(0.46 * SIZE), n(0.46 * SIZE), n(0.03 * SIZE), CREAM))
    parts.append('</svg>')
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    main()
