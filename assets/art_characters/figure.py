"""The parametric cartoon figure shared by the customers and the hero.

A figure is drawn in front view, feet at the origin (y grows down, so the head
is at negative y). `Style` says who it is (body, skin, hair, clothes, extras);
`Pose` says what it is doing in one frame (squash, bob, arm and leg angles,
face). The caller places the origin at the bottom centre of the frame.
"""

import math
from dataclasses import dataclass, replace

from svgkit import (CORAL, CREAM, HONEY_D, INK, OUTLINE, WHITE, YELLOW, ellipse_d, f, light, mix, rrect_d,
                    rot, shade, smooth)

BLUSH = "#FF8A7A"


@dataclass
class Style:
    build: str = "adult"          # adult, child, tall, stout
    skin: str = "#F6C9A0"
    hair: str = "short"
    hair_colour: str = "#6B4226"
    top: str = "tee"              # tee, sweater, hoodie, jacket, dress, gown, tux, coat, overalls
    top_colour: str = CORAL
    top_colour2: str = WHITE      # stripes, shirt under a jacket, apron, dots
    sleeves: str = "short"        # short, long
    bottom: str = "pants"         # pants, shorts, skirt, none
    bottom_colour: str = "#4A6FA5"
    shoes: str = INK
    extras: tuple = ()
    hunch: float = 0.0            # the old man leans forward a little


@dataclass
class Pose:
    dx: float = 0.0
    dy: float = 0.0               # negative lifts the whole figure (jumps)
    squash: float = 1.0           # < 1 squashes, > 1 stretches (about the feet)
    lean: float = 0.0             # degrees, the upper body about the hips
    bob: float = 0.0              # upper body down (+) or up (-) without moving the feet
    head_tilt: float = 0.0
    head_dy: float = 0.0
    bow: float = 0.0              # 0..1 bending forward (front view: head drops, face hides)
    la: float = 8.0               # left (viewer's) arm: upper arm angle from hanging, outward positive
    lb: float = 6.0               # left forearm bend relative to the upper arm
    ra: float = 8.0
    rb: float = 6.0
    arms_front: bool = True
    lback: bool = False           # left arm goes behind the head (hand in the hair)
    lfoot: float = 0.0            # foot lift in px
    rfoot: float = 0.0
    lspread: float = 0.0          # foot moved outward in px
    rspread: float = 0.0
    eyes: str = "open"            # open, blink, happy, closed, angry, wide, squeeze
    look: float = 0.0             # pupils sideways
    brows: str = "neutral"        # neutral, up, angry, worried, none
    mouth: str = "smile"          # smile, grin, laugh, open, flat, frown, grit, o, smirk, tongue
    red: float = 0.0              # anger flush 0..1
    cane_dx: float = 0.0          # cane tip offset (taps)
    thumb: bool = False           # right hand gives a thumbs up
    coin: bool = False            # the waving hand shows the coin it pays with
    prop: float = 0.0             # free parameter for an extra (music player bob, bag swing)
    # Continuous face parameters: neighbouring frames differ by a little of
    # each, so a frame blended over the next reads as motion, not a ghost.
    lid: float = 0.0              # upper lids down, 0 open .. 1 shut ("open" eyes only)
    slant: float = 0.0            # lids lower at the nose (a glare)
    squint: float = 0.0           # lower lids pushed up by the cheeks (a laugh)
    gape: float = 0.0             # "curve" mouth: 0 closed line .. 1 wide open
    bend: float = 1.0             # "curve" mouth: 1 smile .. -1 frown
    brow_up: float = 0.0          # "neutral" brows raised and arched
    frown: float = 0.0            # "neutral" brows drawn together and down


NEUTRAL = Pose()


def pose(**kw):
    return replace(NEUTRAL, **kw)


# Body measures per build: leg, torso, head radius, shoulder and hip half widths,
# upper arm, forearm, limb widths.
MEASURES = {
    "adult": dict(L=44, T=40, R=31, SW=23, HW=19, UA=23, FA=21, AW=12, LW=14),
    "tall": dict(L=54, T=42, R=28.5, SW=20, HW=17, UA=25, FA=23, AW=11, LW=13),
    "child": dict(L=32, T=34, R=29.5, SW=19, HW=17, UA=19, FA=17, AW=11, LW=13),
    "stout": dict(L=42, T=42, R=31, SW=26, HW=24, UA=22, FA=20, AW=13, LW=15),
}


def arm_points(side, sx, sy, a, b, ua, fa):
    """Shoulder, elbow, hand for an arm; side -1 left, +1 right; angles in
    degrees from hanging straight down, positive outward."""
    a1 = math.radians(a)
    ex = sx + side * ua * math.sin(a1)
    ey = sy + ua * math.cos(a1)
    a2 = math.radians(a + b)
    hx = ex + side * fa * math.sin(a2)
    hy = ey + fa * math.cos(a2)
    return (sx, sy), (ex, ey), (hx, hy)


class Figure:
    def __init__(self, style):
        self.s = style
        self.m = MEASURES[style.build]

    # ------------------------------------------------------------------
    def draw(self, svg, p, ox, oy, k=(1.0, 1.0)):
        """k scales the whole figure (across, up) about its feet."""
        s, m = self.s, self.m
        sq = p.squash
        sxk = 1.0 / math.sqrt(sq)
        svg.open(transform="translate(%s,%s) scale(%s,%s)" % (f(ox + p.dx * k[0]), f(oy + p.dy * k[1]),
                                                             f(sxk * k[0]), f(sq * k[1])))

        L, T, R = m["L"], m["T"], m["R"]
        hip_y = -L
        bowT = T * (1.0 - 0.22 * p.bow)
        sh_y = hip_y - bowT + p.bob
        head_cy = sh_y - 4 - R + p.head_dy + 14 * p.bow + 4 * s.hunch
        self.hip_y, self.sh_y, self.head_cy = hip_y, sh_y, head_cy

        # Back layer: long hair, ponytails, things carried behind.
        svg.open(transform="rotate(%s 0 %s)" % (f(p.lean), f(hip_y)))
        svg.open(transform="rotate(%s 0 %s)" % (f(p.head_tilt), f(head_cy + R * 0.6)))
        self.back_hair(svg, p, head_cy)
        svg.close()
        svg.close()

        if "cane" in s.extras:
            self.cane(svg, p)
        self.legs(svg, p, hip_y)
        svg.open(transform="rotate(%s 0 %s)" % (f(p.lean + s.hunch * 6), f(hip_y)))
        if not p.arms_front:
            self.arms(svg, p, (-1, 1))
        self.torso(svg, p, hip_y, sh_y)
        if p.lback and p.arms_front:
            self.arms(svg, p, (-1,))     # hand behind the head
        svg.open(transform="rotate(%s 0 %s)" % (f(p.head_tilt), f(head_cy + R * 0.6)))
        self.head(svg, p, head_cy)
        svg.close()
        if p.arms_front:
            self.arms(svg, p, (1,) if p.lback else (-1, 1))
        svg.close()
        svg.close()

    # ------------------------------------------------------------------
    def legs(self, svg, p, hip_y):
        s, m = self.s, self.m
        lw = m["LW"]
        gown = s.top == "gown"
        for side, lift, spread in ((-1, p.lfoot, p.lspread), (1, p.rfoot, p.rspread)):
            hx = side * (m["HW"] * 0.48)
            fx = side * (m["HW"] * 0.55 + spread)
            fy = -lift - 5
            knee = ((hx + fx) / 2 + side * lift * 0.25, (hip_y + fy) / 2)
            if gown:
                svg.ellipse(fx + side * 3, fy + 2, 10, 5.5, s.shoes)
                continue
            leg_colour = s.skin
            if s.bottom == "pants" or s.top == "overalls":
                leg_colour = s.bottom_colour
            if "tights" in s.extras:
                leg_colour = s.bottom_colour if s.bottom != "skirt" else mix(s.skin, INK, 0.55)
            svg.limb([(hx, hip_y + 4), knee, (fx, fy)], lw, leg_colour)
            if s.bottom == "shorts":
                svg.limb([(hx, hip_y + 2), (hx + (knee[0] - hx) * 0.6, hip_y + (knee[1] - hip_y) * 0.75)],
                         lw + 5, s.bottom_colour)
            if "socks" in s.extras:
                svg.limb([(fx, fy - 9), (fx, fy - 1)], lw - 1, WHITE, sh=False)
            # Shoe: rounded, toes turned a little outward.
            heel = "heels" in s.extras
            if heel:
                svg.path(smooth([(fx - 7 + side * 2, fy - 3), (fx + 7 + side * 3, fy - 2), (fx + 9 + side * 3, fy + 4),
                                 (fx - 6 + side * 2, fy + 5)]), s.shoes, INK, OUTLINE)
            else:
                svg.blob(ellipse_d(fx + side * 3, fy + 1.5, 11.5, 6.5), s.shoes, shade_off=(-2, -2.5))

    # ------------------------------------------------------------------
    def torso(self, svg, p, hip_y, sh_y):
        s, m = self.s, self.m
        SW, HW = m["SW"], m["HW"]
        top = s.top
        c, c2 = s.top_colour, s.top_colour2
        # Neck.
        svg.path(rrect_d(-6, sh_y - 10, 12, 14, 4), s.skin, INK, OUTLINE)

        if s.bottom == "skirt" and top not in ("dress", "gown"):
            sk_y = hip_y - 6
            d = smooth([(-HW - 1, sk_y), (HW + 1, sk_y), (HW + 10, hip_y + 20), (0, hip_y + 23),
                        (-HW - 10, hip_y + 20)])
            svg.blob(d, s.bottom_colour, glint=(-HW + 2, hip_y + 6, 4, 8, 20))
        if s.bottom == "pants" and top not in ("dress", "gown", "overalls"):
            svg.blob(rrect_d(-HW, hip_y - 8, 2 * HW, 16, 6), s.bottom_colour, shade_off=(-3, -3))

        if top == "gown":
            # Long gown down to the floor: a tall bell.
            d = smooth([(-SW + 2, sh_y + 2), (SW - 2, sh_y + 2), (HW - 2, hip_y - 6), (HW + 16, -8),
                        (HW + 12, -1), (0, 0), (-HW - 12, -1), (-HW - 16, -8), (-HW + 2, hip_y - 6)])
            svg.blob(d, c, glint=(-HW + 4, hip_y + 10, 4, 22, 8))
            svg.path(smooth([(-HW + 2, hip_y - 6), (0, hip_y - 1), (HW - 2, hip_y - 6)], closed=False), "none",
                     shade(c, 0.35), 3)
            return
        if top == "dress":
            d = smooth([(-SW + 2, sh_y + 2), (SW - 2, sh_y + 2), (HW + 1, hip_y - 8), (HW + 13, hip_y + 22),
                        (0, hip_y + 26), (-HW - 13, hip_y + 22), (-HW - 1, hip_y - 8)])
            svg.blob(d, c, glint=(-HW + 2, hip_y - 12, 4, 10, 10))
            if "dots" in s.extras:
                for (x, y) in ((-10, hip_y + 8), (8, hip_y + 14), (-2, hip_y - 4), (13, hip_y - 14),
                               (-14, hip_y - 20), (2, hip_y + 19), (-16, hip_y + 16)):
                    svg.circle(x, y, 2.6, c2, None)
            if "belt" in s.extras:
                svg.path(rrect_d(-HW - 1, hip_y - 12, 2 * HW + 2, 6, 2), c2, INK, 2)
            return

        # Upper-body garments.
        d = smooth([(-SW, sh_y + 9), (-SW + 9, sh_y), (SW - 9, sh_y), (SW, sh_y + 9), (HW + 1, hip_y - 4),
                    (HW - 4, hip_y + 3), (-HW + 4, hip_y + 3), (-HW - 1, hip_y - 4)])
        if top in ("jacket", "tux", "coat"):
            svg.blob(d, c, glint=(-SW + 7, sh_y + 12, 3.5, 9, 15))
            # Shirt front and lapels.
            v = smooth([(-8, sh_y + 1), (8, sh_y + 1), (3, hip_y - 14), (-3, hip_y - 14)])
            svg.path(v, c2, INK, 2.5)
            lap = shade(c, 0.12)
            svg.path("M%s,%s L%s,%s L%s,%s Z" % (f(-9), f(sh_y + 1), f(-3), f(hip_y - 12), f(-14), f(sh_y + 14)),
                     lap, INK, 2.5)
            svg.path("M%s,%s L%s,%s L%s,%s Z" % (f(9), f(sh_y + 1), f(3), f(hip_y - 12), f(14), f(sh_y + 14)),
                     lap, INK, 2.5)
            if top == "coat":
                for by in (hip_y - 8, hip_y - 18):
                    svg.circle(-7, by, 2.2, shade(c, 0.4), None)
        elif top == "overalls":
            svg.blob(d, c2, glint=(-SW + 7, sh_y + 12, 3.5, 9, 15))
            bib = rrect_d(-15, sh_y + 12, 30, hip_y - sh_y - 8, 5)
            svg.blob(bib, c, shade_off=(-3, -3))
            svg.line([(-15, sh_y + 14), (-SW + 6, sh_y + 2)], INK, 7)
            svg.line([(-15, sh_y + 14), (-SW + 6, sh_y + 2)], c, 3.5)
            svg.line([(15, sh_y + 14), (SW - 6, sh_y + 2)], INK, 7)
            svg.line([(15, sh_y + 14), (SW - 6, sh_y + 2)], c, 3.5)
            svg.path(rrect_d(-8, sh_y + 20, 16, 10, 3), shade(c, 0.15), INK, 2)
        else:
            svg.blob(d, c, glint=(-SW + 7, sh_y + 12, 3.5, 9, 15))
            if "stripes" in s.extras:
                for yy in (sh_y + 17, sh_y + 29):
                    svg.path(rrect_d(-SW + 1, yy, 2 * SW - 2, 5, 2), c2, None)
            if top == "hoodie":
                svg.path(smooth([(-SW + 3, sh_y + 3), (-10, sh_y - 3), (10, sh_y - 3), (SW - 3, sh_y + 3),
                                 (10, sh_y + 9), (-10, sh_y + 9)]), shade(c, 0.18), INK, 2.5)
                svg.line([(-4, sh_y + 8), (-5, sh_y + 20)], WHITE, 2)
                svg.line([(4, sh_y + 8), (5, sh_y + 20)], WHITE, 2)
                svg.path(rrect_d(-13, hip_y - 18, 26, 10, 4), shade(c, 0.12), INK, 2)
            if top == "sweater":
                svg.path(smooth([(-9, sh_y + 1), (9, sh_y + 1), (0, sh_y + 12)]), c2, INK, 2.5)
                svg.path(rrect_d(-HW + 1, hip_y - 6, 2 * HW - 2, 7, 3), shade(c, 0.15), None)
            if top == "tee":
                svg.path(smooth([(-8, sh_y + 1), (8, sh_y + 1), (0, sh_y + 7)], closed=True), s.skin, INK, 2)
            if top == "blouse":
                svg.path(smooth([(-10, sh_y), (0, sh_y + 9), (10, sh_y), (0, sh_y + 3)]), c2, INK, 2)
        if "apron" in s.extras:
            ap = smooth([(-14, sh_y + 10), (14, sh_y + 10), (HW - 1, hip_y + 6), (-HW + 1, hip_y + 6)])
            svg.blob(ap, s.top_colour2, shade_off=(-3, -3))
            svg.path(rrect_d(-8, hip_y - 16, 16, 9, 3), shade(s.top_colour2, 0.12), INK, 2)
        if "tie" in s.extras:
            svg.path(smooth([(-3, sh_y + 2), (3, sh_y + 2), (5, hip_y - 18), (0, hip_y - 13), (-5, hip_y - 18)]),
                     s.top_colour2 if top != "jacket" else CORAL, INK, 2)
        if "bowtie" in s.extras:
            bx, by = 0, sh_y + 4
            svg.path("M%s,%s L%s,%s L%s,%s Z" % (f(bx), f(by), f(bx - 10), f(by - 5), f(bx - 10), f(by + 5)), CORAL,
                     INK, 2)
            svg.path("M%s,%s L%s,%s L%s,%s Z" % (f(bx), f(by), f(bx + 10), f(by - 5), f(bx + 10), f(by + 5)), CORAL,
                     INK, 2)
            svg.circle(bx, by, 2.6, shade(CORAL, 0.2), INK, 1.5)
        if "rose" in s.extras:
            svg.circle(-11, sh_y + 12, 4.5, CORAL, INK, 2)
            svg.path("M%s,%s q3,-2 5,1" % (f(-13), f(sh_y + 12)), "none", shade(CORAL, 0.4), 1.5)
        if "chain" in s.extras:
            svg.path(smooth([(-10, sh_y + 2), (0, sh_y + 17), (10, sh_y + 2)], closed=False), "none", INK, 5)
            svg.path(smooth([(-10, sh_y + 2), (0, sh_y + 17), (10, sh_y + 2)], closed=False), "none", YELLOW, 2.5)
            svg.circle(0, sh_y + 19, 4.5, YELLOW, INK, 2)
        if "necklace" in s.extras:
            for i in range(7):
                a = math.radians(200 + i * 23.3)
                svg.circle(11 * math.cos(a) * -1, sh_y + 3 + 8 * abs(math.sin(a)) + i * 0.0, 2.2, CREAM, INK, 1.2)
        if "camera" in s.extras:
            svg.path(smooth([(-12, sh_y + 1), (0, sh_y + 20), (12, sh_y + 1)], closed=False), "none", INK, 2.5)
            svg.blob(rrect_d(-11, sh_y + 18, 22, 15, 4), "#4B4B55", shade_off=(-2, -2))
            svg.circle(0, sh_y + 26, 5, SKYISH, INK, 2)
            svg.circle(-1.5, sh_y + 24.5, 1.4, WHITE, None)
        if "player" in s.extras:
            # A little music player clipped on the hoodie pocket, cable up to the phones.
            svg.path(smooth([(6, hip_y - 14), (14, sh_y + 12), (22, sh_y - 2), (26, self.head_cy + 8)],
                            closed=False), "none", INK, 1.6)
            svg.blob(rrect_d(2, hip_y - 22, 11, 15, 3), "#3E3E4A", shade_off=(-1.5, -1.5))
            svg.circle(7.5, hip_y - 12, 2.6, YELLOW, None)

    # ------------------------------------------------------------------
    def arms(self, svg, p, sides):
        s, m = self.s, self.m
        sh_y = self.sh_y
        ua, fa, aw = m["UA"], m["FA"], m["AW"]
        sleeve = s.top_colour
        if s.top in ("overalls",):
            sleeve = s.top_colour2
        long_sl = s.sleeves == "long"
        for side, a, b in ((-1, p.la, p.lb), (1, p.ra, p.rb)):
            if side not in sides:
                continue
            sx = side * (m["SW"] - 5)
            sp, ep, hp = arm_points(side, sx, sh_y + 6, a, b, ua, fa)
            if s.sleeves == "none":
                svg.limb([sp, ep, hp], aw - 1, s.skin)
            elif long_sl:
                svg.limb([sp, ep, hp], aw, sleeve)
            else:
                svg.limb([sp, ep, hp], aw - 1, s.skin)
                mid = (sp[0] + (ep[0] - sp[0]) * 0.45, sp[1] + (ep[1] - sp[1]) * 0.45)
                svg.limb([sp, mid], aw + 2, sleeve)
            handc = WHITE if "gloves" in s.extras else s.skin
            if p.thumb and side == 1:
                svg.path(rrect_d(hp[0] - 3.5, hp[1] - 15, 7, 14, 3.5), handc, INK, 2.5)
            svg.circle(hp[0], hp[1], 7.2, handc, INK, OUTLINE)
            if p.coin and a > 60:
                svg.circle(hp[0] + side * 2, hp[1] - 9, 6.5, YELLOW, INK, 2.5)
                svg.path("M%s,%s v6" % (f(hp[0] + side * 2), f(hp[1] - 12)), "none", HONEY_D, 1.8)
            if side == 1 and "cane" in s.extras:
                self.cane_hand = hp
            if side == -1 and "handbag" in s.extras:
                self.handbag(svg, ep, hp, p)

    def handbag(self, svg, ep, hp, p):
        # Hangs from the forearm, swinging a little with `prop`.
        bx = (ep[0] + hp[0]) / 2 + p.prop * 3
        by = (ep[1] + hp[1]) / 2 + 12
        svg.path(smooth([(bx - 7, by), (bx, by - 14), (bx + 7, by)], closed=False), "none", INK, 5)
        svg.path(smooth([(bx - 7, by), (bx, by - 14), (bx + 7, by)], closed=False), "none", self.s.top_colour2, 2.5)
        svg.blob(rrect_d(bx - 13, by - 2, 26, 19, 6), self.s.top_colour2, glint=(bx - 7, by + 3, 3, 4, 0))
        svg.path(rrect_d(bx - 3, by + 1, 6, 4, 1.5), YELLOW, INK, 1.5)

    def cane(self, svg, p):
        # Held by the right hand; the tip stands on the floor beside the foot.
        m, s = self.m, self.s
        _, _, hp = arm_points(1, m["SW"] - 5, self.sh_y + 6, p.ra, p.rb, m["UA"], m["FA"])
        top = rot(hp, p.lean + s.hunch * 6, (0.0, self.hip_y))
        top = (top[0], top[1] - 4)
        tip = (top[0] + 3 + p.cane_dx, -2 - p.prop)
        svg.line([tip, top], INK, 9)
        svg.line([tip, top], "#8A5A2B", 4.5)
        hook = "M%s,%s c0,-13 15,-13 15,-1" % (f(top[0]), f(top[1]))
        svg.path(hook, "none", INK, 9)
        svg.path(hook, "none", "#8A5A2B", 4.5)

    # ------------------------------------------------------------------
    def back_hair(self, svg, p, cy):
        s, R = self.s, self.m["R"]
        hc = s.hair_colour
        st = s.hair
        if st == "long":
            d = smooth([(-R - 2, cy - 6), (-R + 4, cy - R + 2), (0, cy - R - 3), (R - 4, cy - R + 2), (R + 2, cy - 6),
                        (R + 8, cy + R * 1.2), (R + 2, cy + R * 1.9), (0, cy + R * 1.75), (-R - 2, cy + R * 1.9),
                        (-R - 8, cy + R * 1.2)])
            svg.blob(d, hc, glint=(-R + 2, cy + R * 0.9, 3, 12, 5))
        elif st == "ponytail":
            d = smooth([(R * 0.4, cy - R * 0.7), (R + 14, cy - R * 0.6), (R + 20, cy + R * 0.4),
                        (R + 12, cy + R * 1.3), (R + 6, cy + R * 0.5), (R - 2, cy - 4)])
            svg.blob(d, hc, glint=(R + 12, cy - R * 0.2, 3, 8, -20))
            svg.circle(R + 2, cy - R * 0.55, 5, CORAL, INK, 2.5)
        elif st == "pigtails":
            for side in (-1, 1):
                d = smooth([(side * (R - 6), cy - R * 0.5), (side * (R + 14), cy - R * 0.2),
                            (side * (R + 18), cy + R * 0.6), (side * (R + 8), cy + R * 0.5),
                            (side * (R - 2), cy + R * 0.1)])
                svg.blob(d, hc, shade_off=(side * -3, -3))
        elif st == "bob":
            d = smooth([(-R - 5, cy - 8), (-R + 2, cy - R), (0, cy - R - 4), (R - 2, cy - R), (R + 5, cy - 8),
                        (R + 6, cy + R * 0.55), (R - 4, cy + R * 0.75), (-R + 4, cy + R * 0.75),
                        (-R - 6, cy + R * 0.55)])
            svg.blob(d, hc, shade_off=(-3, -3))
        elif st == "curly":
            for i in range(9):
                a = math.radians(-200 + i * 27.5)
                svg.circle((R + 3) * math.cos(a), cy + (R + 1) * math.sin(a) * 0.95, 10, hc, INK, OUTLINE)

    # ------------------------------------------------------------------
    def head(self, svg, p, cy):
        s, R = self.s, self.m["R"]
        skin = s.skin
        # Ears.
        for side in (-1, 1):
            svg.circle(side * (R - 1), cy + 3, 7, skin, INK, OUTLINE)
            svg.circle(side * (R - 1), cy + 3, 2.5, shade(skin, 0.2), None)
        # Face: a broad rounded head, slightly wider at the cheeks.
        d = smooth([(0, cy - R), (R * 0.82, cy - R * 0.72), (R, cy + R * 0.05), (R * 0.82, cy + R * 0.7),
                    (0, cy + R * 0.92), (-R * 0.82, cy + R * 0.7), (-R, cy + R * 0.05), (-R * 0.82, cy - R * 0.72)])
        svg.blob(d, skin, shade_off=(-5, -3), glint=(-R * 0.55, cy - R * 0.45, 5, 8, 30))
        if p.red > 0:
            svg.path(d, "#FF3B2F", None, opacity=0.42 * p.red)
        self.face(svg, p, cy)
        self.front_hair(svg, p, cy)
        self.headwear(svg, p, cy)

    def face(self, svg, p, cy):
        s, R = self.s, self.m["R"]
        dyb = 9 * p.bow
        ey = cy + R * 0.1 + dyb
        ex = R * 0.37
        # Cheeks.
        for side in (-1, 1):
            svg.ellipse(side * R * 0.6, ey + R * 0.3, 6.5, 4, BLUSH, None, opacity=0.55 + 0.3 * p.red)
        if "freckles" in s.extras:
            for side in (-1, 1):
                for (fx, fy) in ((0.52, 0.22), (0.62, 0.3), (0.5, 0.34)):
                    svg.circle(side * R * fx, ey + R * fy, 1.1, shade(s.skin, 0.45), None)
        # Eyes.
        eyes = p.eyes if p.bow < 0.6 else "closed"
        for side in (-1, 1):
            x = side * ex
            if eyes in ("open", "wide", "angry"):
                ry = 9.5 if eyes == "wide" else 8.5
                svg.ellipse(x, ey, 7, ry, WHITE, INK, 2.5)
                px = x + p.look * 2.5
                svg.circle(px, ey + 1, 4.6 if eyes != "wide" else 3.8, INK, None)
                svg.circle(px - 1.6, ey - 1.6, 1.6, WHITE, None)
                if "lashes" in s.extras:
                    svg.line([(x + side * 5, ey - 7), (x + side * 9, ey - 10)], INK, 2)
                    svg.line([(x + side * 7, ey - 4), (x + side * 11, ey - 6)], INK, 2)
                if eyes == "open" and (p.lid > 0.01 or p.slant > 0.01 or p.squint > 0.01):
                    self.lids(svg, p, x, side, ey, ry)
                if eyes == "angry":
                    # Lids pressed down toward the nose.
                    svg.path("M%s,%s L%s,%s L%s,%s Z" % (f(x - 8.5), f(ey - 10), f(x + 8.5), f(ey - 10),
                                                          f(x - side * 8.5), f(ey - 2 - 0)), s.skin if p.red <= 0
                             else mix(s.skin, "#FF3B2F", 0.42 * p.red), None)
                    svg.line([(x - side * 8, ey - 3.5), (x + side * 8, ey - 8.5)], INK, 2.5)
            elif eyes == "blink":
                svg.line([(x - 6, ey + 1), (x + 6, ey + 1)], INK, 3)
            elif eyes == "happy":
                svg.path("M%s,%s q6,-9 12,0" % (f(x - 6), f(ey + 2)), "none", INK, 3)
            elif eyes == "closed":
                svg.path("M%s,%s q6,6 12,0" % (f(x - 6), f(ey)), "none", INK, 3)
            elif eyes == "squeeze":
                svg.path("M%s,%s l%s,-4 l%s,-4" % (f(x - side * 6), f(ey + 4), f(side * 10), f(-side * 10)), "none",
                         INK, 3)
        # Glasses sit on the eyes.
        if "glasses" in s.extras:
            for side in (-1, 1):
                svg.circle(side * ex, ey, 10.5, "none", INK, 2.5)
            svg.line([(-ex + 10, ey - 1), (ex - 10, ey - 1)], INK, 2.5)
        if "sunglasses" in s.extras:
            for side in (-1, 1):
                d = smooth([(side * ex - 11, ey - 7), (side * ex + 11, ey - 7), (side * ex + 9, ey + 6),
                            (side * ex, ey + 8), (side * ex - 9, ey + 6)])
                svg.path(d, "#2A2230", INK, 2.5)
                svg.line([(side * ex - 5, ey - 3), (side * ex - 1, ey - 5)], "#9C8FB0", 2.2)
            svg.line([(-ex + 10, ey - 5), (ex - 10, ey - 5)], INK, 3)
        # Brows.
        by = ey - 13
        br = p.brows
        for side in (-1, 1):
            x = side * ex
            if br == "neutral" and (p.brow_up or p.frown):
                u, w = p.brow_up, p.frown
                xi, yi = x - side * 6.5, by - 4 * u + 6 * w
                xo, yo = x + side * 6.5, by - 4 * u - 2 * w
                svg.path("M%s,%s Q%s,%s %s,%s" % (f(xi), f(yi), f(x), f((yi + yo) / 2 - 4 - 2 * u + 4 * w), f(xo), f(yo)),
                         "none", INK, 2.8 + 0.8 * w)
            elif br == "neutral":
                svg.path("M%s,%s q%s,-4 %s,0" % (f(x - 6), f(by), f(6), f(12)), "none", INK, 2.8)
            elif br == "up":
                svg.path("M%s,%s q%s,-6 %s,0" % (f(x - 6), f(by - 4), f(6), f(12)), "none", INK, 2.8)
            elif br == "angry":
                svg.line([(x - side * 8, by - 1 + 5), (x + side * 7, by - 4)], INK, 3.5)
            elif br == "worried":
                svg.line([(x - side * 7, by - 4), (x + side * 7, by + 1)], INK, 3)
        if "sunglasses" in s.extras and p.brows == "angry":
            for side in (-1, 1):
                svg.line([(side * ex - side * 10, by + 3), (side * ex + side * 8, by - 3)], INK, 3.5)
        # Nose.
        svg.path("M%s,%s q3,3 0,5" % (f(-1), f(ey + R * 0.22)), "none", shade(s.skin, 0.35), 2.2)
        if "moustache" in s.extras:
            my = ey + R * 0.42
            mc = s.hair_colour if "grey" not in s.extras else "#E8E4DE"
            svg.path(smooth([(-15, my + 3), (-7, my - 3), (0, my), (7, my - 3), (15, my + 3), (7, my + 4), (0, my + 2),
                             (-7, my + 4)]), mc, INK, 2)
        if "beard" in s.extras:
            by2 = cy + R * 0.62 + dyb
            d = smooth([(-R * 0.8, cy + R * 0.25), (-R * 0.55, by2 + 6), (0, cy + R * 1.08), (R * 0.55, by2 + 6),
                        (R * 0.8, cy + R * 0.25), (R * 0.35, by2), (0, by2 + 2), (-R * 0.35, by2)])
            svg.path(d, s.hair_colour, INK, 2)
        self.mouth(svg, p, ey + R * 0.5)

    def lids(self, svg, p, x, side, ey, ry):
        """Upper lid of one eye lowered to `lid`, tipped down at the nose by
        `slant`: skin over the top of the eye and an ink lid line."""
        top = ey - ry
        inner = top + 2 * ry * max(0.0, min(1.0, p.lid + p.slant))
        outer = top + 2 * ry * max(0.0, min(1.0, p.lid - 0.3 * p.slant))
        xi, xo = x - side * 8.5, x + side * 8.5
        skin = self.s.skin if p.red <= 0 else mix(self.s.skin, "#FF3B2F", 0.42 * p.red)
        svg.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(xi), f(top - 3), f(xo), f(top - 3), f(xo), f(outer),
                                                      f(xi), f(inner)), skin, None)
        if p.lid > 0.01 or p.slant > 0.01:
            svg.line([(x - side * 7.5, inner), (x + side * 7.5, outer)], INK, 2.8)
        if p.squint > 0.01:
            # The lower lid arches up in the middle, the way laughing eyes do.
            bottom = ey + ry
            mid = bottom - 2 * ry * p.squint
            corner = bottom - 1.2 * ry * p.squint
            arch = "M%s,%s Q%s,%s %s,%s" % (f(x - 8), f(corner), f(x), f(2 * mid - corner), f(x + 8), f(corner))
            svg.path(arch + " L%s,%s L%s,%s Z" % (f(x + 8.5), f(bottom + 3), f(x - 8.5), f(bottom + 3)), skin, None)
            svg.path(arch, "none", INK, 2.8)

    def mouth(self, svg, p, my):
        lip = CORAL if "lipstick" in self.s.extras else INK
        mo = p.mouth
        if mo == "curve":
            # One shape from a closed smile or frown to a wide open laugh or shout.
            g, b = p.gape, p.bend
            w = 8 + 3 * g
            yc = my + 1 - 2.5 * b
            up = yc + 7 * b * (1 - g) - 2 * g
            low = yc + 7 * b + 18 * g
            if g < 0.04:
                svg.path("M%s,%s Q0,%s %s,%s" % (f(-w), f(yc), f(up), f(w), f(yc)), "none", lip, 3)
                return
            svg.path("M%s,%s Q0,%s %s,%s Q0,%s %s,%s Z" % (f(-w), f(yc), f(up), f(w), f(yc), f(low), f(-w), f(yc)),
                     "#7A2E2A", lip, 2.6)
            svg.ellipse(0, (yc + low) / 2 - 3.5 * g, w * 0.45 * g, 3.4 * g, "#FF8F8F", None)
            return
        if mo == "smile":
            svg.path("M%s,%s q8,7 16,0" % (f(-8), f(my - 1)), "none", lip, 3)
        elif mo == "smirk":
            svg.path("M%s,%s q8,4 14,-3" % (f(-6), f(my)), "none", lip, 3)
        elif mo == "flat":
            svg.line([(-6, my + 1), (6, my + 1)], INK, 3)
        elif mo == "frown":
            svg.path("M%s,%s q7,-6 14,0" % (f(-7), f(my + 3)), "none", INK, 3)
        elif mo == "o":
            svg.ellipse(0, my + 1, 4, 5, "#7A2E2A", INK, 2.5)
        elif mo in ("grin", "laugh", "open", "tongue"):
            w = 11 if mo != "open" else 8
            h = 11 if mo == "laugh" else 8
            d = "M%s,%s Q0,%s %s,%s Z" % (f(-w), f(my - 2), f(my - 2 + h * 2), f(w), f(my - 2))
            svg.path(d, "#7A2E2A", INK, 2.5)
            if mo in ("laugh", "tongue"):
                svg.ellipse(0, my + h * 0.6, w * 0.45, h * 0.35, "#FF8F8F", None)
            if mo == "grin":
                svg.path("M%s,%s L%s,%s L%s,%s Z" % (f(-w + 2), f(my - 1), f(w - 2), f(my - 1), f(0), f(my + 2)),
                         WHITE, None)
        elif mo == "grit":
            svg.path(rrect_d(-10, my - 3, 20, 9, 3.5), WHITE, INK, 2.5)
            svg.line([(-10, my + 1.5), (10, my + 1.5)], INK, 1.6)
            for x in (-5, 0, 5):
                svg.line([(x, my - 3), (x, my + 6)], INK, 1.4)

    def front_hair(self, svg, p, cy):
        s, R = self.s, self.m["R"]
        hc = s.hair_colour
        st = s.hair
        fr = cy - R * 0.38 + 8 * p.bow    # fringe line drops as the head bows
        if st in ("short", "spiky", "side", "slick", "ponytail", "pigtails", "long", "bob", "curly", "kid"):
            top = cy - R - 4
            pts = [(-R - 2, cy + 2), (-R - 1, cy - R * 0.55), (-R * 0.6, top + 3), (0, top),
                   (R * 0.6, top + 3), (R + 1, cy - R * 0.55), (R + 2, cy + 2)]
            if st == "spiky":
                pts = [(-R - 2, cy + 2), (-R - 3, cy - R * 0.6), (-R * 0.75, top - 6), (-R * 0.45, top + 2),
                       (-R * 0.15, top - 9), (R * 0.1, top + 1), (R * 0.4, top - 9), (R * 0.6, top + 2),
                       (R * 0.9, top - 4), (R + 2, cy - R * 0.5), (R + 2, cy + 2)]
            # Fringe: the lower edge across the forehead.
            if st in ("short", "kid", "ponytail", "pigtails", "curly"):
                fringe = [(R * 0.75, cy - R * 0.15), (R * 0.45, fr + 2), (R * 0.1, fr - 4),
                          (-R * 0.2, fr + 3), (-R * 0.55, fr - 2), (-R * 0.82, cy - R * 0.1)]
            elif st == "side":
                fringe = [(R * 0.8, cy - R * 0.2), (R * 0.3, fr - 2), (-R * 0.3, fr - 6), (-R * 0.8, cy - R * 0.3)]
            elif st == "spiky":
                fringe = [(R * 0.8, cy - R * 0.2), (R * 0.5, fr + 2), (R * 0.25, fr - 3), (0, fr + 3),
                          (-R * 0.3, fr - 3), (-R * 0.55, fr + 2), (-R * 0.82, cy - R * 0.2)]
            elif st == "slick":
                fringe = [(R * 0.82, cy - R * 0.25), (R * 0.2, fr - 8), (-R * 0.4, fr - 7), (-R * 0.85, cy - R * 0.3)]
            elif st == "long":
                fringe = [(R * 0.9, cy + R * 0.2), (R * 0.65, fr + 2), (R * 0.1, fr - 2),
                          (-R * 0.5, fr + 6), (-R * 0.95, cy + R * 0.3)]
            elif st == "bob":
                fringe = [(R * 0.9, cy + R * 0.1), (R * 0.6, fr + 3), (-R * 0.6, fr + 3), (-R * 0.9, cy + R * 0.1)]
            else:
                fringe = [(R * 0.8, cy - R * 0.2), (0, fr), (-R * 0.8, cy - R * 0.2)]
            if st == "curly":
                hc2 = hc
                for i in range(7):
                    a = math.radians(-180 + i * 30)
                    svg.circle(R * 0.85 * math.cos(a), cy - 4 + R * 0.9 * math.sin(a), 9.5, hc2, INK, OUTLINE)
                svg.path(smooth(pts[1:-1] + fringe), hc2, None)
                return
            svg.blob(smooth(pts + fringe), hc, shade_off=(-3, -3), glint=(-R * 0.35, top + 8, 7, 3, -15))
            if st == "slick":
                svg.path("M%s,%s q%s,-8 %s,-6" % (f(-R * 0.5), f(cy - R * 0.6), f(R * 0.5), f(R * 1.1)), "none",
                         light(hc, 0.35), 2.5)
        elif st == "bald":
            for side in (-1, 1):
                d = smooth([(side * (R - 2), cy - R * 0.5), (side * (R + 4), cy - R * 0.25),
                            (side * (R + 3), cy + R * 0.15), (side * (R - 3), cy + R * 0.05)])
                svg.blob(d, hc, shade_off=(-2, -2))
            svg.ellipse(-R * 0.3, cy - R * 0.7, 7, 3.5, light(s.skin, 0.4), None, opacity=0.9)

    def headwear(self, svg, p, cy):
        s, R = self.s, self.m["R"]
        ex = s.extras
        if "cap" in ex:
            c = getattr(self, "cap_colour", SKYCAP)
            crown = smooth([(-R - 1, cy - R * 0.32), (-R * 0.82, cy - R * 0.85), (0, cy - R - 4),
                            (R * 0.82, cy - R * 0.85), (R + 1, cy - R * 0.32), (0, cy - R * 0.5)])
            svg.blob(crown, c, glint=(-R * 0.4, cy - R * 0.78, 7, 3, -15))
            svg.path("M%s,%s Q0,%s %s,%s" % (f(-R * 0.9), f(cy - R * 0.5), f(cy - R * 0.95), f(R * 0.9),
                                             f(cy - R * 0.5)), "none", shade(c, 0.25), 2)
            # The visor juts out to the side.
            svg.path(smooth([(R * 0.2, cy - R * 0.42), (R * 0.9, cy - R * 0.52), (R * 1.45, cy - R * 0.36),
                             (R * 1.35, cy - R * 0.2), (R * 0.8, cy - R * 0.28), (R * 0.2, cy - R * 0.3)]),
                     shade(c, 0.12), INK, OUTLINE)
            svg.circle(0, cy - R - 3, 3.5, CORAL, INK, 2)
        if "bows" in ex:
            for side in (-1, 1):
                bx, by = side * (R + 2), cy - R * 0.55
                svg.path("M%s,%s l-9,-7 l0,14 Z" % (f(bx), f(by)), CORAL, INK, 2.2)
                svg.path("M%s,%s l9,-7 l0,14 Z" % (f(bx), f(by)), CORAL, INK, 2.2)
                svg.circle(bx, by, 3.3, shade(CORAL, 0.2), INK, 2)
        if "wide_hat" in ex:
            c = getattr(self, "hat_colour", CREAM)
            svg.blob(ellipse_d(0, cy - R * 0.55, R + 19, 9), c, shade_off=(-3, -4))
            crown = smooth([(-R * 0.7, cy - R * 0.55), (-R * 0.62, cy - R - 5), (0, cy - R - 10),
                            (R * 0.62, cy - R - 5), (R * 0.7, cy - R * 0.55)])
            svg.blob(crown, c, glint=(-R * 0.35, cy - R - 8, 4, 6, 0))
            svg.path(rrect_d(-R * 0.68, cy - R * 0.72 - 4, R * 1.36, 8, 3), CORAL, INK, 2)
            fx, fy = R * 0.55, cy - R * 0.74
            for i in range(5):
                a = math.radians(i * 72 + 10)
                svg.circle(fx + 5 * math.cos(a), fy + 5 * math.sin(a), 4.2, YELLOW, INK, 1.8)
            svg.circle(fx, fy, 3, CORAL, INK, 1.5)
        if "flat_cap" in ex:
            c = getattr(self, "hat_colour", "#8A6A4A")
            crown = smooth([(-R - 2, cy - R * 0.4), (-R * 0.85, cy - R * 0.95), (0, cy - R - 7),
                            (R * 0.85, cy - R * 0.95), (R + 2, cy - R * 0.4), (0, cy - R * 0.55)])
            svg.blob(crown, c, glint=(-R * 0.4, cy - R * 0.85, 7, 3, -10))
            svg.path(smooth([(-R * 0.95, cy - R * 0.45), (0, cy - R * 0.58), (R * 0.95, cy - R * 0.45),
                             (R * 0.8, cy - R * 0.28), (0, cy - R * 0.35), (-R * 0.8, cy - R * 0.28)]),
                     shade(c, 0.25), INK, OUTLINE)
        if "headphones" in ex:
            c = getattr(self, "phones_colour", CORAL)
            svg.path("M%s,%s C%s,%s %s,%s %s,%s" % (f(-R - 4), f(cy - 2), f(-R - 6), f(cy - R * 1.6), f(R + 6),
                                                     f(cy - R * 1.6), f(R + 4), f(cy - 2)), "none", INK, 10)
            svg.path("M%s,%s C%s,%s %s,%s %s,%s" % (f(-R - 4), f(cy - 2), f(-R - 6), f(cy - R * 1.6), f(R + 6),
                                                     f(cy - R * 1.6), f(R + 4), f(cy - 2)), "none", "#4B4B55", 4.5)
            for side in (-1, 1):
                svg.blob(rrect_d(side * (R + 3) - 8, cy - 12, 16, 27, 7), c, glint=(side * (R + 3) - 3, cy - 5, 2, 5, 0))
                svg.path(rrect_d(side * (R + 3) - 3, cy - 7, 6, 17, 3), shade(c, 0.3), None)


SKYISH = "#8FD3FF"
SKYCAP = "#6EC6FF"
