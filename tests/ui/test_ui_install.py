"""The installed program, started as its desktop entry starts it."""

import os
import subprocess

import twui


class Installed(twui.UiTestCase):
    def test_installed_command_opens_the_file_and_keeps_its_files_in_the_program_folder(self):
        p = self.program()
        prefix = os.path.join(p.folder, "prefix")
        subprocess.run(["cmake", "--install", twui.BUILD_DIR, "--prefix", prefix], check=True,
                       capture_output=True)
        program_dir = os.path.join(prefix, "lib", "tagwrighter")
        settings = os.path.join(program_dir, "Setting.ini")
        shipped = p.read(settings)
        self.assertIn(b"[HTMLSYNTAX]", shipped)
        with open(settings, "ab") as f:
            f.write(twui.crlf("[MAIN]\nLogoOnLoad=0\nSovetyOnLoad=0\n"))
        doc = self.document(p, "page.html", "one\n")

        # Exec=tagwrighter %f: the command in bin/ with the file.
        p.log = open(p.path(".stderr"), "wb")
        p.proc = subprocess.Popen([os.path.join(prefix, "bin", "tagwrighter"), doc], cwd=p.home,
                                  env=p.env(), stdout=p.log, stderr=p.log)
        p.main = p.wait_window(twui.MAIN_TITLE)
        # The window carries the program's icon.
        icon = subprocess.run(["xprop", "-id", p.main, "_NET_WM_ICON"], env=p.env(),
                              capture_output=True, text=True).stdout
        self.assertIn("Icon (", icon)
        p.type("x")
        p.key("ctrl+s")
        p.wait_file(doc, twui.crlf("xone\n"))
        p.key("ctrl+q")
        self.assertEqual(p.wait_exit(), 0)
        # The exit wrote beside the real executable, keeping the shipped colours.
        written = p.read(settings)
        self.assertIn(b"[SIZE]", written)
        self.assertTrue(written.startswith(shipped))


if __name__ == "__main__":
    twui.main()
