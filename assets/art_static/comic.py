"""The three intro comic pages. The texts are written by the game in black
into the light bubbles and boxes (centred on the given x, from the given y)."""

import math

from common import *  # noqa: F401,F403
from common import (GOLD, STEEL, SILVER, CHARCOAL, PAPER, TEAL_DEEP, CORAL_DEEP, GREEN_DEEP,
                    SKY_DEEP, PLUM, PINK, BACKDROP_ART, Lcg, pic, sparkle, camera_icon,
                    hero_figure, person, speech_bubble, caption_box, wood_planks)

GUTTER = "#2A6F6D"


def page(d):
    d.add(rect(0, 0, 800, 600, GUTTER, stroke=None))
    rng = Lcg(31)
    for i in range(40):
        d.add(circle(rng.next(800), rng.next(600), 2 + rng.next(3), light(GUTTER, 0.12), stroke=None))


def panel(d, x, y, w, h, items, bg=SKY):
    shape = rrect_d(x, y, w, h, 14)
    d.add(rect(x + 5, y + 6, w, h, INK, r=14, stroke=None, opacity=0.35))
    d.add(group([rect(x, y, w, h, bg, stroke=None)] + list(items), clip_path=d.clip(shape)))
    d.add(path(shape, None, INK, 4))


def hut(d, x, y, s=1.0):
    """The little beach studio; bottom centre at (x, y)."""
    it = [shaded_rect(d, -110, -120, 220, 120, CREAM),
          wood_planks(d, -110, -120, 220, 120, mix(HONEY, CREAM, 0.35), plank=14, vertical=True, seed=3,
                      grain=False),
          rect(-70, -88, 56, 88, SKY, stroke=INK, sw=3),
          line(-42, -88, -42, 0, WHITE, 4),
          shaded_rect(d, 10, -90, 80, 52, light(SKY, 0.3), r=4),
          rect(10, -90, 80, 52, None, r=4, stroke=WHITE, sw=5),
          rect(10, -90, 80, 52, None, r=4, stroke=INK, sw=3)]
    # striped awning
    stripes = []
    for i in range(8):
        stripes.append(rect(-124 + i * 31, -160, 31, 42, CORAL if i % 2 == 0 else WHITE, stroke=None))
    aw = "M-124 -160 H124 V-118 " + " ".join("Q%d -104 %d -118" % (124 - 31 * k - 15, 124 - 31 * (k + 1))
                                            for k in range(8)) + " Z"
    it.append(group(stripes, clip_path=d.clip(aw)))
    it.append(path(aw, None, INK, 3))
    it.append(shaded_rect(d, -80, -196, 160, 36, TEAL, r=10))
    it.append(text(0, -170, "SHUTTER JAM", 22, WHITE, font=FONT_DISPLAY, stroke=INK, sw=4))
    return group(it, transform="translate(%s %s) scale(%s)" % (num(x), num(y), num(s)))


def town_shop(d, x, y, s=1.0):
    """The town studio: a two-storey shop; bottom centre at (x, y)."""
    it = [shaded_rect(d, -100, -200, 200, 200, mix(TEAL, CREAM, 0.4)),
          rect(-100, -200, 200, 16, CREAM, stroke=INK, sw=3)]
    for wx in (-70, 10):
        it += [rect(wx, -170, 60, 50, SKY, stroke=INK, sw=3), line(wx + 30, -170, wx + 30, -120, WHITE, 4)]
    it += [rect(-80, -92, 70, 92, SKY, stroke=INK, sw=3), rect(10, -92, 70, 60, light(SKY, 0.3), stroke=INK, sw=3),
           shaded_rect(d, -90, -112, 180, 22, CORAL, r=6),
           text(0, -95, "SHUTTER JAM", 18, WHITE, font=FONT_DISPLAY, stroke=INK, sw=3.5)]
    return group(it, transform="translate(%s %s) scale(%s)" % (num(x), num(y), num(s)))


def grand_studio(d, x, y, s=1.0):
    """The grand studio: columns, a pediment and gold; bottom centre (x, y)."""
    it = [shaded_poly(d, [(-120, -250), (0, -310), (120, -250)], CREAM),
          shaded_rect(d, -120, -250, 240, 250, mix(CREAM, PINK, 0.3)),
          rect(-130, -256, 260, 14, GOLD, stroke=INK, sw=3)]
    for cx in (-96, -48, 48, 96):
        it.append(shaded_rect(d, cx - 10, -236, 20, 226, WHITE, r=4))
    it += [path("M-30 0 V-120 A30 30 0 0 1 30 -120 V0 Z", SKY, INK, 3),
           circle(0, -282, 10, GOLD, INK, 2.5),
           shaded_rect(d, -80, -200, 160, 28, TEAL_DEEP, r=6),
           text(0, -179, "SHUTTER JAM", 20, GOLD, font=FONT_DISPLAY, stroke=INK, sw=3.5),
           rect(-130, -10, 260, 12, GOLD, stroke=INK, sw=3)]
    return group(it, transform="translate(%s %s) scale(%s)" % (num(x), num(y), num(s)))


@pic("page1")
def page1(w, h):
    d = Svg(w, h)
    page(d)
    # panel 1: the new studio
    p1 = [rect(20, 330, 370, 200, "#F7DCA6", stroke=None),
          rect(20, 300, 370, 34, TEAL, stroke=None),
          path(cloud_d(90, 80, 90, 40), WHITE, None), path(cloud_d(300, 60, 70, 32), WHITE, None),
          circle(340, 120, 26, YELLOW, INK, 3),
          hut(d, 250, 340, 0.95),
          hero_figure(d, 110, 396, 1.0, arms="up", wink=True),
          sparkle(60, 170, 12, WHITE, INK, 2), sparkle(190, 150, 9, WHITE, INK, 2)]
    panel(d, 20, 20, 370, 510, p1)
    d.add(speech_bubble(d, 72, 404, 256, 94, tail=(130, 378)))
    # panel 2: a customer with a wish
    p2 = [rect(410, 330, 370, 200, light(HONEY, 0.25), stroke=None),
          rect(410, 20, 370, 310, mix(TEAL, CREAM, 0.55), stroke=None),
          person(d, 520, 360, 1.35, CORAL, "#4A2C1A", mood="smile"),
          circle(590, 160, 8, WHITE, INK, 3), circle(612, 132, 12, WHITE, INK, 3),
          path(cloud_d(690, 96, 150, 110, bumps=3), WHITE, INK, 3)]
    p2.append(shaded_rect(d, 640, 70, 40, 40, BACKDROP_ART[3], r=6))
    p2.append(group([rect(694, 64, 40, 50, PAPER, r=3, stroke=INK, sw=3),
                     circle(714, 84, 9, YELLOW, INK, 2)], transform=rotate(8, 714, 89)))
    panel(d, 410, 20, 370, 510, p2)
    d.add(caption_box(d, 476, 420, 248, 92))
    return d


def little_station(d, kind, x, y, s=1.0):
    if kind == "camera":
        it = [line(-16, 20, -30, 56, INK, 5), line(16, 20, 30, 56, INK, 5), line(0, 20, 0, 58, INK, 5),
              camera_icon(d, 0, 0, 70, HONEY)]
    elif kind == "printer":
        it = [shaded_rect(d, -40, -30, 80, 56, CREAM, r=10), rect(-26, 2, 52, 6, INK, r=3, stroke=None),
              rect(-18, -18, 36, 12, "#9BF0A8", r=3, stroke=INK, sw=2),
              group([rect(-14, 12, 28, 30, PAPER, r=2, sw=2), rect(-10, 16, 20, 18, CORAL, stroke=None)])]
    else:
        it = [shaded_rect(d, -34, -6, 68, 40, HONEY, light_w=0),
              shaded_rect(d, -38, -12, 76, 10, light(HONEY, 0.2), r=4)]
        for i in range(3):
            it.append(rect(-22 + i * 2, -26 - i * 4, 44, 8, PAPER, r=2, sw=2))
        it.append(circle(0, -32, 6, YELLOW, INK, 2))
    return group(it, transform="translate(%s %s) scale(%s)" % (num(x), num(y), num(s)))


@pic("page2")
def page2(w, h):
    d = Svg(w, h)
    page(d)
    # panel A (top left): backdrop buttons and frames
    pa = [rect(20, 20, 310, 300, mix(CORAL, CREAM, 0.6), stroke=None)]
    for k in range(4):
        pa.append(shaded_rect(d, 52 + k * 62, 44, 46, 34, BACKDROP_ART[k + 1], r=8, sw=3))
    for k, col in enumerate((HONEY, TEAL, GOLD)):
        fx = 82 + k * 70
        pa.append(rect(fx - 22, 92, 44, 52, None, r=4, stroke=INK, sw=10))
        pa.append(rect(fx - 22, 92, 44, 52, None, r=4, stroke=col, sw=6))
    pa.append(text(260, 300, "$$$$", 34, GREEN_DEEP, font=FONT_DISPLAY, stroke=WHITE, sw=5))
    pa.append(text(90, 300, "$", 34, GREEN_DEEP, font=FONT_DISPLAY, stroke=WHITE, sw=5))
    pa.append(path("M118 290 H206", None, INK, 4))
    pa.append(path("M196 280 L210 290 L196 300", None, INK, 4))
    panel(d, 20, 20, 310, 300, pa)
    d.add(caption_box(d, 48, 160, 244, 92))
    # panel C (bottom left): the print goes to a happy customer
    pc = [rect(20, 340, 310, 190, mix(YELLOW, CREAM, 0.55), stroke=None),
          person(d, 110, 520, 1.0, GREEN, HONEY_SHADE, mood="open"),
          little_station(d, "printer", 240, 440, 1.3),
          path("M230 400 Q190 360 150 390", None, INK, 3, stroke_dasharray="6 6"),
          sparkle(180, 370, 10, WHITE, INK, 2), sparkle(60, 380, 8, WHITE, INK, 2)]
    panel(d, 20, 340, 310, 190, pc)
    # panel B (right): the owner runs between camera, paper desk and printer
    pb = [rect(350, 20, 430, 510, mix(SKY, CREAM, 0.45), stroke=None),
          rect(350, 250, 430, 280, light(HONEY, 0.2), stroke=None),
          path("M440 262 Q560 150 690 262 Q650 420 470 462", None, CORAL_DEEP, 4, stroke_dasharray="3 12"),
          little_station(d, "camera", 430, 196, 1.1),
          little_station(d, "printer", 700, 226, 1.0),
          little_station(d, "desk", 420, 470, 1.0),
          hero_figure(d, 520, 330, 0.95, arms="down", legs="run", facing=1),
          path("M450 280 h-40 M456 300 h-50 M452 320 h-36", None, WHITE, 5)]
    panel(d, 350, 20, 430, 510, pb)
    d.add(caption_box(d, 488, 352, 244, 92))
    return d


@pic("page3")
def page3(w, h):
    d = Svg(w, h)
    page(d)
    # panel A: the day's target
    pa = [rect(20, 20, 370, 510, mix(GREEN, CREAM, 0.6), stroke=None)]
    # growing coin stacks to a flag
    for i, n in enumerate((2, 4, 6, 8)):
        for k in range(n):
            pa.append(ellipse(80 + i * 64, 250 - k * 12, 24, 8, "#FFC233", INK, 2.5))
    pa.append(line(300, 250, 300, 110, INK, 4))
    pa.append(shaded(d, poly_d([(300, 110), (356, 126), (300, 142)]), CORAL))
    pa.append(path("M60 270 H360", None, INK, 3))
    pa.append(hero_figure(d, 300, 520, 0.85, arms="up"))
    pa.append(person(d, 110, 520, 0.9, PLUM, "#3E2418", mood="smile"))
    panel(d, 20, 20, 370, 510, pa)
    d.add(caption_box(d, 76, 290, 248, 66))
    # panel B: upgrade and move to bigger places
    pb = [rect(410, 20, 370, 510, mix(SKY, CREAM, 0.3), stroke=None)]
    sizes = [(462, 300, 0.38), (578, 300, 0.5), (706, 300, 0.52)]
    for i, (x, y, s) in enumerate(sizes):
        pb.append([hut, town_shop, grand_studio][i](d, x, y, s))
    pb.append(rect(410, 300, 370, 230, light(HONEY, 0.25), stroke=None))
    pb.append(group([circle(0, 0, 40, YELLOW, INK, 3), circle(0, 0, 31, GREEN, INK, 2.5),
                     path(poly_d([(0, -22), (18, 0), (8, 0), (8, 22), (-8, 22), (-8, 0), (-18, 0)]), WHITE, INK, 2.5)],
                    transform="translate(470 490)"))
    for ax in (518, 640):
        pb.append(path(poly_d([(ax - 12, 318), (ax + 4, 318), (ax + 4, 310), (ax + 18, 324), (ax + 4, 338),
                              (ax + 4, 330), (ax - 12, 330)]), YELLOW, INK, 2.5))
    pb.append(sparkle(740, 470, 14, WHITE, INK, 2))
    panel(d, 410, 20, 370, 510, pb)
    d.add(caption_box(d, 482, 356, 246, 92))
    return d
