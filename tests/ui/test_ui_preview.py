"""The live preview pane (F12) in a real window, and F5 opening the desktop's web browser even
where this program is the desktop's handler of HTML files."""

import json
import os
import stat
import time

import twui

PROBE = ("JSON.stringify({h1: (document.querySelector('h1') || {}).textContent || null,"
         " img: document.images.length ? document.images[0].naturalWidth : -1,"
         " y: Math.round(window.scrollY)})")
PNG_1X1 = bytes.fromhex(
    "89504e470d0a1a0a0000000d4948445200000001000000010806000000"
    "1f15c4890000000d49444154789c63f8cfc0f01f0005000201a5f5a4d40000000049454e44ae426082")


class PreviewCase(twui.UiTestCase):

    def preview_program(self, settings=None):
        base = {"PREVIEW": {"Visible": "0", "PaneShare": "500"}}
        for k, v in (settings or {}).items():
            base.setdefault(k, {}).update(v)
        p = self.program(base)
        p.extra_env["TW_PREVIEW_PROBE"] = PROBE
        return p

    def probes(self, p):
        try:
            text = p.read(p.path(".stderr")).decode("utf-8", "replace")
        except OSError:
            return []
        out = []
        for line in text.splitlines():
            if line.startswith("tw-preview-probe: "):
                try:
                    out.append(json.loads(line[len("tw-preview-probe: "):]))
                except ValueError:
                    pass
        return out

    def mark(self, p):
        return len(self.probes(p))

    def wait_probe(self, p, predicate, timeout=30, what="preview", since=0):
        """Waits for a probe line after the first `since` ones that satisfies predicate."""
        return twui.wait_until(
            lambda: next((x for x in self.probes(p)[since:] if predicate(x)), None), timeout, what)

    def test_f12_shows_the_pane_and_typed_text_appears_within_a_second(self):
        p = self.preview_program()
        p.start()
        p.key("F12")
        self.wait_probe(p, lambda x: True, 60, "first render")
        p.key("ctrl+a", "Delete")
        since = self.mark(p)
        p.type("<h1>")
        p.xdo("type", "--delay", "120", "Привет")
        p.type("</h1>")
        typed = time.monotonic()
        self.wait_probe(p, lambda x: x["h1"] == "Привет", 10, "heading in the DOM", since)
        self.assertLess(time.monotonic() - typed, 1.0)
        # The pane left open is stored for the next start.
        self.assertIn(b"[PREVIEW]\r\nVisible=1", p.read(p.path("Setting.ini")))

    def test_relative_image_caret_following_and_ctrl_click(self):
        p = self.preview_program()
        os.mkdir(p.path("site"))
        os.mkdir(p.path("site/img"))
        p.write(p.path("site/img/dot.png"), PNG_1X1)
        body = "".join("<p>paragraph %d</p>\n" % i for i in range(300))
        page = p.write(p.path("site/page.html"), twui.crlf(
            "<html><body>\n<h1 style=\"margin:0;height:2600px;background:#dde\">Head</h1>\n"
            "<img src=\"img/dot.png\">\n" + body + "<p>last</p>\n</body></html>\n"))
        p.start(page)
        p.key("F12")
        self.wait_probe(p, lambda x: x["img"] == 1, 60, "relative image loaded")
        # The caret far down: the pane scrolls to the paragraph.
        since = self.mark(p)
        p.key("ctrl+End", "Up", "Up")
        self.wait_probe(p, lambda x: x["y"] > 5000, 10, "pane scrolled to the caret", since)
        # Onto the heading's line, then Ctrl+click on the heading, which fills the pane.
        since = self.mark(p)
        p.key("ctrl+Home", "Down")
        self.wait_probe(p, lambda x: x["y"] < 2600, 10, "pane scrolled back", since)
        x, y, w, h = p.geometry(p.main)
        p.xdo("mousemove", "--window", p.main, str(int(w * 0.85)), str(int(h * 0.5)))
        p.xdo("keydown", "ctrl")
        p.xdo("click", "1")
        p.xdo("keyup", "ctrl")
        time.sleep(0.5)
        p.type("X")
        p.key("ctrl+s")
        p.wait_file(page, twui.crlf(
            "<html><body>\nX<h1 style=\"margin:0;height:2600px;background:#dde\">Head</h1>\n"
            "<img src=\"img/dot.png\">\n" + body + "<p>last</p>\n</body></html>\n"))

    def test_endless_script_never_stops_typing(self):
        p = self.preview_program()
        doc = p.write(p.path("loop.html"), twui.crlf("<p>start</p>\n"))
        p.start(doc)
        p.key("F12")
        self.wait_probe(p, lambda x: True, 60, "first render")
        p.key("ctrl+End")
        p.type("<script>while(true){}</script>")
        time.sleep(0.8)  # the render has started and hangs
        started = time.monotonic()
        p.type("abc")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("<p>start</p><script>while(true){}</script>abc\n"), 5)
        self.assertLess(time.monotonic() - started, 4.0)
        self.assertTrue(p.alive())


class BrowserCase(twui.UiTestCase):

    def fake_desktop(self, p, browser=True):
        home = p.home
        apps = os.path.join(home, ".local/share/applications")
        os.makedirs(apps)
        os.makedirs(os.path.join(home, ".config"), exist_ok=True)
        empty = os.path.join(home, "empty")
        os.mkdir(empty)
        p.extra_env.update({"XDG_DATA_HOME": os.path.join(home, ".local/share"),
                            "XDG_DATA_DIRS": empty, "XDG_CONFIG_DIRS": empty,
                            "XDG_CURRENT_DESKTOP": "Fake"})
        # This program as the desktop's handler of HTML files, as its menu entry allows.
        with open(os.path.join(apps, "tagwrighter.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Tagwrighter\nExec=%s %%F\n"
                    "MimeType=text/html;\n" % p.path("tagwrighter"))
        lines = ["[Default Applications]", "text/html=tagwrighter.desktop"]
        if browser:
            script = os.path.join(home, "fakebrowser.sh")
            with open(script, "w") as f:
                f.write("#!/bin/sh\nprintf '%%s\\n' \"$@\" > '%s'\n"
                        % os.path.join(home, "browser-got"))
            os.chmod(script, stat.S_IRWXU)
            with open(os.path.join(apps, "fakebrowser.desktop"), "w") as f:
                f.write("[Desktop Entry]\nType=Application\nName=Fake\nExec=%s %%u\n" % script)
            lines.append("x-scheme-handler/https=fakebrowser.desktop")
        with open(os.path.join(home, ".config/mimeapps.list"), "w") as f:
            f.write("\n".join(lines) + "\n")
        return os.path.join(home, "browser-got")

    def test_f5_opens_the_web_browser_not_the_html_handler(self):
        p = self.program({"MAIN": {"SaveOnView": "0", "View": "nf"}})
        got = self.fake_desktop(p)
        p.start()
        p.type("<p>x</p>")
        p.key("F5")
        twui.wait_until(lambda: os.path.exists(got), 10, "the fake browser")
        with open(got) as f:
            self.assertEqual(f.read().strip(), "file://" + p.path("Test.html"))
        time.sleep(0.5)
        # No second copy of this program started.
        out = p.xdo("search", "--onlyvisible", "--name", "Tagwrighter", check=False)
        self.assertEqual(len([w for w in out.split() if w]), 1)

    def test_f5_without_a_browser_says_so(self):
        p = self.program({"MAIN": {"SaveOnView": "0", "View": "nf"}})
        self.fake_desktop(p, browser=False)
        p.start()
        p.key("F5")
        box = p.wait_window("Просмотр")
        p.key("Return")
        p.wait_window_gone("Просмотр")
        self.assertTrue(p.alive())


if __name__ == "__main__":
    twui.main()
