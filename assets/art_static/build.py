#!/usr/bin/env python3
"""Draws the static sprites and the splash pictures.

  build.py --list                         groups and names, for the build
  build.py --group G --static DIR --splash DIR [--svg DIR]
  build.py --only a,b,c --out DIR         draw some pictures into one folder
"""

import argparse
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import manifest  # noqa: E402
import common  # noqa: E402
from artlib import render  # noqa: E402


def draw(entry, out_path, svg_dir=None):
    group, name, w, h, _ = entry
    importlib.import_module(group)
    fn, post = common.REGISTRY[name]
    doc = fn(w, h)
    if (doc.w, doc.h) != (w, h):
        raise SystemExit("%s: drawn %dx%d, listed %dx%d" % (name, doc.w, doc.h, w, h))
    svg_path = os.path.join(svg_dir, name + ".svg") if svg_dir else None
    render(doc, out_path, svg_path, post=post)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--group")
    ap.add_argument("--static")
    ap.add_argument("--splash")
    ap.add_argument("--svg")
    ap.add_argument("--only")
    ap.add_argument("--out")
    a = ap.parse_args()
    if a.list:
        for g, n, _, _, folder in manifest.PICTURES:
            print("%s %s %s" % (g, n, folder))
        return
    if a.only:
        names = set(a.only.split(","))
        todo = [p for p in manifest.PICTURES if p[1] in names or p[0] in names]
        for p in todo:
            draw(p, os.path.join(a.out, p[1] + ".png"), a.svg)
        return
    if not (a.group and a.static and a.splash):
        ap.error("--group, --static and --splash are needed")
    for p in manifest.by_group(a.group):
        folder = a.static if p[4] == "static" else a.splash
        draw(p, os.path.join(folder, p[1] + ".png"), a.svg)


if __name__ == "__main__":
    main()
