"""Cash desk, the money on it and its glow, the hand feeding the piggy
bank and the piggy bank's open eyes."""

from common import *  # noqa: F401,F403
from common import (GOLD, GOLD_DEEP, STEEL, SILVER, CHARCOAL, PAPER, TEAL_DEEP,
                    CORAL_DEEP, GREEN_DEEP, PINK, coin, dollar_bill, pic, sparkle)


def till(d, x, y):
    """A small cash register; (x, y) top-left, about 46 x 38."""
    return group([
        shaded_rect(d, x + 4, y, 34, 12, YELLOW, r=3, sw=2.5),
        rect(x + 9, y + 3, 24, 6, "#2E4A3A", r=2, stroke=None),
        text(x + 21, y + 9, "$$", 7, "#9BF0A8", font=FONT_DISPLAY),
        shaded_poly(d, [(x, y + 38), (x + 4, y + 14), (x + 42, y + 14), (x + 46, y + 38)], TEAL),
        group([rect(x + 9 + i * 9, y + 19 + j * 7, 6, 4, CREAM, r=1.5, stroke=INK, sw=1)
               for i in range(3) for j in range(2)]),
    ])


def desk(d, y0=0):
    items = []
    items.append(soft_shadow(d, 96, y0 + 92, 92, 6, 0.3))
    # front of the counter
    items.append(shaded_rect(d, 8, y0 + 30, 176, 62, HONEY, light_w=0))
    items.append(rect(16, y0 + 40, 160, 44, light(HONEY, 0.15), r=6, stroke=HONEY_SHADE, sw=2))
    items.append(rect(16, y0 + 56, 160, 10, CORAL, stroke=INK, sw=2))
    # "$" plate on the front
    items.append(shaded_circle(d, 96, y0 + 61, 14, YELLOW, sw=2.5))
    items.append(text(96, y0 + 68, "$", 19, INK, font=FONT_DISPLAY))
    # counter top
    items.append(shaded_rect(d, 2, y0 + 20, 188, 14, light(HONEY, 0.2), r=6))
    items.append(till(d, 6, y0 - 14 + 20))
    return items


@pic("table1")
def table1(w, h):
    d = Svg(w, h)
    d.add(desk(d))
    return d


def cat(d, cx, by, s=1.0):
    """A ginger cat sitting, bottom centre (cx, by)."""
    fur = "#FFA24C"
    items = [
        # tail
        path("M22 -6 q26 -4 22 -30 q-2 -10 -10 -8", None, INK, 9),
        path("M22 -6 q26 -4 22 -30 q-2 -10 -10 -8", None, fur, 4),
        shaded(d, blob_d([(-22, 0), (-24, -26), (-12, -44), (12, -44), (24, -26), (22, 0)], 0.5), fur),
        shaded_ellipse(d, 0, -58, 22, 18, fur),
        polygon([(-20, -66), (-16, -84), (-6, -72)], fur, INK, 3),
        polygon([(20, -66), (16, -84), (6, -72)], fur, INK, 3),
        polygon([(-16, -70), (-14, -78), (-10, -72)], PINK, None),
        polygon([(16, -70), (14, -78), (10, -72)], PINK, None),
        # closed happy eyes, singing mouth
        path("M-12 -60 q4 -5 8 0", None, INK, 2.5), path("M4 -60 q4 -5 8 0", None, INK, 2.5),
        ellipse(0, -49, 4, 5, CORAL_DEEP, INK, 2),
        ellipse(-9, -40, 8, 3, light(fur, 0.5), stroke=None),
        ellipse(9, -40, 8, 3, light(fur, 0.5), stroke=None),
        rect(-10, -36, 20, 8, light(fur, 0.6), r=4, stroke=None),
        line(-10, -52, -24, -54, INK, 1.5), line(10, -52, 24, -54, INK, 1.5),
        # stripes
        path("M-14 -30 q6 2 8 -4", None, shade(fur, 0.3), 3),
        path("M14 -30 q-6 2 -8 -4", None, shade(fur, 0.3), 3),
    ]
    return group(items, transform="translate(%s %s) scale(%s)" % (num(cx), num(by), num(s)))


def note(d, x, y, s=1.0, colour=PLUM):
    return group([ellipse(0, 0, 7, 5, colour, INK, 2, transform=rotate(-20)),
                  line(6, -1, 6, -26, INK, 2.5), path("M6 -26 q8 4 10 12", None, INK, 2.5)],
                 transform="translate(%s %s) scale(%s)" % (num(x), num(y), num(s)))


@pic("table2")
def table2(w, h):
    d = Svg(w, h)
    d.add(group(desk(d, 48)))
    d.add(cat(d, 128, 74, 0.82))
    d.add(note(d, 168, 26, 0.9, PLUM), note(d, 150, 12, 0.7, CORAL), note(d, 182, 48, 0.6, TEAL))
    return d


def money_pile(d, glow=False):
    """Bag, bills and coins. With glow=True only the silhouette in white."""
    bag = blob_d([(14, 60), (8, 44), (16, 28), (26, 22), (22, 14), (30, 10), (38, 12),
                  (34, 22), (46, 30), (52, 46), (48, 60)], 0.45)
    if glow:
        blur = d.blur(3)
        return [group([path(bag, WHITE, WHITE, 8),
                       rect(30, 30, 30, 18, WHITE, r=3, stroke=WHITE, sw=8,
                            transform=rotate(-18, 45, 39)),
                       circle(12, 54, 9, WHITE, WHITE, 6), circle(52, 56, 8, WHITE, WHITE, 6)],
                      filter=blur)]
    return [
        soft_shadow(d, 32, 60, 28, 4, 0.35),
        dollar_bill(d, 30, 30, 30, 17, -18, sw=2),
        shaded(d, bag, "#E3B873", shade_col="#C08A45"),
        path("M22 22 q10 5 18 0", None, INK, 3),
        rect(24, 18, 14, 6, CORAL, r=3, sw=2),
        text(31, 50, "$", 20, "#8A5A25", font=FONT_DISPLAY),
        coin(d, 12, 54, 8, sw=2),
        coin(d, 52, 56, 7, sw=2),
        coin(d, 46, 50, 6, sw=2),
        sparkle(54, 18, 6, WHITE, INK, 1.2),
    ]


@pic("money")
def money(w, h):
    d = Svg(w, h)
    d.add(money_pile(d))
    return d


@pic("moneya")
def moneya(w, h):
    d = Svg(w, h)
    d.add(money_pile(d, glow=True))
    return d


@pic("hand")
def hand(w, h):
    """A hand from above letting a coin fall into the piggy bank's slot
    (the coin is right over the slot of the pig standing at (670, 240))."""
    d = Svg(w, h)
    skin = "#F6C9A4"
    d.add(shaded_rect(d, 26, -6, 20, 14, SKY, r=4))
    d.add(shaded(d, blob_d([(24, 8), (46, 8), (47, 18), (43, 27), (36, 29), (28, 27), (23, 18)], 0.5), skin))
    d.add(line(30, 21, 30, 28, INK, 2), line(36, 22, 36, 29, INK, 2), line(42, 21, 41, 27, INK, 2))
    d.add(coin(d, 36, 40, 6.5, sw=2, mark="$"))
    d.add(path("M26 36 q-3 3 -2 7", None, INK, 1.5), path("M46 36 q3 3 2 7", None, INK, 1.5))
    return d


# Where the piggy bank's eyes sit in frame 0 of its animation (shared with
# the animation's drawing); the open eyes cover the closed ones.
PIG_EYES = ((42, 60), (60, 58))


@pic("eyes")
def eyes(w, h):
    d = Svg(w, h)
    for ex, ey in PIG_EYES:
        d.add(ellipse(ex, ey, 6.2, 7, WHITE, INK, 2.5))
        d.add(ellipse(ex - 0.5, ey + 1, 3.6, 4.2, INK, stroke=None))
        d.add(circle(ex - 1.6, ey - 0.6, 1.4, WHITE, stroke=None))
    return d
