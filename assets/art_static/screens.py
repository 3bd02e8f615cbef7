"""Pictures of the main menu, start window, map, shop and results."""

import math

from common import *  # noqa: F401,F403
from common import (GOLD, GOLD_DEEP, STEEL, SILVER, CHARCOAL, PAPER, TEAL_DEEP,
                    CORAL_DEEP, GREEN_DEEP, SKY_DEEP, PLUM, PINK, pic, sparkle,
                    camera_icon, wood_planks, Lcg)


@pic("prof")
def prof(w, h):
    """Player plate: "Welcome, <name>!" at (145, 35) and the prompt at
    (150, 65) are written on it."""
    d = Svg(w, h)
    # hanging cords
    d.add(line(40, 0, 52, 18, INK, 3), line(260, 0, 248, 18, INK, 3))
    d.add(rect(6, 18, 288, 78, INK, r=18, stroke=None, opacity=0.3, transform="translate(3 4)"))
    d.add(wood_planks(d, 6, 18, 288, 78, HONEY_SHADE, plank=26, seed=4, outline=False))
    d.add(path(rrect_d(6, 18, 288, 78, 18), None, INK, OUTLINE))
    plate = rrect_d(6, 18, 288, 78, 18)
    # cut the corners of the planks to the rounded plate
    d.items[-2] = group([d.items[-2]], clip_path=d.clip(plate))
    d.add(rect(14, 26, 272, 62, None, r=12, stroke=light(HONEY_SHADE, 0.35), sw=2))
    d.add(circle(52, 22, 4, GOLD, INK, 2), circle(248, 22, 4, GOLD, INK, 2))
    d.add(camera_icon(d, 26, 58, 22, CORAL))
    d.add(sparkle(280, 56, 7, YELLOW, INK, 1.4))
    return d


@pic("mbg")
def mbg(w, h):
    """Emblem of the start window: a camera with film strips."""
    d = Svg(w, h)
    for side in (-1, 1):
        x0 = 128 + side * 52
        strip = []
        xs = (x0, x0 + side * 72)
        lo, hi = min(xs), max(xs)
        strip.append(rect(lo, 50, hi - lo, 34, CHARCOAL, r=3, sw=2.5))
        for x in range(int(lo) + 4, int(hi) - 6, 12):
            strip.append(rect(x, 53, 7, 5, CREAM, r=1, stroke=None))
            strip.append(rect(x, 76, 7, 5, CREAM, r=1, stroke=None))
        for i, col in enumerate((CORAL, YELLOW, GREEN)):
            fx = lo + 6 + i * 22
            if fx + 18 <= hi:
                strip.append(rect(fx, 60, 18, 14, col, r=2, stroke=None))
        d.add(group(strip, transform=rotate(side * -8, x0, 67)))
    d.add(soft_shadow(d, 128, 112, 56, 6, 0.3))
    d.add(camera_icon(d, 128, 64, 104, CORAL))
    d.add(sparkle(190, 18, 10, YELLOW, INK, 1.6), sparkle(64, 24, 7, YELLOW, INK, 1.4))
    return d


@pic("sbg")
def sbg(w, h):
    """Left column of the map: a stack of snapshots and a plant."""
    d = Svg(w, h)
    rng = Lcg(9)
    shots = [(40, 60, -12, CORAL), (96, 50, 8, TEAL), (66, 104, -4, YELLOW)]
    for cx, cy, a, col in shots:
        g = [rect(-40, -36, 80, 86, INK, r=4, stroke=None, opacity=0.25, transform="translate(3 4)"),
             rect(-40, -36, 80, 86, PAPER, r=4, sw=2.5),
             rect(-32, -28, 64, 58, col, stroke=INK, sw=2),
             path(cloud_d(-8, -12, 30, 14), WHITE, None, opacity=0.9),
             path("M-32 30 L-12 8 L4 22 L16 10 L32 30 Z", mix(col, INK, 0.3), None),
             circle(18, -16, 6, YELLOW, stroke=None)]
        d.add(group(g, transform="translate(%d %d) rotate(%d)" % (cx, cy + 20, a)))
    from studio import potted_plant
    d.add(potted_plant(d, 180, 192, 0.75, TEAL))
    return d


@pic("cal")
def cal(w, h):
    """Calendar page, wider than tall: on the map "Day" and its number are
    written side by side across it (around x 50 and 104, y 30-55); in the
    results the number sits on its left half."""
    d = Svg(w, h)
    d.add(rect(7, 13, 118, 80, INK, r=10, stroke=None, opacity=0.25))
    d.add(shaded_rect(d, 4, 10, 118, 80, PAPER, r=10, shade_col=mix(PAPER, SKY, 0.35)))
    d.add(shaded_rect(d, 4, 10, 118, 18, CORAL, r=8, light_dir=(0, -1)))
    d.add(rect(4, 22, 118, 6, CORAL, stroke=None))
    d.add(line(4, 28, 122, 28, INK, 2.5))
    for x in (26, 50, 74, 98):
        d.add(rect(x - 3, 3, 6, 16, STEEL, r=3, sw=2))
    d.add(path("M98 90 L122 66 V80 Q122 90 112 90 Z", mix(PAPER, INK, 0.1), INK, 2))
    return d


@pic("expert")
def expert(w, h):
    """Empty stamp field of the expert target."""
    d = Svg(w, h)
    d.add(circle(48, 48, 40, mix(PAPER, CREAM, 0.5), INK, 3))
    d.add(circle(48, 48, 32, None, mix(INK, PAPER, 0.55), 2.5, stroke_dasharray="6 5"))
    d.add(path(star_d(48, 49, 18, 8), None, mix(INK, PAPER, 0.55), 2.5))
    return d


@pic("exprich")
def exprich(w, h):
    """The expert stamp, pressed on slightly askew."""
    d = Svg(w, h)
    g = [circle(0, 0, 40, None, CORAL_DEEP, 5),
         circle(0, 0, 33, None, CORAL_DEEP, 2),
         shaded(d, rounded_star_d(0, -2, 24, 11), YELLOW, sw=2.5, shade_col=GOLD_DEEP),
         rect(-34, 10, 68, 18, CORAL_DEEP, r=4, stroke=INK, sw=2),
         text(0, 24, "EXPERT", 13, WHITE, font=FONT_DISPLAY, letter_spacing="1")]
    d.add(group(g, transform="translate(48 48) rotate(-14)"))
    d.add(sparkle(84, 12, 8, WHITE, INK, 1.4))
    return d


@pic("uphoto")
def uphoto(w, h):
    """Photo mount around the map's studio picture; (41, 38)-(494, 385)
    is covered by the picture."""
    d = Svg(w, h)
    win = rrect_d(41, 38, 453, 347)
    outer = rrect_d(10, 8, 515, 410, 10)
    d.add(elem("path", d=rrect_d(16, 16, 515, 410, 10) + " " + win, fill=INK, opacity="0.3",
               fill_rule="evenodd"))
    d.add(elem("path", d=outer + " " + win, fill=PAPER, fill_rule="evenodd"))
    d.add(elem("path", d=rrect_d(10, 385, 515, 33, 10), fill=mix(PAPER, CREAM, 0.9)))
    d.add(path(outer, None, INK, OUTLINE), path(win, None, INK, 2.5))
    # tape on the corners
    for tx, ty, a in ((28, 18, -35), (507, 18, 35), (28, 408, 35), (507, 408, -35)):
        d.add(rect(tx - 30, ty - 10, 60, 20, mix(YELLOW, WHITE, 0.45), stroke=None, opacity=0.85,
                   transform=rotate(a, tx, ty)))
    return d


@pic("upgrade")
def upgrade(w, h):
    """Upgrade badge: a big arrow up over a spanner, drawn on a 192 grid."""
    d = Svg(w, h)
    c = 96
    items = [circle(c + 4, c + 6, 82, INK, stroke=None, opacity=0.25),
             shaded_circle(d, c, c, 82, YELLOW, shade_col=GOLD_DEEP),
             circle(c, c, 68, GREEN, INK, 3),
             circle(c, c, 68, None, light(GREEN, 0.45), 4, transform="translate(-2 -2)")]
    span = "M-8 -44 a16 16 0 1 0 16 0 v14 h-16 Z M-6 -30 h12 v72 a6 6 0 0 1 -12 0 Z"
    items.append(group([path(span, SILVER, INK, 3)], transform="translate(%d %d) rotate(40)" % (c, c)))
    arrow_d = poly_d([(c, 36), (c + 40, 84), (c + 18, 84), (c + 18, 148), (c - 18, 148),
                      (c - 18, 84), (c - 40, 84)])
    items.append(shaded(d, arrow_d, WHITE, shade_col="#D7E8EF"))
    for sx, sy, r in ((36, 40, 12), (160, 56, 9), (150, 156, 8)):
        items.append(sparkle(sx, sy, r, WHITE, INK, 1.6))
    d.add(group(items, transform=scale(w / 192.0)))
    return d


@pic("awardbg")
def awardbg(w, h):
    """Small frame behind the shop's item picture (centred at (64, 64))."""
    d = Svg(w, h)
    d.add(circle(66, 68, 60, INK, stroke=None, opacity=0.25))
    d.add(shaded_circle(d, 64, 64, 60, HONEY))
    d.add(circle(64, 64, 50, light(CREAM, 0.2), INK, 2.5))
    glow = d.radial([(0, WHITE, 0.9), (1, CREAM, 0)])
    d.add(elem("circle", cx="64", cy="60", r="46", fill=glow))
    for i in range(12):
        a = math.radians(i * 30)
        d.add(circle(64 + 55 * math.sin(a), 64 - 55 * math.cos(a), 2.2, GOLD, INK, 1))
    return d
