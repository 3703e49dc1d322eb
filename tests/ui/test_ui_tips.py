"""The tips window opening by itself after start-up, answered by keyboard."""

import twui

TIPS = "Полезные советы"


def setting(p, line):
    try:
        return line in p.read(p.path("Setting.ini"))
    except OSError:
        return False


class Tips(twui.UiTestCase):
    def test_cleared_box_and_close_keep_the_window_away_at_the_next_start(self):
        p = self.program({"MAIN": {"SovetyOnLoad": "1"}})
        p.start()
        p.wait_window(TIPS)
        # The focus starts on the check box: Space clears it; three Tabs reach "Закрыть".
        p.key("space", "Tab", "Tab", "Tab", "space")
        p.wait_window_gone(TIPS)
        twui.wait_until(lambda: setting(p, b"SovetyOnLoad=0\r\n"), what="SovetyOnLoad=0")
        p.key("ctrl+q")
        self.assertEqual(p.wait_exit(), 0)

        p.start()
        with self.assertRaises(twui.UiTimeout):
            p.wait_window(TIPS, timeout=2.5)
        self.assertTrue(p.alive())


if __name__ == "__main__":
    twui.main()
