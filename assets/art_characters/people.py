"""The ten customer kinds and the hero: who they are (styles) and how they move
(one pose per frame for each state)."""

import math
from dataclasses import replace

from figure import Figure, Pose, Style
from svgkit import CORAL, CREAM, GREEN, HONEY, HONEY_D, INK, SKY, TEAL, WHITE, YELLOW, mix, strip

FRAME = 192
FEET = (96, 185)

# Frames per state. Customers are stepped at 6 fps by the game.
STATE_FRAMES = {"stand": 8, "joke": 8, "angry": 8, "thanks": 10}

SKIN = {
    "fair": "#FADBC0",
    "light": "#F6C9A0",
    "tan": "#E3A877",
    "medium": "#C98A5B",
    "brown": "#9A6242",
    "deep": "#74452D",
}

DENIM = "#4F79B8"
CHARCOAL = "#3A3540"
PINK = mix(CORAL, WHITE, 0.35)
GOLD = "#F2B631"

STYLES = {
    # A lively kid: yellow cap, coral striped tee, sky-blue shorts, freckles.
    "boy": Style(build="child", skin=SKIN["fair"], hair="kid", hair_colour="#C0622F", top="tee",
                 top_colour=CORAL, top_colour2=WHITE, sleeves="short", bottom="shorts", bottom_colour=SKY,
                 shoes="#E8503A", extras=("cap", "stripes", "freckles", "socks")),
    # A young woman: ponytail, teal blouse, sunny yellow skirt.
    "woman": Style(build="adult", skin=SKIN["medium"], hair="ponytail", hair_colour="#3E2418", top="blouse",
                   top_colour=TEAL, top_colour2=WHITE, sleeves="short", bottom="skirt", bottom_colour=YELLOW,
                   shoes=CORAL, extras=("tights",)),
    # A friendly man: leaf-green sweater over a shirt, honey trousers, glasses and a beard.
    "man": Style(build="stout", skin=SKIN["tan"], hair="side", hair_colour="#4A2C1A", top="sweater",
                 top_colour=GREEN, top_colour2=WHITE, sleeves="long", bottom="pants", bottom_colour=HONEY_D,
                 shoes="#5A3A22", extras=("glasses", "beard")),
    # The model: tall, long golden hair, a long pink gown, lashes, a pose.
    "model": Style(build="tall", skin=SKIN["brown"], hair="long", hair_colour=GOLD, top="gown",
                   top_colour=PINK, top_colour2=WHITE, sleeves="none", bottom="none", bottom_colour=PINK,
                   shoes=CORAL, extras=("lashes", "lipstick", "necklace", "heels")),
    # The audio fan: big coral headphones, sky-blue hoodie, jeans, a player.
    "audio": Style(build="adult", skin=SKIN["light"], hair="spiky", hair_colour="#2E2A3A", top="hoodie",
                   top_colour=SKY, top_colour2=WHITE, sleeves="long", bottom="pants", bottom_colour=DENIM,
                   shoes=WHITE, extras=("headphones", "player")),
    # The lady: wide cream hat with flowers, teal coat, coral handbag.
    "lady": Style(build="adult", skin=SKIN["fair"], hair="bob", hair_colour="#8C4A2F", top="coat",
                  top_colour=mix(TEAL, INK, 0.15), top_colour2=CORAL, sleeves="long", bottom="skirt",
                  bottom_colour=mix(TEAL, INK, 0.3), shoes=CORAL, extras=("wide_hat", "handbag", "lipstick",
                                                                          "necklace", "tights", "gloves")),
    # The old man: flat cap, white moustache, glasses, honey cardigan, a cane, a little stoop.
    "oldman": Style(build="adult", skin=SKIN["tan"], hair="bald", hair_colour="#E8E4DE", top="coat",
                    top_colour=HONEY, top_colour2=CREAM, sleeves="long", bottom="pants", bottom_colour="#7D7A80",
                    shoes="#5A3A22", extras=("flat_cap", "moustache", "glasses", "cane", "grey"), hunch=1.0),
    # In black evening clothes: tuxedo, coral bow tie, a rose, slick hair, white gloves.
    "black": Style(build="tall", skin=SKIN["light"], hair="slick", hair_colour="#1F1A1C", top="tux",
                   top_colour="#26222A", top_colour2=WHITE, sleeves="long", bottom="pants", bottom_colour="#26222A",
                   shoes="#111014", extras=("bowtie", "rose", "gloves")),
    # A little girl: pigtails with coral bows, leaf-green dress with yellow dots.
    "girl": Style(build="child", skin=SKIN["deep"], hair="pigtails", hair_colour="#2A1A14", top="dress",
                  top_colour=GREEN, top_colour2=YELLOW, sleeves="short", bottom="none", bottom_colour=GREEN,
                  shoes=CORAL, extras=("bows", "dots", "socks")),
    # The VIP: gold jacket, sunglasses, gold chain, curly hair.
    "vip": Style(build="stout", skin=SKIN["brown"], hair="curly", hair_colour="#22181A", top="jacket",
                 top_colour=GOLD, top_colour2=CHARCOAL, sleeves="long", bottom="pants", bottom_colour=CHARCOAL,
                 shoes="#111014", extras=("sunglasses", "chain")),
}

KINDS = ["boy", "woman", "man", "model", "audio", "lady", "oldman", "black", "girl", "vip"]
STATES = ["stand", "joke", "angry", "thanks"]

HERO = Style(build="adult", skin=SKIN["light"], hair="bob", hair_colour="#B5432A", top="overalls",
             top_colour=TEAL, top_colour2=YELLOW, sleeves="short", bottom="pants", bottom_colour=TEAL,
             shoes=CORAL, extras=("camera", "freckles"))


def wave(t, k=1.0):
    return math.sin(2 * math.pi * t * k)


# ---------------------------------------------------------------------------
# Rest pose of each kind: frame 0 of "stand", "joke" and "angry".

def rest(kind):
    p = Pose(mouth="smile", la=14, lb=4, ra=14, rb=4)
    if kind == "model":
        p = replace(p, ra=42, rb=-92, la=14, lb=10, lean=-2, mouth="smirk")
    elif kind == "oldman":
        p = replace(p, ra=22, rb=-8)
    elif kind == "lady":
        p = replace(p, la=14, lb=-96)
    elif kind == "black":
        p = replace(p, la=8, ra=8)
    elif kind == "vip":
        p = replace(p, la=14, lb=-20, ra=14, rb=-20, mouth="smirk")
    elif kind in ("boy", "girl"):
        p = replace(p, la=16, ra=16, mouth="grin")
    elif kind == "man":
        p = replace(p, mouth="grin")     # an open smile reads on the beard
    return p


def stand(kind, i, n):
    t = i / n
    p = rest(kind)
    breathe = (1 - math.cos(2 * math.pi * t)) / 2      # 0 at frame 0
    p = replace(p, bob=1.8 * breathe, squash=1.0 - 0.012 * breathe, head_tilt=2.5 * wave(t) * (i > 0),
                la=p.la + 3 * breathe, ra=p.ra + 3 * breathe)
    if i == 5:
        p = replace(p, eyes="blink")
    if i in (2, 3):
        p = replace(p, look=-1.0)
    if kind == "audio" and i > 0:
        p = replace(p, head_tilt=5 * wave(t, 2), bob=2.5 * abs(wave(t, 2)), prop=0)
    if kind == "girl" and i > 0:
        p = replace(p, lean=3 * wave(t), rfoot=3 * max(0.0, wave(t)))
    if kind == "boy" and i > 0:
        p = replace(p, dy=-3 * max(0.0, wave(t, 2)))
    if kind == "lady" and i > 0:
        p = replace(p, prop=wave(t))
    if kind == "oldman" and i > 0:
        p = replace(p, cane_dx=0, bob=1.2 * breathe)
    return p


def joke(kind, i, n):
    p = rest(kind)
    if i == 0:
        return p
    t = (i - 1) / (n - 1)
    hop = abs(wave(t, 2))
    alt = 1 if i % 2 else -1
    p = replace(p, eyes="happy", brows="up", mouth="laugh", head_tilt=7 * alt, bob=-2 * hop,
                squash=1.0 + 0.03 * hop - 0.02 * (i == 1))
    if i == 1 or i == n - 1:
        p = replace(p, mouth="grin", head_tilt=3 * alt)
    # Default: one arm waves, the other holds the belly.
    p = replace(p, la=80, lb=90 + 10 * alt, ra=30, rb=-112)
    if kind == "boy":
        p = replace(p, dy=-10 * hop, la=140 + 8 * alt, lb=25, ra=140 - 8 * alt, rb=25, lfoot=4 * hop,
                    rfoot=4 * hop)
    elif kind == "woman":
        p = replace(p, ra=95, rb=-245, la=80, lb=90 + 10 * alt, mouth="open" if i % 2 else "laugh")
    elif kind == "man":
        p = replace(p, la=30, lb=-112, ra=30, rb=-112, head_tilt=-6 + 4 * alt, dy=-3 * hop, bob=-1)
    elif kind == "model":
        p = replace(p, la=125, lb=85, lback=True, ra=42, rb=-92, lean=4 * alt, mouth="smirk" if i % 3 else "grin",
                    eyes="open" if i % 3 else "happy", brows="neutral")
    elif kind == "audio":
        p = replace(p, la=140 + 6 * alt, lb=25, ra=140 - 6 * alt, rb=25, lean=2 * alt, head_tilt=9 * alt,
                    lfoot=5 * (alt > 0), rfoot=5 * (alt < 0), mouth="grin")
    elif kind == "lady":
        p = replace(p, la=14, lb=-96, ra=95, rb=-245, prop=alt, mouth="open" if i % 2 else "smile")
    elif kind == "oldman":
        p = replace(p, ra=22, rb=-8, la=80, lb=90 + 10 * alt, dy=-1.5 * hop, mouth="grin")
    elif kind == "black":
        p = replace(p, la=30, lb=-112, ra=120 + 8 * alt, rb=60, lean=3 * alt, mouth="grin")
    elif kind == "girl":
        clap = i % 2
        p = replace(p, dy=-12 * hop, la=40 if clap else 55, lb=-130 if clap else -120, ra=40 if clap else 55,
                    rb=-130 if clap else -120, lfoot=5 * hop, rfoot=5 * hop)
    elif kind == "vip":
        p = replace(p, la=14, lb=-20, ra=60, rb=110, thumb=True, lean=4 * alt, mouth="grin", brows="up",
                    eyes="open" if i % 2 else "happy")
    return p


def angry(kind, i, n):
    p = rest(kind)
    if i == 0:
        return p
    flush = [0, 0.35, 0.6, 0.75, 0.9, 0.9, 0.75, 0.45][min(i, 7)]
    stamp = i in (2, 4, 6)
    land = i in (3, 5)
    p = replace(p, brows="angry", eyes="angry", mouth="grit" if i % 2 == 0 else "frown", red=flush,
                la=14, lb=-110, ra=14, rb=-110, head_tilt=4 * (1 if i % 2 else -1) * (1 < i < 7),
                lfoot=10 if stamp else 0, squash=0.95 if land else 1.0, bob=2 if land else 0)
    if i == 1 or i == 7:
        p = replace(p, la=16, lb=-70, ra=16, rb=-70, mouth="frown", lfoot=0)
    if kind in ("model", "lady"):
        p = replace(p, la=42, lb=-92, ra=42, rb=-92)
        if kind == "lady":
            p = replace(p, la=14, lb=-96, prop=-1 if stamp else 1)
    if kind == "oldman":
        p = replace(p, ra=22, rb=-8, la=150 + 10 * (i % 2), lb=15, cane_dx=-4 if stamp else 0,
                    prop=6 if stamp else 0, lfoot=0)
    if kind in ("boy", "girl"):
        p = replace(p, lfoot=12 if stamp else 0, rfoot=0, dy=-2 if stamp else 0,
                    mouth="frown" if i % 2 else "open" if kind == "girl" else "grit")
    return p


def thanks(kind, i, n):
    # Room above the head decides how high each kind can hop inside the frame.
    jump = {"boy": 1.0, "girl": 1.0, "oldman": 0.15, "lady": 0.25, "black": 0.15, "model": 0.1, "audio": 0.35,
            "woman": 0.4, "man": 0.45, "vip": 0.35}[kind]
    seq = [
        dict(mouth="grin", eyes="open", brows="up"),
        dict(squash=0.92, la=28, ra=28, lb=10, rb=10, eyes="happy", mouth="grin"),
        dict(dy=-14 * jump, squash=1.06, la=135, ra=135, lb=25, rb=25, eyes="happy", mouth="laugh",
             lfoot=5, rfoot=5),
        dict(dy=-20 * jump, squash=1.04, la=145, ra=145, lb=25, rb=25, eyes="happy", mouth="laugh",
             lfoot=9, rfoot=9),
        dict(dy=-8 * jump, squash=1.02, la=120, ra=120, lb=40, rb=40, eyes="happy", mouth="laugh",
             lfoot=4, rfoot=4),
        dict(squash=0.9, la=40, ra=40, lb=-40, rb=-40, eyes="happy", mouth="grin"),
        dict(bow=0.6, la=18, lb=-70, ra=18, rb=-70, eyes="closed", mouth="smile"),
        dict(bow=1.0, la=16, lb=-80, ra=16, rb=-80, eyes="closed", mouth="smile", squash=0.97),
        dict(bow=0.35, la=16, lb=-70, ra=80, rb=100, eyes="happy", mouth="grin", coin=True),
        dict(ra=80, rb=90, la=10, lb=6, eyes="open", mouth="grin", brows="up", coin=True),
    ]
    p = replace(rest(kind), **seq[i])
    if kind == "oldman":
        # Keeps his cane on the floor; the free hand does the waving.
        p = replace(p, ra=22, rb=-8)
        if i in (2, 3, 4):
            p = replace(p, la=135)
        if i == 8 or i == 9:
            p = replace(p, la=80, lb=100 if i == 8 else 90)
    if kind == "lady":
        p = replace(p, la=14, lb=-96)
    if kind == "vip" and i >= 8:
        p = replace(p, ra=60, rb=110, thumb=True, coin=False, la=80, lb=90 if i == 9 else 100)
    return p


SEQUENCES = {"stand": stand, "joke": joke, "angry": angry, "thanks": thanks}


def customer_strip(kind, state):
    fig = Figure(STYLES[kind])
    seq = SEQUENCES[state]
    n = STATE_FRAMES[state]

    def draw(svg, i):
        fig.draw(svg, seq(kind, i, n), FEET[0], FEET[1])
        if kind == "vip" and state == "joke" and i > 0 and i % 2 == 1:
            sparkle(svg, FEET[0] + 18, FEET[1] - 150, 7)
    return strip(FRAME, n, draw)


def sparkle(svg, x, y, r, colour=WHITE):
    d = "M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z" % (
        x, y - r, x, y, x + r, y, x, y, x, y + r, x, y, x - r, y, x, y, x, y - r)
    svg.path(d, colour, INK, 1.5)


# ---------------------------------------------------------------------------
# The hero.

HERO_FRAMES = {"gg_stand": 10, "gg_move": 10, "gg_action": 10}


def gg_stand(i, n):
    t = i / n
    breathe = (1 - math.cos(2 * math.pi * t)) / 2
    p = Pose(mouth="smile", bob=1.8 * breathe, squash=1.0 - 0.012 * breathe, la=10 + 3 * breathe,
             ra=10 + 3 * breathe, head_tilt=3 * wave(t))
    if i == 5:
        p = replace(p, eyes="blink")
    if i in (1, 2, 3):
        p = replace(p, look=1.0)
    if i in (6, 7, 8):
        p = replace(p, look=-1.0)
    return p


def gg_move(i, n):
    # Front view brisk walk: two steps per loop, arms swing against the legs.
    t = i / n
    s = wave(t)
    lift_l = max(0.0, s) * 13
    lift_r = max(0.0, -s) * 13
    up = abs(wave(t))
    # Weight shifts over the planted foot.
    return Pose(mouth="grin", dx=2.0 * s, dy=-5 * up, squash=1.0 + 0.02 * up - 0.03 * (1 - up), lfoot=lift_l, rfoot=lift_r,
                la=14 + 14 * max(0.0, -s), lb=-10 - 60 * max(0.0, -s), ra=14 + 14 * max(0.0, s),
                rb=-10 - 60 * max(0.0, s), lean=3 * s, head_tilt=-2 * s, eyes="open", brows="up")


def gg_action(i, n):
    seq = [
        dict(),
        dict(la=35, lb=-90, ra=35, rb=-90, brows="up", mouth="o"),
        dict(la=45, lb=-135, ra=45, rb=-135, bow=0.2, brows="up", mouth="o"),
        dict(la=32, lb=-112, ra=32, rb=-112, bow=0.45, squash=0.95, eyes="squeeze", mouth="grin"),
        dict(la=28, lb=-108, ra=28, rb=-108, bow=0.5, squash=0.93, eyes="squeeze", mouth="grin"),
        dict(la=40, lb=-125, ra=40, rb=-125, bow=0.25, squash=0.98, eyes="open", mouth="o", brows="up"),
        dict(la=50, lb=-140, ra=50, rb=-140, dy=-2, eyes="open", mouth="grin", brows="up"),
        dict(la=55, lb=-150, ra=55, rb=-150, dy=-4, squash=1.03, eyes="happy", mouth="laugh"),
        dict(la=48, lb=-138, ra=48, rb=-138, dy=-1, eyes="happy", mouth="grin"),
        dict(la=20, lb=-20, ra=20, rb=-20, eyes="open", mouth="smile"),
    ]
    return replace(Pose(mouth="smile", la=14, lb=4, ra=14, rb=4), **seq[i])


def hero_strip(name):
    fig = Figure(HERO)
    n = HERO_FRAMES[name]
    fn = {"gg_stand": gg_stand, "gg_move": gg_move, "gg_action": gg_action}[name]

    def draw(svg, i):
        p = fn(i, n)
        fig.draw(svg, p, 96, 182)
        if name == "gg_action":
            action_extras(svg, fig, p, i)
    return strip(FRAME, n, draw)


def action_extras(svg, fig, p, i):
    # The work itself: a press with a spark, then a fresh print shown off.
    chest = 182 + p.dy + fig.sh_y * p.squash
    if i in (3, 4):
        sparkle(svg, 96, chest + 44 + (i - 3) * 3, 9 + 4 * (i - 3), YELLOW)
    if i in (6, 7, 8):
        y = chest + {6: 22, 7: 14, 8: 20}[i]
        svg.open(transform="rotate(%d 96 %.1f)" % ((-8, 6, -4)[i - 6], y))
        svg.path("M77,%.1f h38 v32 h-38 Z" % (y - 16), WHITE, INK, 3)
        svg.path("M82,%.1f h28 v19 h-28 Z" % (y - 11), SKY, None)
        svg.path("M82,%.1f l8,-8 l7,6 l5,-4 l8,6 Z" % (y + 8), GREEN, None)
        svg.circle(103, y - 5, 3.5, YELLOW, None)
        svg.close()
        if i == 7:
            sparkle(svg, 128, y - 18, 7, YELLOW)
            sparkle(svg, 64, y - 10, 5, YELLOW)
