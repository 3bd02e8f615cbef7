"""Kind badges of the group-photo spots: a head-and-shoulders portrait of
the customer each spot is for, drawn by the same figure code as the
animation strips so the badge looks like the person who belongs there."""

import os
import sys

from common import *  # noqa: F401,F403
from common import pic

sys.path.insert(0, os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "art_characters")))

import figure  # noqa: E402
import people  # noqa: E402
import svgkit  # noqa: E402


def portrait(kind, cx, cy, r):
    """SVG markup (defs, body) of the kind's rest pose framed head and
    shoulders in a circle of radius r around (cx, cy)."""
    fig = figure.Figure(people.STYLES[kind])
    pose = people.rest(kind)
    probe = svgkit.Svg()
    fig.draw(probe, pose, 0, 0)
    k = r / (fig.m["R"] + 21.0)     # the head and a little of the shoulders
    focus = fig.head_cy + 15
    svg = svgkit.Svg()
    svg.open(transform="translate(%s,%s) scale(%s) translate(0,%s)"
             % (svgkit.f(cx), svgkit.f(cy), svgkit.f(k), svgkit.f(-focus)))
    fig.draw(svg, pose, 0, 0)
    svg.close()
    return "".join(svg.defs), "".join(svg.out)


def badge(w, h, kind):
    d = Svg(w, h)
    cx, cy, r = w / 2.0 - 1, h / 2.0 - 1, w / 2.0 - 3
    ring = people.STYLES[kind].top_colour
    d.add(circle(cx + 1, cy + 1.5, r, INK, stroke=None, opacity=0.35))
    d.add(circle(cx, cy, r, mix(CREAM, SKY, 0.35), stroke=None))
    defs, body = portrait(kind, cx, cy, r - 2)
    d.define(defs)
    d.add(group([body], clip_path=d.clip(circle_d(cx, cy, r - 1.5))))
    d.add(circle(cx, cy, r - 1.2, None, stroke=ring, sw=2.6))
    d.add(circle(cx, cy, r, None, stroke=INK, sw=2.2))
    return d


for _kind in people.KINDS:
    pic("mesto_" + _kind)(lambda w, h, k=_kind: badge(w, h, k))
