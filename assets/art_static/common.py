"""Pieces shared by the static pictures: registration, recurring props
(coins, frames, stars, wood) and the colours of the three studios."""

import math
import os
import sys

sys.path.insert(0, os.path.abspath(os.path.join(os.path.dirname(__file__), "..")))

from artlib import *  # noqa: E402,F401,F403
from artlib import (Svg, elem, group, rect, circle, ellipse, path, polygon,  # noqa: E402
                    line, text, translate, rotate, scale, num, poly_d, rrect_d,
                    ellipse_d, circle_d, star_d, rounded_star_d, blob_d, cloud_d,
                    shaded, shaded_rect, shaded_ellipse, shaded_circle,
                    shaded_poly, shaded_blob, flat, gloss, soft_shadow,
                    drop_shadow, mix, shade, light, darken, lighten,
                    CREAM, HONEY, HONEY_SHADE, TEAL, CORAL, YELLOW, GREEN, SKY,
                    INK, WHITE, BLACK, OUTLINE, FONT_UI, FONT_DISPLAY, FONT_FUN,
                    FONT_ROUND)

# name -> (function, post-processing or None); filled by @pic
REGISTRY = {}


def pic(name, post=None):
    """Register the drawing function of one picture. The function gets
    (w, h) and returns an Svg of that size."""
    def wrap(fn):
        REGISTRY[name] = (fn, post)
        return fn
    return wrap


# Extra colours, all mixed from the palette.
GOLD = "#FFC233"
GOLD_DEEP = "#E89B1C"
SILVER = "#D9E2E8"
CORAL_DEEP = mix(CORAL, "#C0392B", 0.4)
TEAL_DEEP = mix(TEAL, INK, 0.3)
SKY_DEEP = mix(SKY, "#2E7FC0", 0.5)
GREEN_DEEP = mix(GREEN, "#2E6B30", 0.5)
PLUM = "#9B5DE5"
PINK = "#FF9EBB"
GREY = "#B8B0A6"
STEEL = "#7D8A96"
PAPER = "#FFFDF7"
CHARCOAL = mix(INK, "#555555", 0.35)

# The backdrop colours of the game: white, red, green, blue.
BACKDROP = {1: "#FFFFFF", 2: "#FF0000", 3: "#00FF00", 4: "#0000FF"}
# How the four backdrops are painted (recognisably those colours, but in
# the friendly palette).
BACKDROP_ART = {1: "#FFFDF7", 2: "#FF4B3E", 3: "#4CCB5A", 4: "#3C7CF0"}


def wood_planks(doc, x, y, w, h, base=HONEY, plank=24, vertical=False,
                seed=1, outline=True, grain=True):
    """Rows of planks filling a rectangle (floors, counters, crates)."""
    items = [rect(x, y, w, h, base, stroke=None)]
    rng = Lcg(seed)
    dark = shade(base, 0.22)
    lite = light(base, 0.25)
    if not vertical:
        rows = int(math.ceil(h / plank))
        for r in range(rows):
            yy = y + r * plank
            hh = min(plank, y + h - yy)
            tone = [base, mix(base, dark, 0.35), mix(base, lite, 0.4)][rng.next(3)]
            items.append(rect(x, yy, w, hh, tone, stroke=None))
            items.append(rect(x, yy, w, 2, lite, stroke=None, opacity=0.6))
            items.append(line(x, yy + hh, x + w, yy + hh, dark, 2))
            # butt joints, staggered
            off = rng.next(plank * 4)
            xx = x + off
            while xx < x + w:
                items.append(line(xx, yy + 1, xx, yy + hh - 1, dark, 2))
                xx += plank * 5 + rng.next(plank * 3)
            if grain:
                for _ in range(max(1, int(w / 160))):
                    gx = x + rng.next(max(1, int(w - 40)))
                    gy = yy + hh * (0.35 + 0.3 * rng.next(100) / 100)
                    items.append(path("M%s %s q12 -3 24 0 t24 0" % (num(gx), num(gy)),
                                      None, dark, 1.2, opacity=0.45))
    else:
        cols = int(math.ceil(w / plank))
        for c in range(cols):
            xx = x + c * plank
            ww = min(plank, x + w - xx)
            tone = [base, mix(base, dark, 0.35), mix(base, lite, 0.4)][rng.next(3)]
            items.append(rect(xx, y, ww, h, tone, stroke=None))
            items.append(rect(xx, y, 2, h, lite, stroke=None, opacity=0.6))
            items.append(line(xx + ww, y, xx + ww, y + h, dark, 2))
    clip = doc.clip(rrect_d(x, y, w, h))
    out = [group(items, clip_path=clip)]
    if outline:
        out.append(rect(x, y, w, h, None))
    return group(out)


class Lcg:
    """Tiny fixed-seed random numbers, so pictures never change by chance."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self, n):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.s >> 8) % max(1, n)

    def uniform(self, a, b):
        return a + (b - a) * self.next(10000) / 10000.0


def coin(doc, cx, cy, r, base=GOLD, sw=OUTLINE, mark="$"):
    """A gold coin seen from the front, with a dollar mark."""
    items = [shaded_circle(doc, cx, cy, r, base, sw=sw)]
    items.append(circle(cx, cy, r * 0.72, None, shade(base, 0.35), max(1, sw * 0.5)))
    if mark:
        items.append(text(cx, cy + r * 0.42, mark, r * 1.15, shade(base, 0.45),
                          font=FONT_DISPLAY))
    return group(items)


def dollar_bill(doc, x, y, w, h, angle=0, sw=OUTLINE):
    """A green banknote."""
    base = "#8FD694"
    items = [shaded_rect(doc, x, y, w, h, base, r=h * 0.12, sw=sw),
             rect(x + w * 0.08, y + h * 0.15, w * 0.84, h * 0.7, None, r=h * 0.1,
                  stroke=GREEN_DEEP, sw=max(1, sw * 0.5)),
             circle(x + w / 2, y + h / 2, h * 0.26, light(base, 0.3), GREEN_DEEP,
                    max(1, sw * 0.5)),
             text(x + w / 2, y + h / 2 + h * 0.15, "$", h * 0.42, GREEN_DEEP,
                  font=FONT_DISPLAY)]
    return group(items, transform=rotate(angle, x + w / 2, y + h / 2) if angle else None)


def sparkle_d(cx, cy, r, thin=0.22):
    """Four-pointed twinkle."""
    pts = []
    for i in range(8):
        a = math.pi / 4 * i
        rr = r if i % 2 == 0 else r * thin
        pts.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
    return blob_d(pts, tension=0.15)


def sparkle(cx, cy, r, fill=WHITE, stroke=None, sw=2, opacity=None):
    return path(sparkle_d(cx, cy, r), fill, stroke, sw, opacity=opacity)


def camera_icon(doc, cx, cy, w, body=CORAL, sw=OUTLINE, lens=SKY):
    """A chunky cartoon camera centred on (cx, cy), w wide."""
    h = w * 0.68
    x, y = cx - w / 2, cy - h / 2 + w * 0.06
    items = [
        shaded_rect(doc, x + w * 0.14, y - w * 0.12, w * 0.3, w * 0.18, CHARCOAL,
                    r=w * 0.04, sw=sw),
        shaded_rect(doc, x + w * 0.7, y - w * 0.08, w * 0.16, w * 0.12, YELLOW,
                    r=w * 0.03, sw=sw),
        shaded_rect(doc, x, y, w, h, body, r=w * 0.12, sw=sw),
        rect(x, y + h * 0.36, w, h * 0.3, shade(body, 0.18), stroke=None, opacity=0.7),
        rect(x, y, w, h, None, r=w * 0.12, sw=sw),
        shaded_circle(doc, cx, y + h * 0.52, w * 0.27, CHARCOAL, sw=sw),
        shaded_circle(doc, cx, y + h * 0.52, w * 0.17, lens, sw=sw * 0.8),
        gloss(cx - w * 0.06, y + h * 0.44, w * 0.1, w * 0.05, -35, opacity=0.85),
    ]
    return group(items)


def ribbon_banner(doc, cx, cy, w, h, base=CORAL, sw=OUTLINE):
    """A ribbon banner with folded tails, centred on (cx, cy)."""
    tail = h * 0.9
    x0, x1 = cx - w / 2, cx + w / 2
    y0, y1 = cy - h / 2, cy + h / 2
    dark = shade(base, 0.35)
    left_tail = poly_d([(x0 + tail * 0.4, y0 + h * 0.3), (x0 - tail, y0 + h * 0.3),
                        (x0 - tail * 0.6, y0 + h * 0.3 + h * 0.5),
                        (x0 - tail, y1 + h * 0.3), (x0 + tail * 0.4, y1 + h * 0.3)])
    right_tail = poly_d([(x1 - tail * 0.4, y0 + h * 0.3), (x1 + tail, y0 + h * 0.3),
                         (x1 + tail * 0.6, y0 + h * 0.3 + h * 0.5),
                         (x1 + tail, y1 + h * 0.3), (x1 - tail * 0.4, y1 + h * 0.3)])
    items = [path(left_tail, dark, INK, sw), path(right_tail, dark, INK, sw),
             shaded_rect(doc, x0, y0, w, h, base, r=h * 0.15, sw=sw)]
    return group(items)


def laurel(doc, cx, cy, r, side=1, leaves=6, base=GREEN, sw=2, start=-60, step=22):
    """Half a laurel wreath around (cx, cy); side -1 = left, 1 = right.
    Leaves run along the circle from the angle start (degrees, 0 = level
    with the centre, negative = below) upwards, each along the tangent."""
    items = [path("M%s %s A%s %s 0 0 %d %s %s" % (
        num(cx + side * r * math.cos(math.radians(start))), num(cy - r * math.sin(math.radians(start))),
        num(r), num(r), 0 if side > 0 else 1,
        num(cx + side * r * math.cos(math.radians(start + step * (leaves - 1)))),
        num(cy - r * math.sin(math.radians(start + step * (leaves - 1))))), None, shade(base, 0.4), 2.5)]
    for i in range(leaves):
        a = math.radians(start + i * step)
        px, py = cx + side * r * math.cos(a), cy - r * math.sin(a)
        rot = side * -math.degrees(a) + side * 28
        leaf = shaded_ellipse(doc, 0, 0, r * 0.1, r * 0.21, base, sw=sw, shade_w=2, light_w=2)
        items.append(group([leaf], transform="translate(%s %s) rotate(%s)" % (num(px), num(py), num(rot))))
    return group(items)


HERO_SKIN = "#F6C9A0"
HERO_HAIR = "#B5432A"


def hero_figure(doc, x, y, s=1.0, arms="down", wink=False, facing=0, legs="stand"):
    """The photographer, full figure about 190 px tall at s=1; feet at (x, y).
    arms: "down", "up" (cheering), "camera" (holding it up), "point" (right)."""
    skin, hair = HERO_SKIN, HERO_HAIR
    it = []
    # legs
    if legs == "run":
        it += [path("M-8 -62 L-24 -30 L-36 -8", None, INK, 17), path("M-8 -62 L-24 -30 L-36 -8", None, TEAL, 11),
               path("M8 -62 L18 -32 L14 -4", None, INK, 17), path("M8 -62 L18 -32 L14 -4", None, TEAL, 11),
               shaded_ellipse(doc, -40, -6, 13, 7, CORAL, sw=2.5), shaded_ellipse(doc, 18, -3, 13, 7, CORAL, sw=2.5)]
    else:
        for lx in (-12, 12):
            it += [line(lx, -62, lx, -10, INK, 17), line(lx, -62, lx, -10, TEAL, 11),
                   shaded_ellipse(doc, lx + (-3 if lx < 0 else 3), -6, 13, 7, CORAL, sw=2.5)]
    # arms behind the body when down
    arm_l = {"down": "M-22 -110 Q-34 -86 -30 -66", "up": "M-22 -112 Q-40 -140 -34 -166",
             "camera": "M-22 -110 Q-38 -96 -16 -98", "point": "M-22 -110 Q-34 -86 -30 -66"}[arms]
    arm_r = {"down": "M22 -110 Q34 -86 30 -66", "up": "M22 -112 Q40 -140 34 -166",
             "camera": "M22 -110 Q38 -96 16 -98", "point": "M22 -112 Q46 -118 62 -128"}[arms]
    for a in (arm_l, arm_r):
        it += [path(a, None, INK, 15), path(a, None, skin, 9)]
    # body: yellow shirt, teal overalls
    it.append(shaded_rect(doc, -26, -122, 52, 44, YELLOW, r=14, sw=3, shade_w=4, light_w=3))
    it.append(shaded(doc, poly_d([(-24, -96), (24, -96), (26, -58), (-26, -58)]), TEAL, sw=3, shade_w=4, light_w=3))
    it.append(circle(-16, -94, 3, "#FFC233", INK, 1.5))
    it.append(circle(16, -94, 3, "#FFC233", INK, 1.5))
    # head
    it.append(shaded(doc, blob_d([(-36, -140), (-36, -176), (0, -196), (36, -176), (36, -140), (0, -132)], 0.5), hair))
    it.append(shaded_ellipse(doc, 0, -158, 27, 28, skin, sw=3, shade_w=4, light_w=3))
    it.append(shaded(doc, blob_d([(-30, -158), (-28, -180), (0, -192), (28, -180), (30, -158), (14, -172),
                                  (-6, -168), (-20, -170)], 0.4), hair, sw=3, shade_w=3, light_w=2))
    ex = facing * 5
    it.append(ellipse(-10 + ex, -156, 3.6, 4.6, INK, stroke=None))
    if wink:
        it.append(path("M%s -156 q6 -5 12 0" % num(4 + ex), None, INK, 2.5))
    else:
        it.append(ellipse(10 + ex, -156, 3.6, 4.6, INK, stroke=None))
    it.append(path("M%s -145 q8 8 16 0" % num(-8 + ex), None, INK, 2.5))
    it.append(ellipse(-18 + ex, -147, 5, 3, CORAL, stroke=None, opacity=0.45))
    it.append(ellipse(18 + ex, -147, 5, 3, CORAL, stroke=None, opacity=0.45))
    if arms == "camera":
        it.append(camera_icon(doc, 0, -100, 40, CORAL))
    return group(it, transform="translate(%s %s) scale(%s)" % (num(x), num(y), num(s)))


def person(doc, x, y, s, shirt, hair, skin="#F6C9A4", mood="smile", hat=None, legs=TEAL):
    """A simple customer, feet at (x, y), about 150 px tall at s=1."""
    it = []
    for lx in (-9, 9):
        it += [line(lx, -50, lx, -8, INK, 14), line(lx, -50, lx, -8, legs, 8),
               shaded_ellipse(doc, lx, -5, 10, 6, CHARCOAL, sw=2.5, shade_w=2, light_w=0)]
    it += [path("M-20 -96 Q-30 -74 -26 -54", None, INK, 13), path("M-20 -96 Q-30 -74 -26 -54", None, skin, 7),
           path("M20 -96 Q30 -74 26 -54", None, INK, 13), path("M20 -96 Q30 -74 26 -54", None, skin, 7)]
    it.append(shaded_rect(doc, -22, -104, 44, 58, shirt, r=14, sw=3, shade_w=4, light_w=3))
    it.append(shaded_ellipse(doc, 0, -124, 22, 23, skin, sw=3, shade_w=4, light_w=3))
    it.append(path("M-22 -126 Q-22 -152 0 -150 Q22 -152 22 -126 Q12 -138 0 -136 Q-12 -138 -22 -126 Z",
                   hair, INK, 3))
    if hat:
        it.append(shaded(doc, "M-30 -138 H30 Q20 -146 16 -150 V-160 H-16 V-150 Q-20 -146 -30 -138 Z", hat, sw=3))
    it.append(ellipse(-8, -122, 3, 4, INK, stroke=None))
    it.append(ellipse(8, -122, 3, 4, INK, stroke=None))
    mouth = {"smile": "M-7 -112 q7 7 14 0", "open": "M-6 -113 q6 9 12 0 Z", "flat": "M-6 -111 h12",
             "think": "M-5 -111 q5 -3 10 0"}[mood]
    it.append(path(mouth, "#B33A3A" if mood == "open" else None, INK, 2.5))
    return group(it, transform="translate(%s %s) scale(%s)" % (num(x), num(y), num(s)))


def speech_bubble(doc, x, y, w, h, tail=None, fill=WHITE, sw=OUTLINE):
    """Rounded speech bubble; tail = (tx, ty) point it points to."""
    body = rrect_d(x, y, w, h, min(28, h / 2))
    items = []
    if tail:
        tx, ty = tail
        bx = min(max(tx, x + 30), x + w - 30)
        by = y if ty < y else y + h
        td = poly_d([(bx - 14, by), (tx, ty), (bx + 14, by)])
        items.append(path(body + " " + td, INK, INK, sw * 2))
        items.append(path(body, fill, None))
        items.append(path(td, fill, None))
    else:
        items.append(path(body, fill, INK, sw))
    return group(items)


def caption_box(doc, x, y, w, h, fill=mix(YELLOW, WHITE, 0.55)):
    return group([rect(x + 4, y + 5, w, h, INK, r=6, stroke=None, opacity=0.25),
                  rect(x, y, w, h, fill, r=6)])
