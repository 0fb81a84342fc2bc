// The program's end, measured on the real program under a window manager:
// from the moment its main window is unmapped to the moment the process has
// exited. Closed four ways: the 退出 button (a real click), the window
// manager's close (_NET_CLOSE_WINDOW, as the close box does), SIGTERM, and
// another client destroying the main window (xdotool windowclose), after
// which the program must not linger with its music and no window.
// Each close waits until the music plays, so the audio device is open.
//
//   exittime PROGRAM LIMIT_MS [--server]
//
// With --server (inside soundserver.sh), each close also waits until the
// program plays on the sound server, and fails when it never does.
// Needs an X display with a window manager (run it inside xsession.sh).
// Prints the times; exits 1 when one of them is over LIMIT_MS.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The client window titled `title` among the descendants of `window`.
Window FindNamed(Display* display, Window window, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match) return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i)
        found = FindNamed(display, children[i], title);
    if (children != nullptr) XFree(children);
    return found;
}

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

enum class Close { kButton, kWindowManager, kSigterm, kDestroyed };

void CloseBy(Close how, Display* display, Window window, pid_t pid) {
    switch (how) {
        case Close::kButton: {
            // 退出 (Button4) stands at 718,468, 66 × 29, in the client area.
            int x = 0, y = 0;
            Window child = 0;
            XTranslateCoordinates(display, window, DefaultRootWindow(display), 751, 482, &x, &y,
                                  &child);
            const std::string command =
                "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1";
            if (std::system(command.c_str()) != 0)
                std::fprintf(stderr, "exittime: xdotool failed\n");
            break;
        }
        case Close::kWindowManager: {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = CurrentTime;
            event.xclient.data.l[1] = 2;  // a pager or tool, as a close box's manager does
            XSendEvent(display, DefaultRootWindow(display), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &event);
            XFlush(display);
            break;
        }
        case Close::kSigterm:
            kill(pid, SIGTERM);
            break;
        case Close::kDestroyed: {
            const std::string command = "xdotool windowclose " + std::to_string(window);
            if (std::system(command.c_str()) != 0)
                std::fprintf(stderr, "exittime: xdotool failed\n");
            break;
        }
    }
}

// How many streams play on the sound server.
int ServerStreams() {
    FILE* out = popen("pactl list short sink-inputs 2>/dev/null", "r");
    if (out == nullptr) return 0;
    int lines = 0;
    for (int c; (c = std::fgetc(out)) != EOF;) lines += c == '\n';
    pclose(out);
    return lines;
}

// One start and close; the milliseconds from the unmap to the exit, or < 0.
double Measure(Display* display, const char* program, Close how, bool server) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    Window window = 0;
    const Clock::time_point started = Clock::now();
    while (window == 0 || !Viewable(display, window)) {
        if (Ms(started, Clock::now()) > 20000 || waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "exittime: no main window\n");
            if (window == 0) kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        usleep(20000);
        if (window == 0) window = FindNamed(display, DefaultRootWindow(display), "Tyvarel 2017");
    }
    // The player opens its device after the first paint; the music plays then.
    usleep(1500000);
    for (int i = 0; server && ServerStreams() == 0; ++i) {
        if (i == 100) {
            std::fprintf(stderr, "exittime: nothing plays on the sound server\n");
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        usleep(100000);
    }
    XSelectInput(display, window, StructureNotifyMask);
    XSync(display, True);
    CloseBy(how, display, window, pid);

    Clock::time_point unmapped{};
    bool gone = false;
    int status = 0;
    while (Ms(started, Clock::now()) < 30000) {
        while (!gone && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if ((event.type == UnmapNotify || event.type == DestroyNotify) &&
                event.xany.window == window) {
                unmapped = Clock::now();
                gone = true;
            }
        }
        if (waitpid(pid, &status, WNOHANG) == pid) {
            const Clock::time_point exited = Clock::now();
            // With SIGTERM the server may see the window go only with the
            // connection: then the exit comes first, and the time is zero.
            if (!gone) return 0;
            return Ms(unmapped, exited);
        }
        usleep(1000);
    }
    std::fprintf(stderr, "exittime: the program did not end\n");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool server = argc == 4 && std::strcmp(argv[3], "--server") == 0;
    if (argc != 3 && !server) {
        std::fprintf(stderr, "usage: %s PROGRAM LIMIT_MS [--server]\n", argv[0]);
        return 2;
    }
    const double limit = std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "exittime: no X display\n");
        return 1;
    }
    // The windows of a program that is ending (the last close) may go while
    // the tree is walked for the next one's: such a request fails, and the
    // walk goes on, instead of Xlib's default handler ending this program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const struct {
        const char* name;
        Close how;
    } ways[] = {{"退出 button", Close::kButton},
                {"window manager's close", Close::kWindowManager},
                {"SIGTERM", Close::kSigterm},
                {"destroyed by a client", Close::kDestroyed}};
    bool ok = true;
    for (const auto& way : ways) {
        const double ms = Measure(display, argv[1], way.how, server);
        const bool within = ms >= 0 && ms <= limit;
        std::printf("%-24s unmap to exit %8.1f ms %s\n", way.name, ms, within ? "" : "FAIL");
        ok = ok && within;
    }
    XCloseDisplay(display);
    return ok ? 0 : 1;
}
