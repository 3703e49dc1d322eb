"""The command line, as a user types it in a terminal."""

import os

import twui


class CommandLine(twui.UiTestCase):
    def test_help_and_version_print_and_exit(self):
        p = self.program()
        for arg, expected in (("--help", "--version"), ("--version", "Tagwrighter 1.0")):
            r = p.run_to_end(arg)
            self.assertEqual(r.returncode, 0)
            self.assertIn(expected, r.stdout.decode())
        # Nothing was taken for a file to remember.
        self.assertNotIn(b"OpenFileName", p.read(p.path("Setting.ini")))

    def test_a_file_named_like_a_qt_option_is_opened(self):
        p = self.program()
        doc = p.write(os.path.join(p.home, "-reverse"), twui.crlf("text\n"))
        p.start("-reverse")
        p.type("x")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("xtext\n"))

    def test_each_further_file_opens_in_a_copy_of_its_own(self):
        p = self.program()
        first = p.write(os.path.join(p.home, "first.html"), twui.crlf("one\n"))
        second = p.write(os.path.join(p.home, "second.html"), twui.crlf("two\n"))
        p.start(first, second)
        self.assertEqual(p.title(p.main), twui.MAIN_TITLE + " \u2014 first.html")
        # The copy is a process of its own, with its own window named after its file.
        caption = twui.MAIN_TITLE + " \u2014 second.html"

        def copy_window():
            out = p.xdo("search", "--onlyvisible", "--name", "second\\.html", check=False)
            return [w for w in out.split() if p.title(w) == caption]
        copy = twui.wait_until(copy_window, 20, "the copy's window")[0]
        copy_pid = int(p.xdo("getwindowpid", copy))
        self.addCleanup(lambda: os.kill(copy_pid, 9) if os.path.exists("/proc/%d" % copy_pid)
                        else None)
        self.assertNotEqual(copy_pid, p.proc.pid)
        # Each window edits its own file.
        p.focus(copy)
        p.key("End")
        p.type("2")
        p.key("ctrl+s")
        p.wait_file(second, twui.crlf("two2\n"))
        self.assertEqual(p.read(first), twui.crlf("one\n"))


if __name__ == "__main__":
    twui.main()
