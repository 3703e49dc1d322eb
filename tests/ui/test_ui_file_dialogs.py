"""The file choosers in a real window: where they start and what they show."""

import os

import twui


class FileDialogs(twui.UiTestCase):
    # Started from its own folder (as a menu entry may do), with no folder remembered yet, the
    # first Open looks in the user's home folder: a bare name typed there opens the home file.
    def test_first_open_starts_in_the_home_folder(self):
        p = self.program()
        home_file = p.write(os.path.join(p.home, "notes.html"), twui.crlf("home\n"))
        p.start(cwd=p.folder)
        p.key("ctrl+o")
        p.wait_window("Открыть")
        p.type("notes.html")
        p.key("Return")
        p.wait_window_gone("Открыть")
        p.type("X")
        p.key("ctrl+s")
        p.wait_file(home_file, twui.crlf("Xhome\n"))
        self.assertFalse(os.path.exists(p.path("notes.html")))


if __name__ == "__main__":
    twui.main()
