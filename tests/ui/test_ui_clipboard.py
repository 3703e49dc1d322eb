"""Pasting into the notebook while no program owns the clipboard."""

import twui

# A fixed window at the screen's corner with the notebook tab open, so that the notebook has a
# known place.
SETTINGS = {"SIZE": {"Width": "800", "Height": "600", "Left": "0", "Top": "0"},
            "RAZNOE": {"ActivePage": "1"}, "MAIN": {"AutoSave": "0"}}
NOTEBOOK = (100, 300)


class Clipboard(twui.UiTestCase):
    def test_paste_of_an_empty_clipboard_into_the_notebook_keeps_the_program(self):
        # Each case's program is gone before the next starts, so nobody owns the clipboard.
        p = self.program(SETTINGS)
        doc = self.document(p, "page.html", "doc\n")
        p.start(doc)
        p.click(p.main, *NOTEBOOK)
        p.type("note")
        p.key("ctrl+v")
        p.click(p.main, *NOTEBOOK, button=2)
        p.type("x")
        self.assertTrue(p.alive())
        p.key("ctrl+q")
        self.assertEqual(p.wait_exit(), 0)
        self.assertIn(b"notex", p.read(p.path("Note.dat")))


if __name__ == "__main__":
    twui.main()
