"""Typing help in a real window: completion lists, Esc over a list, closing tags, find next."""

import time

import twui


class Typing(twui.UiTestCase):
    def start(self, text="", settings=None):
        p = self.program(settings)
        doc = self.document(p, "page.html", text)
        p.start(doc)
        # The completion list is a window of its own while it is open.
        self.windows = len(p.visible_windows())
        return p, doc

    def wait_list(self, p, shown):
        twui.wait_until(lambda: (len(p.visible_windows()) > self.windows) == shown, 5,
                        "completion list %s" % ("shown" if shown else "closed"))

    def test_ta_offers_table_and_enter_takes_it(self):
        p, doc = self.start()
        p.type("<ta")
        self.wait_list(p, True)
        p.key("Return")
        self.wait_list(p, False)
        p.key("ctrl+s")
        p.wait_file(doc, b"<table\r\n")

    def test_attribute_of_the_tag(self):
        p, doc = self.start()
        p.type("<a hr")
        self.wait_list(p, True)
        p.key("Tab")
        p.key("ctrl+s")
        p.wait_file(doc, b"<a href\r\n")

    def test_named_character_reference(self):
        p, doc = self.start()
        p.type("&nb")
        self.wait_list(p, True)
        p.key("Return")
        p.key("ctrl+s")
        p.wait_file(doc, b"&nbsp;\r\n")

    def test_typing_speed_with_closing_tags_off_leaves_the_bytes(self):
        p, doc = self.start()
        p.type("<p>x</p>")
        time.sleep(0.3)
        p.key("ctrl+s")
        p.wait_file(doc, b"<p>x</p>\r\n")

    def test_closing_tags_on(self):
        p, doc = self.start(settings={"TYPING": {"CloseTags": "1"}})
        p.type("<p>")
        p.type("x")
        p.key("ctrl+s")
        p.wait_file(doc, b"<p>x</p>\r\n")

    def test_esc_with_a_list_open_closes_only_the_list(self):
        p, doc = self.start()
        p.type("<di")
        self.wait_list(p, True)
        p.key("Escape")
        self.wait_list(p, False)
        time.sleep(0.5)
        self.assertTrue(p.alive())
        p.type("v")
        p.key("ctrl+s")
        p.wait_file(doc, b"<div\r\n")
        # With no list open, Esc still leaves the program.
        p.key("Escape")
        self.assertEqual(p.wait_exit(), 0)

    def test_f3_finds_the_next_match_after_a_search(self):
        p, doc = self.start("one foo\ntwo foo\nthree foo\n")
        p.key("ctrl+f")
        p.wait_window("Найти")
        p.type("foo")
        p.key("Return")
        p.key("Escape")
        p.wait_window_gone("Найти")
        p.key("F3")
        p.type("X")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("one foo\ntwo X\nthree foo\n"))


if __name__ == "__main__":
    twui.main()
