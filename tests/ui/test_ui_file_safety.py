"""The user's files are safe: a UTF-8 page stays UTF-8, odd files do not hang the program."""

import os
import time

import twui


class FileSafety(twui.UiTestCase):
    def test_a_utf8_page_is_saved_as_utf8(self):
        p = self.program({"MAIN": {"AutoSave": "0"}})
        original = "<p>Привет, мир — ü</p>\r\n".encode("utf-8")
        doc = p.write(os.path.join(p.home, "page.html"), original)
        p.start(doc)
        p.type("x")
        p.key("ctrl+s")
        p.wait_file(doc, b"x" + original)

    def test_a_fifo_on_the_command_line_is_refused_at_once(self):
        p = self.program()
        fifo = os.path.join(p.home, "pipe.html")
        os.mkfifo(fifo)
        started = time.monotonic()
        p.start(fifo, wait=False)
        # The error names the file; the main window comes up and answers.
        p.wait_window("Ошибка", timeout=10)
        self.assertLess(time.monotonic() - started, 10)
        p.key("Return")
        p.wait_window_gone("Ошибка", refocus=False)
        p.main = p.wait_window(twui.MAIN_TITLE)
        p.key("ctrl+q")
        self.assertEqual(p.wait_exit(), 0)


if __name__ == "__main__":
    twui.main()
