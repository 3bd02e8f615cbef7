"""GUI skin: button, caption plate, window corners, tiling window texture
and frame strips, check box and slider."""

import math

from common import *  # noqa: F401,F403
from common import (GOLD, GOLD_DEEP, STEEL, CHARCOAL, PAPER, TEAL_DEEP, CORAL_DEEP,
                    GREEN_DEEP, SKY_DEEP, pic, sparkle)

# Light teal-blue. The green tint of "Start Game" and "Play" keeps only its
# green channel, so that channel is set to give a green as bright as the
# palette's; captions carry a dark rim of their own (the big font) and so
# read on it and on the pale glow of a hovered button.
BUTTON = "#55BEE2"


@pic("gbutton")
def gbutton(w, h):
    d = Svg(w, h)
    r = 28
    body = rrect_d(3, 3, w - 6, h - 8, r)
    d.add(rect(3, 7, w - 6, h - 8, INK, r=r, stroke=None, opacity=0.35))
    d.add(shaded(d, body, BUTTON, shade_w=7, light_w=5, shade_col=shade(BUTTON, 0.3),
                 light_col=light(BUTTON, 0.5), light_dir=(0, -1)))
    d.add(rect(22, 9, w - 44, 8, WHITE, r=4, stroke=None, opacity=0.45))
    return d


@pic("gcaption")
def gcaption(w, h):
    d = Svg(w, h)
    # ribbon: the caption is centred on the middle of the 64-pixel plate
    body = (30, 14, 196, 36)
    tail_l = poly_d([(44, 22), (6, 22), (18, 35), (6, 50), (44, 50)])
    tail_r = poly_d([(212, 22), (250, 22), (238, 35), (250, 50), (212, 50)])
    dark = shade(CORAL, 0.35)
    d.add(path(tail_l, dark, INK, OUTLINE), path(tail_r, dark, INK, OUTLINE))
    d.add(polygon([(30, 50), (44, 50), (44, 56)], shade(CORAL, 0.55), INK, 2))
    d.add(polygon([(226, 50), (212, 50), (212, 56)], shade(CORAL, 0.55), INK, 2))
    d.add(shaded_rect(d, *body, CORAL, r=8, light_dir=(0, -1)))
    d.add(rect(38, 19, 180, 26, None, r=5, stroke=light(CORAL, 0.4), sw=1.5, stroke_dasharray="4 4"))
    return d


@pic("gdecor")
def gdecor(w, h):
    """Outer ornament of a window's top-left corner; the corner itself is
    at (24, 24)."""
    d = Svg(w, h)
    arc = "M24 60 Q8 60 8 40 V24 Q8 8 24 8 H40 Q60 8 60 24"
    d.add(path(arc, None, INK, 9), path(arc, None, GOLD, 4.5))
    d.add(shaded(d, rounded_star_d(14, 14, 13, 6, 5, rot=-18), YELLOW, sw=2.5,
                 shade_col=GOLD_DEEP))
    d.add(circle(60, 24, 4, TEAL, INK, 2), circle(24, 60, 4, TEAL, INK, 2))
    return d


@pic("gcorner")
def gcorner(w, h):
    d = Svg(w, h)
    d.add(shaded_circle(d, 16, 16, 11, GOLD, shade_col=GOLD_DEEP))
    d.add(shaded_circle(d, 16, 16, 5.5, CORAL, sw=2, shade_w=2, light_w=1.5))
    return d


@pic("gwin")
def gwin(w, h):
    """Window background, repeats seamlessly both ways."""
    d = Svg(w, h)
    base = "#24938F"
    d.add(rect(0, 0, w, h, base, stroke=None))
    # diagonal soft stripes and dots on a 64-pixel grid (divides 128)
    dots = []
    for gy in range(-64, h + 64, 32):
        for gx in range(-64, w + 64, 32):
            if ((gx // 32) + (gy // 32)) % 2 == 0:
                dots.append(circle(gx + 16, gy + 16, 3, light(base, 0.18), stroke=None))
            else:
                dots.append(path(sparkle_path(gx + 16, gy + 16, 4), light(base, 0.12), None))
    d.add(group(dots))
    return d


def sparkle_path(cx, cy, r):
    from common import sparkle_d
    return sparkle_d(cx, cy, r)


@pic("gborder")
def gborder(w, h):
    """Frame strip: the top row faces outwards; repeats along its length."""
    d = Svg(w, h)
    d.add(rect(0, 1, w, 14, HONEY, stroke=None))
    d.add(rect(0, 1, w, 3, light(HONEY, 0.45), stroke=None))
    d.add(rect(0, 11, w, 3, HONEY_SHADE, stroke=None))
    d.add(rect(0, 0, w, 2, INK, stroke=None), rect(0, 14, w, 2, INK, stroke=None))
    for x in range(0, w, 16):
        d.add(circle(x + 8, 7.5, 2, mix(HONEY, GOLD, 0.6), stroke=shade(HONEY, 0.4), sw=1))
    return d


@pic("gborder2")
def gborder2(w, h):
    """Inner frame strip: a light dotted rope, transparent at the sides."""
    d = Svg(w, h)
    d.add(rect(0, 6, w, 4, light(TEAL, 0.35), stroke=None, opacity=0.8))
    for x in range(0, w, 8):
        d.add(rect(x + 1, 6, 4, 4, light(TEAL, 0.7), r=1, stroke=None))
    return d


def checkbox(w, h, ticked):
    d = Svg(w, h)
    d.add(shaded_rect(d, 5, 6, 38, 38, CREAM, r=9, shade_col=mix(CREAM, HONEY, 0.5)))
    if ticked:
        d.add(path("M11 24 L21 35 L41 8", None, INK, 10))
        d.add(path("M11 24 L21 35 L41 8", None, GREEN, 5.5))
    return d


@pic("gcheckbox1")
def gcheckbox1(w, h):
    return checkbox(w, h, False)


@pic("gcheckbox2")
def gcheckbox2(w, h):
    return checkbox(w, h, True)


@pic("gbar")
def gbar(w, h):
    """Slider track; the groove's middle is 21 px below the top (the knob's
    centre). Drawn 14 px left of the slider, so the 100-pixel travel runs
    from x 14 to 114."""
    d = Svg(w, h)
    d.add(shaded_rect(d, 4, 13, 120, 16, HONEY_SHADE, r=8, light_w=0))
    d.add(rect(10, 17.5, 108, 7, shade(TEAL_DEEP, 0.3), r=3.5, stroke=None))
    for x in (14, 39, 64, 89, 114):
        d.add(line(x, 33, x, 37, INK, 2))
    return d


@pic("gsel")
def gsel(w, h):
    d = Svg(w, h)
    d.add(shaded_circle(d, 16, 16, 12.5, CORAL))
    d.add(circle(16, 16, 5, light(CORAL, 0.5), INK, 1.5))
    return d
