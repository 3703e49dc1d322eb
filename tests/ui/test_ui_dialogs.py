"""Dialogs answered by keyboard and mouse, as a user would."""

import twui

TEN_LINES = "".join("line%d\n" % i for i in range(1, 11))


class Dialogs(twui.UiTestCase):
    def started(self, text, settings=None):
        p = self.program(settings)
        doc = self.document(p, "page.html", text)
        p.start(doc)
        return p, doc

    def test_exit_question_enter_saves_and_quits(self):
        p, doc = self.started("a\n")
        p.type("x")
        p.key("ctrl+q")
        p.wait_window("Выход")
        p.key("Return")
        p.wait_file(doc, twui.crlf("xa\n"))
        self.assertEqual(p.wait_exit(), 0)

    def test_exit_question_escape_keeps_the_program_and_the_text(self):
        p, doc = self.started("a\n")
        p.type("x")
        p.key("ctrl+q")
        p.wait_window("Выход")
        p.key("Escape")
        p.wait_window_gone("Выход")
        self.assertTrue(p.alive())
        p.type("y")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("xya\n"))

    def test_escape_in_the_menu_bar_and_in_an_open_menu_keeps_the_program(self):
        p, doc = self.started("a\n")
        # Alt alone puts the menu bar in keyboard mode; Esc leaves it.
        p.key("alt", "Escape")
        # Alt, then Down opens "Файл"; Esc closes the menu, the next one leaves the bar.
        shown = len(p.visible_windows())
        p.key("alt", "Down")
        twui.wait_until(lambda: len(p.visible_windows()) > shown, what="the open menu")
        p.key("Escape", "Escape")
        p.type("z")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("za\n"))
        self.assertTrue(p.alive())
        # Esc in the editor still quits.
        p.key("Escape")
        self.assertEqual(p.wait_exit(), 0)

    def test_go_to_a_typed_line_number(self):
        p, doc = self.started(TEN_LINES)
        p.key("ctrl+g")
        p.wait_window("Перейти к строке")
        p.type("5")
        p.key("Return")
        p.wait_window_gone("Перейти к строке")
        p.type("X")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf(TEN_LINES.replace("line5", "Xline5")))

    def test_go_to_a_line_past_the_end_goes_to_the_last_line(self):
        p, doc = self.started("a\nb\nc\n")
        p.key("ctrl+g")
        p.wait_window("Перейти к строке")
        p.type("5")
        p.key("Return")
        p.wait_window_gone("Перейти к строке")
        p.type("X")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("a\nb\nXc\n"))

    def test_go_to_line_escape_cancels(self):
        p, doc = self.started(TEN_LINES)
        p.key("ctrl+g")
        p.wait_window("Перейти к строке")
        p.type("7")
        p.key("Escape")
        p.wait_window_gone("Перейти к строке")
        p.type("X")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("X" + TEN_LINES))

    def test_find_typed_and_enter_selects_the_match(self):
        p, doc = self.started("one foo\ntwo foo\n")
        p.key("ctrl+f")
        find = p.wait_window("Найти")
        p.type("foo")
        p.key("Return")
        p.key("Escape")
        p.wait_window_gone("Найти")
        p.type("X")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("one X\ntwo foo\n"))
        del find

    def test_bold_over_a_selection_made_with_shift_end(self):
        p, doc = self.started("hello world\nsecond\n")
        p.key("shift+End", "ctrl+b")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("<b>hello world</b>\nsecond\n"))

    def test_enter_answers_yes_after_an_earlier_no(self):
        p, doc = self.started("keep\n")
        p.type("a")
        p.key("ctrl+o")
        win = p.wait_window("Открыть файл")
        # "Нет" is the middle button of the bottom row.
        _, _, w, h = p.geometry(win)
        p.click(win, w // 2 - 6, h - 19)
        p.wait_window_gone("Открыть файл", refocus=False)
        p.wait_window("Открыть")
        p.key("Escape")
        p.wait_window_gone("Открыть")
        p.type("b")
        p.key("ctrl+o")
        p.wait_window("Открыть файл")
        p.key("Return")
        # "Да" saves first, then the Open dialog asks for a file.
        p.wait_file(doc, twui.crlf("abkeep\n"))
        p.wait_window("Открыть")
        p.key("Escape")


    # In the Replace dialog, Tab walks: "Чем:", two check boxes, the direction, "Найти далее",
    # "Заменить", "Заменить все".
    def replace_dialog(self, p, what, replacement, tabs_after_replacement):
        p.key("ctrl+r")
        p.wait_window("Заменить")
        p.type(what)
        p.key("Tab")
        if replacement:
            p.type(replacement)
        for _ in range(tabs_after_replacement):
            p.key("Tab")

    def test_replace_all_with_nothing_removes_adjacent_matches(self):
        p, doc = self.started("<br><br>x\n")
        self.replace_dialog(p, "<br>", "", 6)
        p.key("space", "Escape")
        p.wait_window_gone("Заменить")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("x\n"))

    def test_replace_leaves_a_selection_that_is_not_a_match(self):
        p, doc = self.started("foo bar foo\n")
        p.key("Home", "Right", "Right", "Right", "Right")
        p.key(*["shift+Right"] * 4)  # "bar "
        self.replace_dialog(p, "foo", "X", 5)
        # The first press only finds the next "foo"; the second replaces it and finds no more.
        p.key("space", "space")
        p.wait_window("Information")
        p.key("Return")
        p.wait_window_gone("Information", refocus=False)
        p.focus(p.wait_window("Заменить"))
        p.key("Escape")
        p.wait_window_gone("Заменить")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("foo bar X\n"))

    def test_the_tool_bars_have_no_menu_of_their_own(self):
        p, doc = self.started("a\n")
        shown = len(p.visible_windows())
        # A right click on the main tool bar, just under the menu bar.
        p.click(p.main, 200, 38, button=3)
        p.type("q")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("qa\n"))
        self.assertEqual(len(p.visible_windows()), shown)
        p.key("ctrl+q")
        p.wait_exit()
        self.assertIn(b"ToolBar=1", p.read(p.path("Setting.ini")))


if __name__ == "__main__":
    twui.main()
