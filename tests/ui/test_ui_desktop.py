"""The program on a real desktop: balloons without a compositor, a high-DPI screen, a dark
style."""

import os
import subprocess
import tempfile

import twui

SCREEN = (1280, 1024)  # twui.XServer's screen


class Desktop(twui.UiTestCase):
    def test_balloon_is_shaped_without_a_compositor(self):
        p = self.program()
        p.start()
        x, y, _, _ = p.geometry(p.main)
        # Rest the mouse on a button of the second tool bar ("B"): the balloon, which reaches
        # out to the left of it, lies over the main window's light menu and tool bars.
        p.xdo("mousemove", str(x + 288), str(y + 78))

        def balloon():
            return [w for w in p.visible_windows()
                    if w != p.main and p.geometry(w)[2] == 254]
        window = twui.wait_until(balloon, 10, "the balloon")[0]
        shot = os.path.join(p.folder, "balloon.ppm")
        image = twui.grab(p, window, shot)
        width, height, _ = image
        # The rounded corners show what lies beneath (the main window), not a black box.
        for cx, cy in ((1, 1), (width - 2, 1)):
            self.assertGreater(sum(twui.pixel(image, cx, cy)), 3 * 150, (cx, cy))
        # The balloon itself: its light body.
        self.assertEqual(twui.pixel(image, 24, 5), (245, 245, 245))

    def test_window_fits_the_screen_at_scale_two(self):
        self.window_manager()
        # A size saved at scale 1 on this screen; at scale 2 the screen is 640 x 512.
        p = self.program({"SIZE": {"Width": "1200", "Height": "950", "Left": "30",
                                   "Top": "30"}})
        p.extra_env = {"QT_SCALE_FACTOR": "2"}
        p.start()

        def outer():
            # xwininfo's absolute corner (xdotool's adds the frame's offset once more).
            info = subprocess.run(["xwininfo", "-id", p.main], env=p.env(), capture_output=True,
                                  text=True).stdout
            value = {k.strip(): v.strip() for k, _, v in
                     (line.partition(":") for line in info.splitlines())}
            x, y = int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"])
            w, h = int(value["Width"]), int(value["Height"])
            r = subprocess.run(["xprop", "-id", p.main, "_NET_FRAME_EXTENTS"], env=p.env(),
                               capture_output=True, text=True)
            if "=" not in r.stdout:
                return None
            left, right, top, bottom = (int(v) for v in r.stdout.split("=")[1].split(","))
            return x - left, y - top, x + w + right, y + h + bottom

        def inside():
            box = outer()
            return box and box[0] >= 0 and box[1] >= 0 and box[2] <= SCREEN[0] and \
                box[3] <= SCREEN[1]
        try:
            twui.wait_until(inside, 10, "the window to fit the screen")
        except twui.UiTimeout:
            self.fail("frame %s on a %s screen" % (outer(), SCREEN))
        # Not shrunk beyond what the screen asks for.
        left, top, right, bottom = outer()
        self.assertGreater(right - left, SCREEN[0] - 40)
        self.assertGreater(bottom - top, SCREEN[1] - 60)

    def test_every_window_is_readable_in_a_dark_style_on_the_screen(self):
        # The rendering test of every window, run on this X server under the dark style at
        # scale 1 and 2 (it renders each window as it is mapped and measures each caption).
        for scale in ("1", "2"):
            with tempfile.TemporaryDirectory() as shots:
                env = dict(os.environ, DISPLAY=self.server.display, QT_QPA_PLATFORM="xcb",
                           TW_LOOK="dark-style", QT_SCALE_FACTOR=scale, TW_SHOT_DIR=shots,
                           QT_ACCESSIBILITY="0", NO_AT_BRIDGE="1")
                r = subprocess.run(
                    [os.path.join(twui.BUILD_DIR, "tests", "app_test_dark_theme")], env=env,
                    capture_output=True, text=True, timeout=240)
                self.assertEqual(r.returncode, 0, "scale %s:\n%s" % (scale, r.stdout[-4000:]))
                self.assertNotIn("SKIP", r.stdout)


if __name__ == "__main__":
    twui.main()
