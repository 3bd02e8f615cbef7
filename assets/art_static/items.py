"""Items of the photo pipeline, station indicators and the day overlays."""

import math

from common import *  # noqa: F401,F403
from common import (GOLD, GOLD_DEEP, STEEL, SILVER, CHARCOAL, PAPER, TEAL_DEEP,
                    CORAL_DEEP, GREEN_DEEP, SKY_DEEP, pic, sparkle, coin, camera_icon)
from machines import sun_badge, sun_mark

COS30, SIN30 = math.cos(math.radians(30)), math.sin(math.radians(30))


def tilted(ox, oy, u, v):
    """Point at (u, v) of a square turned 30 degrees anticlockwise whose
    top-left corner is (ox, oy)."""
    return (ox + u * COS30 + v * SIN30, oy - u * SIN30 + v * COS30)


def tilted_quad(ox, oy, u0, v0, u1, v1):
    return [tilted(ox, oy, u0, v0), tilted(ox, oy, u1, v0),
            tilted(ox, oy, u1, v1), tilted(ox, oy, u0, v1)]


@pic("paper")
def paper(w, h):
    d = Svg(w, h)
    d.add(soft_shadow(d, 24, 42, 20, 4, 0.3))
    for i, a in enumerate((-10, -4)):
        d.add(group([shaded_rect(d, 6, 8, 36, 30, PAPER if i else mix(PAPER, INK, 0.06), r=2,
                                 sw=2.5, shade_w=2, light_w=0)],
                    transform=rotate(a, 24, 24)))
    d.add(path("M12 30 q10 -4 22 0", None, mix(PAPER, SKY, 0.5), 1.5, transform=rotate(-4, 24, 24)))
    return d


@pic("psun")
def psun(w, h):
    d = Svg(w, h)
    d.add(sun_badge(d, w / 2 - 1, h / 2 - 1, w / 2 - 2))
    return d


# Photo item: picture area of the 48-pixel miniature, top-left (16, 42).
PHOTO_O, PHOTO_S = (16, 42), 48
# Print item: 67-pixel miniature, top-left (4, 36).
PRINT_O, PRINT_S = (4, 36), 67


@pic("lcolor")
def lcolor(w, h):
    d = Svg(w, h)
    d.add(polygon(tilted_quad(*PHOTO_O, -1, -1, PHOTO_S + 1, PHOTO_S + 1), WHITE, stroke=None))
    # a soft studio light at the top of the picture (stays white when tinted)
    return d


@pic("lbase")
def lbase(w, h):
    """Instant-photo mount with a window over the picture."""
    d = Svg(w, h)
    outer = poly_d(tilted_quad(*PHOTO_O, -5, -5, PHOTO_S + 5, PHOTO_S + 11))
    inner = poly_d(tilted_quad(*PHOTO_O, 0, 0, PHOTO_S, PHOTO_S))
    d.add(path(outer, INK, INK, 5, opacity=0.0))
    shadow_d = poly_d([(x + 2, y + 3) for x, y in tilted_quad(*PHOTO_O, -5, -5, PHOTO_S + 5, PHOTO_S + 11)])
    d.add(elem("path", d=shadow_d + " " + inner, fill=INK, opacity="0.25", fill_rule="evenodd"))
    d.add(elem("path", d=outer + " " + inner, fill=PAPER, fill_rule="evenodd"))
    d.add(elem("path", d=poly_d(tilted_quad(*PHOTO_O, -5, PHOTO_S + 2, PHOTO_S + 5, PHOTO_S + 11)),
               fill=mix(PAPER, CREAM, 0.8)))
    d.add(path(outer, None, INK, 2.5), path(inner, None, INK, 1.5))
    return d


@pic("pcolor")
def pcolor(w, h):
    d = Svg(w, h)
    d.add(polygon(tilted_quad(*PRINT_O, 3, 3, PRINT_S - 3, PRINT_S - 3), WHITE, stroke=None))
    return d


@pic("pbase")
def pbase(w, h):
    """White print border inside the square; transparent window."""
    d = Svg(w, h)
    outer = poly_d(tilted_quad(*PRINT_O, 1.2, 1.2, PRINT_S - 1.2, PRINT_S - 1.2))
    inner = poly_d(tilted_quad(*PRINT_O, 7, 7, PRINT_S - 7, PRINT_S - 7))
    d.add(elem("path", d=outer + " " + inner, fill=PAPER, fill_rule="evenodd"))
    d.add(path(outer, None, INK, 2.2), path(inner, None, mix(PAPER, INK, 0.45), 1.2))
    return d


@pic("prog", post=None)
def prog(w, h):
    d = Svg(w, h)
    d.add(rect(0, 0, 8, 8, GREEN, stroke=None))
    d.add(rect(0, 0, 2, 8, light(GREEN, 0.5), stroke=None))
    d.add(rect(6, 0, 2, 8, shade(GREEN, 0.3), stroke=None))
    return d


@pic("progbase")
def progbase(w, h):
    d = Svg(w, h)
    d.add(rect(0.75, 0.75, 6.5, 98.5, None, r=3, stroke=INK, sw=1.5))
    for y in (25, 50, 75):
        d.add(line(1, y, 2.4, y, INK, 1, stroke_linecap="butt"))
    d.add(rect(1.6, 4, 1.4, 92, WHITE, stroke=None, opacity=0.55))
    return d


@pic("ind")
def ind(w, h):
    d = Svg(w, h)
    d.add(rect(0.5, 0.5, 15, 3, YELLOW, r=1.2, stroke=INK, sw=1))
    return d


@pic("inde")
def inde(w, h):
    d = Svg(w, h)
    d.add(rect(0.5, 0.5, 15, 3, "#59626A", r=1.2, stroke=INK, sw=1))
    return d


@pic("shadow")
def shadow(w, h):
    d = Svg(w, h)
    d.add(soft_shadow(d, 96, 185, 46, 6.5, 0.42))
    return d


@pic("heart")
def heart(w, h):
    d = Svg(w, h)
    hd = "M8 14 C1 9 1 4 4.5 2.5 C6.5 1.8 8 3.5 8 4.5 C8 3.5 9.5 1.8 11.5 2.5 C15 4 15 9 8 14 Z"
    d.add(shaded(d, hd, CORAL, sw=1.8, shade_w=1.6, light_w=1.2))
    return d


@pic("check")
def check(w, h):
    d = Svg(w, h)
    # the work point is the top-left corner: a pin whose tip is there
    pin = "M1 1 L10 20 L13 13 L20 10 Z"
    d.add(shaded(d, pin, GREEN, sw=2.2, shade_w=2, light_w=1.5))
    d.add(shaded_circle(d, 21, 21, 9, GREEN, sw=2.2, shade_w=2, light_w=1.5))
    d.add(path("M16.5 21 l3 3 l5.5 -6", None, WHITE, 2.6))
    return d


@pic("clock")
def clock(w, h):
    d = Svg(w, h)
    cx, cy, r = 49, 47, 44
    d.add(shaded_circle(d, cx, cy, r, CORAL))
    d.add(circle(cx, cy, r - 8, CREAM, INK, 2.5))
    # the working day as a coloured ring: morning, noon, evening
    for i in range(12):
        a = math.radians(i * 30)
        long = i % 3 == 0
        r1, r2 = r - 12, r - (20 if long else 16)
        d.add(line(cx + r1 * math.sin(a), cy - r1 * math.cos(a),
                   cx + r2 * math.sin(a), cy - r2 * math.cos(a), INK, 3 if long else 2))
    d.add(sun_mark(d, cx, cy - 18, 6, 1.2))
    d.add(path("M%d %d a5 5 0 1 0 5 -8 a4 4 0 1 1 -5 8 Z" % (cx - 3, cy + 22), "#8FA7E8", INK, 1.2))
    d.add(gloss(cx - 20, cy - 22, 18, 6, -40, opacity=0.6))
    return d


@pic("ruler")
def ruler(w, h):
    d = Svg(w, h)
    c = 48
    hand_d = "M%d %d L%d %d L%d %d L%d %d Z" % (c - 4, c + 6, c - 2.5, c - 30, c, c - 36, c + 2.5, c - 30)
    hand_d = "M44 54 L45.5 18 L48 11 L50.5 18 L52 54 Z"
    d.add(path(hand_d, CHARCOAL, INK, 2))
    d.add(path("M45 22 L48 11 L51 22 Z", CORAL, INK, 1.5))
    d.add(shaded_circle(d, c, c, 6, GOLD, sw=2, shade_w=1.5, light_w=1))
    return d


@pic("gui")
def gui(w, h):
    """Day panel in the bottom-right corner: two rows of label and value,
    then the "Menu" button (x 40-220, y 142-182). The top stays clear for
    the paper desks."""
    d = Svg(w, h)
    top = 68
    body = "M24 %d Q8 %d 8 %d V%d H%d V%d Q%d %d %d %d Z" % (
        top, top, top + 16, h + 4, w + 4, top + 10, w + 4, top, w - 20, top)
    d.add(path(body, INK, INK, 6))
    d.add(shaded(d, body, TEAL_DEEP, outline=False, light_col=light(TEAL_DEEP, 0.25)))
    # wood trim along the top edge
    d.add(shaded_rect(d, 6, top - 6, w, 14, HONEY, r=7))
    # film-strip sprocket holes on the trim
    for x in range(20, w, 22):
        d.add(rect(x, top - 2, 10, 6, shade(HONEY, 0.35), r=2, stroke=None))
    # inset for the two rows
    d.add(rect(22, top + 16, 286, 52, shade(TEAL_DEEP, 0.3), r=12, stroke=INK, sw=2, opacity=0.9))
    d.add(line(34, top + 42, 296, top + 42, light(TEAL_DEEP, 0.2), 1.5, stroke_dasharray="4 5"))
    # a little camera badge on the right of the button row
    d.add(camera_icon(d, 278, 162, 44, CORAL))
    return d


@pic("scr")
def scr(w, h):
    """Overlay over windows: soft vignette and thin rounded frame; the
    middle stays fully transparent."""
    d = Svg(w, h)
    vig = d.radial([(0, INK, 0), (0.72, INK, 0), (0.9, INK, 0.22), (1, INK, 0.45)],
                   cx=0.5, cy=0.5, r=0.72)
    d.add(rect(0, 0, w, h, vig, stroke=None))
    frame = rrect_d(0, 0, w, h) + " " + rrect_d(8, 8, w - 16, h - 16, 22)
    d.add(elem("path", d=frame, fill=HONEY, fill_rule="evenodd", opacity="0.9"))
    d.add(rect(8, 8, w - 16, h - 16, None, r=22, stroke=INK, sw=2.5))
    for x, y in ((24, 24), (w - 24, 24), (w - 24, h - 24), (24, h - 24)):
        d.add(sparkle(x, y, 9, YELLOW, INK, 1.5))
    return d
