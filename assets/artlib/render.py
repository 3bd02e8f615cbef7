"""Rasterising and small pixel jobs.

SVG goes through rsvg-convert (librsvg2-bin), which writes no timestamps, so
the same source always gives the same bytes. PNG reading and writing here is
plain Python (8-bit, non-interlaced) for the few pictures that need pixel
work after rendering.
"""

import os
import struct
import subprocess
import zlib

RSVG = os.environ.get("RSVG_CONVERT", "rsvg-convert")


def render(doc, png_path, svg_path=None, post=None):
    """Rasterise an Svg (or SVG text) to png_path; keep the SVG source at
    svg_path when given. post(img) may change the pixels (an Image) before
    they are written; without it rsvg-convert's file is used as it is."""
    source = doc if isinstance(doc, str) else doc.text_out()
    data = source.encode("utf-8")
    if svg_path:
        os.makedirs(os.path.dirname(os.path.abspath(svg_path)), exist_ok=True)
        with open(svg_path, "wb") as f:
            f.write(data)
    os.makedirs(os.path.dirname(os.path.abspath(png_path)), exist_ok=True)
    if post is None:
        subprocess.run([RSVG, "--format", "png", "-o", png_path], input=data, check=True)
        return None
    tmp = png_path + ".tmp"
    subprocess.run([RSVG, "--format", "png", "-o", tmp], input=data, check=True)
    img = read_png(tmp)
    os.remove(tmp)
    img = post(img) or img
    write_png(png_path, img)
    return img


class Image:
    """RGBA pixels, row-major, 4 bytes each."""

    def __init__(self, w, h, pixels=None):
        self.w, self.h = w, h
        self.px = bytearray(pixels) if pixels is not None else bytearray(w * h * 4)

    def get(self, x, y):
        i = (y * self.w + x) * 4
        return tuple(self.px[i:i + 4])

    def set(self, x, y, rgba):
        i = (y * self.w + x) * 4
        self.px[i:i + 4] = bytes(rgba)

    def alpha(self, x, y):
        return self.px[(y * self.w + x) * 4 + 3]


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(filename, img):
    raw = bytearray()
    stride = img.w * 4
    for y in range(img.h):
        raw.append(0)
        raw += img.px[y * stride:(y + 1) * stride]
    out = b"\x89PNG\r\n\x1a\n"
    out += _chunk(b"IHDR", struct.pack(">IIBBBBB", img.w, img.h, 8, 6, 0, 0, 0))
    out += _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    out += _chunk(b"IEND", b"")
    with open(filename, "wb") as f:
        f.write(out)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(filename):
    """Read an 8-bit, non-interlaced grey/RGB/RGBA/grey-alpha PNG as RGBA."""
    with open(filename, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG file" % filename)
    pos, idat = 8, bytearray()
    w = h = ctype = None
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace or ctype not in (0, 2, 4, 6):
                raise ValueError("%s: unsupported PNG layout" % filename)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if w is None:
        raise ValueError("%s: no header" % filename)
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(bytes(idat))
    stride = w * channels
    prev = bytearray(stride)
    rows = []
    pos = 0
    for _ in range(h):
        ftype = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if ftype == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif ftype == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif ftype == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ftype == 4:
            for i in range(stride):
                if i >= channels:
                    a, c = line[i - channels], prev[i - channels]
                else:
                    a = c = 0
                line[i] = (line[i] + _paeth(a, prev[i], c)) & 255
        rows.append(line)
        prev = line
    img = Image(w, h)
    out = img.px
    o = 0
    for line in rows:
        if channels == 4:
            out[o:o + stride] = line
            o += stride
            continue
        for x in range(w):
            if channels == 3:
                r, g, b = line[x * 3:x * 3 + 3]
                a = 255
            elif channels == 1:
                r = g = b = line[x]
                a = 255
            else:
                r = g = b = line[x * 2]
                a = line[x * 2 + 1]
            out[o:o + 4] = bytes((r, g, b, a))
            o += 4
    return img
