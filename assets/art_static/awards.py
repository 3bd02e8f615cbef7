"""Hall of fame and the eight awards."""

import math

from common import *  # noqa: F401,F403
from common import (GOLD, GOLD_DEEP, SILVER, STEEL, CHARCOAL, PAPER, TEAL_DEEP,
                    CORAL_DEEP, GREEN_DEEP, SKY_DEEP, PLUM, PINK, Lcg, pic, sparkle,
                    camera_icon, laurel, wood_planks)


@pic("awards")
def awards(w, h):
    d = Svg(w, h)
    wall = mix(PLUM, TEAL_DEEP, 0.55)
    d.add(rect(0, 0, w, h, wall, stroke=None))
    # soft vertical panels
    for x in range(40, w, 120):
        d.add(rect(x, 60, 80, 420, light(wall, 0.08), r=30, stroke=shade(wall, 0.2), sw=2))
    # spotlight from the top onto the middle
    beam = d.linear([(0, "#FFF4D0", 0.45), (1, "#FFF4D0", 0.05)])
    d.add(elem("path", d="M340 0 H460 L620 600 H180 Z", fill=beam))
    # stage floor
    d.add(wood_planks(d, 0, 486, w, 114, HONEY, plank=28, seed=8, outline=False))
    d.add(rect(0, 480, w, 10, HONEY_SHADE, stroke=INK, sw=2.5))
    glow = d.radial([(0, "#FFF4D0", 0.6), (1, "#FFF4D0", 0)])
    d.add(elem("ellipse", cx="400", cy="520", rx="230", ry="40", fill=glow))
    # curtains and valance
    for side in (-1, 1):
        x0 = 0 if side < 0 else w
        drape = blob_d([(x0, 0), (x0 - side * 120, 0), (x0 - side * 80, 200), (x0 - side * 100, 420),
                        (x0 - side * 60, 600), (x0, 600)], 0.3)
        d.add(shaded(d, drape, CORAL_DEEP))
        for k in range(3):
            fx = x0 - side * (20 + k * 26)
            d.add(path("M%d 30 Q%d 300 %d 590" % (fx, fx - side * 10, fx + side * 6), None,
                       shade(CORAL_DEEP, 0.35), 4))
        d.add(shaded(d, ellipse_d(x0 - side * 86, 300, 12, 22), GOLD))
    val = "M0 0 H800 V44 " + " ".join("Q%d %d %d 44" % (800 - 50 * i - 25, 74, 800 - 50 * (i + 1))
                                      for i in range(16)) + " Z"
    d.add(shaded(d, val, CORAL_DEEP, light_dir=(0, -1)))
    d.add(rect(0, 0, w, 14, GOLD, stroke=INK, sw=2.5))
    # confetti
    rng = Lcg(12)
    cols = [YELLOW, CORAL, TEAL, GREEN, SKY, PINK, WHITE]
    for i in range(70):
        x, y = 130 + rng.next(540), 70 + rng.next(400)
        c = cols[rng.next(len(cols))]
        if i % 3 == 0:
            d.add(circle(x, y, 3, c, stroke=None, opacity=0.8))
        else:
            d.add(rect(x, y, 8, 4, c, stroke=None, opacity=0.8, transform=rotate(rng.next(180), x, y)))
    for sx, sy in ((160, 100), (640, 110), (220, 420), (590, 400)):
        d.add(sparkle(sx, sy, 12, YELLOW, INK, 1.6))
    return d


@pic("awardbg2")
def awardbg2(w, h):
    """Plate behind an award (the award stands 40 px higher); the award's
    name is written in yellow at y 88-108."""
    d = Svg(w, h)
    glow = d.radial([(0, "#FFF4D0", 0.7), (1, "#FFF4D0", 0)])
    d.add(elem("ellipse", cx="64", cy="40", rx="62", ry="44", fill=glow))
    d.add(shaded_rect(d, 20, 60, 88, 22, mix(CREAM, HONEY, 0.3), r=4, light_w=0))
    d.add(rect(2, 82, 124, 30, INK, r=10, stroke=None, opacity=0.3, transform="translate(2 3)"))
    d.add(shaded_rect(d, 2, 82, 124, 30, TEAL_DEEP, r=10, light_col=light(TEAL_DEEP, 0.25)))
    d.add(rect(7, 87, 114, 20, None, r=6, stroke=GOLD, sw=1.5))
    return d


def medal_ribbon(d, cx, top, colours):
    """Two ribbon tails hanging above a medal."""
    a, b = colours
    items = [shaded_poly(d, [(cx - 30, top), (cx - 8, top), (cx + 8, top + 50), (cx - 12, top + 50)], a),
             shaded_poly(d, [(cx + 30, top), (cx + 8, top), (cx - 8, top + 50), (cx + 12, top + 50)], b)]
    return group(items)


def medal(d, cx, cy, r, face, rim=GOLD, rim_shade=GOLD_DEEP):
    return group([shaded_circle(d, cx, cy, r, rim, shade_col=rim_shade),
                  shaded_circle(d, cx, cy, r * 0.74, face, sw=2.5)])


def rosette(d, cx, cy, r, colour, tails=True):
    items = []
    if tails:
        items.append(shaded_poly(d, [(cx - 24, cy + 10), (cx - 6, cy + 10), (cx - 10, cy + 58),
                                     (cx - 18, cy + 50), (cx - 28, cy + 58)], colour))
        items.append(shaded_poly(d, [(cx + 24, cy + 10), (cx + 6, cy + 10), (cx + 10, cy + 58),
                                     (cx + 18, cy + 50), (cx + 28, cy + 58)], shade(colour, 0.15)))
    pts = []
    for i in range(32):
        a = 2 * math.pi * i / 32
        rr = r if i % 2 == 0 else r * 0.86
        pts.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
    items.append(shaded(d, poly_d(pts), colour))
    items.append(circle(cx, cy, r * 0.7, light(colour, 0.3), INK, 2.5))
    return group(items)


def trophy(d, cx, top, scale_=1.0, cup=GOLD, base=HONEY_SHADE):
    """Classic cup trophy, about 100 px tall at scale 1."""
    s = scale_
    items = [
        path("M%s %s q-26 0 -22 22 q4 16 24 18" % (num(cx - 30 * s), num(top + 12 * s)), None, INK, 9 * s),
        path("M%s %s q-26 0 -22 22 q4 16 24 18" % (num(cx - 30 * s), num(top + 12 * s)), None, cup, 4.5 * s),
        path("M%s %s q26 0 22 22 q-4 16 -24 18" % (num(cx + 30 * s), num(top + 12 * s)), None, INK, 9 * s),
        path("M%s %s q26 0 22 22 q-4 16 -24 18" % (num(cx + 30 * s), num(top + 12 * s)), None, cup, 4.5 * s),
        shaded(d, "M%s %s H%s Q%s %s %s %s Q%s %s %s %s Z" % (
            num(cx - 34 * s), num(top), num(cx + 34 * s), num(cx + 34 * s), num(top + 50 * s),
            num(cx), num(top + 58 * s), num(cx - 34 * s), num(top + 50 * s), num(cx - 34 * s), num(top)),
            cup, shade_col=GOLD_DEEP if cup == GOLD else None),
        shaded_rect(d, cx - 7 * s, top + 56 * s, 14 * s, 16 * s, cup, shade_col=GOLD_DEEP if cup == GOLD else None),
        shaded_rect(d, cx - 22 * s, top + 70 * s, 44 * s, 10 * s, cup, r=4 * s, shade_col=GOLD_DEEP if cup == GOLD else None),
        shaded_rect(d, cx - 30 * s, top + 80 * s, 60 * s, 22 * s, base, r=5 * s),
        rect(cx - 18 * s, top + 85 * s, 36 * s, 11 * s, mix(GOLD, WHITE, 0.3), r=2, stroke=INK, sw=1.5),
    ]
    return group(items)


@pic("award1")
def award1(w, h):
    """Studio Tycoon: the big cup, with a star."""
    d = Svg(w, h)
    d.add(trophy(d, 64, 16, 1.05))
    d.add(shaded(d, rounded_star_d(64, 40, 17, 8), WHITE, sw=2.5, shade_col="#E6E0D0"))
    d.add(sparkle(18, 18, 10, WHITE, INK, 1.6), sparkle(110, 30, 8, WHITE, INK, 1.4))
    return d


@pic("award2")
def award2(w, h):
    """First Day: blue rosette with a big 1."""
    d = Svg(w, h)
    d.add(rosette(d, 64, 52, 42, SKY_DEEP))
    d.add(text(64, 70, "1", 46, WHITE, font=FONT_DISPLAY, stroke=INK, sw=3))
    return d


@pic("award3")
def award3(w, h):
    """Star Studio: a golden star on a stand."""
    d = Svg(w, h)
    d.add(shaded_rect(d, 34, 100, 60, 20, PLUM, r=5))
    d.add(shaded_rect(d, 56, 78, 16, 26, GOLD, shade_col=GOLD_DEEP))
    d.add(shaded(d, rounded_star_d(64, 52, 50, 22), GOLD, shade_col=GOLD_DEEP))
    d.add(path("M48 54 q16 16 32 0", None, INK, 3))
    d.add(circle(53, 44, 3.5, INK, stroke=None), circle(75, 44, 3.5, INK, stroke=None))
    d.add(sparkle(108, 16, 9, WHITE, INK, 1.5))
    return d


@pic("award4")
def award4(w, h):
    """Busy Bee: medal with a bee."""
    d = Svg(w, h)
    d.add(medal_ribbon(d, 64, 4, (YELLOW, CHARCOAL)))
    d.add(medal(d, 64, 78, 42, mix(YELLOW, WHITE, 0.55)))
    bee = [ellipse(-6, -12, 9, 6, WHITE, INK, 2, opacity=0.9), ellipse(8, -12, 9, 6, WHITE, INK, 2, opacity=0.9),
           shaded_ellipse(d, 0, 0, 18, 13, YELLOW, sw=2.5),
           rect(-6, -12, 5, 24, CHARCOAL, stroke=None), rect(4, -12, 5, 24, CHARCOAL, stroke=None),
           ellipse(0, 0, 18, 13, None, INK, 2.5),
           circle(12, -3, 2.3, INK, stroke=None), path("M9 4 q3 3 6 0", None, INK, 1.8),
           path("M-18 0 l-6 2", None, INK, 2.5)]
    d.add(group(bee, transform="translate(64 80) rotate(-10)"))
    d.add(path("M30 104 q10 -10 4 -22", None, INK, 1.5, stroke_dasharray="3 4"))
    return d


@pic("award5")
def award5(w, h):
    """Photo Pro: medal with a camera."""
    d = Svg(w, h)
    d.add(medal_ribbon(d, 64, 4, (CORAL, TEAL)))
    d.add(medal(d, 64, 78, 42, mix(SKY, WHITE, 0.5)))
    d.add(camera_icon(d, 64, 80, 44, CORAL))
    return d


@pic("award6")
def award6(w, h):
    """Quick Learner: green rosette with a light bulb."""
    d = Svg(w, h)
    d.add(rosette(d, 64, 52, 42, GREEN))
    d.add(shaded_circle(d, 64, 46, 14, YELLOW, sw=2.5))
    d.add(shaded_rect(d, 57, 58, 14, 12, SILVER, r=3, sw=2.5))
    d.add(path("M59 48 q5 -8 10 0", None, GOLD_DEEP, 2))
    for a in (-60, -30, 0, 30, 60):
        r1, r2 = 20, 27
        ra = math.radians(a)
        d.add(line(64 + r1 * math.sin(ra), 46 - r1 * math.cos(ra),
                   64 + r2 * math.sin(ra), 46 - r2 * math.cos(ra), WHITE, 3))
    return d


@pic("award7")
def award7(w, h):
    """Print Master: silver cup holding a stack of prints."""
    d = Svg(w, h)
    for i, (col, a) in enumerate(((CORAL, -16), (TEAL, 4), (YELLOW, 18))):
        d.add(group([rect(-16, -20, 32, 38, PAPER, r=2, sw=2.5), rect(-11, -15, 22, 22, col, stroke=None)],
                    transform="translate(%d %d) rotate(%d)" % (50 + i * 14, 28 + (i % 2) * 4, a)))
    d.add(trophy(d, 64, 26, 0.95, cup=SILVER, base=PLUM))
    return d


@pic("award8")
def award8(w, h):
    """Photo Legend: golden camera in a laurel wreath."""
    d = Svg(w, h)
    d.add(laurel(d, 64, 66, 50, side=-1, leaves=7, start=-70, step=24))
    d.add(laurel(d, 64, 66, 50, side=1, leaves=7, start=-70, step=24))
    d.add(camera_icon(d, 64, 62, 64, GOLD, lens=SKY))
    d.add(sparkle(104, 20, 9, WHITE, INK, 1.5), sparkle(22, 22, 7, WHITE, INK, 1.3))
    return d
