// The main window's side of the learner's record: the capture of each run
// (fed by the run controller's and the drills' hooks), its hand-over to the
// recorder at the run's end, the recorder opened after the first paint, the
// window 练习记录, and the weighted draw of a run of weak items.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "chardata/Unitcomm.h"
#include "chardata/slots.h"
#include "platform/notifier.h"
#include "platform/randomdraw.h"
#include "progress/progressstore.h"

class QWidget;

namespace tyvarel {

class CodeDrill;
class Hints;
class LetterDrill;
class ProgressRecorder;
class ProgressWindow;
class RunCapture;
class RunController;
class WeightedDraw;
class WindowSystem;

// What the main window is given for the record, beside the Platform.
struct ProgressServices {
    // Null: nothing is recorded (the window 练习记录 says so).
    std::shared_ptr<ProgressRecorder> recorder;
    // Milliseconds of a steady clock, and of the wall clock since 1970 (UTC);
    // the system's unless a test gives its own.
    std::function<std::int64_t()> steadyMs;
    std::function<std::int64_t()> wallMs;
};

// What of the main window the link drives.
struct ProgressParts {
    QWidget* mainWindow = nullptr;
    RunController* run = nullptr;
    CodeDrill* codes = nullptr;
    Hints* hints = nullptr;
    LetterDrill* letters = nullptr;
    const SlotArrays* items = nullptr;
    const DataFiles* files = nullptr;
    RandomDraw* uniform = nullptr;  // the draw of a normal Start
    Notifier* boxes = nullptr;      // the window's queued boxes
    WindowSystem* windows = nullptr;
    std::function<int()> selectedMode;
    // Selects `mode` (and a test time when none is) and presses Start; false
    // when a run is going on.
    std::function<bool(int mode)> startRun;
};

class ProgressLink : public QObject {
public:
    ProgressLink(ProgressServices services, ProgressParts parts);
    ~ProgressLink() override;

    // Opens the recorder once the main window has been painted.
    void openAfterFirstPaint();
    // The draw FillSlot takes for the run: weighted in a run of weak items.
    RandomDraw& draw();
    // FillSlot has just drawn into `slot` by draw().
    void drawn(int slot);
    // The main window closes: a run going on is kept as ended now.
    void windowClosing();
    // The window 练习记录 at the main window's selected mode, raised.
    void openWindow();

    ProgressWindow* window() const { return window_.get(); }
    RunCapture& capture() { return *capture_; }
    // The weak-item draw of the run going on; null in a normal run.
    const WeightedDraw* weakDraw() const { return weak_.get(); }
    // Starts a run of `mode` drawn by `stats` (ProgressStore::itemStats of
    // every item); false when a run is going on.
    bool practiseWeak(int mode, const std::vector<ItemStat>& stats);

private:
    // Remembers the record index of each draw, for the capture.
    class RememberingDraw : public RandomDraw {
    public:
        int draw(int n) override {
            last = inner->draw(n);
            return last;
        }
        RandomDraw* inner = nullptr;
        int last = -1;
    };
    void hook();
    void ended(RunEnding ending, std::int32_t seconds, std::int32_t hits, std::int64_t speed);
    void tell(const StoreStatus& status);

    ProgressServices services_;
    ProgressParts parts_;
    std::unique_ptr<RunCapture> capture_;
    std::unique_ptr<WeightedDraw> weak_;
    bool weakPending_ = false;  // the next Start is a run of weak items
    RememberingDraw draw_;
    std::unique_ptr<QObject> paintWatch_;
    bool opened_ = false;
    bool told_ = false;
    bool closing_ = false;
    std::unique_ptr<ProgressWindow> window_;
};

}  // namespace tyvarel
