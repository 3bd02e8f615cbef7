"""Small SVG writer for the animation strips: shapes with one shade and one
highlight, limbs, and frame cells side by side, in the game's palette.

Every number is written with a fixed precision so that the same recipe always
gives the same bytes.
"""

import math
import os
import sys

sys.path.insert(0, os.path.abspath(os.path.join(os.path.dirname(__file__), "..")))

from artlib import palette  # noqa: E402
from artlib.palette import CORAL, CREAM, GREEN, HONEY, INK, SKY, TEAL, WHITE, YELLOW, mix, rgb  # noqa: E402,F401

HONEY_D = palette.HONEY_SHADE

OUTLINE = float(palette.OUTLINE)


def shade(c, t=0.22):
    """The one flat shade of a surface: towards a warm dark (and towards black
    for surfaces that are already darker than that). The strips keep this
    shade of their own rather than artlib's, so they stay as drawn."""
    r, g, b = rgb(c)
    if 0.3 * r + 0.59 * g + 0.11 * b < 60:
        return mix(c, palette.BLACK, t * 1.6)
    return mix(c, "#5A2E1E", t)


def light(c, t=0.45):
    """The highlight of a surface: towards plain white."""
    return palette.lighten(c, t)


def f(v):
    """Fixed-precision number."""
    s = "%.2f" % v
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def lerp(a, b, t):
    return a + (b - a) * t


def smooth(points, closed=True):
    """A smooth path through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    if n < 3:
        return "M%s L%s" % (pts(points[:1]), pts(points[1:]))
    d = ["M%s,%s" % (f(points[0][0]), f(points[0][1]))]
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        d.append("C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    if closed:
        d.append("Z")
    return " ".join(d)


def ellipse_d(cx, cy, rx, ry):
    return ("M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 0 %s,%s Z"
            % (f(cx - rx), f(cy), f(rx), f(ry), f(cx + rx), f(cy), f(rx), f(ry), f(cx - rx), f(cy)))


def rrect_d(x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s Z"
            % (f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r),
               f(x + w - r), f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r),
               f(x + r), f(y)))


def rot(p, deg, c=(0.0, 0.0)):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


class Svg:
    """Accumulates elements; ids are numbered in drawing order."""

    def __init__(self):
        self.out = []
        self.defs = []
        self.n = 0

    def uid(self, prefix):
        self.n += 1
        return "%s%d" % (prefix, self.n)

    def raw(self, s):
        self.out.append(s)

    def open(self, transform=None, opacity=None, clip=None):
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity)
        if clip:
            a += ' clip-path="url(#%s)"' % clip
        self.out.append("<g%s>" % a)

    def close(self):
        self.out.append("</g>")

    # -- plain elements ---------------------------------------------------
    def path(self, d, fill="none", stroke=None, width=OUTLINE, opacity=None, cap="round", join="round",
             extra=""):
        a = 'd="%s" fill="%s"' % (d, fill)
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="%s"' % (
                stroke, f(width), cap, join)
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity)
        self.out.append("<path %s%s/>" % (a, extra))

    def circle(self, cx, cy, r, fill, stroke=INK, width=OUTLINE, opacity=None):
        self.path(ellipse_d(cx, cy, r, r), fill, stroke, width, opacity)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, width=OUTLINE, opacity=None):
        self.path(ellipse_d(cx, cy, rx, ry), fill, stroke, width, opacity)

    def line(self, points, colour=INK, width=OUTLINE, opacity=None, cap="round"):
        d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points)
        self.path(d, "none", colour, width, opacity, cap)

    def text(self, x, y, s, size, fill, weight="bold", anchor="middle", stroke=None, width=0.0,
             family="Quicksand, Comfortaa, sans-serif"):
        a = ('x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" text-anchor="%s" fill="%s"'
             % (f(x), f(y), family, f(size), weight, anchor, fill))
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (stroke, f(width))
        self.out.append("<text %s>%s</text>" % (a, s))

    # -- surfaces -------------------------------------------------------------
    def blob(self, d, fill, sh=None, hl=None, shade_off=(-5.0, -4.0), glint=None, stroke=INK,
             width=OUTLINE):
        """A filled surface with one shade band (bottom right, where the shifted
        fill leaves it uncovered), an optional highlight glint (cx, cy, rx, ry,
        degrees) and an ink outline."""
        if sh is None:
            sh = shade(fill)
        sid = self.uid("s")
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s"><path id="%s" d="%s"/></clipPath>' % (cid, sid, d))
        self.out.append('<g clip-path="url(#%s)">' % cid)
        self.out.append('<path d="%s" fill="%s"/>' % (d, sh))
        if shade_off:
            self.out.append('<use href="#%s" fill="%s" transform="translate(%s,%s)"/>'
                            % (sid, fill, f(shade_off[0]), f(shade_off[1])))
        if glint:
            gx, gy, grx, gry, gdeg = glint
            self.out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" transform="rotate(%s %s %s)"/>'
                            % (f(gx), f(gy), f(grx), f(gry), hl or light(fill), f(gdeg), f(gx), f(gy)))
        self.out.append("</g>")
        if stroke:
            self.path(d, "none", stroke, width)

    def limb(self, points, w, colour, stroke=INK, sh=True):
        """A chunky round-capped limb: ink under a coloured core, with a thin
        shade along its lower side."""
        d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points)
        self.path(d, "none", stroke, w + 2 * OUTLINE)
        self.path(d, "none", colour, w)
        if sh and w >= 8:
            off = [(x + w * 0.22, y + w * 0.12) for x, y in points]
            d2 = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in off)
            self.path(d2, "none", shade(colour, 0.18), w * 0.35, opacity=0.8)

    def document(self, width, height):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="0 0 %d %d">\n' % (width, height, width, height))
        return head + "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" + "\n".join(self.out) + "\n</svg>\n"


def strip(size, frames, draw, gutter=2):
    """Square frames side by side; draw(svg, i) paints frame i in cell
    coordinates (0..size). Each cell is clipped so a transparent gutter stays
    around it and neighbouring frames never bleed in under linear filtering."""
    svg = Svg()
    cid = "cell"
    svg.defs.append('<clipPath id="%s"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>'
                    % (cid, gutter, gutter, size - 2 * gutter, size - 2 * gutter))
    for i in range(frames):
        svg.open(transform="translate(%d,0)" % (i * size))
        svg.open(clip=cid)
        draw(svg, i)
        svg.close()
        svg.close()
    return svg.document(size * frames, size)
