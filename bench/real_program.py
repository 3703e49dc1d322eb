#!/usr/bin/env python3
"""Runs the real program as a user does: the executable from a throw-away program folder with a
file on its command line, in a private Xvfb without a window manager, timed by x_probe.

    bench/real_program.py BUILD_DIR [ROUNDS [CASE...]]

For each case and round it prints x_probe's line; at the end the median of every figure per
case. Figures: launch to window mapped and to window answering a ping, typed keys until their
paint shows, Ctrl+End until the last page shows, and the peak resident memory (also as a ratio
to the file's size).
"""

import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile

BLOCK = [
    "<!-- Раздел %1: новости и статьи -->",
    "<div class=\"news-item\" id=\"item%1\" style=\"margin: 4px; color: #336699;\">",
    "    <h2><a href=\"http://www.example.ru/news/%1.html\" title=\"Подробнее\">"
    "Заголовок новости номер %1</a></h2>",
    "    <p>Сегодня в нашем городе прошло событие №%1, о котором писали все "
    "газеты &laquo;Вечерний город&raquo; и &nbsp;другие.</p>",
    "    <table border=\"0\" cellpadding=\"2\"><tr><td>Цена:</td><td>%1 руб.</td>"
    "</tr></table>",
    "</div>",
    "<script type=\"text/javascript\">",
    "    function show%1(id) {",
    "        var el = document.getElementById('item' + id); // элемент",
    "        if (el != null && el.style.display == \"none\") { el.style.display = "
    "\"block\"; } else { return false; }",
    "        /* счётчик: %1 */ window.status = \"Готово\";",
    "    }",
    "</script>",
    "<style>.news-item%1 { font-family: Verdana, Arial; font-size: 9pt; }</style>",
    "",
]
MINIFIED = "".join(
    "var a%d=document.forms[0].elements[%d].value;if(a%d==''){alert('Заполните поле %d');"
    "return false;}" % (i, i, i, i) for i in range(40))


def document(size, encoding="cp1251", one_line=False):
    """The page bench_editor uses: markup, Russian text, scripts, now and then a minified line."""
    parts, total, n = [], 0, 0
    while total < size:
        chunk = "".join(line.replace("%1", str(n)) + "\r\n" for line in BLOCK)
        if n % 50 == 0:
            chunk += MINIFIED + "\r\n"
        data = chunk.encode(encoding)
        parts.append(data)
        total += len(data)
        n += 1
    data = b"".join(parts)
    return data.replace(b"\r\n", b" ") if one_line else data


CASES = [
    # name, file bytes, encoding, one line, x_probe options
    ("start-up, no file", 0, None, False, []),
    ("10 MB on one line", 10 << 20, "cp1251", True, ["--keys", "10"]),
    ("10 MB", 10 << 20, "cp1251", False, ["--ctrl-end"]),
    ("50 MB", 50 << 20, "cp1251", False, ["--keys", "10", "--ctrl-end"]),
    ("50 MB UTF-8", 50 << 20, "utf-8", False, []),
]


def start_xvfb():
    read_fd, write_fd = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-noreset", "-nolisten", "tcp",
         "-screen", "0", "1280x1024x24"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd, "rb") as f:
        number = f.readline().decode().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    return proc, ":" + number


def program_folder(build, source):
    folder = tempfile.mkdtemp(prefix="tw-real-")
    shutil.copytree(os.path.join(source, "data"), folder, dirs_exist_ok=True)
    for name in ("tagwrighter", "libStrings.so", "libtw_webpreview.so"):
        if os.path.exists(os.path.join(build, name)):
            shutil.copy2(os.path.join(build, name), folder)
    # No splash, no tips window, no file reopened from the last run.
    with open(os.path.join(folder, "Setting.ini"), "wb") as f:
        f.write(b"[MAIN]\r\nLogoOnLoad=0\r\nSovetyOnLoad=0\r\nOpenFile=0\r\n")
    home = os.path.join(folder, ".home")
    os.mkdir(home, 0o700)
    return folder, home


def parse(line):
    values = {}
    for pair in line.split():
        key, _, value = pair.partition("=")
        values[key] = value
    return values


def main():
    # Stopped from outside, the X server and the folders still go.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    wanted = sys.argv[3:]
    cases = [c for c in CASES if not wanted or c[0] in wanted]
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    probe = os.path.join(build, "bench", "x_probe")
    xvfb, display = start_xvfb()
    folder, home = program_folder(build, source)
    files = tempfile.mkdtemp(prefix="tw-real-files-")
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=home,
               XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=home,
               QT_ACCESSIBILITY="0", NO_AT_BRIDGE="1")
    env.pop("WAYLAND_DISPLAY", None)
    results = {}
    try:
        paths = {}
        for name, size, encoding, one_line, _ in cases:
            if size:
                paths[name] = os.path.join(files, name.replace(" ", "_") + ".html")
                with open(paths[name], "wb") as f:
                    f.write(document(size, encoding, one_line))
        # Rounds interleave the cases, so that a busy moment of the machine spreads over all.
        for r in range(rounds):
            for name, size, _, _, options in cases:
                args = [probe, *options, "--", os.path.join(folder, "tagwrighter")]
                if size:
                    args.append(paths[name])
                out = subprocess.run(args, cwd=home, env=env, capture_output=True, text=True,
                                     timeout=600)
                line = out.stdout.strip() or ("error: " + out.stderr.strip())
                print("%-20s round %d: %s" % (name, r + 1, line), flush=True)
                values = parse(line)
                if size and "peak_rss_kb" in values:
                    values["peak_x_file"] = "%.2f" % (
                        float(values["peak_rss_kb"]) * 1024 / os.path.getsize(paths[name]))
                results.setdefault(name, []).append(values)
        print("\nmedians over %d rounds" % rounds)
        for name, runs in results.items():
            keys = [k for k in runs[0] if k != "keys_ms"]
            medians = []
            for k in keys:
                try:
                    medians.append("%s=%g" % (k, statistics.median(float(v[k]) for v in runs)))
                except (KeyError, ValueError):
                    pass
            print("%-20s %s" % (name, " ".join(medians)))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(files, ignore_errors=True)


if __name__ == "__main__":
    main()
