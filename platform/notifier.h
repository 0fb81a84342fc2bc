// Message boxes for the learner.
#pragma once

#include <QString>

namespace tyvarel {

// Shows message boxes with an OK button and no owner window.
class Notifier {
public:
    enum class Icon { kNone, kInformation, kError };
    virtual ~Notifier() = default;
    // Returns once the box is closed (timers go on meanwhile).
    virtual void show(const QString& text, const QString& caption, Icon icon) = 0;
};

}  // namespace tyvarel
