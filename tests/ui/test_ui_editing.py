"""Typing, saving and leaving the program, by keyboard, in a real window."""

import twui


class Editing(twui.UiTestCase):
    def test_typed_at_once_lands_in_the_file_named_on_the_command_line(self):
        p = self.program()
        doc = self.document(p, "page.html", "one\ntwo\n")
        p.start(doc)
        p.type("abc")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("abcone\ntwo\n"))
        p.key("ctrl+q")
        self.assertEqual(p.wait_exit(), 0)

    def test_typed_at_once_after_the_splash_lands_on_the_first_line(self):
        p = self.program({"MAIN": {"LogoOnLoad": "1"}})
        doc = self.document(p, "page.html", "one\ntwo\n")
        p.start(doc)
        p.type("x")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("xone\ntwo\n"))


if __name__ == "__main__":
    twui.main()
