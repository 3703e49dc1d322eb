"""The wizards opened from the "Мастер..." menu, as a user would."""

import twui

AUTHOR_FRAGMENT = (
    "<Title>Name</Title>\n"
    "<Meta Http-equiv=\"Content-Type\" Content=\"text/html; charset=Windows-1251\">\n"
    "<Meta name=\"author\" Content=\"Пользователь\">\n"
    "<Meta name=\"Reply-to\" Content=\"user@example.com\">\n"
    "<Meta name=\"description\" Content=\"\">\n"
    "<Meta name=\"keywords\" Content=\"\">")

RULES = (
    "Body {background-color: #A6CAF0; font-family: Arial%s; font-size: 10pt; color: #000080;}\n"
    "Td {font-family: Arial%s; font-size: 10pt; color: #000080;}\n"
    "A:Link {color: #008000; text-decoration: underline;}\n"
    "A:Visited {color: #008000; text-decoration: underline;}\n"
    "A:Active {color: #FF0000; text-decoration: none;}\n"
    "A:Hover {color: #FF0000; text-decoration: none;}\n")


class Wizards(twui.UiTestCase):
    def started(self, text):
        p = self.program()
        doc = self.document(p, "page.html", text)
        p.start(doc)
        return p, doc

    def open_wizard_menu(self, p):
        # Alt puts the menu bar in keyboard mode; "Мастер..." is the seventh menu.
        p.key("alt", *["Right"] * 6, "Down")

    def test_meta_tags_go_in_before_the_first_line(self):
        p, doc = self.started("a\n")
        self.open_wizard_menu(p)
        p.key("Return")  # "...мета-тег"
        p.wait_window("Мастер создания мета-тега")
        p.key("Return")  # "Вставить в основной код"
        p.wait_window_gone("Мастер создания мета-тега")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf(AUTHOR_FRAGMENT + "a\n"))

    def test_css_style_follows_typing_and_leaves_the_document_alone(self):
        p, doc = self.started("a\n")
        self.open_wizard_menu(p)
        p.key("Down", "Return")  # "...стиля CSS"
        p.wait_window("Мастер создания CSS стиля", timeout=30)
        style = p.path("Setting/CreateCSS/style.css")
        p.wait_file(style, twui.crlf(RULES % ("", "")), timeout=30)
        p.type("Z")  # the font box has the focus
        p.wait_file(style, twui.crlf(RULES % ("Z", "Z")))
        p.key("Escape")
        p.wait_window_gone("Мастер создания CSS стиля")
        self.assertTrue(p.alive())
        p.type("b")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("ba\n"))

    # The rules view keeps no key of the dialog's: Esc closes the wizard from it.
    def test_escape_in_the_rules_view_closes_the_css_wizard(self):
        p, doc = self.started("a\n")
        self.open_wizard_menu(p)
        p.key("Down", "Return")
        css = p.wait_window("Мастер создания CSS стиля", timeout=30)
        p.wait_file(p.path("Setting/CreateCSS/style.css"), twui.crlf(RULES % ("", "")),
                    timeout=30)
        _, _, w, h = p.geometry(css)
        # The rules view fills the dialog's width above the two buttons.
        p.click(css, 90, h - 120)
        p.key("ctrl+End", "Escape")
        p.wait_window_gone("Мастер создания CSS стиля")
        self.assertTrue(p.alive())


if __name__ == "__main__":
    twui.main()
