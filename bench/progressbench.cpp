// The learner's record at three years of daily practice: makes a store of
// about 3,000 runs and 1,000,000 items (or reuses the one made before), then
// times what the progress window asks when it opens, the weak-item draw per
// item, and what the window's thread spends handing a run of 300 items over.
//
//   bench_progress [FOLDER]     (default: a temporary folder, removed after)
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/randomdraw.h"
#include "progress/progressstore.h"
#include "progress/recorder.h"
#include "progress/weighteddraw.h"
#include "progressruns.h"

using namespace tyvarel;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kDays = 3 * 365;
constexpr int kItemsPerRun = 333;
constexpr int kCommonCharacters = 2436;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A day's practice: two runs of the common characters and one of another
// mode in turn (level-1, level-2 short codes, capitals).
std::vector<RunRecord> Day(int day) {
    const std::int64_t start = 1700000000000 + std::int64_t{day} * 86400000;
    std::vector<RunRecord> runs;
    for (int i = 0; i < 2; ++i) {
        RunRecord run = MadeUpCodeRun(start + i * 600000, kItemsPerRun, kCommonCharacters,
                                      static_cast<std::uint32_t>(day * 3 + i));
        run.mode = 7;
        runs.push_back(std::move(run));
    }
    switch (day % 3) {
        case 0:
            runs.push_back(MadeUpCodeRun(start + 1200000, kItemsPerRun, 25, day));
            break;
        case 1: {
            RunRecord run = MadeUpCodeRun(start + 1200000, kItemsPerRun, 600, day);
            run.mode = 6;
            runs.push_back(std::move(run));
            break;
        }
        default: {
            RunRecord run = MadeUpLetterRun(start + 1200000, 12);
            run.hits = kItemsPerRun;
            runs.push_back(std::move(run));
        }
    }
    return runs;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString path = folder + "/progress.sqlite";
    StoreStatus status;

    if (!QFileInfo::exists(path)) {
        auto store = ProgressStore::open(path, status);
        if (!store) {
            std::fprintf(stderr, "bench_progress: %s\n", qPrintable(status.message));
            return 1;
        }
        std::vector<double> adds;
        long items = 0;
        const auto start = Clock::now();
        for (int day = 0; day < kDays; ++day) {
            for (const RunRecord& run : Day(day)) {
                const auto one = Clock::now();
                if (!store->addRun(run, status)) {
                    std::fprintf(stderr, "bench_progress: %s\n", qPrintable(status.message));
                    return 1;
                }
                adds.push_back(MsSince(one));
                items += static_cast<long>(run.items.size());
            }
        }
        std::printf(
            "made %zu runs, %ld items in %.1f s; a run written (recorder's thread): "
            "median %.2f ms, max %.1f ms\n",
            adds.size(), items, MsSince(start) / 1000, Median(adds),
            *std::max_element(adds.begin(), adds.end()));
    }
    std::printf("file %s: %.1f MB\n", qPrintable(path), QFileInfo(path).size() / 1e6);

    // Opening, on the recorder's thread after the first paint.
    auto start = Clock::now();
    auto store = ProgressStore::open(path, status);
    if (!store) return 1;
    std::printf("open (quick_check, schema): %.1f ms\n", MsSince(start));

    // What the window asks for its mode when it opens: the first time, then
    // the median of 11.
    for (int mode : {7, 5, 0}) {
        std::vector<double> times;
        std::size_t runs = 0, items = 0, keys = 0;
        for (int round = 0; round < 12; ++round) {
            start = Clock::now();
            runs = store->runs(mode).size();
            items = store->itemStats(mode, -1).size();
            keys = store->keyStats(mode).size();
            times.push_back(MsSince(start));
        }
        const double first = times.front();
        times.erase(times.begin());
        std::printf(
            "window's queries, mode %d (%zu runs, %zu items, %zu keys): first %.1f ms, "
            "median %.1f ms\n",
            mode, runs, items, keys, first, Median(times));
    }

    // The weak-item draw over the common characters' weights.
    std::vector<double> weights;
    for (const ItemStat& stat : store->itemStats(7, -1)) weights.push_back(stat.weight);
    weights.resize(kCommonCharacters, 1.0);
    ClockRandomDraw uniform;
    start = Clock::now();
    WeightedDraw draw(weights, uniform);
    const double built = MsSince(start);
    constexpr int kDraws = 100000;
    int sum = 0;
    start = Clock::now();
    for (int i = 0; i < kDraws; ++i) {
        const int at = draw.draw(kCommonCharacters);
        draw.answered(at, 900, 0, i % 9 == 0 ? 1 : 0);
        sum += at;
    }
    std::printf("weighted draw of %d: built in %.3f ms; a draw and its answer %.3f us (%d)\n",
                kCommonCharacters, built, MsSince(start) * 1000 / kDraws, sum % 7);

    // The window's thread hands a five-minute run of 300 items over.
    {
        ProgressRecorder recorder(folder + "/handover.sqlite");
        recorder.open();
        std::vector<double> handovers;
        for (int i = 0; i < 100; ++i) {
            RunRecord run = MadeUpCodeRun(i, 300, kCommonCharacters, i);
            start = Clock::now();
            recorder.record(std::move(run));
            handovers.push_back(MsSince(start));
        }
        recorder.flush();
        std::printf("hand-over of a 300-item run (window's thread): median %.4f ms, max %.4f ms\n",
                    Median(handovers), *std::max_element(handovers.begin(), handovers.end()));
    }
    return 0;
}
