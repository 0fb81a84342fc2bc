// A private desktop for the real-window tests: the files and web addresses
// that the program asks the desktop to open go to a recording handler, so
// nothing real opens. It sets XDG_DATA_HOME, XDG_CONFIG_HOME and BROWSER for
// this process and its children.
#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace tyvarel::e2e {

class StubDesktop {
public:
    // Writes the handler and registers it with xdg-mime as the default for
    // pictures, documents and web pages. False when that fails.
    bool install();

    // What the handler was asked to open so far, oldest first.
    QStringList opened() const;

    QString home() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

}  // namespace tyvarel::e2e
