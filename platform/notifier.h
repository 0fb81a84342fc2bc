// Message boxes for the learner.
#pragma once

#include <QString>

namespace tyvarel {

// Shows message boxes with an OK button and no owner window.
class Notifier {
public:
    enum class Icon { kNone, kInformation, kError };
    virtual ~Notifier() = default;
    // Shows the box in an event loop of its own (timers go on meanwhile) and
    // returns once it is closed; a box shown over it from inside that loop
    // runs its loop inside this one, so this call returns only once both are
    // closed. The main window's own notifier (app/queuednotifier.h) returns at
    // once and opens the box after the handler that raised it.
    virtual void show(const QString& text, const QString& caption, Icon icon) = 0;
};

}  // namespace tyvarel
