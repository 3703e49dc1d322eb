"""The file layer as the user meets it: a torn save offered back at start, line ends kept and
changed through "Файл" → "Кодировка"."""

import hashlib
import os
import urllib.parse

import twui


def record(target, copy_name, old, new):
    quote = lambda s: urllib.parse.quote(s.encode("utf-8"), safe="").encode("ascii")
    return (b"tagwrighter in-place save 1\n" + quote(target) + b"\n" + quote(copy_name) + b"\n" +
            hashlib.sha256(old).hexdigest().encode() + b"\n" +
            hashlib.sha256(new).hexdigest().encode() + b"\n")


class FileLayer(twui.UiTestCase):
    def test_a_torn_save_is_offered_back_at_start(self):
        p = self.program({"MAIN": {"AutoSave": "0"}})
        old = b"<p>old</p>\n" * 5000
        new = b"<p>new</p>\n" * 3000
        doc = p.write(os.path.join(p.home, "page.html"), new[:20000] + old[20000:])
        os.makedirs(p.path("Recovery"), exist_ok=True)
        p.write(p.path("Recovery/.page.html.Ab12Cd.tw-copy"), old)
        p.write(p.path("Recovery/.page.html.Ab12Cd.tw-save"),
                record(doc, ".page.html.Ab12Cd.tw-copy", old, new))
        p.start(wait=False)
        p.wait_window("Прерванное сохранение")
        # "Нет" is the default: Tab moves to "Да".
        p.key("Tab", "space")
        p.wait_window_gone("Прерванное сохранение", refocus=False)
        p.main = p.wait_window(twui.MAIN_TITLE)
        p.wait_file(doc, old)
        self.assertEqual(sorted(os.listdir(p.path("Recovery"))), [])
        p.key("ctrl+q")
        self.assertEqual(p.wait_exit(), 0)

    def test_line_ends_are_kept_and_changed_from_the_menu(self):
        p = self.program({"MAIN": {"AutoSave": "0", "CopyFile": "0"}})
        doc = p.write(os.path.join(p.home, "lf.html"), b"<p>one</p>\n<p>two</p>\n")
        p.start(doc)
        p.type("x")
        p.key("ctrl+s")
        p.wait_file(doc, b"x<p>one</p>\n<p>two</p>\n")
        # "Файл": Создать, Открыть, Открыть в новом окне, Сохранить, Сохранить как, Кодировка;
        # in it the last item is "Концы строк: CR LF".
        p.key("alt", "Down")
        p.key("Down", "Down", "Down", "Down", "Down", "Right")
        p.key("Down", "Down", "Down", "Down", "Down", "Down", "Return")
        p.key("ctrl+s")
        p.wait_file(doc, b"x<p>one</p>\r\n<p>two</p>\r\n")
        p.key("ctrl+q")
        self.assertEqual(p.wait_exit(), 0)


if __name__ == "__main__":
    twui.main()
