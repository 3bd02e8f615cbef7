"""The twelve frame options of the catalogue: four shapes, three levels
(plain, fine, luxury). Each frame has a transparent middle; it is shown on
the catalogue page and on the backdrop."""

import math

from common import *  # noqa: F401,F403
from common import GOLD, GOLD_DEEP, SILVER, STEEL, PLUM, PINK, Lcg, pic, sparkle


# Frame shapes 1..4: square, round, heart-topped arch, star-cornered.
def frame_shape(k, x, y, w, h):
    cx, cy = x + w / 2, y + h / 2
    if k == 1:
        return rrect_d(x, y, w, h, 3)
    if k == 2:
        return ellipse_d(cx, cy, w / 2, h / 2)
    if k == 3:
        r = w / 2
        return "M%s %s V%s A%s %s 0 0 1 %s %s V%s Z" % (
            num(x), num(y + h), num(y + r), num(r), num(r), num(x + w), num(y + r), num(y + h))
    # scalloped
    pts = []
    n = 20
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = 1 - (0.1 if i % 2 else 0)
        pts.append((cx + w / 2 * rr * math.sin(a), cy - h / 2 * rr * math.cos(a)))
    return blob_d(pts, 0.4)


LEVEL_COLOURS = {
    # (frame colour, second colour) per shape at each level
    "": {1: HONEY, 2: TEAL, 3: CORAL, 4: SKY},
    "a": {1: "#C98B4F", 2: "#3CC4A0", 3: PINK, 4: "#8FB8FF"},
    "b": {1: GOLD, 2: GOLD, 3: GOLD, 4: GOLD},
}


def frame(w, h, k, suffix):
    d = Svg(w, h)
    col = LEVEL_COLOURS[suffix][k]
    outer = frame_shape(k, 2, 2, w - 4, h - 4)
    border = {"": 7, "a": 8, "b": 9}[suffix]
    inner = frame_shape(k, 2 + border, 2 + border, w - 4 - 2 * border, h - 4 - 2 * border)
    ring = outer + " " + inner
    shade_col = shade(col, 0.3) if suffix != "b" else GOLD_DEEP
    # ring body (even-odd so the middle stays empty)
    clip = d.clip(ring, rule="evenodd")
    body = [rect(0, 0, w, h, col, stroke=None),
            elem("path", d=outer, fill="none", stroke=shade_col, stroke_width="6",
                 transform="translate(1.5 2)"),
            elem("path", d=inner, fill="none", stroke=light(col, 0.45), stroke_width="4",
                 transform="translate(1 1.5)")]
    if suffix == "a":
        # fine: a row of pearls along the middle of the frame
        for i in range(14):
            a = 2 * math.pi * i / 14
            px = w / 2 + (w / 2 - 2 - border / 2) * math.sin(a)
            py = h / 2 - (h / 2 - 2 - border / 2) * math.cos(a)
            body.append(circle(px, py, 1.6, WHITE, stroke=None, opacity=0.85))
    if suffix == "b":
        body.append(elem("path", d=outer, fill="none", stroke=WHITE, stroke_width="2",
                         stroke_dasharray="2 5", opacity="0.8"))
    d.add(group(body, clip_path=clip))
    d.add(path(outer, None, INK, 2.5), path(inner, None, INK, 2))
    if suffix == "b":
        # luxury: a jewel on top and sparkles
        d.add(shaded(d, "M%s 1 l5 5 l-5 5 l-5 -5 Z" % num(w / 2), CORAL, sw=1.5,
                     shade_w=1.5, light_w=1.5))
        d.add(sparkle(w - 6, 6, 5, WHITE, INK, 1))
    return d


def _register():
    for suffix in ("", "a", "b"):
        for k in (1, 2, 3, 4):
            name = "ram%d%s" % (k, suffix)
            pic(name)(lambda w, h, k=k, s=suffix: frame(w, h, k, s))


_register()
