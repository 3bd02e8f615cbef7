#!/usr/bin/env python3
"""Puts drawn pictures where the game shows them, for looking at the art in
place before (or besides) running the game.

  preview.py --pictures DIR --out DIR [--dynamic DIR] [scene ...]

Scenes: day0 day1 day2 shop menu map hints group awards end windows.
Characters that are not drawn yet show as outlined boxes.
"""

import argparse
import base64
import os
import struct
import subprocess

SCENES = {}


def scene(name):
    def wrap(fn):
        SCENES[name] = fn
        return fn
    return wrap


class Canvas:
    def __init__(self, pics, dyn):
        self.pics, self.dyn = pics, dyn
        self.items = []

    def _png(self, folder, name):
        p = os.path.join(folder or "", name + ".png")
        if not folder or not os.path.exists(p):
            return None, 0, 0
        data = open(p, "rb").read()
        w, h = struct.unpack(">II", data[16:24])
        return "data:image/png;base64," + base64.b64encode(data).decode(), w, h

    def sprite(self, name, x, y, sx=1.0, sy=None, w=None, h=None, rot=0, hx=0, hy=0,
               opacity=None, blend=None):
        uri, iw, ih = self._png(self.pics, name)
        if not uri:
            self.box(x, y, w or 40, h or 40, name)
            return
        sy = sx if sy is None else sy
        dw, dh = (w, h) if w else (iw * sx, ih * sy)
        t = "translate(%g %g) rotate(%g) translate(%g %g)" % (x, y, rot, -hx * (dw / iw), -hy * (dh / ih))
        extra = ' opacity="%g"' % opacity if opacity is not None else ""
        if blend == "add":
            extra += ' style="mix-blend-mode:screen"'
        self.items.append('<image transform="%s" width="%g" height="%g" preserveAspectRatio="none" '
                          'xlink:href="%s"%s/>' % (t, dw, dh, uri, extra))

    def anim(self, name, x, y, s=1.0, frame=0):
        uri, iw, ih = self._png(self.dyn, name)
        if not uri:
            self.box(x, y, 192 * s if name not in ("pig", "dog", "cat", "palm") else
                     {"pig": 128, "dog": 64, "cat": 96, "palm": 128}[name] * s,
                     192 * s if name not in ("pig", "dog", "cat", "palm") else
                     {"pig": 128, "dog": 64, "cat": 96, "palm": 128}[name] * s, name)
            return
        f = ih
        self.items.append('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%d 0 %d %d">'
                          '<image width="%d" height="%d" xlink:href="%s"/></svg>'
                          % (x, y, f * s, f * s, frame * f, f, f, iw, ih, uri))

    def box(self, x, y, w, h, label):
        self.items.append('<rect x="%g" y="%g" width="%g" height="%g" fill="#000" fill-opacity="0.08" '
                          'stroke="#C0392B" stroke-width="1.5" stroke-dasharray="5 3"/>' % (x, y, w, h))
        self.items.append('<text x="%g" y="%g" font-family="Quicksand" font-size="11" fill="#C0392B">%s</text>'
                          % (x + 3, y + 12, label))

    def text(self, x, y, s, size=20, fill="#FFFFFF", anchor="middle", font="Quicksand", outline="#422A18"):
        lines = s.split("\n")
        for i, ln in enumerate(lines):
            self.items.append('<text x="%g" y="%g" font-family="%s" font-weight="bold" font-size="%g" '
                              'text-anchor="%s" fill="%s" stroke="%s" stroke-width="2" paint-order="stroke">%s</text>'
                              % (x, y + size * 0.8 + i * size * 1.05, font, size, anchor, fill, outline,
                                 ln.replace("&", "&amp;").replace("<", "&lt;")))

    def cover(self, alpha):
        self.items.append('<rect width="800" height="600" fill="#000" fill-opacity="%g"/>' % alpha)

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="800" height="600">' + "\n".join(self.items) + "</svg>")


def stations(c, place, shop=False):
    c.sprite("place%d" % place, 0, 0)
    if place == 0:
        c.anim("palm", 160, 62)
        c.anim("palm", 470, 62)
        c.sprite("sun", 70, -46)
        c.sprite("cloud1", 120, -30)
        c.sprite("cloud1", 560, -20)
    c.sprite("vitrina", 0, 240)
    c.text(398, 286, "Open", 20 * 0.8, "#824A38", outline="none")
    c.sprite("bg3", -8, 245)
    c.sprite("ram4b", 167, 256)
    c.sprite("pult", 0, 252)
    c.sprite("podium", 64, 204)
    for k in range(4):
        c.sprite("col%d" % (k + 1), 7, 270 + 34 * k)
    c.sprite("lister2", 250, 290)
    c.sprite("ram4a", 274, 350, w=48, h=52)
    c.sprite("trash1", 0, 500)
    c.sprite("table1", 480, 280)
    c.sprite("money", 528, 260)
    c.sprite("bstol1", 680, 370)
    c.sprite("pstol2", 580, 370)
    c.anim("pig", 670, 240)
    c.sprite("print1", 350, 330)
    c.sprite("prog", 500, 404, w=8, h=50)
    c.sprite("progbase", 500, 354)
    c.sprite("photo1", 64, 415)
    for i in range(1, 11):
        c.sprite("ind", 120, 447 + 5 * i)
    for i in range(1, 4):
        c.sprite("inde", 120, 447 + 5 * i)
    if shop:
        for x, y, mirror in ((480, 248, 0), (648, 354, 0), (516, 354, 0), (0, 460, 1),
                             (218, 258, 0), (350, 314, 0), (64, 383, 0)):
            c.sprite("ubox", x, y)
            c.text(x + 64, y + 10, "Upgrade", 16, "#FFFF00")


def people(c):
    for i, sx in enumerate((490, 380, 270, 160, 50)):
        y = 80
        c.sprite("shadow", sx + 19, y)
        c.anim(["boy_stand", "woman_stand", "man_stand", "model_stand", "audio_stand"][i], sx + 19, y + 19, 0.8)
        c.sprite("heart", sx + 48, y + 32 + 10 * 5)
        c.sprite("pcolor", sx + 48, y - 64)
        c.sprite("pbase", sx + 48, y - 64)
    c.sprite("shadow", 67, 240)
    c.anim("lady_stand", 67, 240)
    c.sprite("shadow", 304 + 4 - 96 + 96 - 92 + 0, 510 - 100)
    c.anim("gg_stand", 304, 414)
    c.anim("dog", 672, 200)


def day(c, place):
    stations(c, place)
    people(c)
    c.sprite("clock", 670, 30)
    c.sprite("ruler", 719, 77, hx=48, hy=48, rot=120)
    c.sprite("gui", 480, 408)
    c.text(580, 495, "Target", 20)
    c.text(660, 495, "$150", 20, "#FFCC11")
    c.text(580, 520, "Money", 20)
    c.text(660, 520, "$45", 20, "#FFCC11")
    c.sprite("gbutton", 520, 550, w=180, h=40)
    c.text(610, 554, "Menu", 24, outline="#000")


@scene("day0")
def day0(c):
    day(c, 0)


@scene("day1")
def day1(c):
    day(c, 1)


@scene("day2")
def day2(c):
    day(c, 2)


@scene("shop")
def shop(c):
    stations(c, 0, shop=True)
    c.sprite("gui", 480, 408)
    window(c, 40, 30, 720, 200, "Upgrades")
    c.sprite("awardbg", 76, 66)
    c.sprite("print2", 140 - 80, 130 - 80)
    c.text(400, 80, "Faster Printer")
    c.text(400, 120, "Price: $1000", 20, "#00FF00")
    c.text(400, 180, "Prints faster:\n2.2 s, then 1.7 s.", 20, "#FFCC11")
    c.sprite("scr", 0, 0)


def window(c, x, y, w, h, caption):
    c.items.append('<rect x="%d" y="%d" width="%d" height="%d" fill="url(#gwin)"/>' % (x, y, w, h))
    uri = c._png(c.pics, "gwin")[0]
    if uri:
        c.items.insert(0, '<defs><pattern id="gwin" width="128" height="128" patternUnits="userSpaceOnUse">'
                       '<image width="128" height="128" xlink:href="%s"/></pattern>'
                       '<pattern id="gb" width="128" height="16" patternUnits="userSpaceOnUse">'
                       '<image width="128" height="16" xlink:href="%s"/></pattern>'
                       '<pattern id="gb2" width="128" height="16" patternUnits="userSpaceOnUse">'
                       '<image width="128" height="16" xlink:href="%s"/></pattern></defs>'
                       % (uri, c._png(c.pics, "gborder")[0] or uri, c._png(c.pics, "gborder2")[0] or uri))
    # inner strips, top/bottom, sides (sides: texture turned, top row outward)
    for sx, ref, mirror in ((x + 24, "gb2", 0), (x + w - 24, "gb2", 1), (x, "gb", 0), (x + w, "gb", 1)):
        c.items.append('<g transform="translate(%d %d) rotate(%d)"><rect x="0" y="-8" width="%d" height="16" '
                       'fill="url(#%s)" transform="%s"/></g>'
                       % (sx, y + h if not mirror else y, -90 if not mirror else 90, h, ref,
                          "" if True else ""))
    c.items.append('<rect x="%d" y="%d" width="%d" height="16" fill="url(#gb)"/>' % (x, y - 8, w))
    c.items.append('<g transform="translate(0 %d) scale(1 -1)"><rect x="%d" y="-8" width="%d" height="16" '
                   'fill="url(#gb)"/></g>' % (y + h, x, w))
    c.sprite("gdecor", x - 24, y - 24)
    c.sprite("gdecor", x + w + 24, y - 24, rot=90)
    c.sprite("gdecor", x + w + 24, y + h + 24, rot=180)
    c.sprite("gdecor", x - 24, y + h + 24, rot=270)
    for cx, cy in ((x, y), (x + w, y), (x + w, y + h), (x, y + h)):
        c.sprite("gcorner", cx - 16, cy - 16)
    if caption:
        c.sprite("gcaption", x + w / 2 - 128, y - 32)
        c.text(x + w / 2, y - 12, caption, 17, outline="#61321A")


@scene("windows")
def windows(c):
    c.sprite("mmm", 0, 0)
    window(c, 180, 120, 440, 360, "Options")
    c.text(305, 200, "Music", 20, "#FFCC11")
    c.text(305, 260, "Sounds", 20, "#FFCC11")
    c.text(355, 330, "Full screen", 20, "#FFCC11")
    for yy, v in ((185, 0.7), (245, 1.0)):
        c.sprite("gbar", 430 - 14, yy)
        c.sprite("gsel", 430 + 100 * v - 16, yy + 32 / 6)
    c.sprite("gcheckbox2", 460, 320, w=48, h=48)
    c.sprite("gbutton", 250, 380, w=300, h=60)
    c.text(400, 394, "OK", 26, outline="#000")
    c.sprite("gbutton", 20, 20, w=150, h=40)
    c.text(95, 24, "Create", 26, outline="#000")
    c.items.append('<g style="isolation:isolate"></g>')


@scene("menu")
def menu(c):
    c.sprite("mmm", 0, 0)
    c.sprite("bga", 0, 0, w=800, h=600, blend="add")
    c.sprite("tit", 0, 0)
    c.sprite("girl", 0, 68)
    c.sprite("prof", 440, 65)
    c.text(585, 100, "Welcome, Anna!", 20, "#FFFF00")
    c.text(590, 130, "Click to change player", 20, "#F0FF78")
    for i, (yy, hh, ww, lab) in enumerate(((220, 60, 300, "Start Game"), (320, 50, 280, "Options"),
                                          (380, 50, 280, "Awards"), (440, 50, 280, "Exit"))):
        xx = 440 if ww == 300 else 450
        if i == 0:
            c.items.append('<g style="filter:url(#g)">')
        c.sprite("gbutton", xx, yy, w=ww, h=hh)
        if i == 0:
            c.items.append('</g>')
        c.text(xx + ww / 2, yy + hh / 2 - 16, lab, 26, outline="#000")
    c.items.insert(0, '<defs><filter id="g" filterUnits="userSpaceOnUse" x="0" y="0" width="800" height="600" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="0 0 0 0 0  0 1 0 0 0  '
                   '0 0 0 0 0  0 0 0 1 0"/></filter></defs>')


@scene("map")
def mapscreen(c):
    m = 25
    c.sprite("bg", 0, 0)
    c.sprite("bga", 0, 0, w=800, h=600, blend="add")
    c.sprite("sbg", 20, 270)
    c.sprite("gcaption", 50, 90)
    c.sprite("cal", 80, 74)
    c.text(130, 104, "Day", 20, "#FFCC11")
    c.text(184, 108, "12", 20)
    c.text(110, 185, "Score", 20)
    c.text(190, 185, "12450", 20, "#00FF00")
    c.text(110, 215, "Money", 20)
    c.text(190, 215, "$1250", 20, "#00FF00")
    c.sprite("uphoto", 239, m + 29)
    c.sprite("place1", 280.5, m + 67, 0.565, 0.578)
    c.sprite("upgrade", 380, m + 100)
    c.text(510, m + 340, "Click the studio to buy upgrades", 20, "#FFFF00")
    c.sprite("gbutton", 60, 485, w=280, h=60)
    c.text(200, 499, "Menu", 26, outline="#000")
    c.items.append('<g style="filter:url(#g)">')
    c.sprite("gbutton", 460, 485, w=280, h=60)
    c.items.append('</g>')
    c.text(600, 499, "Play", 26, outline="#000")
    c.items.insert(0, '<defs><filter id="g" filterUnits="userSpaceOnUse" x="0" y="0" width="800" height="600" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="0 0 0 0 0  0 1 0 0 0  '
                   '0 0 0 0 0  0 0 0 1 0"/></filter></defs>')


@scene("hints")
def hints(c):
    stations(c, 0)
    for (x, y, arrow, t) in ((400, 160, "rt", "Click a customer\nto call them to\nthe counter."),
                             (200, 350, "lt", "The customer wants\ngreen. Click the\ngreen button."),
                             (620, 280, "dn", "Sun paper wanted!\nClick the desk\nwith sun paper.")):
        c.sprite("hint", x - 128, y - 96)
        c.text(x, y - 64, "Hint", 26 * 0.8 * 1.2, "#FFFF00")
        c.text(x, y - 32, t, 26 * 0.8 * 1.2)
        off = {"up": (-128, -104), "rt": (-120, -96), "dn": (-128, -88), "lt": (-136, -96)}[arrow]
        c.sprite("hint_" + arrow, x + off[0], y + off[1])


@scene("group")
def groupphoto(c):
    c.sprite("place0", 0, 0)
    spots = [(400, 428), (336, 428), (464, 428)]
    for sx, sy in spots:
        c.sprite("mesto", sx - 2 - 32, sy - 32)
    for k in range(3):
        c.sprite("shadow", 108 + 64 * k - 76, 176 - 76, 0.8)
        c.anim("boy_stand", 108 + 64 * k - 76, 176 - 76, 0.8)
    c.sprite("shadow", 400 - 76, 372 - 76, 0.8)
    c.anim("man_stand", 400 - 76, 372 - 76, 0.8)
    c.sprite("hint", 400 - 128, 300 - 96)
    c.sprite("hint_dn", 400 - 128, 300 - 88)


@scene("card")
def card(c):
    c.sprite("place0", 0, 0)
    c.cover(80 / 255)
    c.sprite("group", 400 - 240, 300 - 160)
    c.text(300, 200, "Good Job!", 20)
    c.text(300, 250, "Earnings", 20, "#FFFF00")
    c.text(300, 270, "$520", 34)
    c.text(400, 380, "Click to continue", 20, "#00FF00")
    c.sprite("scr", 0, 0)


@scene("awards")
def awards(c):
    c.sprite("mmm", 0, 0)
    Y = 30
    window(c, 20, 30, 760, 540, "Awards")
    c.sprite("awards", 60, Y + 32, w=680, h=500 - Y - 32)
    for j in range(2):
        for i in range(4):
            c.sprite("awardbg2", 64 + 180 * i, Y + 72 + 192 * j)
    pos = [(64, 32), (244, 32), (424, 32), (604, 32), (64, 212), (244, 224), (424, 224), (604, 224)]
    names = ["Studio Tycoon", "First Day", "Star Studio", "Busy Bee", "Photo Pro", "Quick Learner",
             "Print Master", "Photo Legend"]
    for k, (x, y) in enumerate(pos):
        c.sprite("award%d" % (k + 1), x, Y + y, opacity=1 if k % 3 else 0.45)
        c.text(x + 64, Y + (160 if k < 4 else 352), names[k], 16, "#FFFF00")
    c.text(360, 460, "Score", 20)
    c.text(440, 460, "12450", 20, "#00FF00")


@scene("end")
def endscreen(c):
    c.sprite("awards", 0, 0)
    c.sprite("awardbg2", 336, 364)
    c.sprite("award1", 336, 364)
    c.text(400, 316, "New award!", 20, "#00FF00")
    c.text(400, 550, "Click to continue", 20, "#FFFF00")
    c.text(400, 20, "You did it!", 44)


@scene("results")
def results(c):
    stations(c, 0)
    c.sprite("gui", 480, 408)
    window(c, 200, 140, 400, 320, "Results")
    c.sprite("cal", 230, 210)
    c.text(280, 190, "Day", 20)
    c.text(278, 240, "7", 20, "#00FF00")
    c.sprite("expert", 455, 210)
    c.sprite("exprich", 455, 210)
    c.text(500, 190, "Expert", 20)
    c.text(400, 220, "Earnings", 20, "#FFCC11")
    c.text(400, 260, "$1234", 34)
    c.sprite("gbutton", 250, 360, w=300, h=60)
    c.text(400, 374, "Continue", 26, outline="#000")
    c.sprite("scr", 0, 0)


@scene("start")
def start(c):
    c.sprite("mmm", 0, 0)
    c.cover(80 / 255)
    window(c, 210, 120, 380, 380, "Start Game")
    c.sprite("mbg", 274, 140)
    for yy, hh, ww, lab in ((260, 60, 300, "Continue"), (330, 60, 300, "New Game"), (420, 50, 280, "Back")):
        xx = 400 - ww / 2
        c.sprite("gbutton", xx, yy, w=ww, h=hh)
        c.text(400, yy + hh / 2 - 16, lab, 26, outline="#000")


@scene("comic")
def comic(c):
    c.sprite("page1", 0, 0)
    c.text(200, 420, "At last - my very\nown photo studio!", 22, "#000", outline="none")
    c.text(600, 430, "Customers come with\na wish: a backdrop\ncolour and a paper.", 22, "#000", outline="none")
    c.text(400, 550, "Click to continue", 20, "#FFFF00")


@scene("comic2")
def comic2(c):
    c.sprite("page2", 0, 0)
    c.text(170, 170, "I pick the backdrop\nand a frame. Fancy\nframes pay more!", 22, "#000", outline="none")
    c.text(610, 365, "Then I run to the\ncamera, paper desk\nand printer.", 22, "#000", outline="none")


@scene("comic3")
def comic3(c):
    c.sprite("page3", 0, 0)
    c.text(200, 300, "Every day has a\ntarget to reach.", 22, "#000", outline="none")
    c.text(605, 370, "Earn enough, upgrade\nthe studio and move\nto bigger places!", 22, "#000", outline="none")


@scene("loading")
def loading(c):
    c.items.append('<image width="800" height="600" xlink:href="%s"/>' % (c._png(c.splash, "intro")[0] or ""))
    bar = c._png(c.splash, "bar")[0]
    for i in range(20):
        x = i * 20 - 16 + 8
        a = 128 - abs(x - 192) / 400 * 255
        a = max(0, min(255, a / 10 * a))
        if bar:
            c.items.append('<image x="%g" y="368" width="16" height="44" opacity="%g" xlink:href="%s"/>'
                           % (200 + x, a / 255, bar))
    c.text(400, 536, "Loading...", 20)


@scene("zoom")
def zoom(c):
    # first frame of a day: studio at 1.5x with the haze added over it
    c.sprite("place0", 400, 300, 1.5, hx=400, hy=300)
    c.sprite("dark", 0, 0, blend="add")
    c.text(400, 200, "Get Ready!", 48)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pictures", required=True)
    ap.add_argument("--dynamic")
    ap.add_argument("--splash")
    ap.add_argument("--out", required=True)
    ap.add_argument("scenes", nargs="*")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    for name in a.scenes or sorted(SCENES):
        c = Canvas(a.pictures, a.dynamic)
        c.splash = a.splash or a.pictures
        SCENES[name](c)
        subprocess.run(["rsvg-convert", "-o", os.path.join(a.out, name + ".png")],
                       input=c.svg().encode(), check=True)


if __name__ == "__main__":
    main()


