"""The one warm palette every picture of the game is drawn from.

Colours are '#RRGGBB' strings; the helpers mix and shift them so that shades
and highlights stay inside the same family instead of drifting to grey.
"""

CREAM = "#FFF4E0"
HONEY = "#E0A458"
HONEY_SHADE = "#B9783A"
TEAL = "#2BB3B1"
CORAL = "#FF6F59"
YELLOW = "#FFD23F"
GREEN = "#5FB760"
SKY = "#6EC6FF"
INK = "#3B2A20"
WHITE = "#FFFFFF"
BLACK = "#000000"

PALETTE = {
    "cream": CREAM,
    "honey": HONEY,
    "honey_shade": HONEY_SHADE,
    "teal": TEAL,
    "coral": CORAL,
    "yellow": YELLOW,
    "green": GREEN,
    "sky": SKY,
    "ink": INK,
    "white": WHITE,
}

# Outline width in pixels at 1:1 scale.
OUTLINE = 3

# Fonts shipped by Debian (fonts-quicksand, fonts-league-spartan, fonts-lobster,
# fonts-comfortaa); names as fontconfig knows them.
FONT_UI = "Quicksand"
FONT_DISPLAY = "League Spartan"
FONT_FUN = "Lobster Two"
FONT_ROUND = "Comfortaa"


def rgb(colour):
    """'#RRGGBB' -> (r, g, b) integers."""
    c = colour.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)


def hexc(r, g, b):
    """(r, g, b) numbers (clamped, rounded) -> '#RRGGBB'."""
    def clamp(v):
        return max(0, min(255, int(round(v))))
    return "#%02X%02X%02X" % (clamp(r), clamp(g), clamp(b))


def mix(a, b, t):
    """Blend colour a towards colour b by t (0 = a, 1 = b)."""
    ra, ga, ba = rgb(a)
    rb, gb, bb = rgb(b)
    return hexc(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


# Shades lean towards a warm brown rather than black, highlights towards a
# warm white, so every surface stays friendly.
_SHADE_TARGET = "#5A3418"
_LIGHT_TARGET = "#FFFDF5"


def shade(colour, amount=0.28):
    """The flat shade of a surface of this colour."""
    return mix(colour, _SHADE_TARGET, amount)


def light(colour, amount=0.45):
    """The highlight of a surface of this colour."""
    return mix(colour, _LIGHT_TARGET, amount)


def darken(colour, amount=0.2):
    return mix(colour, BLACK, amount)


def lighten(colour, amount=0.2):
    return mix(colour, WHITE, amount)
