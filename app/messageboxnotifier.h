// The learner's message boxes: a QMessageBox with an OK button and no owner,
// in a loop of its own while the main window's timers go on.
#pragma once

#include "platform/notifier.h"

namespace tyvarel {

class MessageBoxNotifier : public Notifier {
public:
    void show(const QString& text, const QString& caption, Icon icon) override;
};

}  // namespace tyvarel
