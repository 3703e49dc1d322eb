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


if __name__ == "__main__":
    twui.main()
