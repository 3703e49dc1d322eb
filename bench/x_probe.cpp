// Times the real program as a user meets it, on an X server without a window manager: launch
// until its main window is mapped, until the window answers a _NET_WM_PING, a typed key until
// its paint reaches the screen, Ctrl+End until the new page shows, and the peak resident memory.
//
//   x_probe [--keys N] [--ctrl-end] [--timeout SECONDS] -- program arguments...
//
// Prints one line of key=value pairs (milliseconds, kilobytes). Keys are sent through XTEST
// (loaded at run time: only its library, not its headers, is on every machine); a paint is seen
// by reading the window's pixels back until they change beyond a caret's blink.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

Display* g_dpy = nullptr;
Window g_root = 0;
Atom g_protocols, g_ping, g_pid;
pid_t g_child = 0;
using FakeKey = int (*)(Display*, unsigned int, Bool, unsigned long);
FakeKey g_fakeKey = nullptr;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "x_probe: %s\n", what);
    if (g_child > 0)
        kill(g_child, SIGKILL);
    std::exit(1);
}

// Waits up to ms for the next X event; false on timeout.
bool nextEvent(XEvent& ev, double ms) {
    const auto until = Clock::now() + std::chrono::microseconds(long(ms * 1000));
    while (!XPending(g_dpy)) {
        const double left = std::chrono::duration<double, std::milli>(until - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{ConnectionNumber(g_dpy), POLLIN, 0};
        poll(&p, 1, std::max(1, int(left)));
    }
    XNextEvent(g_dpy, &ev);
    return true;
}

long windowPid(Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(g_dpy, w, g_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 1)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

bool titled(Window w) {
    char* name = nullptr;
    bool ok = XFetchName(g_dpy, w, &name) && name && std::strstr(name, "Tagwrighter");
    if (name)
        XFree(name);
    return ok;
}

// One _NET_WM_PING round trip; the time it took, or a negative number after ms.
double ping(Window w, double ms) {
    static long serial = 1;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = g_protocols;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(g_ping);
    ev.xclient.data.l[1] = ++serial;
    ev.xclient.data.l[2] = long(w);
    const auto start = Clock::now();
    XSendEvent(g_dpy, w, False, NoEventMask, &ev);
    XFlush(g_dpy);
    XEvent reply;
    while (nextEvent(reply, ms - msSince(start))) {
        if (reply.type == ClientMessage && reply.xclient.message_type == g_protocols &&
            Atom(reply.xclient.data.l[0]) == g_ping && reply.xclient.data.l[1] == serial)
            return msSince(start);
    }
    return -1;
}

// Until three pings in a row come back within 20 ms.
void untilIdle(Window w, double timeoutMs) {
    const auto start = Clock::now();
    int quick = 0;
    while (quick < 3) {
        if (msSince(start) > timeoutMs)
            fail("the window stays busy");
        const double t = ping(w, timeoutMs);
        quick = t >= 0 && t < 20 ? quick + 1 : 0;
    }
}

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

std::vector<unsigned> grab(Window w, const Area& a) {
    XImage* img = XGetImage(g_dpy, w, a.x, a.y, unsigned(a.w), unsigned(a.h), AllPlanes, ZPixmap);
    if (!img)
        fail("cannot read the window");
    std::vector<unsigned> px(size_t(a.w) * size_t(a.h));
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            px[size_t(y) * size_t(a.w) + size_t(x)] = unsigned(XGetPixel(img, x, y));
    XDestroyImage(img);
    return px;
}

// More pixels changed than a blinking caret changes.
constexpr long kPaintPixels = 80;

long changed(const std::vector<unsigned>& a, const std::vector<unsigned>& b) {
    long n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

void key(KeySym sym, bool ctrl) {
    const unsigned code = XKeysymToKeycode(g_dpy, sym);
    const unsigned control = XKeysymToKeycode(g_dpy, XK_Control_L);
    if (ctrl)
        g_fakeKey(g_dpy, control, True, 0);
    g_fakeKey(g_dpy, code, True, 0);
    g_fakeKey(g_dpy, code, False, 0);
    if (ctrl)
        g_fakeKey(g_dpy, control, False, 0);
    XFlush(g_dpy);
}

// Sends a key and reads the area back until it shows the key's paint; the time, or -1.
double keyToPaint(Window w, const Area& area, KeySym sym, bool ctrl, double timeoutMs) {
    const std::vector<unsigned> before = grab(w, area);
    const auto start = Clock::now();
    key(sym, ctrl);
    while (msSince(start) < timeoutMs) {
        if (changed(before, grab(w, area)) > kPaintPixels)
            return msSince(start);
    }
    return -1;
}

// The rows and columns a change touched, beyond single scattered pixels.
Area changedArea(const std::vector<unsigned>& a, const std::vector<unsigned>& b, const Area& all) {
    int top = all.h, bottom = -1, left = all.w, right = -1;
    for (int y = 0; y < all.h; ++y) {
        int n = 0;
        for (int x = 0; x < all.w; ++x) {
            if (a[size_t(y) * size_t(all.w) + size_t(x)] !=
                b[size_t(y) * size_t(all.w) + size_t(x)]) {
                ++n;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (n > 20) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (bottom < 0)
        return all;
    return {left, top, right - left + 1, bottom - top + 1};
}

// A figure of /proc/PID/status in kB ("VmHWM": the peak resident memory, "VmRSS": now).
long statusKb(pid_t pid, const char* key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    int keys = 0;
    bool ctrlEnd = false;
    double timeoutMs = 120000;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (!std::strcmp(argv[i], "--keys") && i + 1 < argc)
            keys = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--ctrl-end"))
            ctrlEnd = true;
        else if (!std::strcmp(argv[i], "--timeout") && i + 1 < argc)
            timeoutMs = std::atof(argv[++i]) * 1000;
    }
    if (i + 1 >= argc)
        fail("usage: x_probe [--keys N] [--ctrl-end] [--timeout S] -- program args...");
    char** program = argv + i + 1;

    g_dpy = XOpenDisplay(nullptr);
    if (!g_dpy)
        fail("no X display");
    g_root = DefaultRootWindow(g_dpy);
    g_protocols = XInternAtom(g_dpy, "WM_PROTOCOLS", False);
    g_ping = XInternAtom(g_dpy, "_NET_WM_PING", False);
    g_pid = XInternAtom(g_dpy, "_NET_WM_PID", False);
    if (void* xtst = dlopen("libXtst.so.6", RTLD_NOW))
        g_fakeKey = reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent"));
    if ((keys > 0 || ctrlEnd) && !g_fakeKey)
        fail("XTEST is not available");
    // Map notices come with SubstructureNotify; ping answers are sent to StructureNotify.
    XSelectInput(g_dpy, g_root, SubstructureNotifyMask | StructureNotifyMask);
    XSync(g_dpy, False);

    const auto launch = Clock::now();
    g_child = fork();
    if (g_child == 0) {
        execv(program[0], program);
        _exit(127);
    }

    Window main = 0;
    XEvent ev;
    while (!main) {
        if (!nextEvent(ev, timeoutMs - msSince(launch)))
            fail("no window mapped in time");
        if (ev.type == MapNotify && ev.xmap.event == g_root &&
            windowPid(ev.xmap.window) == g_child && titled(ev.xmap.window))
            main = ev.xmap.window;
    }
    const double mapped = msSince(launch);
    if (ping(main, timeoutMs) < 0)
        fail("the window never answered");
    const double answering = msSince(launch);
    std::printf("mapped_ms=%.1f answering_ms=%.1f", mapped, answering);

    if (keys > 0 || ctrlEnd) {
        untilIdle(main, timeoutMs);
        XSetInputFocus(g_dpy, main, RevertToParent, CurrentTime);
        XSync(g_dpy, False);
        untilIdle(main, timeoutMs);
        XWindowAttributes attrs;
        XGetWindowAttributes(g_dpy, main, &attrs);
        const Area whole{0, 0, attrs.width, attrs.height};
        if (keys > 0) {
            // The first key is read back over the whole window; it also shows where keys paint.
            const std::vector<unsigned> before = grab(main, whole);
            const double first = keyToPaint(main, whole, XK_x, false, timeoutMs);
            untilIdle(main, timeoutMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const Area line = changedArea(before, grab(main, whole), whole);
            std::vector<double> times;
            for (int k = 0; k < keys; ++k) {
                times.push_back(keyToPaint(main, line, XK_x, false, timeoutMs));
                untilIdle(main, timeoutMs);
            }
            std::vector<double> sorted = times;
            std::sort(sorted.begin(), sorted.end());
            std::printf(" first_key_ms=%.1f key_median_ms=%.1f key_worst_ms=%.1f", first,
                        sorted[sorted.size() / 2], sorted.back());
            std::printf(" keys_ms=");
            for (size_t k = 0; k < times.size(); ++k)
                std::printf("%s%.1f", k ? "," : "", times[k]);
        }
        if (ctrlEnd) {
            // For matching a profile (perf record -k CLOCK_MONOTONIC) to the jump.
            if (std::getenv("X_PROBE_TRACE"))
                std::fprintf(
                    stderr, "ctrl_end_at_s=%.6f\n",
                    std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
            const double shown = keyToPaint(main, whole, XK_End, true, timeoutMs);
            const double answer = ping(main, timeoutMs);
            std::printf(" ctrl_end_paint_ms=%.1f ctrl_end_answer_ms=%.1f", shown, shown + answer);
        }
    }
    std::printf(" peak_rss_kb=%ld rss_kb=%ld\n", statusKb(g_child, "VmHWM:"),
                statusKb(g_child, "VmRSS:"));
    std::fflush(stdout);
    kill(g_child, SIGTERM);
    int status = 0;
    for (int t = 0; t < 200 && waitpid(g_child, &status, WNOHANG) == 0; ++t)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(g_child, SIGKILL);
    waitpid(g_child, &status, 0);
    XCloseDisplay(g_dpy);
    return 0;
}
