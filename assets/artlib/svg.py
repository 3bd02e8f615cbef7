"""Small SVG writer: a document with defs and unique ids, element helpers and
path-data builders. Everything returns plain strings so pictures can be put
together with ordinary Python lists and loops.

Numbers are written with at most three decimals so the same script always
writes the same bytes.
"""

import math

from .palette import INK, OUTLINE


def num(v):
    """A number as short, stable SVG text."""
    if isinstance(v, int):
        return str(v)
    s = "%.3f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def esc(text):
    return (str(text).replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;"))


def _attrs(attrs):
    out = []
    for key, value in attrs.items():
        if value is None or value is False:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        out.append('%s="%s"' % (name, esc(value)))
    return (" " + " ".join(out)) if out else ""


def _paint(fill, stroke, sw, extra):
    a = {"fill": fill if fill is not None else "none"}
    if stroke:
        a["stroke"] = stroke
        a["stroke_width"] = num(sw)
        a["stroke_linejoin"] = "round"
        a["stroke_linecap"] = "round"
    a.update(extra)
    return a


def elem(tag, children=None, **attrs):
    """Any element: elem('rect', x=1, ...) or elem('g', [child, ...], ...)."""
    if children is None:
        return "<%s%s/>" % (tag, _attrs(attrs))
    if isinstance(children, str):
        children = [children]
    return "<%s%s>%s</%s>" % (tag, _attrs(attrs), "".join(children), tag)


# --- shapes -----------------------------------------------------------------
# Shape helpers draw with an ink outline unless stroke=None is given.

def rect(x, y, w, h, fill, r=0, stroke=INK, sw=OUTLINE, **extra):
    a = _paint(fill, stroke, sw, extra)
    return elem("rect", x=num(x), y=num(y), width=num(w), height=num(h),
                rx=num(r) if r else None, **a)


def circle(cx, cy, r, fill, stroke=INK, sw=OUTLINE, **extra):
    return elem("circle", cx=num(cx), cy=num(cy), r=num(r),
                **_paint(fill, stroke, sw, extra))


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=OUTLINE, **extra):
    return elem("ellipse", cx=num(cx), cy=num(cy), rx=num(rx), ry=num(ry),
                **_paint(fill, stroke, sw, extra))


def path(d, fill, stroke=INK, sw=OUTLINE, **extra):
    return elem("path", d=d, **_paint(fill, stroke, sw, extra))


def polygon(points, fill, stroke=INK, sw=OUTLINE, **extra):
    return path(poly_d(points), fill, stroke, sw, **extra)


def line(x1, y1, x2, y2, stroke=INK, sw=OUTLINE, **extra):
    a = {"stroke": stroke, "stroke_width": num(sw), "stroke_linecap": "round"}
    a.update(extra)
    return elem("line", x1=num(x1), y1=num(y1), x2=num(x2), y2=num(y2), **a)


def polyline(points, stroke=INK, sw=OUTLINE, **extra):
    return path(poly_d(points, close=False), None, stroke, sw, **extra)


def text(x, y, s, size, fill, font="Quicksand", weight="bold", anchor="middle",
         stroke=None, sw=OUTLINE, **extra):
    """Text; with a stroke the outline is painted under the fill."""
    a = {"x": num(x), "y": num(y), "font_family": font, "font_weight": weight,
         "font_size": num(size), "text_anchor": anchor, "fill": fill}
    if stroke:
        a.update(stroke=stroke, stroke_width=num(sw), stroke_linejoin="round",
                 paint_order="stroke")
    a.update(extra)
    return elem("text", esc(s), **a)


def group(children, transform=None, **extra):
    return elem("g", list(children), transform=transform, **extra)


def translate(x, y):
    return "translate(%s %s)" % (num(x), num(y))


def rotate(deg, cx=0, cy=0):
    return "rotate(%s %s %s)" % (num(deg), num(cx), num(cy))


def scale(sx, sy=None):
    return "scale(%s %s)" % (num(sx), num(sx if sy is None else sy))


# --- path data ----------------------------------------------------------------

def poly_d(points, close=True):
    d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points)
    return d + (" Z" if close else "")


def rrect_d(x, y, w, h, r=0):
    """Rounded rectangle as a path (r may be a number or (rx, ry))."""
    if not r:
        return poly_d([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
    r = min(r, w / 2, h / 2)
    n = num
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s "
            "A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z") % (
        n(x + r), n(y), n(x + w - r), n(r), n(r), n(x + w), n(y + r),
        n(y + h - r), n(r), n(r), n(x + w - r), n(y + h), n(x + r),
        n(r), n(r), n(x), n(y + h - r), n(y + r), n(r), n(r), n(x + r), n(y))


def ellipse_d(cx, cy, rx, ry):
    n = num
    return "M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z" % (
        n(cx - rx), n(cy), n(rx), n(ry), n(cx + rx), n(cy),
        n(rx), n(ry), n(cx - rx), n(cy))


def circle_d(cx, cy, r):
    return ellipse_d(cx, cy, r, r)


def _star_points(cx, cy, r_out, r_in, points, rot):
    """Tips and notches in turn, the first tip straight up (rot in degrees,
    clockwise)."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot) + math.pi * i / points
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def star_d(cx, cy, r_out, r_in, points=5, rot=0.0):
    """Star with its first tip straight up (rot in degrees, clockwise)."""
    return poly_d(_star_points(cx, cy, r_out, r_in, points, rot))


def rounded_star_d(cx, cy, r_out, r_in, points=5, rot=0.0):
    """A softer star: smooth curve through the tips and the notches."""
    return blob_d(_star_points(cx, cy, r_out, r_in, points, rot), tension=0.25)


def blob_d(points, tension=0.5, close=True):
    """Smooth curve through points (Catmull-Rom as cubic Beziers)."""
    n = len(points)
    if n < 3:
        return poly_d(points, close)
    t = tension / 3.0 * 2.0
    out = ["M%s %s" % (num(points[0][0]), num(points[0][1]))]
    last = n if close else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (close or i > 0) else points[0]
        p1 = points[i % n]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (close or i + 2 < n) else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 2, p1[1] + (p2[1] - p0[1]) * t / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 2, p2[1] - (p3[1] - p1[1]) * t / 2)
        out.append("C%s %s %s %s %s %s" % tuple(num(v) for v in (*c1, *c2, *p2)))
    return " ".join(out) + (" Z" if close else "")


def cloud_d(cx, cy, w, h, bumps=3, seed=0):
    """A cartoon cloud inside a w x h box centred on (cx, cy): a rounded base
    with round bumps on top, as one path of overlapping circles (draw it with
    union=True so only the outer outline shows)."""
    left, top, bottom = cx - w / 2, cy - h / 2, cy + h / 2
    base_h = h * 0.5
    parts = [rrect_d(left, bottom - base_h, w, base_h, base_h / 2)]
    inner_l, inner_r = left + base_h * 0.55, left + w - base_h * 0.55
    for k in range(bumps):
        t = (k + 0.5) / bumps
        bx = inner_l + (inner_r - inner_l) * t
        mid = 1.0 - abs(t - 0.45 + 0.04 * ((seed + k) % 3 - 1)) * 1.3
        r = min((inner_r - inner_l) / bumps * 0.62, h * 0.42) * (0.72 + 0.4 * mid)
        peak = top + (h - base_h) * (1 - mid) * 0.8
        by = max(peak + r, bottom - base_h - r * 0.15)
        by = min(by, bottom - r)
        parts.append(circle_d(bx, by, r))
    return " ".join(parts)


# --- documents --------------------------------------------------------------

class Svg:
    """One SVG picture of w x h pixels.

    doc = Svg(128, 64)
    doc.add(rect(...), circle(...))
    doc.save('x.svg') or render(doc, 'x.png')
    """

    def __init__(self, w, h, background=None):
        self.w, self.h = w, h
        self.items = []
        self.defs = []
        self._ids = {}
        if background:
            self.items.append(rect(0, 0, w, h, background, stroke=None))

    def uid(self, prefix="id"):
        n = self._ids.get(prefix, 0) + 1
        self._ids[prefix] = n
        return "%s%d" % (prefix, n)

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.items.append(it)
        return self

    def define(self, *items):
        self.defs.extend(items)

    # Defs that return an id for url(#id) use.
    def clip(self, d, transform=None, rule=None):
        """A clip path from path data; returns 'url(#..)'. rule='evenodd'
        makes inner subpaths holes (rings, frames)."""
        i = self.uid("clip")
        self.defs.append(elem("clipPath", elem("path", d=d, transform=transform,
                                               clip_rule=rule), id=i))
        return "url(#%s)" % i

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        """Linear gradient; stops = [(offset, colour[, opacity]), ...]."""
        i = self.uid("lg")
        self.defs.append(elem("linearGradient", _stops(stops), id=i, x1=num(x1),
                              y1=num(y1), x2=num(x2), y2=num(y2),
                              gradientUnits=units))
        return "url(#%s)" % i

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, units="objectBoundingBox",
               fx=None, fy=None):
        i = self.uid("rg")
        self.defs.append(elem("radialGradient", _stops(stops), id=i, cx=num(cx),
                              cy=num(cy), r=num(r),
                              fx=None if fx is None else num(fx),
                              fy=None if fy is None else num(fy),
                              gradientUnits=units))
        return "url(#%s)" % i

    def blur(self, std):
        """Gaussian blur filter with room for the spread; returns 'url(#..)'."""
        i = self.uid("blur")
        self.defs.append(elem("filter", elem("feGaussianBlur", stdDeviation=num(std)),
                              id=i, x="-50%", y="-50%", width="200%", height="200%"))
        return "url(#%s)" % i

    def text_out(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" '
                'xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" '
                'viewBox="0 0 %d %d">' % (self.w, self.h, self.w, self.h))
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + defs + "\n".join(self.items) + "</svg>\n"

    __str__ = text_out

    def save(self, filename):
        with open(filename, "w", encoding="utf-8", newline="\n") as f:
            f.write(self.text_out())


def _stops(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else None
        out.append(elem("stop", offset=num(off), stop_color=col,
                        stop_opacity=None if op is None else num(op)))
    return out
