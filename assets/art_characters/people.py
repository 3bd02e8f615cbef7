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
#
# The game draws each visitor a second time at a quarter of its opacity with
# the next frame, so neighbouring frames (the last one's neighbour is frame 0)
# differ only by small steps of the same features: lids that slide down and
# up rather than eyes that turn into lines, a mouth that opens by degrees,
# limbs that move a few pixels, nothing that appears or vanishes.

# How much each kind is scaled about its feet (across, up) so it fills its
# frame; the wide ones keep their width to stay inside the click area.
SCALE = {"boy": (1.12, 1.14), "girl": (1.0, 1.12), "woman": (1.0, 1.07), "man": (1.0, 1.08),
         "model": (1.0, 1.04), "audio": (1.0, 1.04), "lady": (1.0, 1.06), "oldman": (1.0, 1.07),
         "black": (1.05, 1.05), "vip": (1.05, 1.07)}


def rest(kind):
    p = Pose(mouth="curve", gape=0.0, la=14, lb=4, ra=14, rb=4)
    if kind == "model":
        p = replace(p, ra=42, rb=-92, la=14, lb=10, lean=-2)
    elif kind == "oldman":
        p = replace(p, ra=22, rb=-8)
    elif kind == "lady":
        p = replace(p, la=14, lb=-96)
    elif kind == "black":
        p = replace(p, la=8, ra=8)
    elif kind == "vip":
        p = replace(p, la=14, lb=-20, ra=14, rb=-20)
    elif kind in ("boy", "girl"):
        p = replace(p, la=16, ra=16, gape=0.3)
    elif kind == "man":
        p = replace(p, gape=0.3)     # an open smile reads on the beard
    return p


def swell(t):
    """0 at the loop's start and end, 1 in the middle, smooth in between."""
    return (1 - math.cos(2 * math.pi * t)) / 2


def stand(kind, i, n):
    t = i / n
    p = rest(kind)
    breathe = swell(t)
    lid = {2: 0.25, 3: 0.55, 4: 0.25}.get(i, 0.0)          # a blink over three frames
    look = {5: -0.5, 6: -1.0, 7: -0.5}.get(i, 0.0)
    p = replace(p, bob=1.8 * breathe, squash=1.0 - 0.012 * breathe, head_tilt=2.5 * wave(t),
                la=p.la + 3 * breathe, ra=p.ra + 3 * breathe, lid=lid, look=look)
    if kind == "audio":
        p = replace(p, head_tilt=4 * wave(t, 2), bob=2 * abs(wave(t, 2)))
    if kind == "girl":
        p = replace(p, lean=3 * wave(t), rfoot=3 * max(0.0, wave(t)))
    if kind == "boy":
        p = replace(p, dy=-2 * max(0.0, wave(t, 2)))
    if kind == "lady":
        p = replace(p, prop=wave(t))
    return p


def joke(kind, i, n):
    # A laugh that swells and fades: eyes narrow, the mouth opens, brows go
    # up, the shoulders shake; each kind adds a small gesture of its own.
    t = i / n
    e = swell(t)
    shake = wave(t, 2) * e
    p = rest(kind)
    p = replace(p, lid=0.2 * e, squint=0.5 * e, brow_up=e, gape=p.gape + (0.85 - p.gape) * e, head_tilt=-5 * e + 2 * shake,
                bob=-1.5 * e + 1.2 * shake, squash=1.0 + 0.02 * e)
    if kind == "boy":
        p = replace(p, dy=-3 * e * abs(wave(t, 2)), la=16 + 16 * e, ra=16 + 16 * e, lb=4 + 8 * e, rb=4 + 8 * e)
    elif kind == "woman":
        p = replace(p, ra=14 + 24 * e, rb=4 - 70 * e, lean=2 * e)
    elif kind == "man":
        p = replace(p, la=14 + 14 * e, lb=4 - 60 * e, ra=14 + 14 * e, rb=4 - 60 * e, dy=-2 * e * abs(wave(t, 2)))
    elif kind == "model":
        p = replace(p, lean=-2 + 3 * e, la=14 + 14 * e, lb=10 + 14 * e)
    elif kind == "audio":
        p = replace(p, la=14 + 20 * e, ra=14 + 20 * e, lean=1.0 * shake, head_tilt=2 * wave(t, 2) * e,
                    lfoot=2 * max(0.0, shake), rfoot=2 * max(0.0, -shake))
    elif kind == "lady":
        p = replace(p, ra=14 + 24 * e, rb=4 - 70 * e, prop=wave(t))
    elif kind == "oldman":
        p = replace(p, la=14 + 24 * e, lb=4 - 60 * e, dy=-1.5 * e * abs(wave(t, 2)))
    elif kind == "black":
        p = replace(p, la=8 + 22 * e, lb=4 - 60 * e, lean=2 * e)
    elif kind == "girl":
        p = replace(p, dy=-3 * e * abs(wave(t, 2)), la=16 + 14 * e, lb=4 - 40 * e, ra=16 + 14 * e, rb=4 - 40 * e)
    elif kind == "vip":
        p = replace(p, lean=-3 * e, la=14 + 10 * e, ra=14 + 10 * e)
    return p


def angry(kind, i, n):
    # Temper rising and settling: a flush, a glare, a frown turning into a
    # shout, a foot tapping.
    t = i / n
    e = swell(t)
    shake = wave(t, 2) * e
    p = rest(kind)
    bend = 1.0 - 2.0 * min(1.0, 1.6 * e)
    p = replace(p, red=0.9 * e, frown=e, slant=0.45 * e, lid=0.1 * e, gape=(p.gape * (1 - e) + 0.35 * e),
                bend=bend, head_tilt=3 * shake, bob=1.0 * e, la=p.la + 8 * e, ra=p.ra + 8 * e,
                lfoot=3 * max(0.0, wave(t, 2)) * e)
    if kind in ("boy", "girl"):
        p = replace(p, lfoot=4 * max(0.0, wave(t, 2)) * e, dy=-1 * max(0.0, wave(t, 2)) * e)
    if kind == "oldman":
        p = replace(p, la=14 + 30 * e, lb=4 - 40 * e, lfoot=0, cane_dx=-3 * max(0.0, wave(t, 2)) * e,
                    prop=4 * max(0.0, wave(t, 2)) * e)
    if kind == "lady":
        p = replace(p, la=14, lb=-96, prop=-wave(t, 2) * e)
    if kind == "model":
        p = replace(p, ra=42, rb=-92, la=14 + 28 * e, lb=10 - 100 * e)
    return p


def thanks(kind, i, n):
    # Delight: a double bounce with arms going up and coming down again, so
    # the last frame leads back into the first.
    t = i / n
    e = swell(t)
    hop = {"boy": 0.75, "girl": 0.75, "oldman": 0.2, "lady": 0.4, "black": 0.3, "model": 0.3, "audio": 0.6,
           "woman": 0.7, "man": 0.6, "vip": 0.5}[kind]
    p = rest(kind)
    p = replace(p, dy=-8 * hop * abs(wave(t)), squash=1.0 + 0.02 * abs(wave(t)) - 0.02 * e * (1 - abs(wave(t))),
                lid=0.15 * e, squint=0.5 * e, brow_up=e, gape=p.gape + (0.8 - p.gape) * e,
                la=p.la + 20 * e, ra=p.ra + 20 * e,
                lfoot=3 * hop * abs(wave(t)), rfoot=3 * hop * abs(wave(t)), head_tilt=3 * wave(t))
    if kind == "oldman":
        p = replace(p, ra=22, rb=-8)                  # the cane stays on the floor
    if kind == "lady":
        p = replace(p, la=14, lb=-96)                 # the handbag stays on the arm
    if kind == "model":
        p = replace(p, ra=42, rb=-92)
    return p


SEQUENCES = {"stand": stand, "joke": joke, "angry": angry, "thanks": thanks}


def customer_strip(kind, state):
    fig = Figure(STYLES[kind])
    seq = SEQUENCES[state]
    n = STATE_FRAMES[state]

    def draw(svg, i):
        fig.draw(svg, seq(kind, i, n), FEET[0], FEET[1], SCALE[kind])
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
