#include "app/progresslink.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <chrono>

#include "chardata/recorditems.h"
#include "drills/codedrill.h"
#include "drills/hints.h"
#include "extras/progresswindow.h"
#include "platform/windowsystem.h"
#include "practice/letterdrill.h"
#include "practice/runcapture.h"
#include "practice/runcontroller.h"
#include "practice/weakrun.h"
#include "progress/recorder.h"
#include "progress/weighteddraw.h"
#include "sound/firstpaint.h"

namespace tyvarel {
namespace {

std::int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t WallMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

ProgressLink::ProgressLink(ProgressServices services, ProgressParts parts)
    : services_(std::move(services)), parts_(std::move(parts)) {
    if (!services_.steadyMs) services_.steadyMs = SteadyMs;
    if (!services_.wallMs) services_.wallMs = WallMs;
    capture_ = std::make_unique<RunCapture>(*parts_.items, services_.steadyMs, services_.wallMs);
    draw_.inner = parts_.uniform;
    hook();
}

ProgressLink::~ProgressLink() = default;

void ProgressLink::hook() {
    RunHooks run;
    run.started = [this](int mode, std::int32_t limit) {
        // Without a record there is nothing to gather.
        if (services_.recorder) capture_->started(mode, limit, weakPending_);
        if (!weakPending_) weak_.reset();
        weakPending_ = false;
    };
    run.paused = [this] { capture_->paused(); };
    run.resumed = [this] { capture_->resumed(); };
    run.ended = [this](RunEnding ending, std::int32_t seconds, std::int32_t hits,
                       std::int64_t speed) { ended(ending, seconds, hits, speed); };
    parts_.run->setHooks(std::move(run));
    parts_.codes->setRecordHooks(
        [this](int slot) { capture_->answered(slot); },
        [this](const QByteArray& code) { capture_->committedWrong(code); });
    parts_.hints->setHintHook([this](int slot) { capture_->hinted(slot); });
    parts_.letters->setMissHook(
        [this](char key, const QByteArray& shown) { capture_->missedKey(key, shown); });
    // A weak item answered well weighs less for the rest of the run.
    capture_->setAnsweredHook([this](int record, std::int32_t ms, int hints, int wrong) {
        if (weak_ && record >= 0) weak_->answered(record, ms, hints, wrong);
    });
}

void ProgressLink::openAfterFirstPaint() {
    if (!services_.recorder) return;
    paintWatch_ = StartAfterFirstPaint(this, parts_.mainWindow, [this] {
        if (opened_) return;
        opened_ = true;
        services_.recorder->open();
    });
}

RandomDraw& ProgressLink::draw() {
    draw_.inner = weak_ ? static_cast<RandomDraw*>(weak_.get()) : parts_.uniform;
    draw_.last = -1;
    return draw_;
}

void ProgressLink::drawn(int slot) { capture_->drawn(slot, draw_.last); }

void ProgressLink::windowClosing() {
    closing_ = true;
    parts_.run->windowClosing();
}

void ProgressLink::ended(RunEnding ending, std::int32_t seconds, std::int32_t hits,
                         std::int64_t speed) {
    if (!capture_->inRun()) return;
    RunRecord record = capture_->finish(ending, seconds, hits, static_cast<double>(speed));
    weak_.reset();
    if (!services_.recorder) return;
    QPointer<ProgressLink> link(this);
    // A plain pointer: the recorder outlives the runs handed to it, and the
    // last owner must never let go of it on its own thread.
    ProgressRecorder* recorder = services_.recorder.get();
    services_.recorder->record(std::move(record), [link, recorder](const StoreStatus& status) {
        StoreStatus problem = status;
        if (problem.problem == StoreProblem::kNone) problem = recorder->firstProblem();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [link, problem] {
                if (link) link->tell(problem);
            },
            Qt::QueuedConnection);
    });
    if (window_ && window_->isVisible()) window_->refresh();
}

// The first problem of the record is told once, in a box at the end of the
// run that met it; practice goes on as before.
void ProgressLink::tell(const StoreStatus& status) {
    if (status.problem == StoreProblem::kNone || told_ || closing_) return;
    told_ = true;
    parts_.boxes->show(status.message, QStringLiteral("提示"), Notifier::Icon::kInformation);
}

void ProgressLink::openWindow() {
    if (!window_) {
        ProgressWindowServices s;
        s.recorder = services_.recorder.get();
        s.files = parts_.files;
        s.picture = [](int n, qreal ratio) { return LoadPicture(n, ratio); };
        s.practiseWeak = [this](int mode, const std::vector<ItemStat>& stats) {
            return practiseWeak(mode, stats);
        };
        s.problem = [recorder = services_.recorder] {
            return recorder ? recorder->firstProblem().message : QString();
        };
        window_ = std::make_unique<ProgressWindow>(std::move(s));
        parts_.windows->centreOn(window_.get(),
                                 [main = parts_.mainWindow] { return main->frameGeometry(); });
    }
    window_->showMode(parts_.selectedMode() >= 0 ? parts_.selectedMode() : window_->mode());
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool ProgressLink::practiseWeak(int mode, const std::vector<ItemStat>& stats) {
    if (capture_->inRun()) return false;
    weak_ = std::make_unique<WeightedDraw>(WeakItemWeights(RecordItems(mode, *parts_.files), stats),
                                           *parts_.uniform);
    weakPending_ = true;
    if (!parts_.startRun(mode)) {
        weak_.reset();
        weakPending_ = false;
        return false;
    }
    return true;
}

}  // namespace tyvarel
