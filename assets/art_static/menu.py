"""Main menu and map backgrounds, the drifting cloud layer, the logo and the
photographer on the main menu."""

import math

from common import *  # noqa: F401,F403
from common import (GOLD, GOLD_DEEP, SILVER, STEEL, CHARCOAL, PAPER, TEAL_DEEP,
                    CORAL_DEEP, GREEN_DEEP, SKY_DEEP, PLUM, PINK, Lcg, pic, sparkle,
                    camera_icon, wood_planks)


def sunburst(d, cx, cy, r, rays, c1, c2, rot=0):
    items = [circle(cx, cy, r, c1, stroke=None)]
    for i in range(rays):
        a0 = math.radians(rot + 360.0 * i / rays)
        a1 = math.radians(rot + 360.0 * (i + 0.5) / rays)
        items.append(polygon([(cx, cy), (cx + r * math.sin(a0), cy - r * math.cos(a0)),
                              (cx + r * math.sin(a1), cy - r * math.cos(a1))], c2, stroke=None))
    return group(items)


def floating_photo(d, cx, cy, w, h, angle, colour, scene="sun"):
    g = [rect(-w / 2 + 4, -h / 2 + 6, w, h, INK, r=4, stroke=None, opacity=0.2),
         rect(-w / 2, -h / 2, w, h, PAPER, r=4, sw=2.5),
         rect(-w / 2 + 7, -h / 2 + 7, w - 14, h - 26, colour, stroke=INK, sw=2)]
    iw, ih = w - 14, h - 26
    x0, y0 = -w / 2 + 7, -h / 2 + 7
    if scene == "sun":
        g.append(circle(x0 + iw * 0.7, y0 + ih * 0.3, ih * 0.16, YELLOW, stroke=None))
        g.append(path("M%s %s l%s %s l%s %s l%s %s l%s %s Z" % (
            num(x0), num(y0 + ih), num(iw * 0.35), num(-ih * 0.5), num(iw * 0.2), num(ih * 0.3),
            num(iw * 0.2), num(-ih * 0.2), num(iw * 0.25), num(ih * 0.4)), mix(colour, INK, 0.3), None))
    else:
        g.append(circle(x0 + iw / 2, y0 + ih * 0.45, ih * 0.2, "#F6C9A4", stroke=INK, sw=1.5))
        g.append(rect(x0 + iw / 2 - ih * 0.25, y0 + ih * 0.66, ih * 0.5, ih * 0.34, CORAL, r=4, stroke=None))
    return group(g, transform="translate(%s %s) rotate(%s)" % (num(cx), num(cy), num(angle)))


def bunting(d, x0, y0, x1, y1, n, sag=18):
    items = [path("M%s %s Q%s %s %s %s" % (num(x0), num(y0), num((x0 + x1) / 2), num((y0 + y1) / 2 + sag * 2),
                                           num(x1), num(y1)), None, INK, 2.5)]
    cols = [CORAL, YELLOW, TEAL, GREEN, SKY]
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * ((y0 + y1) / 2 + sag * 2) + t * t * y1
        items.append(shaded_poly(d, [(x - 13, y), (x + 13, y), (x, y + 28)], cols[i % len(cols)],
                                 sw=2.5, shade_w=3, light_w=2))
    return group(items)


@pic("mmm")
def mmm(w, h):
    d = Svg(w, h)
    d.add(rect(0, 0, w, h, SKY, stroke=None))
    d.add(sunburst(d, 190, 640, 1000, 24, light(SKY, 0.18), light(SKY, 0.32), rot=3))
    glow = d.radial([(0, "#FFF6D8", 0.9), (1, "#FFF6D8", 0)])
    d.add(elem("circle", cx="190", cy="560", r="330", fill=glow))
    # floating snapshots around the edges
    d.add(floating_photo(d, 720, 560, 90, 104, 12, TEAL, "face"))
    d.add(floating_photo(d, 400, 560, 84, 96, -10, CORAL))
    d.add(floating_photo(d, 770, 200, 70, 80, 16, YELLOW, "face"))
    # bunting along the top right, above the player plate
    d.add(bunting(d, 300, 4, 800, 10, 12, sag=8))
    # soft panel where the menu buttons sit
    d.add(rect(416, 200, 348, 310, WHITE, r=34, stroke=None, opacity=0.28))
    d.add(rect(416, 200, 348, 310, None, r=34, stroke=WHITE, sw=3, opacity=0.6))
    # floor
    d.add(path("M0 560 Q400 530 800 556 V600 H0 Z", light(HONEY, 0.2), INK, 2.5))
    for sx, sy, r in ((300, 180, 10), (390, 60, 8), (780, 330, 9), (350, 470, 7)):
        d.add(sparkle(sx, sy, r, WHITE, INK, 1.5))
    return d


@pic("bg")
def bg(w, h):
    """Map of the seaside town behind the map panel; the left column is sea
    so the white, yellow and green labels read on it."""
    d = Svg(w, h)
    sea = mix(TEAL, SKY_DEEP, 0.35)
    d.add(rect(0, 0, w, h, sea, stroke=None))
    rng = Lcg(21)
    for i in range(60):
        x, y = rng.next(w), rng.next(h)
        d.add(path("M%d %d q7 -5 14 0 t14 0" % (x, y), None, light(sea, 0.25), 2.5))
    # the land on the right with a sandy shore
    coast = blob_d([(236, -20), (262, 120), (236, 260), (270, 400), (250, 520), (300, 640),
                    (820, 640), (820, -20)], 0.4)
    d.add(path(coast, "#F7DCA6", INK, 3, transform="translate(-14 0)"))
    d.add(path(coast, mix(GREEN, CREAM, 0.45), INK, 3))
    # roads and blocks
    for y in (40, 520, 580):
        d.add(path("M260 %d H800" % y, None, "#F3E3C3", 12))
        d.add(path("M260 %d H800" % y, None, INK, 1.5, stroke_dasharray="8 8"))
    for x in (360, 520, 680):
        d.add(path("M%d 0 V600" % x, None, "#F3E3C3", 12))
    for bx in range(300, 780, 80):
        for by in (8, 488, 548):
            col = [CORAL, YELLOW, CREAM, PINK, SKY][(bx + by) // 80 % 5]
            if by > 8:
                d.add(shaded_rect(d, bx, by + 8, 34, 24, col, r=3, sw=2, shade_w=3, light_w=0))
                d.add(path("M%d %d l19 -12 l19 12 Z" % (bx - 2, by + 8), CORAL_DEEP, INK, 2))
    # a little boat and an island in the sea
    d.add(group([path("M-26 0 h52 l-10 14 h-32 Z", CORAL, INK, 2.5),
                 line(0, 0, 0, -34, INK, 2.5), path("M2 -32 l22 26 h-22 Z", WHITE, INK, 2.5)],
                transform="translate(120 560)"))
    d.add(path(blob_d([(40, 30), (80, 14), (120, 24), (130, 44), (70, 52)], 0.5), "#F7DCA6", INK, 2.5))
    d.add(line(86, 30, 92, 4, HONEY_SHADE, 4))
    d.add(path("M92 4 q-14 -2 -20 8 M92 4 q14 -4 20 6 M92 4 q-4 -12 -14 -14", None, GREEN_DEEP, 4))
    # compass rose between the two buttons
    d.add(group([circle(0, 0, 24, CREAM, INK, 2.5),
                 path(star_d(0, 0, 22, 6, 4), YELLOW, INK, 2),
                 text(0, -28, "N", 13, WHITE, font=FONT_DISPLAY, stroke=INK, sw=3)],
                transform="translate(400 560)"))
    # route with pins of the three studios (mostly behind the studio picture)
    d.add(path("M300 120 Q420 60 520 160 T720 300", None, CORAL_DEEP, 4, stroke_dasharray="2 10"))
    return d


@pic("bga")
def bga(w, h):
    """Additive cloud layer: soft light shapes, fading to nothing at the top
    and bottom; the left and right edges join."""
    d = Svg(w, h)
    blur = d.blur(9)
    rng = Lcg(5)
    clouds = []
    for i in range(7):
        cx = rng.next(w)
        cy = 60 + rng.next(h - 120)
        cw = 120 + rng.next(110)
        ch = cw * 0.45
        op = 0.22 + rng.next(20) / 100
        for dx in (-w, 0, w):      # copies across the edges make the wrap seamless
            clouds.append(path(cloud_d(cx + dx, cy, cw, ch, bumps=3, seed=i), WHITE, None,
                               opacity=num(op)))
    d.add(group(clouds, filter=blur))
    return d


@pic("tit")
def tit(w, h):
    """Logo. Everything drawn is fully opaque (the menu spawns sparkles on
    opaque pixels); the background stays empty."""
    d = Svg(w, h)
    # camera badge on top
    d.add(group([shaded_rect(d, -18, -36, 36, 14, CHARCOAL, r=4),
                 shaded_rect(d, -58, -26, 116, 66, CORAL, r=14),
                 rect(-58, -2, 116, 18, shade(CORAL, 0.2), stroke=None),
                 rect(-58, -26, 116, 66, None, r=14),
                 shaded_circle(d, 0, 8, 28, CHARCOAL),
                 shaded_circle(d, 0, 8, 18, SKY),
                 circle(-6, 2, 5, WHITE, stroke=None),
                 shaded_rect(d, 30, -20, 18, 10, YELLOW, r=3, sw=2.5)],
                transform="translate(128 62) rotate(-6)"))
    # the name: "Shutter" on a ribbon, "Jam" big below
    d.add(group([shaded_rect(d, -106, -24, 212, 46, TEAL, r=14)], transform="translate(128 138) rotate(-3)"))
    d.add(text(128, 154, "SHUTTER", 40, WHITE, font=FONT_DISPLAY, stroke=INK, sw=6,
               letter_spacing="2", transform=rotate(-3, 128, 138)))
    d.add(text(132, 236, "Jam", 96, INK, font=FONT_FUN, stroke=INK, sw=14, transform=rotate(-3, 128, 210)))
    d.add(text(128, 232, "Jam", 96, YELLOW, font=FONT_FUN, stroke=INK, sw=6, transform=rotate(-3, 128, 210)))
    d.add(path(sparkle_dd(206, 178, 16), WHITE, INK, 2.5))
    return d


def sparkle_dd(cx, cy, r):
    from common import sparkle_d
    return sparkle_d(cx, cy, r, 0.3)


@pic("girl")
def girl(w, h):
    """The photographer (the studio's owner) holding her camera, waist up.
    Her head stays right of the logo."""
    d = Svg(w, h)
    skin = "#F6C9A0"
    hair = "#B5432A"
    cx = 282
    # hair behind the head
    d.add(shaded(d, blob_d([(cx - 92, 300), (cx - 96, 220), (cx - 60, 150), (cx, 132), (cx + 62, 150),
                            (cx + 98, 220), (cx + 94, 300), (cx + 60, 312), (cx - 60, 312)], 0.45), hair))
    # body: yellow shirt, teal overalls
    body = blob_d([(cx - 132, h + 10), (cx - 124, 400), (cx - 94, 352), (cx - 30, 332), (cx + 30, 332),
                   (cx + 94, 352), (cx + 124, 400), (cx + 132, h + 10)], 0.35)
    d.add(shaded(d, body, YELLOW))
    bib = poly_d([(cx - 72, h + 10), (cx - 62, 420), (cx + 62, 420), (cx + 72, h + 10)])
    d.add(shaded(d, bib, TEAL))
    d.add(line(cx - 60, 424, cx - 80, 350, INK, 16), line(cx - 60, 424, cx - 80, 350, TEAL, 10))
    d.add(line(cx + 60, 424, cx + 80, 350, INK, 16), line(cx + 60, 424, cx + 80, 350, TEAL, 10))
    d.add(circle(cx - 58, 432, 7, GOLD, INK, 2.5), circle(cx + 58, 432, 7, GOLD, INK, 2.5))
    d.add(rect(cx - 30, 480, 60, 40, light(TEAL, 0.2), r=6, stroke=INK, sw=2.5))
    # neck
    d.add(shaded_rect(d, cx - 20, 296, 40, 44, skin, r=10, light_w=0))
    # head
    d.add(shaded_ellipse(d, cx, 246, 70, 74, skin))
    # ears
    d.add(shaded_ellipse(d, cx - 70, 256, 12, 16, skin), shaded_ellipse(d, cx + 70, 256, 12, 16, skin))
    # fringe and side locks
    d.add(shaded(d, blob_d([(cx - 76, 250), (cx - 74, 196), (cx - 40, 166), (cx + 10, 160), (cx + 56, 170),
                            (cx + 80, 204), (cx + 78, 248), (cx + 62, 214), (cx + 30, 206), (cx + 4, 192),
                            (cx - 14, 210), (cx - 46, 208), (cx - 62, 226)], 0.35), hair))
    # face: big friendly eyes, one wink, freckles, smile
    d.add(ellipse(cx - 28, 254, 10, 13, INK, stroke=None))
    d.add(circle(cx - 31, 249, 4, WHITE, stroke=None), circle(cx - 24, 259, 2, WHITE, stroke=None))
    d.add(path("M%d 256 q14 -12 28 0" % (cx + 14), None, INK, 5))
    d.add(path("M%d 236 q10 -7 22 -2" % (cx - 40), None, shade(hair, 0.2), 5))
    d.add(path("M%d 234 q10 -6 22 1" % (cx + 16), None, shade(hair, 0.2), 5))
    d.add(ellipse(cx - 46, 282, 14, 8, CORAL, stroke=None, opacity=0.45))
    d.add(ellipse(cx + 46, 282, 14, 8, CORAL, stroke=None, opacity=0.45))
    for fx, fy in ((-52, 272), (-44, 276), (-38, 270), (40, 272), (48, 276), (54, 270)):
        d.add(circle(cx + fx, fy, 2, shade(skin, 0.35), stroke=None))
    d.add(path("M%d 284 q28 26 56 0 q-28 8 -56 0 Z" % (cx - 28), "#B33A3A", INK, 3.5))
    d.add(path("M%d 287 q18 6 36 0" % (cx - 18), None, WHITE, 3))
    # arms holding the camera in front of her
    for side in (-1, 1):
        arm = "M%d 372 Q%d 440 %d 470" % (cx + side * 110, cx + side * 120, cx + side * 66)
        d.add(path(arm, None, INK, 40), path(arm, None, skin, 32))
        d.add(path("M%d 372 Q%d 400 %d 420" % (cx + side * 110, cx + side * 116, cx + side * 114),
                   None, YELLOW, 30))
    d.add(camera_icon(d, cx, 462, 156, CORAL))
    for side in (-1, 1):
        d.add(shaded_ellipse(d, cx + side * 78, 470, 18, 22, skin))
    d.add(sparkle(cx + 96, 396, 14, WHITE, INK, 2))
    return d
