"""Shared drawing kit of Shutter Jam's art scripts.

Put the assets folder on sys.path and `import artlib` (or
`from artlib import *`). The API is kept stable for every art script:

- palette: CREAM, HONEY, HONEY_SHADE, TEAL, CORAL, YELLOW, GREEN, SKY, INK,
  WHITE, BLACK, PALETTE, OUTLINE, FONT_UI, FONT_DISPLAY, FONT_FUN, FONT_ROUND,
  rgb, hexc, mix, shade, light, darken, lighten
- svg: Svg (document with uid/clip/linear/radial/blur defs), elem, rect,
  circle, ellipse, path, polygon, line, polyline, text, group, translate,
  rotate, scale, num, esc, and path data builders poly_d, rrect_d,
  ellipse_d, circle_d, star_d, rounded_star_d, blob_d, cloud_d
- shapes: shaded (flat shade + highlight + outline) and shaded_rect,
  shaded_ellipse, shaded_circle, shaded_poly, shaded_blob, flat, gloss,
  soft_shadow, drop_shadow, LIGHT_DIR
- render: render (SVG -> PNG with rsvg-convert), Image, read_png, write_png
- strip: Strip (animation strips of square frames side by side)
"""

from .palette import *          # noqa: F401,F403
from .palette import rgb, hexc, mix, shade, light, darken, lighten  # noqa: F401
from .svg import *              # noqa: F401,F403
from .shapes import *           # noqa: F401,F403
from .render import render, Image, read_png, write_png  # noqa: F401
from .strip import Strip        # noqa: F401
