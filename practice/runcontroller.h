// The practice run: Start, Pause, Continue, End, the clock and the time limit.
//
// The run state is the controller's own; the start-or-pause button's
// caption follows it: "开始" idle, "暂停" running, "继续" paused. The hit
// counts are raised by the drills through letterHit() and codeHit().
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "practice/views.h"
#include "progress/runrecord.h"

namespace tyvarel {

enum class RunState { kIdle, kRunning, kPaused };

// Program-wide values of the run; all signed 32-bit.
struct RunValues {
    std::int32_t timeLimit = 0;  // seconds
    std::int32_t elapsed = 0;    // ticks since Start, pauses excluded
    std::int32_t letterHits = 0;
    std::int32_t codeHits = 0;
    std::int32_t savedMode = -1;
};

// What the learner's record hears of a run; each may be empty.
struct RunHooks {
    // After Start's checks, before the first items are drawn.
    std::function<void(int mode, std::int32_t timeLimit)> started;
    std::function<void()> paused;
    std::function<void()> resumed;
    // The run's end with its figures as the summary shows them.
    std::function<void(RunEnding ending, std::int32_t seconds, std::int32_t hits,
                       std::int64_t speed)>
        ended;
};

class RunController {
public:
    // `playMusic(name)` switches the background music to a file of the
    // program folder; `fillSlot(mode, slot)` draws a new item into a slot of
    // a Chinese mode.
    RunController(RunView& window, std::function<void(const QString& name)> playMusic,
                  std::function<void(int mode, int slot)> fillSlot);

    void startOrPause();  // Start, Pause or Continue, by the run's state
    void end();
    void tick();  // one second of the run clock
    // The main window is closing: a run still going (or paused) ends as it
    // stands, for the record only; the window is left alone.
    void windowClosing();

    void setHooks(RunHooks hooks) { hooks_ = std::move(hooks); }

    RunState state() const { return state_; }
    const RunValues& values() const { return values_; }
    void letterHit() { ++values_.letterHits; }
    void codeHit() { ++values_.codeHits; }

private:
    void start();
    void pause();
    void resume();
    void endRun(bool fromButton);
    void setState(RunState state);  // and the caption that shows it

    RunView& window_;
    std::function<void(const QString&)> playMusic_;
    std::function<void(int, int)> fillSlot_;
    RunValues values_;
    RunState state_ = RunState::kIdle;
    RunHooks hooks_;
};

// GBK captions of the start-or-pause button.
QByteArray StartCaption();
QByteArray PauseCaption();
QByteArray ContinueCaption();

}  // namespace tyvarel
