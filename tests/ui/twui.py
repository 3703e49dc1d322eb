"""Drives the real program in a private Xvfb server with real key presses (XTEST via xdotool).

Each test process starts its own X server (the number picked by Xvfb itself) and each case runs
the built executable from a throw-away program folder, then checks the files it writes.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

BUILD_DIR = os.environ["TW_BUILD_DIR"]
SOURCE_DIR = os.environ["TW_SOURCE_DIR"]
MAIN_TITLE = "MIRDAX Tagwrighter v.1.0"


def is_caption(name, title):
    if title == MAIN_TITLE:
        return name == title or name.startswith(title + " \u2014 ")
    return name == title


class UiTimeout(AssertionError):
    pass


def wait_until(predicate, timeout=10.0, what="condition"):
    """Polls until predicate() returns a true value; returns it."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise UiTimeout("timed out waiting for " + what)
        time.sleep(0.03)


class XServer:
    def __init__(self):
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-noreset", "-nolisten", "tcp",
             "-screen", "0", "1280x1024x24"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as f:
            while not number.endswith(b"\n"):
                chunk = f.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()

        self.wm = None

    def start_window_manager(self):
        """Runs openbox on this display, as a desktop does: windows get frames and the
        manager's own placement and focus rules."""
        self.wm_home = tempfile.mkdtemp(prefix="twui-wm-")
        env = dict(os.environ, DISPLAY=self.display, HOME=self.wm_home,
                   XDG_CONFIG_HOME=os.path.join(self.wm_home, ".config"))
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def running():
            r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                               capture_output=True, text=True)
            return "window id" in r.stdout
        wait_until(running, 10, "the window manager")

    def close(self):
        for proc in (self.wm, self.proc):
            if proc is None:
                continue
            proc.terminate()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
        if self.wm is not None:
            shutil.rmtree(self.wm_home, ignore_errors=True)


def cp1251(text):
    return text.encode("cp1251")


def crlf(text):
    return text.replace("\n", "\r\n").encode("cp1251")


class Program:
    """One run of the real program from a fresh program folder."""

    def __init__(self, server, settings=None):
        self.server = server
        self.folder = tempfile.mkdtemp(prefix="twui-")
        self.home = os.path.join(self.folder, ".home")
        os.mkdir(self.home, 0o700)
        shutil.copytree(os.path.join(SOURCE_DIR, "data"), self.folder, dirs_exist_ok=True)
        for name in ("tagwrighter", "libStrings.so", "libtw_webpreview.so", "libtw_livepreview.so"):
            shutil.copy2(os.path.join(BUILD_DIR, name), self.folder)
        # No splash unless a test asks for one: every start would wait 2 s for it. No tips
        # window either: it opens by itself 1 s after start and would take the focus.
        base = {"MAIN": {"LogoOnLoad": "0", "SovetyOnLoad": "0"}}
        for section, keys in (settings or {}).items():
            base.setdefault(section, {}).update(keys)
        self.write_settings(base)
        self.proc = None
        self.extra_env = {}  # e.g. QT_SCALE_FACTOR, QT_STYLE_OVERRIDE; set before start()

    def path(self, name):
        return os.path.join(self.folder, name)

    def write_settings(self, sections):
        lines = []
        for section, keys in sections.items():
            lines.append("[%s]" % section)
            lines += ["%s=%s" % kv for kv in keys.items()]
        self.write(self.path("Setting.ini"), crlf("\n".join(lines) + "\n"))

    def write(self, path, data):
        with open(path, "wb") as f:
            f.write(data)
        return path

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def env(self):
        env = dict(os.environ)
        env.update({"DISPLAY": self.server.display, "QT_QPA_PLATFORM": "xcb",
                    "HOME": self.home, "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                    "XDG_RUNTIME_DIR": self.home, "QT_ACCESSIBILITY": "0",
                    "NO_AT_BRIDGE": "1"})
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("SESSION_MANAGER", None)
        env.update(self.extra_env)
        return env

    def start(self, *args, wait=True, cwd=None):
        self.log = open(self.path(".stderr"), "wb")
        self.proc = subprocess.Popen([self.path("tagwrighter"), *args], cwd=cwd or self.home,
                                     env=self.env(), stdout=self.log, stderr=self.log)
        if wait:
            self.main = self.wait_window(MAIN_TITLE)
            # What a window manager does when a window is mapped.
            self.focus(self.main)
        return self

    def run_to_end(self, *args, timeout=20):
        return subprocess.run([self.path("tagwrighter"), *args], cwd=self.home, env=self.env(),
                              capture_output=True, timeout=timeout)

    # --- X -------------------------------------------------------------------------------

    def xdo(self, *args, check=True):
        r = subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, text=True)
        if check and r.returncode != 0:
            raise RuntimeError("xdotool %s: %s" % (" ".join(args), r.stderr.strip()))
        return r.stdout.strip()

    def windows(self, title):
        """Mapped windows with exactly this caption; for MAIN_TITLE, the main window whatever
        document name follows the program's name in its caption."""
        pid_args = ["--pid", str(self.proc.pid)] if self.proc else []
        main = title == MAIN_TITLE
        pattern = "^%s" % re.escape(title) + ("" if main else "$")
        out = self.xdo("search", "--onlyvisible", *pid_args, "--name", pattern, check=False)
        # xdotool's pattern also matches other properties: keep exact captions only.
        return [w for w in out.split()
                if w and is_caption(self.xdo("getwindowname", w, check=False), title)]

    def title(self, window):
        return self.xdo("getwindowname", window, check=False)

    def visible_windows(self):
        """Every mapped window of the program, menus and pop-ups included."""
        out = self.xdo("search", "--onlyvisible", "--pid", str(self.proc.pid), "--name", "",
                       check=False)
        return [w for w in out.split() if w]

    def wait_window(self, title, timeout=15, focus=True):
        """Waits for a mapped window with exactly this caption and, as a window manager
        would, gives it the keyboard focus."""
        window = wait_until(lambda: (self.windows(title) or [None])[-1], timeout,
                            "window '%s'" % title)
        if focus:
            self.focus(window)
        return window

    def wait_window_gone(self, title, timeout=10, refocus=True):
        """Waits until the window is unmapped; then, as a window manager would, the main
        window gets the keyboard focus back."""
        wait_until(lambda: not self.windows(title), timeout, "window '%s' to close" % title)
        if refocus and self.alive():
            self.focus(self.main)

    def focus(self, window):
        # A window manager gives the focus to the window it activates; without one, only
        # windowfocus works.
        if self.server.wm is not None:
            self.xdo("windowactivate", "--sync", window)
        else:
            self.xdo("windowfocus", "--sync", window)

    def key(self, *keys):
        for k in keys:
            self.xdo("key", "--clearmodifiers", "--delay", "20", k)

    def type(self, text):
        self.xdo("type", "--delay", "15", text)

    def click(self, window, x, y, button=1):
        self.xdo("mousemove", "--window", window, str(x), str(y))
        self.xdo("click", str(button))

    def frame(self, window):
        """The window's outer rectangle on the screen (x, y, width, height), the window
        manager's frame included."""
        info = subprocess.run(["xwininfo", "-id", window], env=self.env(), capture_output=True,
                              text=True, check=True).stdout
        def field(name):
            return int(re.search(r"%s:\s+(-?\d+)" % re.escape(name), info).group(1))
        x, y = field("Absolute upper-left X"), field("Absolute upper-left Y")
        w, h = field("Width"), field("Height")
        ext = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=self.env(),
                             capture_output=True, text=True).stdout
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", ext)
        left, right, top, bottom = (int(v) for v in m.groups()) if m else (0, 0, 0, 0)
        return x - left, y - top, w + left + right, h + top + bottom

    def geometry(self, window):
        out = self.xdo("getwindowgeometry", "--shell", window)
        vals = dict(line.split("=") for line in out.splitlines())
        return int(vals["X"]), int(vals["Y"]), int(vals["WIDTH"]), int(vals["HEIGHT"])

    # --- waiting -------------------------------------------------------------------------

    def wait_file(self, path, content, timeout=10):
        def matches():
            try:
                return self.read(path) == content
            except OSError:
                return False
        try:
            wait_until(matches, timeout, "file %s" % path)
        except UiTimeout:
            try:
                got = self.read(path)
            except OSError as e:
                got = e
            raise UiTimeout("file %s: expected %r, got %r" % (path, content, got))

    def wait_exit(self, timeout=10):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise UiTimeout("program did not exit")

    def alive(self):
        return self.proc is not None and self.proc.poll() is None

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(5)
        if self.proc:
            self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def read_ppm(path):
    """(width, height, rgb bytes) of a binary PPM, as tw_xgrab writes it."""
    with open(path, "rb") as f:
        data = f.read()
    magic, width, height, depth, pixels = data.split(maxsplit=4)
    assert magic == b"P6" and depth == b"255"
    return int(width), int(height), pixels


def pixel(image, x, y):
    width, _, pixels = image
    i = 3 * (y * width + x)
    return tuple(pixels[i:i + 3])


def grab(program, window, path):
    """What the X server shows of the window (tests/tools/x_grab.cpp)."""
    subprocess.run([os.path.join(BUILD_DIR, "tests", "tw_xgrab"), window, path],
                   env=program.env(), check=True)
    return read_ppm(path)


class WindowManager:
    """openbox on the test's X server, as on many desktops without a compositor."""

    def __init__(self, server):
        self.home = tempfile.mkdtemp(prefix="twui-wm-")
        env = dict(os.environ, DISPLAY=server.display, HOME=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"))
        self.proc = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def running():
            r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                               capture_output=True, text=True)
            return "window id" in r.stdout
        wait_until(running, 10, "openbox")

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        shutil.rmtree(self.home, ignore_errors=True)


class UiTestCase(unittest.TestCase):
    """One X server per test process; one program per case."""

    # True: the cases run under a window manager (openbox).
    window_manager = False

    @classmethod
    def setUpClass(cls):
        cls.server = XServer()
        if cls.window_manager:
            cls.server.start_window_manager()

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def program(self, settings=None):
        p = Program(self.server, settings)
        self.addCleanup(p.close)
        return p

    def window_manager(self):
        wm = WindowManager(self.server)
        self.addCleanup(wm.close)
        return wm

    def document(self, p, name, text):
        return p.write(p.path(name), crlf(text))


def main():
    unittest.main(verbosity=2)
