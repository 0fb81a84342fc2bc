// A scenario that goes on inside whatever event loop runs: a message box's
// own loop, or one opened over it. Each step is polled from a timer until it
// is done or its deadline has passed, so a step never blocks the loop and a
// box that opens meanwhile never stops the scenario.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace tyvarel::e2e {

class Steps : public QObject {
public:
    Steps();

    // Done once `done` returns true; fails after `deadlineMs`.
    Steps& wait(const QString& what, std::function<bool()> done, int deadlineMs = 5000);
    // As wait, but passes at the deadline: for what only paces the scenario
    // (the window has seen the pointer arrive before a click).
    Steps& settle(const QString& what, std::function<bool()> done, int deadlineMs);
    // Runs `act` once; fails when it returns false.
    Steps& act(const QString& what, std::function<bool()> act);
    // Runs a program with the arguments `args()` gives when its turn comes,
    // without blocking; done when it exits with status 0.
    Steps& run(const QString& what, const QString& program, std::function<QStringList()> args,
               int deadlineMs = 20000);
    // What the failure message of the last step added tells of the state seen.
    Steps& why(std::function<QString()> describe);
    // Runs when the steps end, passed or failed (closes what is still open).
    void onEnd(std::function<void()> end) { end_ = std::move(end); }

    void start();
    bool ended() const { return ended_; }
    // The failed step and how long it ran; empty when every step passed.
    QString failure() const { return failure_; }

private:
    enum class Kind { kWait, kSettle, kAct, kRun };
    struct Step {
        Kind kind;
        QString what;
        std::function<bool()> test;
        QString program;
        std::function<QStringList()> args;
        int deadlineMs = 0;
        std::function<QString()> describe;
    };
    void tick();
    bool poll(Step& step);
    void next();
    void finish(const QString& failure);

    std::vector<Step> steps_;
    std::size_t at_ = 0;
    QElapsedTimer stepTime_;
    std::unique_ptr<QProcess> process_;
    QTimer timer_;
    bool inTick_ = false;
    bool ended_ = false;
    QString failure_;
    std::function<void()> end_;
};

}  // namespace tyvarel::e2e
