#include "steps.h"

namespace tyvarel::e2e {

Steps::Steps() {
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

Steps& Steps::wait(const QString& what, std::function<bool()> done, int deadlineMs) {
    steps_.push_back({Kind::kWait, what, std::move(done), {}, {}, deadlineMs});
    return *this;
}

Steps& Steps::settle(const QString& what, std::function<bool()> done, int deadlineMs) {
    steps_.push_back({Kind::kSettle, what, std::move(done), {}, {}, deadlineMs});
    return *this;
}

Steps& Steps::act(const QString& what, std::function<bool()> act) {
    steps_.push_back({Kind::kAct, what, std::move(act), {}, {}, 0});
    return *this;
}

Steps& Steps::run(const QString& what, const QString& program, std::function<QStringList()> args,
                  int deadlineMs) {
    steps_.push_back({Kind::kRun, what, {}, program, std::move(args), deadlineMs});
    return *this;
}

Steps& Steps::why(std::function<QString()> describe) {
    steps_.back().describe = std::move(describe);
    return *this;
}

void Steps::start() {
    at_ = 0;
    stepTime_.start();
    timer_.start();
}

void Steps::tick() {
    // A step may run the event loop itself (a box closed from it): one at a time.
    if (inTick_ || ended_) return;
    inTick_ = true;
    while (!ended_ && at_ < steps_.size() && poll(steps_[at_])) next();
    if (!ended_ && at_ == steps_.size()) finish({});
    inTick_ = false;
}

// True when the step is done; a failed step ends the steps.
bool Steps::poll(Step& step) {
    const qint64 ms = stepTime_.elapsed();
    const auto failed = [&](const QString& why) {
        finish(QStringLiteral("step %1 \"%2\" %3 after %4 ms%5")
                   .arg(at_ + 1)
                   .arg(step.what, why)
                   .arg(ms)
                   .arg(step.describe ? QStringLiteral(": ") + step.describe() : QString()));
        return false;
    };
    switch (step.kind) {
        case Kind::kAct:
            return step.test() || failed(QStringLiteral("failed"));
        case Kind::kWait:
        case Kind::kSettle:
            if (step.test()) return true;
            if (ms < step.deadlineMs) return false;
            return step.kind == Kind::kSettle || failed(QStringLiteral("not seen"));
        case Kind::kRun:
            if (!process_) {
                process_ = std::make_unique<QProcess>();
                process_->setProcessChannelMode(QProcess::ForwardedChannels);
                process_->start(step.program, step.args());
                return false;
            }
            if (process_->state() != QProcess::NotRunning) {
                if (ms < step.deadlineMs) return false;
                process_->kill();
                process_->waitForFinished(1000);
                return failed(QStringLiteral("did not end"));
            }
            if (process_->error() == QProcess::FailedToStart)
                return failed(QStringLiteral("did not start"));
            if (process_->exitStatus() != QProcess::NormalExit || process_->exitCode() != 0)
                return failed(QStringLiteral("exited with %1").arg(process_->exitCode()));
            return true;
    }
    return false;
}

void Steps::next() {
    process_.reset();
    ++at_;
    stepTime_.start();
}

void Steps::finish(const QString& failure) {
    ended_ = true;
    failure_ = failure;
    timer_.stop();
    if (process_ && process_->state() != QProcess::NotRunning) process_->kill();
    if (end_) end_();
}

}  // namespace tyvarel::e2e
