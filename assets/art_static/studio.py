"""The three studios (beach hut, town studio, grand studio), the zoom-in
haze and the sky pieces of the beach studio.

Layout shared by all places (canvas pixels): the waiting line stands on a
floor band that ends at y 258 (feet at about 246-256); a low display
counter ("vitrina") runs from x 252 across at y 258-344; the photo corner
(backdrop cloth, podium, stage) fills x 0-256, y 200-440; the working floor
with printer, paper desks, cash desk, camera and hero lies below.
"""

import math

from common import *  # noqa: F401,F403
from common import (GOLD, GOLD_DEEP, SILVER, STEEL, PAPER, TEAL_DEEP, CORAL_DEEP,
                    SKY_DEEP, GREEN_DEEP, PLUM, PINK, GREY, CHARCOAL, Lcg,
                    wood_planks, pic, sparkle, camera_icon)

QUEUE_FLOOR = 258


def floor_rug(d, cx, cy, rx, ry, base, border, pattern=None):
    items = [ellipse(cx, cy + 4, rx + 4, ry + 4, INK, stroke=None, opacity=0.15),
             shaded_ellipse(d, cx, cy, rx, ry, border, shade_w=4, light_w=0),
             ellipse(cx, cy, rx - 12, ry - 9, base, stroke=INK, sw=2),
             ellipse(cx, cy, rx - 22, ry - 16, None, stroke=light(base, 0.4), sw=3,
                     stroke_dasharray="10 8")]
    return group(items)


def potted_plant(d, x, y, s=1.0, pot=CORAL):
    """Plant in a pot, pot bottom centre at (x, y)."""
    items = []
    leaves = [(-26, -70, -30), (20, -78, 25), (-6, -92, -5), (-34, -44, -55), (30, -50, 50)]
    for lx, ly, a in leaves:
        items.append(group([shaded_ellipse(d, 0, 0, 11, 26, GREEN, sw=2.5, shade_w=3, light_w=2),
                            line(0, -20, 0, 20, GREEN_DEEP, 1.5)],
                           transform="translate(%s %s) rotate(%s)" % (num(lx * 0.8), num(ly * 0.8), a)))
    items.append(shaded_poly(d, [(-22, -34), (22, -34), (16, 0), (-16, 0)], pot))
    items.append(shaded_rect(d, -25, -40, 50, 10, light(pot, 0.1), r=4))
    return group(items, transform="translate(%s %s) scale(%s)" % (num(x), num(y), num(s)))


def photo_corner_screen(d, colour, x=0, y=196, w=258, h=246, kind="panels"):
    """Wall behind the podium, seen when no cloth hangs."""
    items = []
    if kind == "bamboo":
        items.append(rect(x, y, w, h, mix(HONEY, CREAM, 0.3), stroke=None))
        for i in range(int(w / 22) + 1):
            bx = x + i * 22
            items.append(rect(bx + 1, y, 20, h, mix(HONEY, CREAM, 0.15 + 0.1 * (i % 2)),
                              r=6, stroke=HONEY_SHADE, sw=2))
            for ky in range(y + 40 + (i % 3) * 14, y + h, 70):
                items.append(line(bx + 2, ky, bx + 20, ky, HONEY_SHADE, 2.5))
        items.append(rect(x, y, w, 10, HONEY_SHADE, stroke=INK, sw=2))
    elif kind == "paper":
        items.append(rect(x, y, w, h, colour, stroke=None))
        for i in range(5):
            items.append(rect(x + 20 + i * 52, y, 18, h, light(colour, 0.25), stroke=None, opacity=0.6))
        # paper roll
        items.append(shaded_rect(d, x - 4, y - 12, w + 2, 18, light(colour, 0.2), r=9))
        items.append(rect(x - 4, y - 8, 10, 10, CHARCOAL, r=3, sw=2))
    else:
        items.append(rect(x, y, w, h, colour, stroke=None))
        items.append(rect(x, y, w, 8, light(colour, 0.3), stroke=None))
        for i in range(6):
            items.append(rect(x + 6 + i * 44, y + 14, 36, h - 20, light(colour, 0.1), r=4,
                              stroke=shade(colour, 0.25), sw=2))
    return group(items)


def window_view(d, x, y, w, h, scene="street", frame=WHITE, arch=False):
    """A window with what is outside."""
    shape = (("M%s %s V%s A%s %s 0 0 1 %s %s V%s Z" %
              (num(x), num(y + h), num(y + w / 2), num(w / 2), num(w / 2), num(x + w),
               num(y + w / 2), num(y + h))) if arch else rrect_d(x, y, w, h, 6))
    view = [rect(x, y, w, h, SKY, stroke=None),
            rect(x, y + h * 0.55, w, h * 0.45, light(SKY, 0.35), stroke=None)]
    rng = Lcg(int(x + y))
    if scene == "street":
        for i in range(6):
            bw = 26 + rng.next(24)
            bx = x - 10 + i * (w / 4.5)
            bh = h * (0.35 + rng.next(30) / 100)
            col = [CORAL, YELLOW, CREAM, GREEN, PINK, SKY_DEEP][(i + int(x)) % 6]
            view.append(rect(bx, y + h - bh, bw, bh, mix(col, SKY, 0.35), stroke=mix(INK, SKY, 0.5), sw=1.5))
            view.append(path("M%s %s l%s -14 l%s 14 Z" % (num(bx - 2), num(y + h - bh), num(bw / 2 + 2), num(bw / 2 + 2)),
                             mix(CORAL_DEEP, SKY, 0.4), mix(INK, SKY, 0.5), 1.5))
            for wy in range(int(y + h - bh + 8), int(y + h - 6), 14):
                view.append(rect(bx + 5, wy, 6, 7, mix(YELLOW, WHITE, 0.4), stroke=None, opacity=0.9))
                view.append(rect(bx + bw - 11, wy, 6, 7, mix(YELLOW, WHITE, 0.4), stroke=None, opacity=0.9))
        view.append(path(cloud_d(x + w * 0.3, y + h * 0.2, 46, 22), WHITE, None, opacity=0.9))
    elif scene == "skyline":
        for i in range(9):
            bw = 18 + rng.next(20)
            bx = x - 6 + i * (w / 8)
            bh = h * (0.3 + rng.next(50) / 100)
            col = mix([TEAL, SKY_DEEP, PLUM, CORAL][i % 4], SKY, 0.45)
            view.append(rect(bx, y + h - bh, bw, bh, col, stroke=mix(INK, SKY, 0.55), sw=1.5))
            for wy in range(int(y + h - bh + 6), int(y + h - 4), 10):
                view.append(rect(bx + 4, wy, bw - 8, 3, light(col, 0.5), stroke=None, opacity=0.8))
        view.append(path(cloud_d(x + w * 0.7, y + h * 0.18, 50, 24), WHITE, None, opacity=0.9))
    items = [group(view, clip_path=d.clip(shape))]
    items.append(gloss(x + w * 0.3, y + h * 0.35, w * 0.5, 8, -40, opacity=0.35))
    # mullions
    items.append(line(x + w / 2, y + (w / 2 if arch else 0), x + w / 2, y + h, frame, 6))
    items.append(line(x, y + h * 0.55, x + w, y + h * 0.55, frame, 6))
    items.append(path(shape, None, frame, 10))
    items.append(path(shape, None, INK, 2.5))
    items.append(shaded_rect(d, x - 10, y + h - 2, w + 20, 12, frame, r=4))
    return group(items)


def queue_rope(d, post, rope, top=206, foot=252):
    """Posts with a sagging rope that mark the waiting line (the visitors
    stand in front of it, between the posts)."""
    xs = [201, 311, 421, 531, 641]
    items = []
    for a, b in zip(xs, xs[1:]):
        sag = "M%d %d Q%d %d %d %d" % (a, top + 6, (a + b) / 2, top + 26, b, top + 6)
        items += [path(sag, None, INK, 7), path(sag, None, rope, 3.5)]
    for x in xs:
        items.append(ellipse(x, foot, 11, 4, INK, stroke=None, opacity=0.2))
        items.append(shaded_rect(d, x - 4, top, 8, foot - top, post, r=3, sw=2.5, shade_w=2, light_w=1.5))
        items.append(shaded_circle(d, x, top, 6, post, sw=2.5, shade_w=2, light_w=1.5))
        items.append(shaded_rect(d, x - 9, foot - 5, 18, 6, post, r=3, sw=2.5, shade_w=2, light_w=0))
    return group(items)


def wall_clock_mount(d):
    """The day clock hangs at (670, 30): a plaque behind it. The clock
    covers its middle during a day; without the clock (zoom-in, group
    photo) the plaque shows the studio's camera emblem."""
    return group([shaded_circle(d, 719, 77, 54, HONEY_SHADE, light_w=0),
                  circle(719, 77, 42, CREAM, INK, 2.5),
                  camera_icon(d, 719, 80, 50, CORAL)])


def base_floor(d, colour, seed, rug=None):
    items = [wood_planks(d, 0, QUEUE_FLOOR + 40, 800, 600 - QUEUE_FLOOR - 40, colour,
                         plank=30, seed=seed, outline=False)]
    # where the floor meets the counter: a soft band
    items.append(rect(0, QUEUE_FLOOR + 40, 800, 10, INK, stroke=None, opacity=0.12))
    if rug:
        items.append(floor_rug(d, 410, 548, 170, 56, rug[0], rug[1]))
    return group(items)


# --- place 0: beach hut ------------------------------------------------------

@pic("place0")
def place0(w, h):
    d = Svg(w, h, background=HONEY)
    # sky (sun, clouds and palms are drawn over it by the game)
    d.add(rect(0, 0, w, 170, SKY, stroke=None))
    d.add(rect(0, 110, w, 60, light(SKY, 0.25), stroke=None))
    d.add(rect(0, 140, w, 30, light(SKY, 0.45), stroke=None))
    # far islands
    d.add(path(blob_d([(380, 168), (420, 146), (470, 140), (520, 150), (560, 168)], 0.5),
               mix(GREEN, SKY, 0.45), mix(INK, SKY, 0.4), 2))
    d.add(path(blob_d([(610, 168), (650, 152), (700, 156), (730, 168)], 0.5),
               mix(GREEN, SKY, 0.55), mix(INK, SKY, 0.4), 2))
    # sea
    d.add(rect(0, 166, w, 44, TEAL, stroke=None))
    d.add(rect(0, 166, w, 6, light(TEAL, 0.35), stroke=None))
    rng = Lcg(3)
    for i in range(22):
        wx, wy = rng.next(800), 176 + rng.next(28)
        d.add(path("M%d %d q6 -4 12 0 t12 0" % (wx, wy), None, light(TEAL, 0.6), 2.5))
    # sand
    d.add(path("M0 206 Q200 198 400 204 T800 202 V%d H0 Z" % (QUEUE_FLOOR + 40),
               "#F7DCA6", None))
    for i in range(40):
        d.add(circle(rng.next(800), 212 + rng.next(20), 1.5, "#E2B978", stroke=None))
    # boardwalk the waiting line stands on
    d.add(wood_planks(d, -4, 226, 808, 36, mix(HONEY, CREAM, 0.2), plank=12,
                      vertical=True, seed=5, grain=False))
    d.add(rect(-4, QUEUE_FLOOR + 2, 808, 8, HONEY_SHADE, stroke=INK, sw=2))
    d.add(queue_rope(d, HONEY_SHADE, "#E8D2A0"))
    # deck of the studio
    d.add(base_floor(d, mix(HONEY, CREAM, 0.15), 11, rug=(TEAL, CORAL)))
    # photo corner: a bamboo screen
    d.add(photo_corner_screen(d, None, y=226, h=216, kind="bamboo"))
    # clock post on the right
    d.add(shaded_rect(d, 710, 110, 18, 150, HONEY_SHADE, light_w=0))
    d.add(wall_clock_mount(d))
    # beach umbrella stand and a surfboard against the post for flavour
    d.add(group([shaded(d, blob_d([(0, 0), (10, -80), (22, -110), (30, -80), (24, 0)], 0.4),
                        CORAL, sw=3),
                 line(12, -100, 14, -4, WHITE, 4)],
                transform="translate(752 258) rotate(8)"))
    # rope posts left and right of the queue
    return d


# --- place 1: town studio -----------------------------------------------------

@pic("place1")
def place1(w, h):
    d = Svg(w, h, background=HONEY)
    wall = mix(TEAL, CREAM, 0.55)
    d.add(rect(0, 0, w, 230, wall, stroke=None))
    # wallpaper stripes
    for x in range(0, w, 40):
        d.add(rect(x, 0, 16, 230, light(wall, 0.2), stroke=None))
    # cornice
    d.add(rect(0, 0, w, 14, CREAM, stroke=INK, sw=2))
    # windows onto the street
    d.add(window_view(d, 300, 36, 150, 130, "street"))
    d.add(window_view(d, 494, 36, 150, 130, "street"))
    # open door on the left where the visitors come in
    d.add(rect(0, 40, 62, 190, SKY, stroke=None))
    d.add(rect(0, 150, 62, 80, light(SKY, 0.4), stroke=None))
    d.add(shaded_rect(d, 40, 40, 34, 190, HONEY_SHADE, light_w=0))
    d.add(rect(-6, 32, 84, 12, CREAM, stroke=INK, sw=2))
    # wainscot
    d.add(wood_planks(d, 0, 176, 800, 54, HONEY, plank=20, vertical=True, seed=2, grain=False))
    d.add(rect(0, 172, 800, 8, CREAM, stroke=INK, sw=2))
    # waiting floor: checker tiles
    tiles = []
    for ty in range(230, QUEUE_FLOOR + 8, 14):
        for tx in range(0, 800, 28):
            if ((tx // 28) + (ty // 14)) % 2 == 0:
                tiles.append(rect(tx + ((ty // 14) % 2) * 0, ty, 28, 14, mix(TEAL_DEEP, CREAM, 0.5), stroke=None))
    d.add(rect(0, 230, 800, QUEUE_FLOOR - 222, CREAM, stroke=None), tiles)
    d.add(rect(0, 226, 800, 6, HONEY_SHADE, stroke=INK, sw=2))
    d.add(base_floor(d, "#D99A5B", 21, rug=(CORAL, YELLOW)))
    d.add(queue_rope(d, SILVER, TEAL))
    # plant and clock
    d.add(potted_plant(d, 690, 228, 0.9, CORAL))
    d.add(wall_clock_mount(d))
    # photo corner: grey paper backdrop
    d.add(photo_corner_screen(d, "#C9D3DA", kind="paper"))
    # framed pictures on the wall
    for fx, col in ((120, CORAL), (190, YELLOW)):
        d.add(rect(fx, 60, 50, 40, PAPER, r=3, sw=2.5))
        d.add(rect(fx + 6, 66, 38, 28, col, stroke=None))
    return d


# --- place 2: grand studio ----------------------------------------------------

@pic("place2")
def place2(w, h):
    d = Svg(w, h, background=HONEY)
    wall = mix(CREAM, PINK, 0.25)
    d.add(rect(0, 0, w, 230, wall, stroke=None))
    # pilasters with gold trim
    for px in (270, 474, 672):
        d.add(shaded_rect(d, px - 14, 0, 28, 230, light(wall, 0.3), light_w=0))
        d.add(rect(px - 18, 0, 36, 12, GOLD, stroke=INK, sw=2))
    d.add(rect(0, 0, w, 10, GOLD, stroke=INK, sw=2))
    # tall arched windows onto the skyline, with curtains
    for wx in (300, 504):
        d.add(window_view(d, wx, 24, 140, 160, "skyline", frame=CREAM, arch=True))
        for cx, side in ((wx - 18, 1), (wx + 158, -1)):
            drape = blob_d([(cx - 16 * side, 14), (cx + 18 * side, 14), (cx + 10 * side, 100),
                            (cx + 22 * side, 200), (cx - 12 * side, 204)], 0.35)
            d.add(shaded(d, drape, CORAL_DEEP))
        d.add(shaded_rect(d, wx - 30, 8, 200, 12, GOLD, r=6))
    # chandelier-like lamp
    d.add(line(130, 0, 130, 40, INK, 3))
    d.add(shaded(d, "M100 40 h60 l-12 22 h-36 Z", GOLD))
    for bx in (106, 130, 154):
        d.add(circle(bx, 68, 6, YELLOW, sw=2))
    # wainscot: dark wood with gold line
    d.add(shaded_rect(d, 0, 180, 800, 50, "#8E4B2E", light_w=0, outline=False))
    for px in range(10, 800, 90):
        d.add(rect(px, 188, 76, 34, mix("#8E4B2E", HONEY, 0.25), r=4, stroke=shade("#8E4B2E", 0.3), sw=2))
    d.add(rect(0, 176, 800, 6, GOLD, stroke=INK, sw=2))
    # marble waiting floor with a red carpet runner
    d.add(rect(0, 230, 800, QUEUE_FLOOR - 222, "#F3ECE4", stroke=None))
    for tx in range(0, 800, 64):
        d.add(line(tx, 230, tx - 10, QUEUE_FLOOR + 8, "#D9CFC4", 2))
    d.add(rect(0, 236, 800, 20, CORAL_DEEP, stroke=INK, sw=2))
    d.add(rect(0, 240, 800, 2, GOLD, stroke=None), rect(0, 250, 800, 2, GOLD, stroke=None))
    d.add(rect(0, 226, 800, 6, GOLD, stroke=INK, sw=2))
    d.add(base_floor(d, "#B9783A", 31, rug=(TEAL_DEEP, GOLD)))
    d.add(queue_rope(d, GOLD, CORAL_DEEP))
    # photo corner: velvet drape
    d.add(photo_corner_screen(d, mix(TEAL_DEEP, INK, 0.25), kind="panels"))
    d.add(wall_clock_mount(d))
    d.add(potted_plant(d, 760, 228, 0.8, TEAL))
    return d


# --- zoom-in haze -------------------------------------------------------------

@pic("dark")
def dark(w, h):
    d = Svg(w, h)
    # Additive: only the light shapes show. Soft beams from the top and a
    # gentle glow behind the title.
    glow = d.radial([(0, WHITE, 0.5), (0.5, WHITE, 0.18), (1, WHITE, 0)])
    d.add(elem("ellipse", cx="400", cy="210", rx="420", ry="260", fill=glow))
    beam = d.linear([(0, "#FFF4D0", 0.35), (1, "#FFF4D0", 0)])
    for x, a in ((150, 18), (400, 0), (650, -18)):
        d.add(elem("path", d="M%d -20 l-70 640 h140 Z" % x, fill=beam,
                   transform=rotate(a, x, -20)))
    return d


# --- sky pieces of the beach studio --------------------------------------------

@pic("sun")
def sun(w, h):
    d = Svg(w, h)
    c = 64
    halo = d.radial([(0, YELLOW, 0.55), (0.7, YELLOW, 0.25), (1, YELLOW, 0)])
    d.add(elem("circle", cx=c, cy=c, r="62", fill=halo))
    for i in range(12):
        a = i * 30
        d.add(group([shaded(d, rrect_d(-6, -60, 12, 18, 6), "#FFB833", sw=2.5, shade_w=2, light_w=0)],
                    transform="translate(%d %d) rotate(%d)" % (c, c, a)))
    d.add(shaded_circle(d, c, c, 36, YELLOW, shade_col="#F5B82E"))
    # friendly face on the visible lower half
    d.add(path("M50 80 q14 12 28 0", None, INK, 3))
    d.add(circle(52, 68, 3.2, INK, stroke=None), circle(76, 68, 3.2, INK, stroke=None))
    d.add(circle(44, 78, 5, CORAL, stroke=None, opacity=0.45),
          circle(84, 78, 5, CORAL, stroke=None, opacity=0.45))
    return d


@pic("cloud1")
def cloud1(w, h):
    d = Svg(w, h)
    d.add(shaded(d, cloud_d(64, 42, 116, 64, bumps=3), WHITE, union=True,
                 shade_col="#DDEBF5", light_col=WHITE))
    return d
