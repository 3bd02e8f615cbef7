#!/usr/bin/python3
"""The browser build played in headless Chromium (Debian's chromium and
chromium-driver, driven through Selenium).

The page is served from the build folder; a fresh browser profile opens it,
and the test checks, in order:
  1. the title screen comes up, its picture is not blank and has the layout
     of the native game's title (a snapshot the native build's test
     WebTitleReference writes); sound, which the browser starts at the
     clicks on the splash pictures, runs and is not silent; the page's
     "Full screen" button, Alt+Enter and the browser's own way out, mixed,
     show the game full screen (fitted at its aspect) and leave it again; the engine's launch of a web address opens a new
     tab without a handle back to the game, and of anything else nothing;
  2. a click reaches the main menu, which asks a new player for a name;
  3. a name and Enter, typed all at once (faster than frames come),
     create the player with the whole name: the profile reaches the
     browser's storage (IndexedDB);
  4. after a reload the game finds that player: the main menu comes up
     without asking for a name again, and a click on its "Start Game"
     button (through the page's scaling) starts a new game;
  5. the console has shown no error, nor a warning of two syncs of the
     saves at once.
It prints the times from opening the page to its first frame and to the
title's first frame (splashes clicked away, and after the reload left to
run) and the compressed size of the download.

  /usr/bin/python3 tools/web/browser_test.py --web build-web \\
      --reference build/web/title_native.bmp [--shots DIR]
"""

import argparse
import functools
import gzip
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

SCREEN_PUBLISHER_SPLASH = 0
SCREEN_DEVELOPER_SPLASH = 1
SCREEN_TITLE = 3
SCREEN_MAIN_MENU = 4
CANVAS_W, CANVAS_H = 800, 600
WINDOW_W, WINDOW_H = 1024, 700  # the canvas is shown scaled, not 1:1
SCREEN_W, SCREEN_H = 1600, 900  # wider than the game: full screen has bands
PLAYER = "Webby"
SCREEN_START_NEW_GAME = 7
# "Start Game" of the main menu, in canvas pixels (the menu rests at
# 400, 170; the button is 300 x 60 at 40, 50 inside it).
START_GAME_BUTTON = (400 + 40 + 150, 170 + 50 + 30)
# What the launch check opens: a page of the test's own server.
LAUNCHED_PATH = "/launched.html"
# Targets a launch must refuse: only web addresses leave the page.
REFUSED_TARGETS = ("javascript:alert(1)", "file:///etc/passwd", "data:text/html,hi",
                   "mailto:someone@example.com", "/launched.html", "")
# Grid the pictures are compared on: coarse enough to ignore sparkles and
# the pointer, fine enough to see where things are.
GRID_W, GRID_H = 32, 24


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
    print("ok:", message)


def serve(folder):
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                              **{".wasm": "application/wasm", ".data": "application/octet-stream",
                                 ".js": "text/javascript"})

        def log_message(self, *args):
            pass

        def do_GET(self):
            if self.path != LAUNCHED_PATH:
                return super().do_GET()
            body = (b'<!doctype html><title>launched</title><link rel="icon" href="data:,">'
                    b"<p>launched</p>")
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def download_size(folder):
    total = 0
    for ext in ("html", "js", "wasm", "data"):
        with open(os.path.join(folder, "shutterjam." + ext), "rb") as f:
            total += len(gzip.compress(f.read(), 9))
    return total


def poll(get, done, timeout, step=0.1):
    """Calls get() until done(value) or timeout seconds pass; returns the
    last value."""
    end = time.time() + timeout
    value = get()
    while not done(value) and time.time() < end:
        time.sleep(step)
        value = get()
    return value


def grid(path):
    """The picture as GRID_W x GRID_H RGB cells (ImageMagick does the maths)."""
    raw = subprocess.run(["convert", path, "-alpha", "off", "-resize", f"{GRID_W}x{GRID_H}!",
                          "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    if len(raw) != GRID_W * GRID_H * 3:
        raise Failure(f"{path}: unexpected picture size")
    return raw


def difference(a, b):
    """Mean absolute difference per channel, 0-255."""
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


def spread(a):
    mean = sum(a) / len(a)
    return (sum((x - mean) ** 2 for x in a) / len(a)) ** 0.5


class Page:
    def __init__(self, url, profile, shots):
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for arg in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                    "--enable-unsafe-swiftshader",
                    f"--window-size={WINDOW_W},{WINDOW_H}", f"--screen-info={{{SCREEN_W}x{SCREEN_H}}}",
                    f"--user-data-dir={profile}"):
            options.add_argument(arg)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
        self.driver = webdriver.Chrome(service=Service(driver), options=options)
        self.driver.set_window_size(WINDOW_W, WINDOW_H)
        self.url = url
        self.shots = shots
        self.console = []

    def open(self, reload=False):
        if reload:
            self.driver.refresh()
        else:
            self.driver.get(self.url)
        # Notes the time of the first frame that shows each screen.
        self.driver.execute_script("""
            window.sjSeen = {};
            (function watch() {
              if (window.Module && Module._sj_web_screen && Module.calledRun) {
                var s = Module._sj_web_screen();
                if (!(s in window.sjSeen)) window.sjSeen[s] = performance.now();
              }
              requestAnimationFrame(watch);
            })();""")

    def seen(self, screen):
        return self.driver.execute_script(f"return window.sjSeen && window.sjSeen[{screen}];")

    def wait_for(self, screen, timeout):
        at = poll(lambda: self.seen(screen), lambda at: at is not None, timeout)
        if at is None:
            raise Failure(f"screen {screen} not reached within {timeout} s")
        return at

    def to_title(self, timeout):
        """Opens the page and clicks through both splash pictures, as a
        player in a hurry does; returns the times (ms after opening) of the
        first frame and of the title's first frame."""
        first = self.wait_for(SCREEN_PUBLISHER_SPLASH, timeout)
        self.sound_before_click = self.sound_state()
        self.click(400, 300)
        self.wait_for(SCREEN_DEVELOPER_SPLASH, 30)
        self.click(400, 300)
        return first, self.wait_for(SCREEN_TITLE, timeout)

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def sound_state(self):
        return self.run("var a = window.Module && Module.SDL2 && Module.SDL2.audioContext;"
                        "return a ? a.state : 'none';")

    def listen(self):
        """Counts the sound blocks the game hands the browser, and those
        that are not silent, from now on."""
        self.run("""
            var node = Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
            window.sjSound = {blocks: 0, loud: 0};
            if (!node) return;
            var fill = node.onaudioprocess;
            node.onaudioprocess = function (e) {
              fill.call(this, e);
              sjSound.blocks++;
              for (var c = 0; c < e.outputBuffer.numberOfChannels; c++) {
                var d = e.outputBuffer.getChannelData(c);
                for (var i = 0; i < d.length; i++)
                  if (d[i] !== 0) { sjSound.loud++; return; }
              }
            };""")

    def heard(self):
        return self.run("return window.sjSound;")

    def full_screen(self):
        """The id of the element shown full screen, None when none is."""
        return self.run("var e = document.fullscreenElement; return e ? e.id || e.tagName : null;")

    def wait_full_screen(self, wanted, timeout=10):
        return poll(self.full_screen, lambda shown: shown == wanted, timeout)

    def alt_enter(self):
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(Keys.ENTER).key_up(Keys.ALT) \
            .perform()

    def launch(self, target):
        """Has the engine launch a target, as the game would; returns its
        answer and the window.open calls the page made."""
        self.run("""
            window.sjOpened = [];
            if (!window.sjOpen) window.sjOpen = window.open;
            window.open = function (url, name, features) {
              var tab = window.sjOpen.apply(window, arguments);
              sjOpened.push({url: String(url), name: String(name), opened: !!tab});
              return tab;
            };""")
        # Called straight: the page's loop is asleep between frames, and
        # ccall would wait for it to wake.
        ok = self.run("""
            var text = Module.allocateUTF8(arguments[0]);
            try { return Module._sj_web_launch(text); } finally { Module._free(text); }""",
                      target)
        return ok, self.run("return window.sjOpened;")

    def canvas(self):
        return self.driver.find_element("id", "canvas")

    def shot(self, name):
        path = os.path.join(self.shots, name + ".png")
        with open(path, "wb") as f:
            f.write(self.canvas().screenshot_as_png)
        return path

    def click(self, x, y):
        """Clicks canvas pixel (x, y) through the page's scaling."""
        c = self.canvas()
        size = c.size
        sx, sy = size["width"] / CANVAS_W, size["height"] / CANVAS_H
        # Selenium offsets are from the element's centre.
        ox = (x + 0.5) * sx - size["width"] / 2
        oy = (y + 0.5) * sy - size["height"] / 2
        ActionChains(self.driver).move_to_element_with_offset(c, int(ox), int(oy)).pause(0.2) \
            .click_and_hold().pause(0.15).release().perform()

    def type(self, text):
        # All keys at once, faster than frames come: none may be lost.
        ActionChains(self.driver).send_keys(text).perform()

    def stored_files(self):
        """Paths in the page's IndexedDB save store."""
        return self.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            var open = indexedDB.open('/saves/shutterjam');
            open.onerror = function () { done([]); };
            open.onsuccess = function () {
              var db = open.result;
              if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done([]); return; }
              var req = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
              req.onsuccess = function () { db.close(); done(req.result.map(String)); };
              req.onerror = function () { db.close(); done([]); };
            };""")

    def collect_console(self):
        self.console += self.driver.get_log("browser")

    def close(self):
        self.driver.quit()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--web", required=True, help="the web build folder (shutterjam.html)")
    ap.add_argument("--reference", required=True, help="the native title snapshot (.bmp)")
    ap.add_argument("--shots", help="folder for the screenshots (default: a temporary one)")
    ap.add_argument("--timeout", type=float, default=120, help="seconds to wait for a screen")
    args = ap.parse_args()
    for path, what in ((os.path.join(args.web, "shutterjam.html"), "no web build (run tools/web/build.sh)"),
                       (args.reference, "no native title snapshot (run the native test WebTitleReference)")):
        if not os.path.isfile(path):
            print(f"browser test: {what}: {path} is missing", file=sys.stderr)
            return 2

    shots = args.shots or tempfile.mkdtemp(prefix="sj-web-shots-")
    os.makedirs(shots, exist_ok=True)
    profile = tempfile.mkdtemp(prefix="sj-web-profile-")
    server = serve(os.path.abspath(args.web))
    base = f"http://127.0.0.1:{server.server_address[1]}"
    url = base + "/shutterjam.html"
    print(f"compressed download: {download_size(args.web) / 1e6:.2f} MB (gzip -9)")

    page = Page(url, profile, shots)
    try:
        # 1. The title.
        page.open()
        first_at, title_at = page.to_title(args.timeout)
        print(f"first frame: {first_at / 1000:.2f} s after opening the page; "
              f"the title's first frame, splashes clicked away: {title_at / 1000:.2f} s")
        time.sleep(1.0)  # the fade-in ends
        title = grid(page.shot("title"))
        check(spread(title) > 20, "the title is not blank")
        native = grid(args.reference)
        diff = difference(title, native)
        check(diff < 12, f"the title matches the native title in layout (difference {diff:.1f})")

        # Sound: the browser starts it at the first click, and what the game
        # hands it is not silence.
        print(f"sound before the first click: {page.sound_before_click}")
        check(page.sound_state() == "running", "after a click the page's sound is running")
        page.listen()
        time.sleep(1.5)
        heard = page.heard() or {}
        check(heard.get("blocks", 0) > 0 and heard.get("loud", 0) > 0,
              f"the game fills the browser's sound blocks, not with silence ({heard})")

        # Full screen: Alt+Enter, the page's button and the browser's own
        # way out, mixed; Alt+Enter always goes the other way from what shows.
        button = page.driver.find_element("id", "fullscreen")
        page.alt_enter()
        check(page.wait_full_screen("stage") == "stage", "Alt+Enter shows the game full screen")
        time.sleep(1.0)
        diff = difference(grid(page.shot("title_full_screen")), native)
        check(diff < 12, f"in full screen the title keeps its layout and aspect on a "
              f"{SCREEN_W}x{SCREEN_H} screen (difference {diff:.1f})")
        page.alt_enter()
        check(page.wait_full_screen(None) is None, "Alt+Enter again leaves full screen")
        button.click()
        check(page.wait_full_screen("stage") == "stage", "the page's button shows the game full screen")
        time.sleep(0.5)
        page.alt_enter()
        check(page.wait_full_screen(None) is None, "after the button, Alt+Enter leaves full screen")
        page.alt_enter()
        check(page.wait_full_screen("stage") == "stage", "Alt+Enter shows full screen once more")
        page.run("document.exitFullscreen();")  # as Escape does
        check(page.wait_full_screen(None) is None, "the browser's own way out leaves full screen")
        time.sleep(0.5)
        page.alt_enter()
        check(page.wait_full_screen("stage") == "stage",
              "after the browser's way out, Alt+Enter shows full screen again")
        button.click()
        check(page.wait_full_screen(None) is None, "the page's button leaves full screen")

        # Launching: a web address opens in a tab of its own, which has no
        # handle back to the game; nothing else opens at all.
        game_tab = page.driver.current_window_handle
        tabs = set(page.driver.window_handles)
        launched_url = base + LAUNCHED_PATH
        ok, opened = page.launch(launched_url)
        check(ok == 1 and [(o["url"], o["name"]) for o in opened] == [(launched_url, "_blank")],
              f"launching a web address opens it in a new tab ({ok}, {opened})")
        new_tabs = poll(lambda: set(page.driver.window_handles) - tabs, bool, 10)
        check(len(new_tabs) == 1, "the browser shows one new tab")
        page.driver.switch_to.window(new_tabs.pop())
        title = poll(lambda: page.run("return document.title;"), lambda t: t == "launched", 10)
        check(title == "launched" and
              page.run("return window.opener === null;"),
              "the new tab shows the address and has no opener")
        page.driver.close()
        page.driver.switch_to.window(game_tab)
        for target in REFUSED_TARGETS:
            ok, opened = page.launch(target)
            check(ok == 0 and not opened, f"launching {target!r} is refused and opens nothing")

        # 2. A click: the main menu, asking for a name.
        page.click(400, 300)
        page.wait_for(SCREEN_MAIN_MENU, 30)
        time.sleep(2.5)  # the name window slides in
        asking = grid(page.shot("menu_asks_name"))

        # 3. A player: the name and Enter typed in one go, faster than frames.
        page.type(PLAYER + Keys.ENTER)
        players_dir = "/saves/shutterjam/players/"
        profile_key = f"{players_dir}{PLAYER}.cfg"
        stored = poll(page.stored_files, lambda files: profile_key in files, 20, step=0.25)
        players = [k for k in stored if k.startswith(players_dir)]
        check(players == [profile_key],
              f"the whole name arrived and the new player's profile is stored ({players})")
        time.sleep(2.5)  # the main menu slides in
        created = grid(page.shot("menu_after_create"))
        check(difference(created, asking) > 4, "the name window gave way to the main menu")
        page.collect_console()

        # 4. A reload finds the player. This time nobody clicks the splash
        # pictures away.
        page.open(reload=True)
        first_at = page.wait_for(SCREEN_PUBLISHER_SPLASH, args.timeout)
        title_at = page.wait_for(SCREEN_TITLE, args.timeout)
        print(f"after a reload: first frame {first_at / 1000:.2f} s; the title's first frame, "
              f"splashes left to run their time: {title_at / 1000:.2f} s")
        time.sleep(1.0)
        page.click(400, 300)
        page.wait_for(SCREEN_MAIN_MENU, 30)
        time.sleep(2.5)
        again = grid(page.shot("menu_after_reload"))
        to_created, to_asking = difference(again, created), difference(again, asking)
        check(to_created < to_asking,
              f"after a reload the menu greets the player instead of asking for a name "
              f"(difference {to_created:.1f} to the greeting, {to_asking:.1f} to the question)")
        # The pointer lands where the page shows the button: a new game starts.
        page.click(*START_GAME_BUTTON)
        page.wait_for(SCREEN_START_NEW_GAME, 30)
        check(True, "a click on \"Start Game\" in the scaled page starts a new game")
        page.collect_console()

        # 5. No errors.
        errors = [e for e in page.console if e.get("level") == "SEVERE"]
        for e in page.console:
            print("console:", e.get("level"), e.get("message"))
        check(not errors, "the console shows no error")
        overlapping = [e for e in page.console if "syncfs" in e.get("message", "")]
        check(not overlapping, "no two syncs of the saves ran at once")
    except Failure as e:
        print("FAILED:", e)
        page.collect_console()
        for entry in page.console:
            print("console:", entry.get("level"), entry.get("message"))
        print("screenshots in", shots)
        return 1
    finally:
        page.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print("browser test passed; screenshots in", shots)
    return 0


if __name__ == "__main__":
    sys.exit(main())
