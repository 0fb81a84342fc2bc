// The practice run: Start, Pause, Continue, End, the clock and the time limit.
//
// The run state is the caption of Button1: "开始" idle, "暂停" running,
// "继续" paused. The hit counts are raised by the drills through letterHit()
// and codeHit().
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

    void Button1Click();  // Start, Pause or Continue, by Button1's caption
    void Button2Click();  // End
    void Timer1Timer();   // one clock tick while running
    // The main window is closing: a run still going (or paused) ends as it
    // stands, for the record only; the window is left alone.
    void windowClosing();

    void setHooks(RunHooks hooks) { hooks_ = std::move(hooks); }

    RunState state() const;
    const RunValues& values() const { return values_; }
    void letterHit() { ++values_.letterHits; }
    void codeHit() { ++values_.codeHits; }

private:
    void start();
    void pause();
    void resume();
    void endRun(bool fromButton);

    RunView& window_;
    std::function<void(const QString&)> playMusic_;
    std::function<void(int, int)> fillSlot_;
    RunValues values_;
    RunHooks hooks_;
};

// GBK captions of Button1.
QByteArray StartCaption();
QByteArray PauseCaption();
QByteArray ContinueCaption();

}  // namespace tyvarel
