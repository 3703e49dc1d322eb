"""A large page in a real window: opened from the command line, edited at its far end right
away (the last page is coloured at once), saved; a minified page on one line edited at both
ends; and a dialog asked for at once after start-up."""

import twui


class LargeFiles(twui.UiTestCase):
    def test_a_large_page_is_edited_at_its_end_and_saved(self):
        p = self.program()
        line = "<p>Строка номер %d: текст &nbsp; и 'кавычка' <!-- с комментарием --></p>\n"
        text = "".join(line % i for i in range(150000))  # about 10 MB
        doc = self.document(p, "big.html", text)
        p.start(doc)
        p.key("ctrl+End")
        p.type("xyz")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf(text[:-1] + "xyz\n"), timeout=30)
        # The file is complete a moment before the save hands the window back; a command typed
        # in between is dropped, as by any busy window, so the user presses it again.
        for _ in range(10):
            p.key("ctrl+q")
            try:
                self.assertEqual(p.wait_exit(timeout=2), 0)
                break
            except twui.UiTimeout:
                self.assertFalse(p.windows("Выход"), "the document is saved: nothing to ask")
        else:
            self.fail("Ctrl+Q never closed the program")

    def test_a_minified_page_on_one_line_is_edited_at_both_ends_and_saved(self):
        p = self.program()
        piece = "<div class=\"i%d\"><a href='http://x.ru/%d'>Заголовок %d</a><!-- к --></div>"
        text = "".join(piece % (i, i, i) for i in range(12000))  # about 1 MB, no line break
        doc = self.document(p, "min.html", text)
        p.start(doc)
        p.type("<p>")
        p.key("End")
        p.type("</p>")
        p.key("ctrl+s")
        p.wait_file(doc, twui.cp1251("<p>" + text + "</p>") + b"\r\n", timeout=30)

    def test_go_to_line_right_after_start(self):
        p = self.program()
        doc = self.document(p, "page.html", "one\ntwo\nthree\n")
        p.start(doc)
        p.key("ctrl+g")
        p.wait_window("Перейти к строке")
        p.key("Escape")
        p.wait_window_gone("Перейти к строке")
        p.type("a")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("aone\ntwo\nthree\n"))


if __name__ == "__main__":
    twui.main()
