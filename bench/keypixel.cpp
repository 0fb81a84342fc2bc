// Key-to-pixel benchmark: from a key sent by XTest to the first paint of the
// entry box that it causes, as the X server reports it (XDamage on the
// program's window). The programs take turns, round after round, so that all
// see the same machine.
//
//   keypixel ROUNDS PRESSES X,Y,W,H -- LABEL CLICKS PROGRAM [ARGS...] [-- ...]
//
// X,Y,W,H: the entry box in the window's coordinates; only paints that touch
// it count. CLICKS: "-" or points "x,y;x,y" clicked in the window, 300 ms
// apart, before the keys (a mode, a time and 开始 in the trainer). Each
// round starts each program, waits for its window and 2 s more, clicks,
// then sends PRESSES keys, "a" and BackSpace in turn, each when the last one
// has been painted and 20 to 60 ms have passed (the text cursor blinks only
// after 500 ms without a key). Needs an X display with a window manager, the
// XTEST and DAMAGE extensions (tests/e2e/xsession.sh has them).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/processes.h"

namespace {

using bench::End;
using bench::Launch;
using Clock = std::chrono::steady_clock;

struct Program {
    std::string label;
    std::vector<std::pair<int, int>> clicks;
    std::vector<std::string> argv;
    std::vector<double> ms;
    int missed = 0;
};

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The viewable top-level client window of process `pid` that the window
// manager lists, or 0.
Window ClientOf(Display* display, pid_t pid) {
    const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 1024, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) != Success)
        return 0;
    const Window* windows = reinterpret_cast<const Window*>(data);
    for (unsigned long i = 0; i < count && found == 0; ++i) {
        unsigned char* p = nullptr;
        unsigned long n = 0;
        if (XGetWindowProperty(display, windows[i], wmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                               &n, &after, &p) == Success &&
            n == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(p)) == pid) {
            XWindowAttributes a;
            if (XGetWindowAttributes(display, windows[i], &a) && a.map_state == IsViewable)
                found = windows[i];
        }
        if (p != nullptr) XFree(p);
    }
    if (data != nullptr) XFree(data);
    return found;
}

void Click(Display* display, Window window, int x, int y) {
    int rx, ry;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(display, -1, rx, ry, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

// Waits for a damage report of `window` that touches `box`; false after
// `timeoutMs`. Reports elsewhere (a clock, a label) are dropped.
bool WaitForPaint(Display* display, int damageEvent, const XRectangle& box, double timeoutMs) {
    const Clock::time_point start = Clock::now();
    const int fd = ConnectionNumber(display);
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify) continue;
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const bool touches = d.area.x < box.x + box.width && box.x < d.area.x + d.area.width &&
                                 d.area.y < box.y + box.height && box.y < d.area.y + d.area.height;
            if (touches) return true;
        }
        const double left = timeoutMs - Ms(start, Clock::now());
        if (left <= 0) return false;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{0, static_cast<suseconds_t>(std::min(left, 50.0) * 1000)};
        select(fd + 1, &set, nullptr, nullptr, &tv);
    }
}

// Drops the events that have come so far.
void Drain(Display* display) {
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

void Press(Display* display, KeyCode code) {
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(p * v.size()))];
}

std::vector<std::pair<int, int>> Points(const std::string& text) {
    std::vector<std::pair<int, int>> points;
    if (text == "-") return points;
    size_t at = 0;
    while (at < text.size()) {
        int x, y;
        if (std::sscanf(text.c_str() + at, "%d,%d", &x, &y) != 2) break;
        points.emplace_back(x, y);
        const size_t next = text.find(';', at);
        if (next == std::string::npos) break;
        at = next + 1;
    }
    return points;
}

}  // namespace

int main(int argc, char* argv[]) {
    XRectangle box{};
    int bx, by, bw, bh;
    if (argc < 8 || std::string(argv[4]) != "--" ||
        std::sscanf(argv[3], "%d,%d,%d,%d", &bx, &by, &bw, &bh) != 4) {
        std::fprintf(
            stderr, "usage: %s ROUNDS PRESSES X,Y,W,H -- LABEL CLICKS PROGRAM [ARGS...] [-- ...]\n",
            argv[0]);
        return 2;
    }
    box = {static_cast<short>(bx), static_cast<short>(by), static_cast<unsigned short>(bw),
           static_cast<unsigned short>(bh)};
    const int rounds = std::atoi(argv[1]);
    const int presses = std::atoi(argv[2]);
    std::vector<Program> programs;
    int field = 0;
    for (int i = 4; i < argc; ++i) {
        if (std::string(argv[i]) == "--") {
            programs.push_back({});
            field = 0;
            continue;
        }
        Program& p = programs.back();
        if (field == 0) {
            p.label = argv[i];
        } else if (field == 1) {
            p.clicks = Points(argv[i]);
        } else {
            p.argv.push_back(argv[i]);
        }
        ++field;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageEvent, damageError, xtestEvent, xtestError, major, minor;
    if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor)) {
        std::fprintf(stderr, "keypixel: no X display with DAMAGE and XTEST\n");
        return 1;
    }
    const KeyCode letter = XKeysymToKeycode(display, XK_a);
    const KeyCode backspace = XKeysymToKeycode(display, XK_BackSpace);
    std::mt19937 random(35);
    std::uniform_int_distribution<int> pause(20, 60);

    for (int round = 0; round < rounds; ++round) {
        for (Program& p : programs) {
            const pid_t pid = Launch(p.argv);
            Window window = 0;
            for (int i = 0; i < 400 && window == 0; ++i) {
                usleep(25000);
                window = ClientOf(display, pid);
            }
            if (window == 0) {
                End(pid);
                std::fprintf(stderr, "keypixel: %s showed no window\n", p.label.c_str());
                return 1;
            }
            usleep(2000000);
            for (const auto& [x, y] : p.clicks) {
                Click(display, window, x, y);
                usleep(300000);
            }
            usleep(500000);
            const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
            for (int k = 0; k < presses; ++k) {
                usleep(pause(random) * 1000);
                Drain(display);
                XDamageSubtract(display, damage, None, None);
                XSync(display, False);
                Drain(display);
                const Clock::time_point sent = Clock::now();
                Press(display, k % 2 == 0 ? letter : backspace);
                if (WaitForPaint(display, damageEvent, box, 1000)) {
                    p.ms.push_back(Ms(sent, Clock::now()));
                } else {
                    ++p.missed;
                }
            }
            XDamageDestroy(display, damage);
            XSync(display, False);
            End(pid);
            usleep(200000);
        }
    }
    XCloseDisplay(display);

    std::printf("%-20s %9s %8s %8s %8s %8s   (ms from key to paint, %d rounds of %d keys)\n",
                "program", "median", "p10", "p90", "mean", "missed", rounds, presses);
    for (const Program& p : programs) {
        double sum = 0;
        for (double m : p.ms) sum += m;
        std::printf("%-20s %9.3f %8.3f %8.3f %8.3f %8d\n", p.label.c_str(), Percentile(p.ms, 0.5),
                    Percentile(p.ms, 0.1), Percentile(p.ms, 0.9),
                    p.ms.empty() ? 0 : sum / p.ms.size(), p.missed);
    }
    if (programs.size() >= 2) {
        std::printf("\n");
        const Program& floor = programs.back();
        for (size_t i = 0; i + 1 < programs.size(); ++i) {
            std::printf("%s over %s: median %.3f x, mean %.3f x (target <= 0.9)\n",
                        programs[i].label.c_str(), floor.label.c_str(),
                        Percentile(programs[i].ms, 0.5) / Percentile(floor.ms, 0.5), [&] {
                            double a = 0, b = 0;
                            for (double m : programs[i].ms) a += m;
                            for (double m : floor.ms) b += m;
                            return (a / programs[i].ms.size()) / (b / floor.ms.size());
                        }());
        }
    }
    return 0;
}
