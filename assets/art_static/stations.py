"""Stations of the studio: shop window, backdrop panel and cloths, podium,
frame catalogue with its price bubble, bin."""

from common import *  # noqa: F401,F403
from common import (BACKDROP_ART, GOLD, GOLD_DEEP, CHARCOAL, STEEL, SILVER,
                    PAPER, TEAL_DEEP, CORAL_DEEP, PLUM, Lcg, coin, sparkle,
                    wood_planks, pic)


# --- shop window: a low display counter across the studio -------------------

@pic("vitrina")
def vitrina(w, h):
    """Low display counter between the waiting line and the studio floor,
    with sample prints on top and a blank sign ("Open"/"Closed" is written
    on it centred at x 398, from y 46)."""
    d = Svg(w, h)
    top = 18                     # y of the counter top (canvas 258)
    x0 = 252                     # the photo corner on the left stays free
    d.add(soft_shadow(d, (x0 + w) / 2, 100, (w - x0) / 2 + 10, 9, 0.25))
    # sample prints standing on the counter (seen between the stations)
    rng = Lcg(7)
    for fx, col, a in ((262, CORAL, -8), (296, TEAL, 6), (452, YELLOW, -6), (700, GREEN, 8)):
        fy = top - 26
        d.add(group([rect(fx, fy, 24, 28, PAPER, r=2, sw=2), rect(fx + 4, fy + 4, 16, 16, col, stroke=None),
                     circle(fx + 12, fy + 11, 4, light(col, 0.5), stroke=None)],
                    transform=rotate(a, fx + 12, fy + 28)))
    # front panel with inset panels
    d.add(shaded_rect(d, x0, top + 8, w - x0 + 6, 70, HONEY, shade_w=6, light_w=0))
    for px in range(x0 + 14, w, 86):
        d.add(rect(px, top + 20, 70, 46, light(HONEY, 0.18), r=6, stroke=HONEY_SHADE, sw=2))
        d.add(rect(px + 4, top + 24, 62, 4, light(HONEY, 0.5), r=2, stroke=None, opacity=0.7))
    # counter top rail over everything
    d.add(shaded_rect(d, x0 - 4, top, w - x0 + 10, 12, light(HONEY, 0.12), r=5))
    # skirting
    d.add(rect(x0, top + 78, w - x0 + 6, 8, HONEY_SHADE, stroke=INK, sw=2))
    # the sign board hanging from the rail
    bx, bw, by, bh = 398 - 64, 128, 38, 38
    d.add(line(bx + 18, top + 8, bx + 18, by, INK, 2.5), line(bx + bw - 18, top + 8, bx + bw - 18, by, INK, 2.5))
    d.add(circle(bx + 18, top + 8, 3, GOLD, sw=1.5), circle(bx + bw - 18, top + 8, 3, GOLD, sw=1.5))
    d.add(rect(bx + 3, by + 4, bw, bh, INK, r=9, stroke=None, opacity=0.25))
    d.add(shaded_rect(d, bx, by, bw, bh, CREAM, r=9, shade_col=mix(CREAM, HONEY, 0.45)))
    d.add(rect(bx + 5, by + 5, bw - 10, bh - 10, None, r=6, stroke=mix(CREAM, HONEY, 0.6), sw=1.5))
    return d


# --- backdrop control panel -------------------------------------------------

@pic("pult")
def pult(w, h):
    d = Svg(w, h)
    d.add(soft_shadow(d, 34, h - 5, 30, 5, 0.3))
    # cabinet
    d.add(shaded_rect(d, 3, 6, 58, h - 12, TEAL, r=10))
    d.add(rect(6, 15, 52, 146, TEAL_DEEP, r=6, stroke=INK, sw=2))
    # slots behind the four buttons (the buttons are separate sprites)
    for k in range(4):
        y = 18 + 34 * k
        d.add(rect(8, y + 2, 48, 30 if k < 3 else 34, shade(TEAL_DEEP, 0.35), r=6, stroke=None))
    # little status lamp on top
    d.add(shaded_rect(d, 20, 0, 24, 10, CHARCOAL, r=4, sw=2))
    d.add(circle(32, 5, 3, YELLOW, stroke=None))
    # feet
    d.add(rect(8, h - 8, 14, 7, CHARCOAL, r=3, sw=2), rect(42, h - 8, 14, 7, CHARCOAL, r=3, sw=2))
    return d


def colour_button(w, h, colour):
    d = Svg(w, h)
    d.add(rect(2, 3, w - 4, h - 5, CHARCOAL, r=9, sw=2.5))
    face = BACKDROP_ART[colour]
    d.add(shaded_rect(d, 6, 5, w - 12, h - 13, face, r=7, sw=2.5,
                      shade_col=shade(face, 0.3 if colour != 1 else 0.16),
                      light_col=light(face, 0.55)))
    d.add(gloss(16, 11, 12, 4, -12, opacity=0.8))
    return d


@pic("col1")
def col1(w, h):
    return colour_button(w, h, 1)


@pic("col2")
def col2(w, h):
    return colour_button(w, h, 2)


@pic("col3")
def col3(w, h):
    return colour_button(w, h, 3)


@pic("col4")
def col4(w, h):
    return colour_button(w, h, 4)


# --- backdrop cloths --------------------------------------------------------

def cloth(w, h, colour):
    d = Svg(w, h)
    base = BACKDROP_ART[colour]
    dark = shade(base, 0.18 if colour == 1 else 0.28)
    if colour == 1:
        dark = "#DCD6CC"
    lite = light(base, 0.35)
    top, bottom = 8, h - 8
    # wavy hem
    hem = []
    n = 8
    for i in range(n + 1):
        x = 8 + (w - 16) * i / n
        hem.append((x, bottom - (5 if i % 2 else 0)))
    outline = [(8, top)] + [(w - 8, top)] + hem[::-1]
    body_d = "M8 %d H%d V%d " % (top, w - 8, bottom)
    body_d += " ".join("Q%s %s %s %s" % (num((hem[i][0] + hem[i - 1][0]) / 2),
                                         num(bottom + (6 if i % 2 else -2)),
                                         num(hem[i - 1][0]), num(hem[i - 1][1]))
                       for i in range(n, 0, -1))
    body_d += " Z"
    items = [path(body_d, base, None)]
    # soft vertical folds: shade and highlight stripes
    clip = d.clip(body_d)
    folds = []
    for i in range(6):
        x = 20 + i * 40
        folds.append(rect(x, top, 14, h, dark, stroke=None, opacity=0.55))
        folds.append(rect(x + 16, top, 6, h, lite, stroke=None, opacity=0.7))
    folds.append(rect(8, top, w, 10, dark, stroke=None, opacity=0.5))
    items.append(group(folds, clip_path=clip))
    items.append(path(body_d, None, INK, OUTLINE))
    d.add(items)
    # roller bar it hangs from
    d.add(shaded_rect(d, 2, 1, w - 4, 13, STEEL, r=6))
    d.add(circle(8, 7, 4, CHARCOAL, sw=2), circle(w - 8, 7, 4, CHARCOAL, sw=2))
    return d


@pic("bg1")
def bg1(w, h):
    return cloth(w, h, 1)


@pic("bg2")
def bg2(w, h):
    return cloth(w, h, 2)


@pic("bg3")
def bg3(w, h):
    return cloth(w, h, 3)


@pic("bg4")
def bg4(w, h):
    return cloth(w, h, 4)


# --- podium: two studio lamps and a low round stage ---------------------------
# Its top stays low: the waiting line stands right above it (feet at about
# canvas y 250, i.e. y 46 here) and is drawn over it.

@pic("podium")
def podium(w, h):
    d = Svg(w, h)
    # stage the counter customer stands on (feet at about y 226)
    cy = 216
    d.add(soft_shadow(d, 98, cy + 12, 92, 10, 0.3))
    d.add(shaded_rect(d, 10, cy - 2, 176, 14, HONEY_SHADE, r=7, light_w=0))
    d.add(shaded_ellipse(d, 98, cy - 2, 88, 11, HONEY, shade_w=3))
    d.add(ellipse(98, cy - 2, 70, 7, None, stroke=light(HONEY, 0.4), sw=2))
    # soft box on a stand at the right, facing the sitter
    d.add(line(176, 104, 176, cy - 6, CHARCOAL, 5), line(176, 104, 176, cy - 6, STEEL, 2))
    d.add(polygon([(164, cy + 2), (176, cy - 14), (188, cy + 2)], None, CHARCOAL, 3))
    d.add(shaded_poly(d, [(152, 62), (190, 52), (190, 120), (152, 110)], CREAM))
    d.add(polygon([(157, 69), (185, 61), (185, 111), (157, 103)], PAPER, INK, 2))
    d.add(rect(168, 78, 14, 18, CHARCOAL, r=2, sw=2, transform="translate(22 0)"))
    # spot lamp on a short stand at the left, aimed up at the sitter
    d.add(line(22, 120, 22, cy - 6, CHARCOAL, 5), line(22, 120, 22, cy - 6, STEEL, 2))
    d.add(polygon([(10, cy + 2), (22, cy - 14), (34, cy + 2)], None, CHARCOAL, 3))
    d.add(group([shaded_rect(d, -13, -12, 26, 24, CHARCOAL, r=5),
                 rect(10, -14, 8, 28, STEEL, r=3, sw=2.5),
                 ellipse(16, 0, 3, 11, YELLOW, stroke=None)],
                transform="translate(22 112) rotate(-28)"))
    return d


# --- frame catalogue on a lectern -------------------------------------------

def lister(w, h, level):
    d = Svg(w, h)
    wood = [HONEY, "#C98B4F", "#8E4B2E"][level - 1]
    cover = [TEAL, CORAL, PLUM][level - 1]
    trim = [STEEL, GOLD, GOLD][level - 1]
    d.add(soft_shadow(d, 50, h - 6, 40, 6, 0.3))
    # stand: post and feet
    d.add(shaded_rect(d, 42, 96, 16, h - 104, wood, r=4))
    d.add(shaded_rect(d, 18, h - 14, 64, 10, shade(wood, 0.15), r=5))
    # open catalogue on the slanted board
    d.add(shaded_rect(d, 4, 30, 92, 92, cover, r=10))
    d.add(rect(10, 36, 80, 80, PAPER, r=5, sw=2.5))
    d.add(line(50, 38, 50, 114, mix(PAPER, INK, 0.25), 2))
    # left page: little price list; right page: the frame window area
    for i in range(4):
        d.add(rect(15, 44 + i * 16, 28, 6, mix(PAPER, cover, 0.35), r=3, stroke=None))
    d.add(rect(21, 57, 54, 58, mix(PAPER, INK, 0.12), r=3, stroke=None))
    # header tab with the title
    d.add(shaded_rect(d, 14, 12, 72, 24, trim if level > 1 else YELLOW, r=8))
    d.add(text(50, 29, "FRAMES", 12, INK, font=FONT_DISPLAY))
    if level >= 2:
        d.add(circle(8, 34, 4, GOLD, sw=2), circle(92, 34, 4, GOLD, sw=2),
              circle(8, 118, 4, GOLD, sw=2), circle(92, 118, 4, GOLD, sw=2))
    if level == 3:
        d.add(sparkle(90, 10, 8, WHITE, INK, 1.5), sparkle(6, 20, 5, WHITE, INK, 1.2))
    return d


@pic("lister1")
def lister1(w, h):
    return lister(w, h, 1)


@pic("lister2")
def lister2(w, h):
    return lister(w, h, 2)


@pic("lister3")
def lister3(w, h):
    return lister(w, h, 3)


@pic("obl")
def obl(w, h):
    """Price bubble; the game draws 1-4 dollar icons in its lower middle."""
    d = Svg(w, h)
    body = rrect_d(4, 44, 128, 44, 18)
    tail = poly_d([(94, 84), (112, 95), (108, 82)])
    d.add(path(body + " " + tail, INK, INK, 6))
    d.add(shaded(d, body, WHITE, outline=False, shade_col="#E4EEF2"))
    d.add(path(tail, WHITE, None))
    d.add(text(68, 58, "PRICE", 10, mix(INK, WHITE, 0.35), font=FONT_DISPLAY,
               letter_spacing="1"))
    return d


@pic("baks")
def baks(w, h):
    d = Svg(w, h)
    d.add(shaded_circle(d, 10, 10, 8.2, GREEN, sw=2, shade_w=2, light_w=2))
    d.add(text(10, 14.6, "$", 13, WHITE, font=FONT_DISPLAY, stroke=INK, sw=1.6))
    return d


# --- waste bins -------------------------------------------------------------

@pic("trash1")
def trash1(w, h):
    d = Svg(w, h)
    d.add(soft_shadow(d, 32, 59, 24, 4, 0.3))
    body = poly_d([(12, 20), (52, 20), (47, 59), (17, 59)])
    d.add(shaded(d, body, SILVER, shade_col=STEEL))
    for x in (22, 32, 42):
        d.add(line(x, 26, x - (x - 32) * 0.15, 54, STEEL, 2))
    # crumpled paper peeking out
    d.add(shaded_blob(d, [(22, 20), (26, 10), (34, 12), (38, 6), (44, 14), (42, 21)],
                      PAPER, sw=2, shade_w=2, light_w=0))
    d.add(shaded_rect(d, 8, 16, 48, 8, SILVER, r=4, shade_col=STEEL, sw=2.5))
    return d


@pic("trash2")
def trash2(w, h):
    d = Svg(w, h)
    d.add(soft_shadow(d, 32, 59, 27, 4, 0.3))
    body = rrect_d(9, 18, 46, 42, 8)
    d.add(shaded(d, body, TEAL))
    d.add(rect(9, 30, 46, 8, TEAL_DEEP, stroke=None, opacity=0.6))
    d.add(path(body, None))
    # recycling arrows in a ring
    d.add(circle(32, 44, 9, light(TEAL, 0.5), INK, 2))
    for a in (0, 120, 240):
        d.add(group([path("M32 37 l4 4 h-8 z", WHITE, INK, 1.2)], transform=rotate(a, 32, 44)))
    # domed lid with a handle
    d.add(shaded(d, "M6 20 Q32 0 58 20 Z", light(TEAL, 0.1)))
    d.add(rect(26, 4, 12, 6, GOLD, r=3, sw=2))
    # pedal
    d.add(rect(24, 57, 16, 5, CHARCOAL, r=2, sw=2))
    return d
