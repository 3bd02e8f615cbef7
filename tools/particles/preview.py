#!/usr/bin/env python3
"""Previews a particle recipe as a strip of frames, for tuning by eye.

    preview.py RECIPE.txt OUT.svg [--scale S] [--speed K] [--seconds T] [--frames N] [--move]

Runs the emitter the way the game's particle system does (60 updates a second,
emission rounded half to even with the remainder carried, gravity, radial and
tangential acceleration, size, spin and colour over each particle's life) and
draws N evenly spaced moments of the first T seconds side by side, each particle
as a soft disc of its size and colour on a dark ground. --scale is the draw
scale (the camera flash is drawn at 2), --speed the time factor (the screen
sparkles run at 0.25), --move sweeps the emitter left to right like the pointer.
Render the SVG with rsvg-convert to look at it.
"""
import argparse
import math
import random

import psbuild


def simulate(v, seconds, frames, speed, move):
    rng = random.Random(1)
    dt = speed / 60.0
    lifetime = v["lifetime"][0]
    age = -1.0 if lifetime == -1 else 0.0
    residue = 0.0
    parts = []
    loc = prev = (0.0, 0.0)
    shots = []
    steps = int(seconds * 60)
    marks = {int(round(steps * (k + 1) / frames)) for k in range(frames)}
    for step in range(1, steps + 1):
        if move:
            t = step / steps
            loc = (-120 + 240 * t, 20 * math.sin(t * 6.28))
        if age >= 0:
            age += dt
            if age >= lifetime:
                age = -2.0
        alive = []
        for p in parts:
            p["age"] += dt
            if p["age"] >= p["life"]:
                continue
            dx, dy = p["x"] - loc[0], p["y"] - loc[1]
            d = math.hypot(dx, dy)
            nx, ny = (dx / d, dy / d) if d > 0 else (0.0, 0.0)
            ax = nx * p["rad"] - ny * p["tan"]
            ay = ny * p["rad"] + nx * p["tan"]
            p["vx"] += ax * dt
            p["vy"] += (ay + p["grav"]) * dt
            p["x"] += p["vx"] * dt
            p["y"] += p["vy"] * dt
            p["size"] += p["dsize"] * dt
            for i in range(4):
                p["col"][i] += p["dcol"][i] * dt
            alive.append(p)
        parts = alive
        if age != -2.0:
            need = v["emission"][0] * dt + residue
            n = round(need)
            residue = need - n
            for _ in range(int(n)):
                if len(parts) >= 500:
                    break
                life = rng.uniform(*v["life"])
                f = rng.random()
                x = prev[0] + (loc[0] - prev[0]) * f + rng.uniform(-2, 2)
                y = prev[1] + (loc[1] - prev[1]) * f + rng.uniform(-2, 2)
                spread = v["spread"][0]
                ang = v["direction"][0] - math.pi / 2 + rng.uniform(0, spread) - spread / 2
                if v["relative"][0]:
                    ang += math.atan2(prev[1] - loc[1], prev[0] - loc[0]) + math.pi / 2
                sp = rng.uniform(*v["speed"])
                s0, s1, sv = v["size"]
                size = rng.uniform(s0, s0 + (s1 - s0) * sv)
                col, dcol = [], []
                cs, ce = v["color_start"], v["color_end"]
                for i in range(4):
                    var = v["alpha_var"][0] if i == 3 else v["color_var"][0]
                    c = rng.uniform(cs[i], cs[i] + (ce[i] - cs[i]) * var)
                    col.append(c)
                    dcol.append((ce[i] - c) / life)
                parts.append({
                    "x": x, "y": y, "vx": math.cos(ang) * sp, "vy": math.sin(ang) * sp,
                    "grav": rng.uniform(*v["gravity"]), "rad": rng.uniform(*v["radial"]),
                    "tan": rng.uniform(*v["tangential"]), "size": size, "dsize": (s1 - size) / life,
                    "col": col, "dcol": dcol, "age": 0.0, "life": life,
                })
        prev = loc
        if step in marks:
            shots.append((step / 60.0, loc, [dict(p, col=list(p["col"])) for p in parts]))
    return shots


def to_svg(shots, own_colours, scale, cell=320):
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{cell * len(shots)}" height="{cell}">',
           '<defs><radialGradient id="g"><stop offset="0" stop-color="#fff"/>'
           '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>']
    for k, (t, loc, parts) in enumerate(shots):
        ox, oy = k * cell + cell / 2, cell * 0.6
        out.append(f'<rect x="{k * cell}" y="0" width="{cell}" height="{cell}" fill="#2a2230" stroke="#555"/>')
        out.append(f'<text x="{k * cell + 6}" y="16" fill="#ccc" font-size="12">{t:.2f} s, {len(parts)}</text>')
        out.append(f'<circle cx="{ox + loc[0] * scale}" cy="{oy + loc[1] * scale}" r="2" fill="#6EC6FF"/>')
        for p in parts:
            r, g, b, a = p["col"]
            if own_colours:
                r = g = b = 1.0
            clamp = lambda c: max(0, min(255, int(round(c * 255))))  # noqa: E731
            rad = max(0.5, 16 * p["size"] * scale)
            out.append(f'<g opacity="{max(0.0, min(1.0, a)):.3f}"><circle cx="{ox + p["x"] * scale:.1f}" '
                       f'cy="{oy + p["y"] * scale:.1f}" r="{rad:.1f}" '
                       f'fill="rgb({clamp(r)},{clamp(g)},{clamp(b)})" fill-opacity="0.85"/></g>')
    out.append("</svg>")
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("recipe")
    ap.add_argument("out")
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--speed", type=float, default=1.0)
    ap.add_argument("--seconds", type=float, default=1.0)
    ap.add_argument("--frames", type=int, default=6)
    ap.add_argument("--move", action="store_true")
    a = ap.parse_args()
    v = psbuild.read_recipe(a.recipe)
    psbuild.check(v)
    shots = simulate(v, a.seconds, a.frames, a.speed, a.move)
    with open(a.out, "w") as f:
        f.write(to_svg(shots, v["color_start"][0] < 0, a.scale))


if __name__ == "__main__":
    main()
