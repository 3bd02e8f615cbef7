"""Tutorial hint card and its four arrows; the group-photo floor mark and
the reward card."""

import math

from common import *  # noqa: F401,F403
from common import (GOLD, GOLD_DEEP, STEEL, CHARCOAL, PAPER, TEAL_DEEP, CORAL_DEEP,
                    GREEN_DEEP, SKY_DEEP, PLUM, PINK, pic, sparkle, camera_icon, Lcg)

# The card leaves room around it for the arrows; the texts (title at y 32,
# three lines from y 64) are written by the game in white and yellow.
CARD = (6, 16, 244, 160)


@pic("hint")
def hint(w, h):
    d = Svg(w, h)
    x, y, cw, ch = CARD
    d.add(rect(x + 3, y + 5, cw, ch, INK, r=18, stroke=None, opacity=0.3))
    d.add(shaded_rect(d, x, y, cw, ch, HONEY, r=18))
    d.add(shaded_rect(d, x + 7, y + 7, cw - 14, ch - 14, TEAL_DEEP, r=13, sw=2.5,
                      light_col=light(TEAL_DEEP, 0.25)))
    # pin at the top left, a tiny bulb for "idea"
    d.add(shaded_circle(d, x + 20, y + 20, 7, CORAL, sw=2))
    d.add(line(x + 32, y + 44, x + cw - 32, y + 44, light(TEAL_DEEP, 0.3), 1.5,
               stroke_dasharray="3 5"))
    return d


def arrow(w, h, direction):
    """Chunky arrow at the middle of one card edge, tip outwards."""
    d = Svg(w, h)
    # drawn pointing up at the top edge, then turned
    shape = poly_d([(128, 1), (150, 26), (138, 26), (138, 34), (118, 34), (118, 26), (106, 26)])
    turn = {"up": "", "dn": "rotate(180 128 96)",
            "rt": "translate(128 96) rotate(90) translate(-128 -96) translate(0 -32)",
            "lt": "translate(128 96) rotate(-90) translate(-128 -96) translate(0 -32)"}[direction]
    d.add(group([shaded(d, shape, YELLOW, shade_col=GOLD_DEEP)], transform=turn or None))
    return d


for _d in ("up", "rt", "dn", "lt"):
    pic("hint_" + _d)(lambda w, h, a=_d: arrow(w, h, a))


@pic("mesto")
def mesto(w, h):
    """Floor mark for one person; the feet land 20 px below the centre."""
    d = Svg(w, h)
    cx, cy = 32, 46
    d.add(ellipse(cx, cy + 1.5, 29, 13, INK, stroke=None, opacity=0.2))
    d.add(ellipse(cx, cy, 28, 12.5, None, stroke=INK, sw=7))
    d.add(ellipse(cx, cy, 28, 12.5, None, stroke=YELLOW, sw=4, stroke_dasharray="9 5"))
    d.add(path(star_d(cx, cy - 1, 9, 4, 5), CORAL, INK, 1.8, transform="translate(%d %d) scale(1 0.55) translate(%d %d)" % (cx, cy, -cx, -cy)))
    return d


def little_person(d, x, y, s, shirt, hair, skin="#F6C9A4", smile=True):
    """A simple smiling person for the printed group photo, feet at (x, y)."""
    items = [
        shaded_rect(d, -13, -40, 26, 40, shirt, r=10, sw=2.5, shade_w=3, light_w=2),
        shaded_circle(d, 0, -52, 13, skin, sw=2.5, shade_w=3, light_w=2),
        path("M-13 -54 q2 -14 13 -14 q12 0 13 14 q-6 -8 -13 -6 q-8 -2 -13 6 Z", hair, INK, 2.5),
        circle(-4.5, -51, 1.8, INK, stroke=None), circle(4.5, -51, 1.8, INK, stroke=None),
        path("M-5 -45 q5 5 10 0", None, INK, 2) if smile else line(-4, -45, 4, -45, INK, 2),
        line(-13, -30, -21, -44, INK, 3), line(13, -30, 21, -44, INK, 3),
    ]
    return group(items, transform="translate(%s %s) scale(%s)" % (num(x), num(y), num(s)))


@pic("group")
def group_card(w, h):
    """Reward card of the group photo. The left part stays calm for the
    texts (x 60-220, y 60-170 of the card; "Click to continue" around y 240)."""
    d = Svg(w, h)
    d.add(rect(8, 12, w - 14, h - 16, INK, r=26, stroke=None, opacity=0.3))
    d.add(shaded_rect(d, 4, 4, w - 12, h - 14, HONEY, r=26))
    d.add(shaded_rect(d, 16, 16, w - 36, h - 38, TEAL_DEEP, r=18, sw=2.5,
                      light_col=light(TEAL_DEEP, 0.2)))
    # The printed group photo, taped on the right. The game lays the photo
    # it takes of the posed group over the picture window: 176 x 132 at
    # (266, 42), turned 4 degrees about its centre (354, 108).
    px, py, pw, ph = 256, 32, 196, 186
    wx, wy, ww, wh = px + 10, py + 10, 176, 132
    pg = [rect(px + 4, py + 6, pw, ph, INK, r=4, stroke=None, opacity=0.35),
          rect(px, py, pw, ph, PAPER, r=4, sw=3),
          rect(wx, wy, ww, wh, SKY, stroke=INK, sw=2)]
    clip = d.clip(rrect_d(wx, wy, ww, wh))
    inner = [rect(px + 10, py + 90, pw - 20, 60, light(SKY, 0.4), stroke=None)]
    people = [(-58, 0.62, CORAL, INK), (-20, 0.66, YELLOW, HONEY_SHADE), (20, 0.64, GREEN, "#6B3E26"),
              (58, 0.6, PLUM, INK), (-38, 0.8, TEAL, "#A0522D"), (0, 0.84, PINK, INK), (38, 0.8, SKY_DEEP, HONEY)]
    for i, (dx, s, shirt, hair) in enumerate(people):
        yy = py + 116 if i < 4 else py + 140
        inner.append(little_person(d, px + pw / 2 + dx, yy, s, shirt, hair))
    pg.append(group(inner, clip_path=clip))
    pg.append(rect(wx, wy, ww, wh, None, stroke=INK, sw=2))
    pg.append(text(px + pw / 2, py + ph - 14, "Our studio!", 17, INK, font=FONT_FUN, weight="bold"))
    d.add(group(pg, transform=rotate(4, wx + ww / 2, wy + wh / 2)))
    for tx, ty, a in ((px + 14, py + 2, -30), (px + pw - 16, py + 10, 32)):
        d.add(rect(tx - 18, ty - 7, 36, 14, mix(YELLOW, WHITE, 0.5), stroke=None, opacity=0.85,
                   transform=rotate(a, tx, ty)))
    # calm panel for the texts on the left
    d.add(rect(36, 36, 212, 150, shade(TEAL_DEEP, 0.2), r=16, stroke=None, opacity=0.6))
    # bottom band for "Click to continue"
    d.add(rect(60, 226, 360, 40, shade(TEAL_DEEP, 0.2), r=20, stroke=None, opacity=0.6))
    for sx, sy, r in ((36, 34, 10), (244, 196, 7), (452, 226, 9), (250, 30, 6)):
        d.add(sparkle(sx, sy, r, YELLOW, INK, 1.5))
    return d
