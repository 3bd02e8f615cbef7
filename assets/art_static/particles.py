"""Particle sprites, 32 x 32, centred (hot spot 16, 16). The additive ones
("pflash", "pwow", "pcur") are light shapes whose alpha fades to nothing,
so only their light adds to the screen."""

import math

from common import *  # noqa: F401,F403
from common import PLUM, GOLD, pic, sparkle, sparkle_d


@pic("psnd")
def psnd(w, h):
    """A music note in its own colours."""
    d = Svg(w, h)
    d.add(path("M12 8 L26 4 V21", None, INK, 4.5))
    d.add(path("M12 8 L26 4", None, INK, 6))
    d.add(line(12, 8, 12, 24, INK, 4.5))
    d.add(shaded_ellipse(d, 9, 24, 6, 4.6, PLUM, sw=2, shade_w=2, light_w=1.5))
    d.add(shaded_ellipse(d, 23, 21, 6, 4.6, CORAL, sw=2, shade_w=2, light_w=1.5))
    return d


def smoke_post(img):
    # The colour comes from the particle settings: the texture is black and
    # the puff lives in the alpha channel only.
    px = img.px
    for i in range(0, len(px), 4):
        px[i] = px[i + 1] = px[i + 2] = 0
    return img


@pic("psmoke", post=smoke_post)
def psmoke(w, h):
    d = Svg(w, h)
    blur = d.blur(1.6)
    puff = group([circle(12, 18, 7, WHITE, stroke=None), circle(19, 13, 8, WHITE, stroke=None),
                  circle(21, 20, 6.5, WHITE, stroke=None), circle(15, 22, 6, WHITE, stroke=None)],
                 filter=blur, opacity="0.85")
    d.add(puff)
    return d


@pic("pflash")
def pflash(w, h):
    d = Svg(w, h)
    glow = d.radial([(0, WHITE, 1), (0.3, "#FFF6C8", 0.75), (1, "#FFE9A0", 0)])
    d.add(elem("circle", cx="16", cy="16", r="16", fill=glow))
    d.add(path(sparkle_d(16, 16, 15, 0.16), WHITE, None, opacity="0.9"))
    return d


@pic("pwow")
def pwow(w, h):
    d = Svg(w, h)
    glow = d.radial([(0, "#FFF6C8", 0.8), (1, "#FFD23F", 0)])
    d.add(elem("circle", cx="16", cy="16", r="15", fill=glow))
    d.add(path(star_d(16, 16.5, 13, 5.5, 5), "#FFF3B0", None))
    d.add(path(star_d(16, 16.5, 7, 3, 5), WHITE, None))
    return d


@pic("pwork")
def pwork(w, h):
    """A small bright spark with a dark rim (drawn normally)."""
    d = Svg(w, h)
    d.add(path(sparkle_d(16, 16, 12, 0.3), YELLOW, INK, 2))
    d.add(circle(16, 16, 3, WHITE, stroke=None))
    return d


@pic("pcur")
def pcur(w, h):
    d = Svg(w, h)
    glow = d.radial([(0, WHITE, 0.9), (0.4, "#E8F6FF", 0.45), (1, "#CDEBFF", 0)])
    d.add(elem("circle", cx="16", cy="16", r="15", fill=glow))
    d.add(path(sparkle_d(16, 16, 13, 0.14), WHITE, None, opacity="0.95"))
    return d
