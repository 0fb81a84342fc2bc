#include "practice/runcontroller.h"

#include "chardata/gbk.h"
#include "chardata/modes.h"
#include "practice/runmath.h"

namespace tyvarel {

QByteArray StartCaption() { return ToGbk(QStringLiteral("开始")); }
QByteArray PauseCaption() { return ToGbk(QStringLiteral("暂停")); }
QByteArray ContinueCaption() { return ToGbk(QStringLiteral("继续")); }

RunController::RunController(RunView& window, std::function<void(const QString&)> playMusic,
                             std::function<void(int, int)> fillSlot)
    : window_(window), playMusic_(std::move(playMusic)), fillSlot_(std::move(fillSlot)) {}

void RunController::setState(RunState state) {
    state_ = state;
    switch (state) {
        case RunState::kIdle:
            window_.setStartPauseCaption(StartCaption());
            break;
        case RunState::kRunning:
            window_.setStartPauseCaption(PauseCaption());
            break;
        case RunState::kPaused:
            window_.setStartPauseCaption(ContinueCaption());
            break;
    }
}

void RunController::startOrPause() {
    switch (state()) {
        case RunState::kRunning:
            pause();
            break;
        case RunState::kPaused:
            resume();
            break;
        case RunState::kIdle:
            start();
            break;
    }
}

void RunController::pause() {
    values_.savedMode = window_.selectedMode();
    window_.setClockRunning(false);
    window_.setKeyPreview(false);
    window_.setEntryEnabled(false);
    setState(RunState::kPaused);
    if (hooks_.paused) hooks_.paused();
}

void RunController::resume() {
    window_.bringToFront();
    window_.setEntryEnabled(true);
    if (IsLetterMode(values_.savedMode)) {
        window_.setKeyPreview(true);
    } else if (IsCodeMode(values_.savedMode)) {
        window_.focusEntry();
    }
    window_.setClockRunning(true);
    setState(RunState::kRunning);
    if (hooks_.resumed) hooks_.resumed();
}

void RunController::start() {
    window_.bringToFront();
    const int mode = window_.selectedMode();
    if (mode < 0) {
        window_.showMessage(ToGbk(QStringLiteral("请选择打字类型")), ToGbk(QStringLiteral("提示")),
                            MessageIcon::kInformation);
        return;
    }
    if (window_.selectedTestTime() < 0) {
        window_.showMessage(ToGbk(QStringLiteral("请选择测试时间")), ToGbk(QStringLiteral("提示")),
                            MessageIcon::kInformation);
        return;
    }
    window_.setHintText({});
    window_.setSummaryText({});
    window_.clearPicture();
    values_.timeLimit = TimeLimitSeconds(window_.selectedTestTime());
    if (hooks_.started) hooks_.started(mode, values_.timeLimit);
    window_.setSelectorsVisible(false);
    window_.setClockRunning(true);
    values_.elapsed = 0;
    values_.letterHits = 0;
    if (IsLetterMode(mode)) {
        playMusic_(QStringLiteral("Test0.mp3"));
        window_.setKeyPreview(true);
        const char first = kModes[mode].letters.start;
        for (int slot = 1; slot <= 4; ++slot) {
            window_.setSlotText(slot, QByteArray(1, static_cast<char>(first + slot - 1)));
        }
    } else {
        playMusic_(QStringLiteral("Test0.mp3"));
        values_.codeHits = 0;
        window_.focusEntry();
        for (int slot = 1; slot <= 4; ++slot) fillSlot_(mode, slot);
    }
    setState(RunState::kRunning);
    values_.savedMode = mode;
    window_.setEndEnabled(true);
}

void RunController::tick() {
    ++values_.elapsed;
    window_.setClockText(ClockText(values_.elapsed));
    if (values_.elapsed >= values_.timeLimit) endRun(false);
}

void RunController::end() { endRun(true); }

void RunController::windowClosing() {
    if (state() == RunState::kIdle || !hooks_.ended) return;
    const std::int32_t count =
        IsCodeMode(values_.savedMode) ? values_.codeHits : values_.letterHits;
    hooks_.ended(RunEnding::kWindowClosed, values_.elapsed, count, Speed(count, values_.elapsed));
}

void RunController::endRun(bool fromButton) {
    playMusic_(QStringLiteral("Test1.mp3"));
    if (fromButton) window_.bringToFront();
    const int mode = window_.selectedMode();
    const std::int32_t count = IsCodeMode(mode) ? values_.codeHits : values_.letterHits;
    const std::int64_t speed = Speed(count, values_.elapsed);
    window_.setSummaryText(SummaryText(mode, speed));
    window_.setKeyPreview(false);
    window_.setSelectorsVisible(true);
    window_.setClockRunning(false);
    window_.setStartPauseEnabled(true);
    setState(RunState::kIdle);
    window_.setEndEnabled(false);
    window_.setEntryEnabled(true);
    window_.setEntryText({});
    const QByteArray done = ToGbk(QStringLiteral("完"));
    for (int slot = 1; slot <= 4; ++slot) window_.setSlotText(slot, done);
    window_.setHintText({});
    window_.clearPicture();
    if (hooks_.ended)
        hooks_.ended(fromButton ? RunEnding::kEndButton : RunEnding::kTimeUp, values_.elapsed,
                     count, speed);
}

}  // namespace tyvarel
