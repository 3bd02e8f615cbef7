"""Splash pictures: the publisher's and the developer's logo screens (both
made-up studios), the key art of the loading and title screens, and one
segment of the loading bar."""

import math

from common import *  # noqa: F401,F403
from common import (GOLD, GOLD_DEEP, STEEL, CHARCOAL, PAPER, TEAL_DEEP, CORAL_DEEP, GREEN_DEEP,
                    SKY_DEEP, PLUM, PINK, Lcg, pic, sparkle, camera_icon, hero_figure, person)
from menu import sunburst, bunting, floating_photo


@pic("publisher")
def publisher(w, h):
    """Lantern Otter Publishing: an otter holding a lantern."""
    d = Svg(w, h)
    d.add(rect(0, 0, w, h, mix(PLUM, INK, 0.55), stroke=None))
    glow = d.radial([(0, "#FFE7A8", 0.55), (0.6, "#FFE7A8", 0.12), (1, "#FFE7A8", 0)])
    d.add(elem("circle", cx="400", cy="250", r="260", fill=glow))
    # otter
    fur = "#9A6242"
    o = [shaded(d, blob_d([(-60, 120), (-70, 30), (-46, -30), (0, -44), (46, -30), (70, 30), (60, 120)], 0.5), fur),
         shaded_ellipse(d, 0, 70, 40, 50, mix(fur, CREAM, 0.55)),
         shaded_ellipse(d, 0, -64, 56, 48, fur),
         shaded_ellipse(d, -44, -100, 14, 12, fur), shaded_ellipse(d, 44, -100, 14, 12, fur),
         shaded_ellipse(d, 0, -46, 30, 20, mix(fur, CREAM, 0.6)),
         ellipse(0, -58, 9, 6, INK, stroke=None),
         path("M-10 -44 q10 8 20 0", None, INK, 3),
         circle(-22, -76, 6, INK, stroke=None), circle(22, -76, 6, INK, stroke=None),
         circle(-24, -78, 2, WHITE, stroke=None), circle(20, -78, 2, WHITE, stroke=None),
         line(-34, -50, -60, -56, INK, 2), line(34, -50, 60, -56, INK, 2)]
    # lantern held up in the right paw
    lan = [line(0, -60, 0, -40, INK, 3),
           shaded_rect(d, -22, -40, 44, 14, GOLD, r=5),
           rect(-18, -26, 36, 46, "#FFE7A8", r=8, stroke=INK, sw=3),
           circle(0, -3, 9, "#FFB833", stroke=None),
           shaded_rect(d, -22, 18, 44, 12, GOLD, r=5)]
    o.append(path("M40 10 Q90 -10 92 -70", None, INK, 22))
    o.append(path("M40 10 Q90 -10 92 -70", None, fur, 14))
    o.append(group(lan, transform="translate(94 -70)"))
    d.add(group(o, transform="translate(380 260) scale(1.05)"))
    d.add(text(400, 452, "Lantern Otter", 52, "#FFE7A8", font=FONT_FUN, stroke=INK, sw=6))
    d.add(text(400, 488, "PUBLISHING", 22, light(PLUM, 0.6), font=FONT_DISPLAY, letter_spacing="8"))
    for sx, sy, r in ((230, 150, 9), (580, 130, 12), (600, 360, 8), (190, 380, 7)):
        d.add(sparkle(sx, sy, r, "#FFE7A8", None))
    return d


@pic("velto")
def velto(w, h):
    """Tin Kite Workshop: a little tin kite on a string."""
    d = Svg(w, h)
    d.add(rect(0, 0, w, h, SKY, stroke=None))
    d.add(sunburst(d, 400, 300, 700, 20, light(SKY, 0.1), light(SKY, 0.22)))
    d.add(path(cloud_d(170, 420, 170, 70), WHITE, None, opacity=0.8))
    d.add(path(cloud_d(640, 150, 140, 60), WHITE, None, opacity=0.8))
    k = [shaded(d, poly_d([(0, -110), (62, -14), (0, 100), (-62, -14)]), "#C7D3DC",
                shade_col=STEEL, light_col=WHITE),
         polygon([(0, -110), (62, -14), (0, -14)], "#E4ECF1", None, opacity=0.9),
         path(poly_d([(0, -110), (62, -14), (0, 100), (-62, -14)]), None, INK, 5),
         line(0, -110, 0, 100, INK, 3), line(-62, -14, 62, -14, INK, 3)]
    for rx, ry in ((-26, -58), (26, -58), (-26, 38), (26, 38)):
        k.append(circle(rx, ry, 4, GOLD, INK, 2))
    k.append(path("M0 100 Q-24 130 8 150 T0 196", None, INK, 3))
    for i, (bx, by) in enumerate(((-8, 124), (6, 152), (-2, 180))):
        k.append(group([path("M-12 -6 L0 0 L-12 6 Z M12 -6 L0 0 L12 6 Z", [CORAL, YELLOW, TEAL][i], INK, 2.5)],
                       transform="translate(%d %d)" % (bx, by)))
    d.add(group(k, transform="translate(400 214) rotate(12)"))
    d.add(text(400, 440, "TIN KITE", 62, WHITE, font=FONT_DISPLAY, stroke=INK, sw=8))
    d.add(text(400, 478, "WORKSHOP", 24, INK, font=FONT_DISPLAY, letter_spacing="8"))
    return d


@pic("intro")
def intro(w, h):
    """Key art. Kept clear: the bar zone x 180-605, y 364-416 (a dark track
    for the bar) and the text zone around y 530-565."""
    d = Svg(w, h)
    d.add(rect(0, 0, w, h, SKY, stroke=None))
    d.add(sunburst(d, 400, 260, 900, 28, light(SKY, 0.12), light(SKY, 0.26), rot=2))
    d.add(bunting(d, -10, 6, 810, 6, 16, sag=10))
    # title: camera, "SHUTTER" on a ribbon, "Jam"
    t = [shaded_rect(d, -36, -80, 72, 26, CHARCOAL, r=8),
         shaded_rect(d, -116, -60, 232, 128, CORAL, r=26),
         rect(-116, -12, 232, 34, shade(CORAL, 0.2), stroke=None),
         rect(-116, -60, 232, 128, None, r=26, sw=5),
         shaded_circle(d, 0, 4, 54, CHARCOAL, sw=5),
         shaded_circle(d, 0, 4, 35, SKY, sw=4),
         circle(-12, -8, 10, WHITE, stroke=None),
         shaded_rect(d, 60, -48, 34, 20, YELLOW, r=5, sw=4)]
    d.add(group(t, transform="translate(400 110) rotate(-5) scale(0.82)"))
    d.add(group([shaded_rect(d, -200, -40, 400, 78, TEAL, r=22, sw=5)], transform="translate(400 226) rotate(-3)"))
    d.add(text(400, 252, "SHUTTER", 72, WHITE, font=FONT_DISPLAY, stroke=INK, sw=9, letter_spacing="4",
               transform=rotate(-3, 400, 226)))
    d.add(text(408, 336, "Jam", 124, INK, font=FONT_FUN, stroke=INK, sw=18, transform=rotate(-3, 400, 300)))
    d.add(text(402, 330, "Jam", 124, YELLOW, font=FONT_FUN, stroke=INK, sw=8, transform=rotate(-3, 400, 300)))
    # floor
    d.add(path("M0 500 Q400 480 800 500 V600 H0 Z", light(HONEY, 0.1), INK, 3))
    # the photographer on the left, customers on the right
    d.add(hero_figure(d, 110, 560, 1.55, arms="camera", wink=True))
    for i, (x, col, hair) in enumerate(((650, CORAL, "#3E2418"), (720, GREEN, HONEY_SHADE), (770, PLUM, INK))):
        d.add(person(d, x, 566 - i * 4, 1.15 - i * 0.05, col, hair, mood=["open", "smile", "smile"][i]))
    for sx, sy, r in ((170, 300, 14), (640, 150, 16), (700, 300, 10), (130, 180, 10)):
        d.add(sparkle(sx, sy, r, WHITE, INK, 2))
    # the bar track
    d.add(rect(180, 364, 425, 52, "#2A3A44", r=26, stroke=INK, sw=4, opacity=0.85))
    d.add(rect(190, 372, 405, 6, WHITE, r=3, stroke=None, opacity=0.15))
    # calm band for "Loading..." and the title prompt
    d.add(rect(250, 524, 300, 48, INK, r=24, stroke=None, opacity=0.35))
    return d


@pic("bar")
def bar(w, h):
    """One glowing segment of the loading bar."""
    d = Svg(w, h)
    glow = d.linear([(0, "#FFF3B0"), (0.5, YELLOW), (1, "#FF9F45")])
    d.add(rect(2, 6, 12, 32, glow, r=6, stroke=None))
    d.add(rect(2, 6, 12, 32, None, r=6, stroke="#C96A1E", sw=1.5))
    d.add(rect(4.5, 9, 3, 14, WHITE, r=1.5, stroke=None, opacity=0.8))
    return d
