#!/usr/bin/env python3
"""Contact sheets: every picture of the given folders on one or a few PNG
pages, each with its name; animation strips are cut into their square
frames, each labelled with the strip's name and the frame number.

  contactsheet.py --out DIR [--prefix contact] [--strips DIR] PICTURE_DIR...

Pictures go onto a checkerboard so transparency shows; big pictures are
shown smaller and tiny ones larger (the label says so). The pages are
drawn as SVG and rasterised with rsvg-convert, so the same pictures always
give the same bytes. A page is only redrawn when its pictures changed.
"""

import argparse
import base64
import hashlib
import os
import struct
import subprocess
import sys

PAGE_W = 1800
PAGE_MAX_H = 2600
PAD = 14
LABEL_H = 30
BIG = 340          # pictures larger than this (either side) are shrunk to it
FRAME_BIG = 128    # animation frames are shown at most this big
TINY = 40          # pictures smaller than this (both sides) are enlarged
INK = "#3B2A20"
FONT = "Quicksand"


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Tile:
    """One cell of a sheet: a picture or one frame of a strip."""

    def __init__(self, label, data, w, h, frame=None, frame_size=None, dark=False):
        self.label, self.data, self.w, self.h = label, data, w, h
        self.dark = dark
        self.frame, self.frame_size = frame, frame_size
        src_w = frame_size if frame is not None else w
        src_h = h
        limit = FRAME_BIG if frame is not None else BIG
        k = 1.0
        if max(src_w, src_h) > limit:
            k = limit / max(src_w, src_h)
        elif max(src_w, src_h) < TINY:
            k = 2.0 if max(src_w, src_h) * 3 > TINY else 4.0
        self.k = k
        self.show_w = max(1, round(src_w * k))
        self.show_h = max(1, round(src_h * k))
        if k != 1 and frame is None:
            self.label += "  x%s" % ("%.2f" % k).rstrip("0").rstrip(".")
        self.cell_w = max(self.show_w, int(7.2 * len(self.label)) + 8, 72) + PAD
        self.cell_h = self.show_h + LABEL_H + PAD


def load_tiles(folder, strips, dark=()):
    tiles = []
    if not os.path.isdir(folder):
        return tiles
    for fn in sorted(os.listdir(folder)):
        if not fn.lower().endswith(".png"):
            continue
        with open(os.path.join(folder, fn), "rb") as f:
            data = f.read()
        try:
            w, h = png_size(data)
        except ValueError:
            continue
        name = fn[:-4]
        if strips and h > 0 and w >= h:
            count = w // h
            for i in range(count):
                label = "%s %d/%d" % (name, i, count)
                if i == 0:
                    label += "  (%dpx)" % h
                tiles.append(Tile(label, data, w, h, i, h))
            if count * h != w:
                tiles.append(Tile("%s: width %d is no multiple of %d!" % (name, w, h),
                                  data, w, h))
        else:
            label = name
            if w > BIG or h > BIG or (w < TINY and h < TINY):
                label = "%s %dx%d" % (name, w, h)
            tiles.append(Tile(label, data, w, h, dark=name in dark))
    return tiles


def layout(tiles, title):
    pages, page, x, y, row_h = [], [], PAD, 60, 0
    for t in tiles:
        if x + t.cell_w > PAGE_W and page:
            x, y, row_h = PAD, y + row_h, 0
        if y + t.cell_h > PAGE_MAX_H and page:
            pages.append(page)
            page, x, y, row_h = [], PAD, 60, 0
        page.append((t, x, y))
        x += t.cell_w
        row_h = max(row_h, t.cell_h)
    if page:
        pages.append(page)
    out = []
    for n, page in enumerate(pages):
        height = max(y + t.cell_h for t, _, y in page) + PAD
        out.append((page, height, "%s  (page %d of %d)" % (title, n + 1, len(pages))))
    return out


def page_svg(page, height, title):
    uris = {}
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" '
             'xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">' % (PAGE_W, height),
             '<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
             '<rect width="16" height="16" fill="#FFFFFF"/><rect width="8" height="8" fill="#D8D2C8"/>'
             '<rect x="8" y="8" width="8" height="8" fill="#D8D2C8"/></pattern>'
             '<pattern id="dchk" width="16" height="16" patternUnits="userSpaceOnUse">'
             '<rect width="16" height="16" fill="#20262B"/><rect width="8" height="8" fill="#2C343A"/>'
             '<rect x="8" y="8" width="8" height="8" fill="#2C343A"/></pattern>']
    for t, _, _ in page:
        key = hashlib.sha1(t.data).hexdigest()
        if key not in uris:
            uris[key] = "img%d" % len(uris)
            parts.append('<image id="%s" width="%d" height="%d" xlink:href="data:image/png;base64,%s"/>'
                         % (uris[key], t.w, t.h, base64.b64encode(t.data).decode("ascii")))
    parts.append("</defs>")
    parts.append('<rect width="100%%" height="100%%" fill="#FFF4E0"/>')
    parts.append('<text x="%d" y="38" font-family="%s" font-weight="bold" font-size="26" fill="%s">%s</text>'
                 % (PAD, FONT, INK, esc(title)))
    for t, x, y in page:
        ref = uris[hashlib.sha1(t.data).hexdigest()]
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="url(#%s)" stroke="%s" stroke-width="1"/>'
                     % (x - 1, y - 1, t.show_w + 2, t.show_h + 2, "dchk" if t.dark else "chk", "#B9783A"))
        src_w = t.frame_size if t.frame is not None else t.w
        vx = t.frame * t.frame_size if t.frame is not None else 0
        parts.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="%d 0 %d %d" '
                     'preserveAspectRatio="none"><use xlink:href="#%s"/></svg>'
                     % (x, y, t.show_w, t.show_h, vx, src_w, t.h, ref))
        label = t.label
        parts.append('<text x="%d" y="%d" font-family="%s" font-weight="bold" font-size="13" fill="%s">%s</text>'
                     % (x, y + t.show_h + 17, FONT, INK, esc(label)))
    parts.append("</svg>\n")
    return "\n".join(parts)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--prefix", default="contact")
    ap.add_argument("--title", default="Shutter Jam")
    ap.add_argument("--strips", action="append", default=[],
                    help="folder of animation strips (cut into frames)")
    ap.add_argument("--dark", default="",
                    help="comma-separated names shown on a dark ground (light-only, additive pictures)")
    ap.add_argument("folders", nargs="*")
    a = ap.parse_args()

    sheets = []
    for folder in a.folders:
        sheets.append((os.path.basename(os.path.normpath(folder)),
                       load_tiles(folder, False, set(filter(None, a.dark.split(","))))))
    for folder in a.strips:
        sheets.append((os.path.basename(os.path.normpath(folder)), load_tiles(folder, True)))

    os.makedirs(a.out, exist_ok=True)
    wanted = set()
    for part, tiles in sheets:
        if not tiles:
            continue
        for n, (page, height, title) in enumerate(layout(tiles, "%s: %s" % (a.title, part))):
            name = "%s_%s_%d.png" % (a.prefix, part, n + 1)
            wanted.add(name)
            svg = page_svg(page, height, title).encode("utf-8")
            digest = hashlib.sha256(svg).hexdigest()
            out = os.path.join(a.out, name)
            stamp = out + ".sha256"
            if os.path.exists(out) and os.path.exists(stamp):
                with open(stamp) as f:
                    if f.read().strip() == digest:
                        continue
            subprocess.run(["rsvg-convert", "--format", "png", "-o", out], input=svg, check=True)
            with open(stamp, "w") as f:
                f.write(digest + "\n")
    # pages left over from a bigger set earlier
    for fn in os.listdir(a.out):
        if fn.startswith(a.prefix + "_") and (fn.endswith(".png") or fn.endswith(".png.sha256")):
            base = fn[:-7] if fn.endswith(".sha256") else fn
            if base not in wanted:
                os.remove(os.path.join(a.out, fn))
    if not wanted:
        print("contactsheet: no pictures found", file=sys.stderr)


if __name__ == "__main__":
    main()
