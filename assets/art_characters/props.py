"""The small animations: thought bubble, mood faces, piggy bank, cat, dog,
palm and the reload sign."""

import math

from svgkit import (CORAL, CREAM, GREEN, HONEY, HONEY_D, INK, SKY, TEAL, WHITE, YELLOW, ellipse_d, f, light, mix,
                    rrect_d, shade, smooth, strip)

PIG_PINK = "#FF9FB0"


def wave(t, k=1.0):
    return math.sin(2 * math.pi * t * k)


def qmark(svg, cx, cy, s, colour, width):
    """A question mark drawn as strokes (no font needed)."""
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s" % (
        f(cx - 7 * s), f(cy - 8 * s), f(cx - 7 * s), f(cy - 17 * s), f(cx + 8 * s), f(cy - 17 * s),
        f(cx + 7 * s), f(cy - 8 * s), f(cx + 6 * s), f(cy - 3 * s), f(cx), f(cy - 2 * s), f(cx), f(cy + 4 * s))
    svg.path(d, "none", INK, width + 5)
    svg.circle(cx, cy + 11 * s, 2.2 * s + 2.5, INK, None)
    svg.path(d, "none", colour, width)
    svg.circle(cx, cy + 11 * s, 2.2 * s, colour, None)


def dollar(svg, cx, cy, s, colour, width, outline=INK):
    """A dollar sign drawn as strokes."""
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s" % (
        f(cx + 8 * s), f(cy - 8 * s), f(cx + 5 * s), f(cy - 14 * s), f(cx - 10 * s), f(cy - 13 * s),
        f(cx - 8 * s), f(cy - 5 * s), f(cx - 6 * s), f(cy + 1 * s), f(cx + 10 * s), f(cy), f(cx + 8 * s),
        f(cy + 8 * s))
    d2 = "M%s,%s C%s,%s %s,%s %s,%s" % (f(cx + 8 * s), f(cy + 8 * s), f(cx + 6 * s), f(cy + 15 * s),
                                       f(cx - 7 * s), f(cy + 14 * s), f(cx - 9 * s), f(cy + 8 * s))
    bar = "M%s,%s V%s" % (f(cx), f(cy - 17 * s), f(cy + 17 * s))
    if outline:
        for p in (d, d2, bar):
            svg.path(p, "none", outline, width + 4)
    for p in (d, d2, bar):
        svg.path(p, "none", colour, width)


def sparkle(svg, x, y, r, colour=WHITE, stroke=INK, width=1.5):
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        f(x), f(y - r), f(x), f(y), f(x + r), f(y), f(x), f(y), f(x), f(y + r), f(x), f(y), f(x - r), f(y),
        f(x), f(y), f(x), f(y - r))
    svg.path(d, colour, stroke, width)


# ---------------------------------------------------------------------------
def think():
    # Thought bubble: dots pop in one by one, then a question mark bobs.
    def draw(svg, i):
        t = i / 10.0
        s = 1.0 + 0.03 * wave(t)
        svg.open(transform="translate(48,46) scale(%s) translate(-48,-46)" % f(s))
        # Trail of small puffs down toward the customer's head.
        svg.circle(30, 84, 4, WHITE, INK, 2.5)
        svg.circle(38, 75, 6, WHITE, INK, 2.5)
        pts = []
        for k in range(9):
            a = math.radians(k * 40 + 10)
            pts.append((48 + 30 * math.cos(a), 38 + 21 * math.sin(a)))
        for (x, y) in pts:
            svg.circle(x, y, 11.5, WHITE, INK, 3)
        svg.ellipse(48, 38, 31, 22, WHITE, None)
        svg.ellipse(40, 30, 14, 6, light(SKY, 0.7), None, opacity=0.6)
        svg.path("M24,52 Q48,64 74,50", "none", mix(WHITE, SKY, 0.35), 4)
        if i < 6:
            for k in range(3):
                if i >= k * 2 - (1 if k else 0):
                    lift = 4 if (i - k) % 3 == 0 else 0
                    svg.circle(32 + 16 * k, 40 - lift, 5.5, TEAL, INK, 2)
        else:
            bob = (-3, 0, -2, 1)[i - 6]
            qmark(svg, 48, 38 + bob, 1.0, CORAL, 5)
        svg.close()
    return strip(96, 10, draw)


FEEL = [
    # colour, eyes, mouth, brows
    ("#FFD23F", "happy", "grin", None),
    ("#FFC94A", "open", "smile", None),
    ("#FFB347", "open", "flat", None),
    ("#FF8F4A", "open", "frown", "worried"),
    ("#FF5A45", "angry", "grit", "angry"),
]


def feel(d):
    colour, eyes, mouth, brows = FEEL[d]

    def draw(svg, i):
        t = i / 8.0
        dx = dy = rotd = 0.0
        sq = 1.0
        if d == 0:
            dy = -0.6 * abs(wave(t, 2))
            sq = 1.0 + 0.02 * wave(t, 2)
        elif d == 1:
            rotd = 6 * wave(t)
        elif d == 2:
            dx = 0.0
        elif d == 3:
            rotd = 3 * wave(t, 2)
        else:
            dx = 0.8 * (1 if i % 2 else -1)
        cx, cy = 16 + dx, 16.5 + dy
        svg.open(transform="rotate(%s %s %s) translate(%s,%s) scale(%s,%s) translate(%s,%s)"
                 % (f(rotd), f(cx), f(cy), f(cx), f(cy + 13), f(1 / sq), f(sq), f(-cx), f(-cy - 13)))
        svg.blob(ellipse_d(cx, cy, 12, 12), colour, sh=shade(colour, 0.18), shade_off=(-2.5, -2),
                 glint=(cx - 6, cy - 7, 3.5, 2, -30), width=2)
        ex, ey = 4.8, cy - 2
        for side in (-1, 1):
            x = cx + side * ex
            if eyes == "happy":
                svg.path("M%s,%s q2.5,-4 5,0" % (f(x - 2.5), f(ey + 1)), "none", INK, 1.8)
            elif eyes == "angry":
                svg.ellipse(x, ey + 0.5, 2, 2.4, INK, None)
            else:
                blink = d == 2 and i == 5
                if blink:
                    svg.line([(x - 2, ey), (x + 2, ey)], INK, 1.6)
                else:
                    svg.ellipse(x + (0.8 if d == 2 and i in (2, 3) else 0), ey, 1.9, 2.6, INK, None)
            if brows == "worried":
                svg.line([(x - side * 3, ey - 4), (x + side * 2.5, ey - 6)], INK, 1.5)
            elif brows == "angry":
                svg.line([(x - side * 3.5, ey - 6.5), (x + side * 2.5, ey - 3.5)], INK, 1.8)
        my = cy + 5
        if mouth == "grin":
            svg.path("M%s,%s Q%s,%s %s,%s Z" % (f(cx - 6), f(my - 1), f(cx), f(my + 8), f(cx + 6), f(my - 1)),
                     "#7A2E2A", INK, 1.5)
        elif mouth == "smile":
            svg.path("M%s,%s q4.5,4 9,0" % (f(cx - 4.5), f(my - 0.5)), "none", INK, 1.8)
        elif mouth == "flat":
            svg.line([(cx - 4, my + 1), (cx + 4, my + 1)], INK, 1.8)
        elif mouth == "frown":
            svg.path("M%s,%s q4,-3.5 8,0" % (f(cx - 4), f(my + 2.5)), "none", INK, 1.8)
        elif mouth == "grit":
            svg.path(rrect_d(cx - 5, my - 1, 10, 5, 1.5), WHITE, INK, 1.4)
            svg.line([(cx - 5, my + 1.5), (cx + 5, my + 1.5)], INK, 0.9)
        if d == 0:
            svg.ellipse(cx - 8, cy + 3, 2.2, 1.4, "#FF8A7A", None, opacity=0.8)
            svg.ellipse(cx + 8, cy + 3, 2.2, 1.4, "#FF8A7A", None, opacity=0.8)
        if d == 3:
            # A sweat drop sliding down the temple.
            sy = cy - 8 + (i % 8) * 1.0
            svg.path("M%s,%s q3,4 0,6 q-3,-2 0,-6 Z" % (f(cx + 10), f(sy)), SKY, INK, 1.2)
        if d == 4:
            # A throbbing cross vein.
            k = 1.0 + 0.25 * (i % 2)
            vx, vy = cx + 7, cy - 7
            for a in (45, 135, 225, 315):
                r = math.radians(a)
                svg.line([(vx + 1.0 * math.cos(r), vy + 1.0 * math.sin(r)),
                          (vx + 2.8 * k * math.cos(r), vy + 2.8 * k * math.sin(r))], "#B3122A", 1.6)
        svg.close()
    return strip(32, 8, draw, gutter=1)


# ---------------------------------------------------------------------------
# Eye places of the piggy bank in its frame (the static "eyes" sprite opens them).
PIG_EYES = ((42, 60), (60, 58))


def pig_body(svg, p):
    """Piggy bank in three-quarter view facing left. p: dict of pose values."""
    dy, sq, rotd = p.get("dy", 0.0), p.get("sq", 1.0), p.get("rot", 0.0)
    eyes = p.get("eyes", "closed")
    gx, gy = 66, 112
    svg.open(transform="rotate(%s %s %s) translate(%s,%s) scale(%s,%s) translate(%s,%s)"
             % (f(rotd), f(gx), f(gy), f(gx), f(gy + dy), f(1 / sq), f(sq), f(-gx), f(-gy)))
    # Far legs, tail, body, near legs.
    for x in (52, 92):
        svg.path(rrect_d(x - 7, 92, 14, 21, 6), shade(PIG_PINK, 0.22), INK, 3)
    tail = "M%s,%s c10,-4 12,8 4,8 c-6,0 -4,-10 6,-10" % (f(104), f(68))
    svg.path(tail, "none", INK, 6)
    svg.path(tail, "none", PIG_PINK, 2.5)
    body = smooth([(26, 60), (44, 40), (72, 36), (100, 46), (108, 72), (98, 98), (68, 106), (38, 100),
                   (24, 82)])
    svg.blob(body, PIG_PINK, shade_off=(-7, -6), glint=(58, 48, 14, 5, -12))
    # Coin slot on the back.
    svg.path(rrect_d(64, 40, 22, 6, 3), "#6A3B3F", INK, 2.5)
    for x in (40, 78):
        svg.path(rrect_d(x - 7, 94, 14, 20, 6), PIG_PINK, INK, 3)
        svg.path("M%s,%s h10" % (f(x - 5), f(110)), "none", shade(PIG_PINK, 0.3), 2)
    # Ears.
    svg.path(smooth([(38, 46), (36, 30), (50, 40)]), PIG_PINK, INK, 3)
    svg.path(smooth([(56, 40), (64, 26), (68, 42)]), shade(PIG_PINK, 0.12), INK, 3)
    # Snout.
    svg.blob(ellipse_d(26, 72, 11, 13), light(PIG_PINK, 0.15), shade_off=(-2, -2))
    svg.ellipse(23, 68, 2.3, 3.5, "#B35562", None)
    svg.ellipse(29, 75, 2.3, 3.5, "#B35562", None)
    # Cheek.
    svg.ellipse(52, 76, 6, 4, "#FF6F8A", None, opacity=0.55)
    # Eyes: closed when resting, happy arcs after a coin.
    for (x, y) in PIG_EYES:
        if eyes == "closed":
            svg.path("M%s,%s q5,4 10,0" % (f(x - 5), f(y)), "none", INK, 3)
        elif eyes == "happy":
            svg.path("M%s,%s q5,-6 10,0" % (f(x - 5), f(y + 2)), "none", INK, 3)
        else:
            svg.ellipse(x, y, 4, 5, INK, None)
            svg.circle(x - 1.3, y - 1.6, 1.4, WHITE, None)
    # Smile.
    svg.path("M%s,%s q6,5 12,-1" % (f(36), f(84)), "none", INK, 2.5)
    svg.close()


def coin(svg, x, y, squeeze=1.0):
    svg.blob(ellipse_d(x, y, 9 * squeeze, 9), YELLOW, sh=HONEY, shade_off=(-2, -2), width=2.5)
    svg.path("M%s,%s v8" % (f(x), f(y - 4)), "none", HONEY_D, 2)


def pig():
    # Frame 0 rests; then a coin drops into the slot and the pig does a happy wiggle.
    frames = [
        dict(),
        dict(coin=(76, 14), eyes="closed"),
        dict(coin=(76, 24), eyes="open"),
        dict(coin=(76, 33), eyes="open", sq=1.02),
        dict(coin=(76, 40), eyes="open", sq=0.94, clip=True),
        dict(eyes="happy", sq=0.9, spark=True),
        dict(eyes="happy", dy=-8, sq=1.06, spark=True),
        dict(eyes="happy", dy=-4, sq=1.03),
        dict(eyes="happy", sq=0.95, rot=-6),
        dict(eyes="happy", rot=6),
        dict(eyes="happy", rot=-5),
        dict(eyes="happy", rot=4),
        dict(eyes="happy", rot=-2, heart=0),
        dict(eyes="happy", heart=1),
        dict(eyes="open", heart=2),
        dict(eyes="closed", sq=0.99),
    ]

    def draw(svg, i):
        p = frames[i]
        if "coin" in p and not p.get("clip"):
            pig_body(svg, p)
            coin(svg, *p["coin"])
        elif "coin" in p:
            # Half the coin already inside: draw it behind the body's back edge.
            coin(svg, p["coin"][0], p["coin"][1], 1.0)
            pig_body(svg, p)
            svg.path(rrect_d(64, 40, 22, 6, 3), "#6A3B3F", INK, 2.5)
        else:
            pig_body(svg, p)
        if p.get("spark"):
            sparkle(svg, 76, 22, 9, YELLOW)
            sparkle(svg, 96, 30, 6, YELLOW)
            sparkle(svg, 58, 26, 5, YELLOW)
        if "heart" in p:
            k = p["heart"]
            hx, hy = 96, 30 - 6 * k
            svg.path("M%s,%s c-6,-6 -12,2 0,10 c12,-8 6,-16 0,-10 Z" % (f(hx), f(hy)), CORAL, INK, 2,
                     opacity=1.0 - 0.3 * k)
    return strip(128, len(frames), draw)


# ---------------------------------------------------------------------------
CAT = HONEY
CAT_D = HONEY_D


def cat():
    # A ginger cat sitting on the cash desk, eyes shut, swaying to the music.
    def draw(svg, i):
        t = i / 8.0
        sway = 7 * wave(t)
        tail = 20 * wave(t + 0.25)
        base = (48, 88)
        # Tail behind.
        tx = 70 + tail * 0.4
        d = "M%s,%s C%s,%s %s,%s %s,%s" % (f(62), f(84), f(82), f(86), f(tx + 8), f(70), f(tx + tail * 0.3), f(52))
        svg.path(d, "none", INK, 11)
        svg.path(d, "none", CAT, 5.5)
        svg.open(transform="rotate(%s %s %s)" % (f(sway * 0.4), f(base[0]), f(base[1])))
        body = smooth([(30, 86), (30, 64), (38, 50), (58, 50), (66, 64), (68, 86), (48, 90)])
        svg.blob(body, CAT, sh=CAT_D, shade_off=(-5, -4))
        svg.ellipse(48, 72, 9, 13, CREAM, None)
        # Front paws.
        for x in (40, 56):
            svg.ellipse(x, 86, 7, 4.5, CREAM, INK, 2.5)
        svg.open(transform="rotate(%s 48 48)" % f(sway))
        # Head with ears.
        for side in (-1, 1):
            ear = [(48 + side * 8, 22), (48 + side * 19, 10), (48 + side * 21, 30)]
            svg.path("M%s,%s L%s,%s L%s,%s Z" % (f(ear[0][0]), f(ear[0][1]), f(ear[1][0]), f(ear[1][1]),
                                                 f(ear[2][0]), f(ear[2][1])), CAT, INK, 3, join="round")
            svg.path("M%s,%s L%s,%s L%s,%s Z" % (f(48 + side * 11), f(22), f(48 + side * 18), f(14),
                                                 f(48 + side * 18), f(26)), "#FFB3A8", None)
        head = smooth([(48, 16), (66, 24), (70, 38), (60, 50), (48, 52), (36, 50), (26, 38), (30, 24)])
        svg.blob(head, CAT, sh=CAT_D, shade_off=(-4, -3), glint=(40, 24, 6, 3, -15))
        for x in (39, 57):
            svg.path("M%s,%s l3,-3 l3,3" % (f(x - 3), f(22)), "none", CAT_D, 2)
        # Happy closed eyes, nose, mouth, whiskers.
        for x in (40, 56):
            svg.path("M%s,%s q4,-5 8,0" % (f(x - 4), f(35)), "none", INK, 2.5)
        svg.path("M45,40 h6 l-3,3 Z", "#E86A6A", INK, 1.5)
        svg.path("M48,43 q-3,4 -6,1 M48,43 q3,4 6,1", "none", INK, 2)
        for side in (-1, 1):
            svg.line([(48 + side * 10, 42), (48 + side * 22, 40)], INK, 1.3)
            svg.line([(48 + side * 10, 45), (48 + side * 21, 47)], INK, 1.3)
        svg.ellipse(34, 42, 4, 2.5, "#FF8A7A", None, opacity=0.6)
        svg.ellipse(62, 42, 4, 2.5, "#FF8A7A", None, opacity=0.6)
        svg.close()
        svg.close()
    return strip(96, 8, draw)


# ---------------------------------------------------------------------------
DOG = "#F4E4CC"
DOG_PATCH = HONEY


def dog():
    # A small dog facing left (it walks in from the right), wagging and panting.
    def draw(svg, i):
        t = i / 8.0
        hop = abs(wave(t, 2)) * 2.0
        wag = 15 * wave(t, 2)
        svg.open(transform="translate(32,60) scale(0.9) translate(-30.6,%s)" % f(-62 - hop))
        # Tail.
        svg.open(transform="rotate(%s 47 38)" % f(wag))
        svg.path("M47,38 q8,-4 9,-13", "none", INK, 7)
        svg.path("M47,38 q8,-4 9,-13", "none", DOG_PATCH, 3)
        svg.close()
        # Far legs.
        step = 2.5 * wave(t, 2)
        for x in (22 + step, 44 - step):
            svg.path(rrect_d(x - 3, 44, 7, 16 + hop, 3), shade(DOG, 0.2), INK, 2.5)
        body = smooth([(14, 38), (26, 31), (46, 31), (52, 40), (46, 50), (22, 50), (13, 45)])
        svg.blob(body, DOG, shade_off=(-3, -3), width=2.5)
        svg.path(smooth([(30, 31), (44, 31), (48, 38), (36, 40)]), DOG_PATCH, None)
        for x in (18 - step, 40 + step):
            svg.path(rrect_d(x - 3.5, 45, 8, 16 + hop, 3.5), DOG, INK, 2.5)
        # Head with a floppy ear.
        svg.open(transform="rotate(%s 20 30)" % f(3 * wave(t)))
        head = smooth([(8, 26), (14, 14), (26, 12), (32, 22), (28, 34), (14, 36), (5, 32)])
        svg.blob(head, DOG, shade_off=(-3, -2), width=2.5)
        svg.blob(ellipse_d(7, 30, 7, 5.5), light(DOG, 0.3), shade_off=(-1.5, -1.5), width=2.5)
        svg.ellipse(3.6, 28, 2.6, 2, INK, None)
        svg.path(smooth([(22, 14), (32, 12), (34, 26), (28, 28)]), DOG_PATCH, INK, 2.5)
        svg.ellipse(15, 23, 2.2, 2.8, INK, None)
        svg.circle(14.4, 22, 0.8, WHITE, None)
        # Tongue out, panting.
        tongue = 3 + 1.5 * (i % 2)
        svg.path("M%s,%s q2,%s 5,0 Z" % (f(8), f(34), f(tongue * 2)), "#FF7F8F", INK, 1.5)
        svg.close()
        svg.path(rrect_d(14, 33, 14, 4, 2), CORAL, INK, 1.5)
        svg.circle(21, 39, 2, YELLOW, INK, 1)
        svg.close()
    return strip(64, 8, draw)


# ---------------------------------------------------------------------------
LEAF = GREEN
LEAF_D = mix(GREEN, INK, 0.28)
TRUNK = mix(HONEY, INK, 0.25)


def palm():
    # Swaying palm: played forward and back, so the frames go from one side to
    # the other. It keeps to the left edge of its frame and its crown to the
    # top: the queue shows mood faces and hearts over the rest of the frame.
    n = 6

    def draw(svg, i):
        t = i / (n - 1.0)
        sway = -4 + 6.5 * t
        base = (24, 111)
        top = (35 + sway, 19)
        ctrl = (12 - sway * 0.3, 70)
        d = "M%s,%s Q%s,%s %s,%s" % (f(base[0]), f(base[1] + 4), f(ctrl[0]), f(ctrl[1]), f(top[0]), f(top[1]))
        svg.path(d, "none", INK, 15)
        svg.path(d, "none", TRUNK, 9.5)
        for k, (gx, gl) in enumerate(((-10, 9), (-5, 13), (0, 11), (5, 14), (10, 9))):
            g = "M%s,%s q%s,%s %s,%s" % (f(base[0] + gx * 0.6), f(119), f(gx * 0.3), f(-gl * 0.6), f(gx * 0.9), f(-gl))
            svg.path(g, "none", INK, 6)
            svg.path(g, "none", LEAF if k % 2 else LEAF_D, 2.5)
        # Trunk rings.
        for k in range(1, 7):
            u = k / 7.0
            x = (1 - u) ** 2 * base[0] + 2 * (1 - u) * u * ctrl[0] + u * u * top[0]
            y = (1 - u) ** 2 * (base[1] + 4) + 2 * (1 - u) * u * ctrl[1] + u * u * top[1]
            svg.line([(x - 4, y), (x + 4, y - 1)], shade(TRUNK, 0.35), 2)
        # Fronds: tips (from the crown) and how far each leaf bulges.
        fronds = ((-22, 24, 7), (-22, 5, 8), (-12, -10, 6), (9, -11, 6), (28, -11, 8), (39, -7, 7), (-11, 20, 6))
        a = math.radians(-sway * 1.0)   # tips lift on the right as the crown leans right
        for k, (dx, dy, w) in enumerate(fronds):
            rx = dx * math.cos(a) - dy * math.sin(a)
            ry = dx * math.sin(a) + dy * math.cos(a)
            ex, ey = top[0] + rx, top[1] + ry
            mx, my = top[0] + rx * 0.55, top[1] + ry * 0.55 - 3
            ln = math.hypot(rx, ry) or 1.0
            nx, ny = -ry / ln * w, rx / ln * w
            leaf = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
                f(top[0]), f(top[1]), f(mx + nx), f(my + ny), f(ex), f(ey), f(mx - nx), f(my - ny), f(top[0]),
                f(top[1]))
            colour = LEAF if k % 2 == 0 else LEAF_D
            svg.path(leaf, colour, INK, 2.5)
            svg.path("M%s,%s Q%s,%s %s,%s" % (f(top[0]), f(top[1]), f(mx), f(my), f(ex), f(ey)), "none",
                     light(colour, 0.35), 1.5)
        for (cx, cy) in ((-6, 4), (1, 4), (-3, 8)):
            svg.circle(top[0] + cx, top[1] + cy, 4, mix(HONEY_D, INK, 0.3), INK, 2)
    return strip(128, n, draw)


# ---------------------------------------------------------------------------
def baks():
    # Blinking "pay to reload" sign: a coin badge with "$" and a roll of film.
    def draw(svg, i):
        on = i < 4
        pulse = 1.0 + (0.06 * wave(i / 4.0) if on else 0.0)
        svg.open(transform="translate(32,30) scale(%s) translate(-32,-30)" % f(pulse))
        if on:
            svg.circle(32, 30, 25, YELLOW, None, opacity=0.35)
        face = YELLOW if on else mix(YELLOW, HONEY_D, 0.45)
        svg.blob(ellipse_d(32, 30, 22, 22), face, sh=HONEY, glint=(24, 19, 6, 3, -30))
        svg.circle(32, 30, 17, "none", shade(face, 0.25), 2)
        dollar(svg, 32, 30, 0.85, CORAL if on else shade(CORAL, 0.35), 4.2)
        svg.close()
        # Little film roll below.
        fx, fy = 44, 50
        svg.path(rrect_d(fx - 9, fy - 6, 18, 12, 3), "#3E3E4A", INK, 2)
        for k in range(3):
            svg.path(rrect_d(fx - 7 + k * 5.5, fy - 4, 3, 2, 0.5), WHITE if on else "#9A9AA8", None)
            svg.path(rrect_d(fx - 7 + k * 5.5, fy + 2, 3, 2, 0.5), WHITE if on else "#9A9AA8", None)
        if on and i in (1, 2):
            sparkle(svg, 52, 12, 5 + i, WHITE)
    return strip(64, 8, draw)


RECIPES = {
    "think": think,
    "pig": pig,
    "cat": cat,
    "dog": dog,
    "palm": palm,
    "baks": baks,
}
for _d in range(5):
    RECIPES["feel_%d" % _d] = (lambda d=_d: feel(d))
