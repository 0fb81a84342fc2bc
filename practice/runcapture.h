// What a practice run leaves in the learner's record, gathered while it goes
// on: fed by the run controller's and the drills' hooks (TForm1 ties them
// together) and handed over as a RunRecord when the run ends.
//
// Times are milliseconds of practice: the steady clock with the pauses taken
// out. Events outside a run (the slots before Start, a hint after End) are
// not kept.
#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <functional>

#include "chardata/slots.h"
#include "progress/runrecord.h"

namespace tyvarel {

class RunCapture {
public:
    // `items` holds the slots' items as FillSlot left them; `steadyMs` reads a
    // steady clock and `wallMs` the wall clock (milliseconds since 1970, UTC).
    RunCapture(const SlotArrays& items, std::function<std::int64_t()> steadyMs,
               std::function<std::int64_t()> wallMs);

    // An answered item: its record index (as drawn), its time from draw to
    // answer, its hints and the wrong codes attributed to it.
    using AnsweredHook =
        std::function<void(int record, std::int32_t answerMs, int hints, int wrong)>;
    void setAnsweredHook(AnsweredHook hook) { answeredHook_ = std::move(hook); }

    void started(int mode, int timeLimitSeconds, bool weakItems);
    void paused();
    void resumed();
    bool inRun() const { return inRun_; }

    // Slot `slot` (1..4) now shows record `record` of the run's mode.
    void drawn(int slot, int record);
    // The item of `slot` was answered; its slot is refilled next.
    void answered(int slot);
    void hinted(int slot);
    // A commit that matched no slot (upper case, as compared).
    void committedWrong(const QByteArray& code);
    // A key of a letter mode that matched no slot (after the case fold), with
    // the four slot characters at that moment.
    void missedKey(char key, const QByteArray& shown);

    // The run as the summary showed it; the items still shown are kept with no
    // answer. Ends the run.
    RunRecord finish(RunEnding ending, int secondsPractised, int hits, double speed);

    // Practice milliseconds since Start.
    std::int64_t practiceMs() const;

private:
    struct Shown {
        int itemIndex = -1;  // into record_.items; -1: nothing shown
        int record = -1;
        std::int64_t drawnAt = 0;
    };
    // The slot whose codes share the longest prefix with `code`; 0 for none.
    int attributedSlot(const QByteArray& code) const;

    const SlotArrays& items_;
    std::function<std::int64_t()> steadyMs_;
    std::function<std::int64_t()> wallMs_;
    AnsweredHook answeredHook_;
    bool inRun_ = false;
    bool running_ = false;
    std::int64_t practisedBefore_ = 0;  // until the last pause
    std::int64_t runningSince_ = 0;     // steady clock at Start or the last Continue
    std::array<Shown, 5> shown_{};      // by slot, 1..4
    RunRecord record_;
};

}  // namespace tyvarel
