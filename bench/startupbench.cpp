// Start-up benchmark: how long programs take from being started to their
// first visible window, and their peak resident memory once up. The
// programs run in turn within each round, so that all see the same machine.
//
//   startupbench ROUNDS SETTLE_MS -- LABEL PROGRAM [ARGS...] [-- LABEL PROGRAM ...]
//
// Needs an X display with a window manager (run it inside tests/e2e/xsession.sh).
// A window counts as visible when a new top-level window (the manager's frame
// or the window itself) is mapped on the root window. After SETTLE_MS more
// the process's VmHWM (peak resident set), its private memory (Private_Clean
// + Private_Dirty) and proportional set (Pss) from smaps_rollup, and the
// number of shared objects it has mapped are read; then it is ended.
// A first round is run unmeasured, to warm the caches.
#include <X11/Xlib.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/processes.h"

namespace {

using bench::End;
using bench::Launch;
using Clock = std::chrono::steady_clock;

struct Program {
    std::string label;
    std::vector<std::string> argv;
    std::vector<double> startMs;
    std::vector<long> peakKb;
    std::vector<long> privateKb;
    std::vector<long> pssKb;
    std::vector<long> objects;
};

struct Memory {
    long privateKb = -1;
    long pssKb = -1;
};

// Private_Clean + Private_Dirty and Pss of the whole process.
Memory Rollup(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    Memory m;
    long clean = -1, dirty = -1;
    while (std::getline(rollup, line)) {
        if (line.rfind("Pss:", 0) == 0) m.pssKb = std::atol(line.c_str() + 4);
        if (line.rfind("Private_Clean:", 0) == 0) clean = std::atol(line.c_str() + 14);
        if (line.rfind("Private_Dirty:", 0) == 0) dirty = std::atol(line.c_str() + 14);
    }
    if (clean >= 0 && dirty >= 0) m.privateKb = clean + dirty;
    return m;
}

// The distinct shared objects (".so" files) mapped into the process.
long SharedObjects(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    std::set<std::string> files;
    while (std::getline(maps, line)) {
        const size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) files.insert(path);
    }
    return static_cast<long>(files.size());
}

long PeakKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Waits for a MapNotify of a new child of the root; false on timeout.
bool WaitForMap(Display* display, double timeoutMs, Clock::time_point start) {
    const int fd = ConnectionNumber(display);
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display) &&
                !event.xmap.override_redirect) {
                return true;
            }
        }
        const double elapsed =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (elapsed > timeoutMs) return false;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{0, 2000};
        select(fd + 1, &set, nullptr, nullptr, &tv);
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 6 || std::string(argv[3]) != "--") {
        std::fprintf(stderr, "usage: %s ROUNDS SETTLE_MS -- LABEL PROGRAM [ARGS...] [-- ...]\n",
                     argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const int settleMs = std::atoi(argv[2]);
    std::vector<Program> programs;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--") {
            programs.push_back({});
            continue;
        }
        Program& p = programs.back();
        if (p.label.empty()) {
            p.label = argv[i];
        } else {
            p.argv.push_back(argv[i]);
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startupbench: no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    for (int round = 0; round <= rounds; ++round) {
        for (Program& p : programs) {
            XSync(display, True);  // drop what earlier programs caused
            const Clock::time_point start = Clock::now();
            const pid_t pid = Launch(p.argv);
            // A first start may set up its files (TIPP10 builds its database): allow it longer.
            const bool mapped = WaitForMap(display, round == 0 ? 600000 : 20000, start);
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            usleep(settleMs * 1000);
            const long peak = PeakKb(pid);
            const Memory memory = Rollup(pid);
            const long objects = SharedObjects(pid);
            End(pid);
            if (!mapped) {
                std::fprintf(stderr, "startupbench: %s showed no window\n", p.label.c_str());
                return 1;
            }
            if (round > 0) {  // round 0 warms the caches
                p.startMs.push_back(ms);
                p.peakKb.push_back(peak);
                p.privateKb.push_back(memory.privateKb);
                p.pssKb.push_back(memory.pssKb);
                p.objects.push_back(objects);
            }
            usleep(200000);
        }
    }
    XCloseDisplay(display);

    std::printf("%-20s %9s %8s %8s %11s %10s %9s %7s   (%d runs each, medians)\n", "program",
                "median ms", "min ms", "max ms", "peak RSS kB", "private kB", "PSS kB", "objects",
                rounds);
    const auto median = [](const std::vector<long>& v) {
        return Median(std::vector<double>(v.begin(), v.end()));
    };
    for (const Program& p : programs) {
        std::printf("%-20s %9.1f %8.1f %8.1f %11.0f %10.0f %9.0f %7.0f\n", p.label.c_str(),
                    Median(p.startMs), *std::min_element(p.startMs.begin(), p.startMs.end()),
                    *std::max_element(p.startMs.begin(), p.startMs.end()), median(p.peakKb),
                    median(p.privateKb), median(p.pssKb), median(p.objects));
    }
    // The floor the trainer is held to: the bare window with its CJK face;
    // a trainer built before, against the floor of the face it drew in.
    const auto find = [&programs](const char* label) -> const Program* {
        for (const Program& p : programs) {
            if (p.label == label) return &p;
        }
        return nullptr;
    };
    const auto compare = [&](const char* trainerLabel, const char* floorLabel) {
        const Program* trainer = find(trainerLabel);
        const Program* floor = find(floorLabel);
        if (trainer == nullptr || floor == nullptr) return;
        std::printf(
            "%s over %s: start-up %.3f x (target <= 1.05), peak RSS %+.0f kB "
            "(target <= +2048), private %+.0f kB, PSS %+.0f kB\n",
            trainerLabel, floorLabel, Median(trainer->startMs) / Median(floor->startMs),
            median(trainer->peakKb) - median(floor->peakKb),
            median(trainer->privateKb) - median(floor->privateKb),
            median(trainer->pssKb) - median(floor->pssKb));
    };
    std::printf("\n");
    compare("tyvarel", "bare+cjk-faces");
    compare("tyvarel-before", "bare+cjk-faces");
    compare("tyvarel-before", "bare+noto-cjk-faces");
    return 0;
}
