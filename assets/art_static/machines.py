"""Work stations of the photo pipeline: paper desks, printer, camera, and
the "Upgrade" plate of the shop. Each comes in three levels that look
better (and faster) as they go up."""

from common import *  # noqa: F401,F403
from common import (GOLD, GOLD_DEEP, STEEL, SILVER, CHARCOAL, PAPER, TEAL_DEEP,
                    CORAL_DEEP, GREEN_DEEP, SKY_DEEP, PLUM, pic, sparkle, Lcg)


def sun_mark(d, cx, cy, r, sw=2):
    items = []
    for i in range(8):
        items.append(group([rect(-r * 0.16, -r * 1.0, r * 0.32, r * 0.42, "#FFB833",
                                 r=r * 0.16, stroke=INK, sw=sw * 0.7)],
                           transform="translate(%s %s) rotate(%d)" % (num(cx), num(cy), i * 45)))
    items.append(shaded_circle(d, cx, cy, r * 0.55, YELLOW, sw=sw, shade_w=sw * 0.8, light_w=sw * 0.6))
    return group(items)


# The one sign of sun paper, the same on the wish, the sheet and its desk:
# a bright sun on a dark round badge with a white rim, readable on every
# backdrop colour and at a glance across the studio.
SUN_BADGE_INK = "#2E2A5C"


def sun_badge(d, cx, cy, r):
    s = r / 16.0
    items = [circle(cx + 1.2 * s, cy + 1.8 * s, r, INK, stroke=None, opacity=0.3),
             circle(cx, cy, r, SUN_BADGE_INK, stroke=INK, sw=2.5 * s),
             circle(cx, cy, r - 2.6 * s, None, stroke=WHITE, sw=2.2 * s)]
    for i in range(8):
        items.append(group([polygon([(-2.6 * s, -6.5 * s), (2.6 * s, -6.5 * s), (0, -11.5 * s)],
                                    "#FFB020", stroke=None)],
                           transform="translate(%s %s) rotate(%d)" % (num(cx), num(cy), i * 45 + 22)))
    items.append(circle(cx, cy, 5.8 * s, YELLOW, stroke="#FFB020", sw=1.4 * s))
    items.append(circle(cx - 1.8 * s, cy - 1.8 * s, 1.8 * s, WHITE, stroke=None, opacity=0.8))
    return group(items)


def plain_badge(d, cx, cy, r):
    """The plain desk's sign: a blank white sheet on a sky-blue plate."""
    s = r / 16.0
    sheet = "M%s %s h%s l%s %s v%s h%s Z" % (num(cx - 6.5 * s), num(cy - 9 * s), num(9 * s), num(4 * s),
                                            num(4 * s), num(14 * s), num(-13 * s))
    return group([circle(cx + 1.2 * s, cy + 1.8 * s, r, INK, stroke=None, opacity=0.3),
                  circle(cx, cy, r, SKY, stroke=INK, sw=2.5 * s),
                  path(sheet, WHITE, INK, 2 * s),
                  path("M%s %s v%s h%s" % (num(cx + 2.5 * s), num(cy - 9 * s), num(4 * s), num(4 * s)),
                       None, INK, 1.6 * s)])


# --- paper desks ---------------------------------------------------------------

DESK_WOOD = {1: HONEY, 2: "#C98B4F", 3: "#8E4B2E"}
SUN_CLOTH, PLAIN_CLOTH = "#FFB020", SKY


def paper_desk(w, h, level, sun):
    """The two desks differ at a glance: the sun desk wears a warm orange
    cloth, warm sheets and the sun badge; the plain one a sky-blue cloth,
    white sheets and a blank-sheet plate."""
    d = Svg(w, h)
    wood = DESK_WOOD[level]
    cloth = SUN_CLOTH if sun else PLAIN_CLOTH
    d.add(soft_shadow(d, 48, 90, 44, 5, 0.3))
    # cabinet
    d.add(shaded_rect(d, 6, 46, 84, 44, wood, light_w=0))
    if level == 3:
        d.add(rect(6, 84, 84, 3, GOLD, stroke=None))
    # cloth over the desk top, hanging down the front in a scalloped edge
    edge = "M2 42 H94 V56 " + " ".join("Q%s 64 %s 56" % (num(94 - 11.5 * i - 5.75), num(94 - 11.5 * (i + 1)))
                                           for i in range(8)) + " Z"
    d.add(shaded(d, edge, cloth, light_w=0))
    d.add(shaded_rect(d, 2, 36, 92, 10, light(cloth, 0.25), r=5))
    # paper stack: more and tidier sheets at higher levels
    sheets = {1: 3, 2: 4, 3: 5}[level]
    tint = mix(PAPER, YELLOW, 0.3) if sun else WHITE
    for i in range(sheets):
        y = 32 - i * 4
        dx = [0, 3, -2, 2, -1][i]
        d.add(shaded_rect(d, 16 + dx, y, 56, 8, tint, r=2, sw=2, shade_w=2, light_w=0))
    top = 32 - (sheets - 1) * 4
    if level >= 2:
        # paper tray / holder on the side
        d.add(shaded_rect(d, 4, top - 4, 8, 40 - top + 4, STEEL if level == 2 else GOLD, r=3, sw=2))
    # the sign on the front, big
    d.add(sun_badge(d, 48, 72, 16) if sun else plain_badge(d, 48, 72, 16))
    if level == 3:
        d.add(sparkle(84, 14, 7, WHITE, INK, 1.4), sparkle(12, 12, 4.5, WHITE, INK, 1.1))
    return d


for _lvl in (1, 2, 3):
    pic("bstol%d" % _lvl)(lambda w, h, l=_lvl: paper_desk(w, h, l, False))
    pic("pstol%d" % _lvl)(lambda w, h, l=_lvl: paper_desk(w, h, l, True))


# --- printer -------------------------------------------------------------------

PRINTER = {1: (CREAM, TEAL), 2: (SKY, YELLOW), 3: (CORAL, GOLD)}


def printer(w, h, level):
    d = Svg(w, h)
    body, accent = PRINTER[level]
    d.add(soft_shadow(d, 80, 152, 74, 7, 0.3))
    # feet
    for fx in (26, 118):
        d.add(rect(fx, 140, 18, 12, CHARCOAL, r=4, sw=2.5))
    # paper tray at the back (the paper item lands on it)
    d.add(shaded_poly(d, [(14, 30), (78, 30), (86, 62), (22, 62)], SILVER, shade_col=STEEL))
    # main body
    d.add(shaded_rect(d, 14, 54, 132, 90, body, r=16))
    d.add(rect(14, 112, 132, 8, shade(body, 0.15), stroke=None, opacity=0.8))
    d.add(rect(14, 54, 132, 90, None, r=16))
    # top lid (the photo item arrives here)
    d.add(shaded_rect(d, 56, 44, 84, 16, light(body, 0.1), r=7))
    # output slot and tray in front (the print comes out here)
    d.add(rect(34, 96, 92, 10, INK, r=5, stroke=None))
    d.add(shaded_poly(d, [(30, 120), (130, 120), (138, 136), (22, 136)], SILVER, shade_col=STEEL))
    # control panel
    d.add(rect(24, 66, 52, 22, CHARCOAL, r=6, sw=2.5))
    d.add(rect(28, 70, 26, 14, "#9BF0A8", r=3, stroke=None))
    d.add(circle(64, 77, 5, CORAL, sw=2))
    d.add(circle(96, 78, 7, accent, sw=2.5))
    d.add(circle(116, 78, 7, GREEN, sw=2.5))
    # level marks: speed stripes, a lightning bolt
    if level >= 2:
        for i in range(level - 1):
            d.add(path("M%d 128 l10 -14 h8 l-10 14 Z" % (94 + i * 16), accent, INK, 2))
    if level == 3:
        d.add(shaded(d, poly_d([(100, 10), (84, 34), (96, 34), (88, 54), (112, 26), (100, 26), (108, 10)]),
                     GOLD, sw=2.5))
        d.add(sparkle(130, 20, 8, WHITE, INK, 1.4))
    # gauge for the printing progress at the right edge (x 150-158, y 24-124)
    d.add(shaded_rect(d, 146, 18, 14, 112, STEEL, r=7, light_w=0))
    d.add(rect(149.5, 23, 9, 102, "#1F2A30", r=4, stroke=None))
    return d


for _lvl in (1, 2, 3):
    pic("print%d" % _lvl)(lambda w, h, l=_lvl: printer(w, h, l))


# --- camera ------------------------------------------------------------------------

CAMERA = {1: (HONEY, CHARCOAL), 2: (TEAL, CHARCOAL), 3: (CORAL_DEEP, GOLD)}


def camera(w, h, level):
    d = Svg(w, h)
    body, trim = CAMERA[level]
    # tripod (runs off the bottom edge of the canvas)
    for x1, x2 in ((90, 52), (102, 102), (114, 152)):
        d.add(line(x1, 140, x2, 198, INK, 9), line(x1, 140, x2, 198, STEEL if level < 3 else GOLD, 4))
    # lens and bellows poking up towards the sitter
    d.add(shaded_poly(d, [(60, 30), (140, 30), (128, 8), (72, 8)], shade(body, 0.2), light_w=0))
    d.add(shaded_ellipse(d, 100, 10, 26, 8, CHARCOAL))
    d.add(ellipse(100, 10, 16, 4, SKY_DEEP, stroke=None))
    # camera body seen from behind
    d.add(shaded_rect(d, 36, 22, 132, 124, body, r=16))
    for yy in range(40, 140, 14):
        d.add(line(42, yy, 50, yy, shade(body, 0.3), 2))
    # film counter window (indicators are drawn into it)
    d.add(rect(52, 32, 24, 108, "#26313A", r=6, sw=2.5))
    # ground-glass screen (the "reload" sign blinks over it)
    d.add(shaded_rect(d, 82, 34, 78, 64, trim, r=10, light_w=0))
    d.add(rect(88, 40, 66, 52, "#BFE6F0", r=6, sw=2))
    d.add(line(121, 44, 121, 88, mix("#BFE6F0", INK, 0.25), 1.5),
          line(92, 66, 150, 66, mix("#BFE6F0", INK, 0.25), 1.5))
    d.add(gloss(104, 52, 24, 6, -25, opacity=0.7))
    # buttons and knobs
    d.add(shaded_circle(d, 100, 118, 11, trim, sw=2.5))
    d.add(shaded_circle(d, 140, 118, 8, CORAL if level < 3 else YELLOW, sw=2.5))
    d.add(rect(124, 104, 6, 28, shade(body, 0.3), r=3, stroke=None))
    if level >= 2:
        # flash unit on a bracket
        d.add(line(168, 60, 178, 40, INK, 4))
        d.add(shaded_rect(d, 166, 6, 24, 36, CHARCOAL, r=5))
        d.add(rect(170, 10, 16, 14, YELLOW if level == 3 else WHITE, r=3, stroke=INK, sw=2))
    if level == 3:
        d.add(rect(36, 22, 132, 124, None, r=16, stroke=GOLD, sw=2, transform="translate(0 0)"))
        d.add(sparkle(30, 16, 8, WHITE, INK, 1.4), sparkle(180, 56, 6, WHITE, INK, 1.2))
    return d


for _lvl in (1, 2, 3):
    pic("photo%d" % _lvl)(lambda w, h, l=_lvl: camera(w, h, l))


# --- "Upgrade" plate of the shop -------------------------------------------------------

@pic("ubox")
def ubox(w, h):
    d = Svg(w, h)
    # The plate keeps clear of its picture's ends: the bin's stands at the
    # canvas's left edge.
    d.add(shaded_rect(d, 8, 5, 112, 30, GREEN_DEEP, r=15, light_col=light(GREEN_DEEP, 0.35)))
    for x in (20, 108):      # arrows at both ends so the mirrored plate reads the same
        d.add(shaded_circle(d, x, 20, 7, YELLOW, sw=2))
        d.add(path("M%s 24.5 v-6 h-3.5 l4.5 -5.5 l4.5 5.5 h-3.5 v6 Z" % (x - 1), INK, None))
    return d
