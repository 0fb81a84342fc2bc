// The learner's message boxes: a QMessageBox with an OK button and no owner,
// in a loop of its own while the main window's timers go on.
#pragma once

#include <memory>

#include "platform/notifier.h"

namespace tyvarel {

class WindowSystem;

// Each box has a title bar with the system menu and the close box only, is
// wide enough for its caption, and stays in its normal state until closed
// (WindowSystem::keepBoxShown). A box shown while another is open opens over it.
class MessageBoxNotifier : public Notifier {
public:
    explicit MessageBoxNotifier(std::shared_ptr<WindowSystem> windows)
        : windows_(std::move(windows)) {}
    void show(const QString& text, const QString& caption, Icon icon) override;

private:
    std::shared_ptr<WindowSystem> windows_;
};

}  // namespace tyvarel
