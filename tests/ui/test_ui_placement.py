"""Where dialogs and messages open under a real window manager (openbox), which frames the
windows: centred on the main window, frames included, wherever the main window stands."""

import datetime
import os

import twui

GEOMETRY = {"Left": "180", "Top": "140", "Width": "820", "Height": "620"}


class Placement(twui.UiTestCase):
    window_manager = True

    def started(self, text="a\nb\nc\n", settings=None):
        p = self.program({"SIZE": dict(GEOMETRY), **(settings or {})})
        doc = self.document(p, "page.html", text)
        p.start(doc)
        return p, doc

    def assertCentred(self, p, title):
        window = p.wait_window(title)

        def offset():
            x, y, w, h = p.frame(window)
            mx, my, mw, mh = p.frame(p.main)
            return (x + w / 2) - (mx + mw / 2), (y + h / 2) - (my + mh / 2)
        try:
            twui.wait_until(lambda: all(abs(d) <= 1.5 for d in offset()), 3,
                            "'%s' centred on the main window" % title)
        except twui.UiTimeout:
            self.fail("'%s' is off the main window's centre by %s (frame %s, main %s)"
                      % (title, offset(), p.frame(window), p.frame(p.main)))
        return window

    def test_dialogs_opened_by_keys_are_centred(self):
        p, doc = self.started()
        for keys, title in (("ctrl+g", "Перейти к строке"), ("F7", "Вставка дата и время")):
            p.key(keys)
            self.assertCentred(p, title)
            p.key("Escape")
            p.wait_window_gone(title)

    def test_confirmations_are_centred(self):
        p, doc = self.started()
        p.type("x")
        p.key("ctrl+o")
        self.assertCentred(p, "Открыть файл")
        p.key("Escape")
        p.wait_window_gone("Открыть файл")
        p.key("ctrl+q")
        self.assertCentred(p, "Выход")
        p.key("Escape")
        p.wait_window_gone("Выход")

    def test_options_dialog_is_centred(self):
        p, doc = self.started()
        # "Настройки", then its last item "Праметры...".
        p.click(p.main, 321, 8)
        twui.wait_until(lambda: len(p.visible_windows()) > 1, what="the open menu")
        p.key("Up", "Return")
        window = self.assertCentred(p, "Праметры...")
        self.assertGreater(p.frame(window)[1], 0)
        p.key("Escape")
        p.wait_window_gone("Праметры...")

    def test_recovery_question_is_centred(self):
        p = self.program({"SIZE": dict(GEOMETRY)})
        os.makedirs(p.path("Recovery"), exist_ok=True)
        when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%S.000Z")
        # A copy that is no longer running (process 0 never is) left its text behind.
        p.write(p.path("Recovery/0.rec"),
                ("Tagwrighter recovery 1\npath: \nname: x.html\nencoding: Windows-1251\n"
                 "time: %s\n\nlost text\r\n" % when).encode())
        p.start()
        self.assertCentred(p, "Восстановление")
        p.key("Escape")

    def test_a_message_at_start_up_comes_over_the_main_window(self):
        p = self.program({"SIZE": dict(GEOMETRY)})
        # A level jump in the script list is reported while the main window is being built.
        p.write(p.path("Scripts/Baze.dat"), twui.crlf("a\n\t\tb\n"))
        p.start(wait=False)
        box = p.wait_window("Ошибка")
        p.main = p.wait_window(twui.MAIN_TITLE, focus=False)
        self.assertCentred(p, "Ошибка")
        p.focus(box)
        p.key("Return")
        p.wait_window_gone("Ошибка")


if __name__ == "__main__":
    twui.main()
