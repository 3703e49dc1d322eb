"""Keys that two commands share, pressed in a real window."""

import twui


class SharedKeys(twui.UiTestCase):
    def started(self, text):
        p = self.program()
        doc = self.document(p, "page.html", text)
        p.start(doc)
        return p, doc

    # Ctrl+Alt+C belongs to "Выровнять по центру" and "Выбор HTML цвета"; the first command
    # of the table gets it: the selection is centred and no colour chooser opens.
    def test_ctrl_alt_c_centres_the_selection_and_never_asks_for_a_colour(self):
        p, doc = self.started("hello\nworld\n")
        shown = len(p.visible_windows())
        p.key("shift+End", "ctrl+alt+c")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf('<Div Align="Center">hello</Div>\nworld\n'))
        self.assertEqual(len(p.visible_windows()), shown)
        # Again, with nothing selected: the empty pair at the caret.
        p.key("ctrl+End", "ctrl+alt+c", "ctrl+s")
        p.wait_file(doc, twui.crlf('<Div Align="Center">hello</Div>\n'
                                   'world<Div Align="Center"></Div>\n'))
        self.assertEqual(len(p.visible_windows()), shown)


class SharedKeysUnderAWindowManager(SharedKeys):
    window_manager = True


if __name__ == "__main__":
    twui.main()
