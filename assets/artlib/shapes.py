"""Shading in the house style: one flat shade, one highlight, ink outline.

Light comes from the top left by default. Each helper takes the document
(for its clip paths) and path data, and returns one SVG group string.
"""

import math

from .palette import INK, OUTLINE, WHITE, light, shade
from .svg import (circle_d, ellipse_d, elem, group, num, path, poly_d, rrect_d,
                  blob_d, translate)

LIGHT_DIR = (-0.6, -0.8)   # unit vector towards the light (up and a bit left)


def shaded(doc, d, base, shade_w=None, light_w=None, light_dir=LIGHT_DIR,
           shade_col=None, light_col=None, outline=True, sw=OUTLINE,
           stroke=INK, opacity=None, union=False):
    """A filled shape with a shade crescent away from the light, a highlight
    crescent towards it and an ink outline.

    union=True draws the outline as a wider stroke under the fill, so a path
    made of overlapping pieces (clouds, blobs) shows only its outer edge.

    shade_w / light_w are the crescent widths in pixels (defaults scale with
    the outline); 0 switches one off.
    """
    if shade_w is None:
        shade_w = 5 * sw / OUTLINE if sw else 5
    if light_w is None:
        light_w = 4 * sw / OUTLINE if sw else 4
    sc = shade_col or shade(base)
    lc = light_col or light(base)
    lx, ly = light_dir
    norm = math.hypot(lx, ly) or 1.0
    lx, ly = lx / norm, ly / norm
    away = translate(-lx * light_w, -ly * light_w)
    # Highlight: the shape minus itself moved away from the light.
    lit_part = [elem("path", d=d, fill=lc if light_w else base)]
    if light_w:
        lit_part.append(elem("path", d=d, fill=base, transform=away))
    if shade_w:
        # Shade: the shape minus itself moved towards the light.
        towards = translate(lx * shade_w, ly * shade_w)
        inner = [elem("path", d=d, fill=sc),
                 group(lit_part, clip_path=doc.clip(d, towards))]
    else:
        inner = lit_part
    parts = [group(inner, clip_path=doc.clip(d))]
    if outline and sw:
        if union:
            parts.insert(0, path(d, stroke, stroke, sw * 2))
        else:
            parts.append(path(d, None, stroke, sw))
    return group(parts, opacity=None if opacity is None else num(opacity))


def shaded_rect(doc, x, y, w, h, base, r=0, **kw):
    return shaded(doc, rrect_d(x, y, w, h, r), base, **kw)


def shaded_ellipse(doc, cx, cy, rx, ry, base, **kw):
    return shaded(doc, ellipse_d(cx, cy, rx, ry), base, **kw)


def shaded_circle(doc, cx, cy, r, base, **kw):
    return shaded(doc, circle_d(cx, cy, r), base, **kw)


def shaded_poly(doc, points, base, **kw):
    return shaded(doc, poly_d(points), base, **kw)


def shaded_blob(doc, points, base, tension=0.5, **kw):
    return shaded(doc, blob_d(points, tension), base, **kw)


def flat(d, fill, outline=True, sw=OUTLINE, stroke=INK, **extra):
    """A plain filled shape with (or without) the ink outline."""
    return path(d, fill, stroke if outline else None, sw, **extra)


def gloss(cx, cy, w, h, angle=-30, colour=WHITE, opacity=0.7):
    """A small highlight streak (rounded capsule) for shiny things."""
    r = min(w, h) / 2
    return elem("rect", x=num(cx - w / 2), y=num(cy - h / 2), width=num(w),
                height=num(h), rx=num(r), fill=colour, opacity=num(opacity),
                transform="rotate(%s %s %s)" % (num(angle), num(cx), num(cy)))


def soft_shadow(doc, cx, cy, rx, ry, opacity=0.35, colour=INK):
    """Soft elliptic floor shadow, dark in the middle, fading to nothing."""
    grad = doc.radial([(0, colour, opacity), (0.55, colour, opacity * 0.75),
                       (1, colour, 0)])
    return elem("ellipse", cx=num(cx), cy=num(cy), rx=num(rx), ry=num(ry),
                fill=grad)


def drop_shadow(d, dx=4, dy=5, opacity=0.22, colour=INK):
    """Flat offset shadow of a shape (for things lying on a surface)."""
    return elem("path", d=d, fill=colour, opacity=num(opacity),
                transform=translate(dx, dy))
