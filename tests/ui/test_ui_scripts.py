"""The script collection in the side panel: add a script, then view it and insert it."""

import twui

# A fixed window at the screen's corner, so that the side panel's list and buttons have known
# places: the list's first row, and the add button in the strip under the list.
SETTINGS = {"SIZE": {"Width": "800", "Height": "600", "Left": "0", "Top": "0"},
            "MAIN": {"AutoSave": "0"}}
FIRST_ROW = (40, 200)
ADD_BUTTON = (26, 563)


class Scripts(twui.UiTestCase):
    def test_add_a_script_then_insert_it_into_the_document(self):
        p = self.program(SETTINGS)
        doc = self.document(p, "page.html", "doc\n")
        p.start(doc)

        p.click(p.main, *ADD_BUTTON)
        add = p.wait_window("Добавление скрипта")
        p.type("hello")
        p.key("Tab")  # to the code editor
        p.type("if (a)")
        p.key("Return")
        p.type("b();")
        # Back in the name field, Enter presses the default button "Добавить".
        p.click(add, 60, 35)
        p.key("Return")
        p.wait_window_gone("Добавление скрипта")
        p.wait_file(p.path("Scripts/Baze.dat"), b"hello\r\n")
        p.wait_file(p.path("Scripts/hello.js"), b"if (a)\r\nb();\r\n")

        # The name in the list opens the viewer; its button inserts before the caret.
        p.click(p.main, *FIRST_ROW)
        p.xdo("click", "--repeat", "2", "--delay", "80", "1")
        view = p.wait_window("Прасмотр кода")
        _, _, w, h = p.geometry(view)
        # "Встьвить в основной код" stands left of "Отмена" at the bottom right.
        p.click(view, w - 180, h - 20)
        p.wait_window_gone("Прасмотр кода")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("if (a)\nb();\ndoc\n"))
        # The viewer never writes back.
        self.assertEqual(p.read(p.path("Scripts/hello.js")), b"if (a)\r\nb();\r\n")

    def collection(self, p):
        p.write(p.path("Scripts/Baze.dat"), b"a\r\nb\r\n")
        p.write(p.path("Scripts/a.js"), b"A();\r\n")
        p.write(p.path("Scripts/b.js"), b"B();\r\n")

    # Keyboard only, once the list has the focus: the keys go back to the list after each of
    # its dialogs, Enter opens the viewer, and Esc, Ctrl+Tab and Ctrl+Shift+Tab leave the code
    # boxes.
    def test_the_collection_by_keyboard_alone(self):
        p = self.program(SETTINGS)
        self.collection(p)
        doc = self.document(p, "page.html", "doc\n")
        p.start(doc)
        p.click(p.main, *FIRST_ROW)  # "a" selected, the list focused

        p.click(p.main, *ADD_BUTTON)  # the button takes no focus
        p.wait_window("Добавление скрипта")
        p.type("c")
        p.key("Tab")
        p.type("C();")
        p.key("Escape")  # from the code box
        p.wait_window_gone("Добавление скрипта")

        # Back in the list: Down selects "b", Enter views it.
        p.key("Down", "Return")
        p.wait_window("Прасмотр кода")
        p.key("Escape")
        p.wait_window_gone("Прасмотр кода")

        p.key("Return")
        p.wait_window("Прасмотр кода")
        # Ctrl+Shift+Tab goes back round to "Отмена": nothing is inserted.
        p.key("ctrl+shift+Tab", "space")
        p.wait_window_gone("Прасмотр кода")

        p.key("Return")
        p.wait_window("Прасмотр кода")
        # Ctrl+Tab goes on to "Встьвить в основной код".
        p.key("ctrl+Tab", "space")
        p.wait_window_gone("Прасмотр кода")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("B();\ndoc\n"))
        # The add dialog closed with Esc wrote no script.
        p.wait_file(p.path("Scripts/Baze.dat"), b"a\r\nb\r\n")

        # Still the list: Up selects "a" again and Enter views it.
        p.key("Up", "Return")
        p.wait_window("Прасмотр кода")
        p.key("ctrl+Tab", "space")
        p.wait_window_gone("Прасмотр кода")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("B();\nA();\ndoc\n"))


class ScriptsUnderAWindowManager(Scripts):
    window_manager = True


if __name__ == "__main__":
    twui.main()
