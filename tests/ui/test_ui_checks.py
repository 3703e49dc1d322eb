"""The page checks in a real window: F9 on a broken page fills the result list and Enter takes
the caret to the finding; the context menu on an underlined word replaces it with a
suggestion."""

import twui

BROKEN = ("<!DOCTYPE html>\n<html>\n<head>\n<title>t</title>\n</head>\n<body>\n"
          "<p>I recieve mail.</p>\n<div>\n<p>two</p>\n</span>\n</body>\n</html>\n")
SIZE = {"SIZE": {"Width": "1000", "Height": "700"}}


class Checks(twui.UiTestCase):
    def test_f9_lists_the_findings_and_enter_goes_to_the_first(self):
        p = self.program(SIZE)
        doc = self.document(p, "page.html", BROKEN)
        p.start(doc)
        p.key("F9")
        # The list takes the keys once the findings are in: the first is the unclosed <div> on
        # line 8; Enter puts the caret at its start, where typing goes on.
        twui.time.sleep(1.5)
        p.key("Return")
        p.type("X")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf(BROKEN.replace("<div>", "X<div>")))
        # The second finding, by the list again: the stray </span> on line 10.
        p.key("F9")
        twui.time.sleep(1.5)
        p.key("Down", "Return")
        p.type("Y")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf(BROKEN.replace("<div>", "X<div>")
                                   .replace("</span>", "Y</span>")))

    def test_context_menu_replaces_an_underlined_word_with_a_suggestion(self):
        p = self.program(SIZE)
        doc = self.document(p, "page.html", BROKEN)
        p.start(doc)
        # The caret inside "recieve" on line 7; the menu key opens the editor's menu there, its
        # first entry the first suggestion. The dictionaries are read in the background: until
        # the word is underlined the first entry is an editing command that changes nothing
        # here (nothing to undo, cut or paste), so the menu is asked again.
        p.key("ctrl+Home", *["Down"] * 6, *["Right"] * 7)
        expected = twui.crlf(BROKEN.replace("recieve", "receive"))
        for attempt in range(20):
            twui.time.sleep(0.5)
            p.key("Menu")
            twui.time.sleep(0.3)
            p.key("Down", "Return")
            p.key("ctrl+s")
            try:
                p.wait_file(doc, expected, timeout=1)
                break
            except twui.UiTimeout:
                if attempt == 19:
                    raise

if __name__ == "__main__":
    twui.main()
