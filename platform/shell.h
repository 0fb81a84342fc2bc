// The desktop's "open": a file in the program its type is associated with, a
// web address in the default browser. Neither ever passes through a shell
// command line.
#pragma once

#include <QString>

namespace tyvarel {

class Shell {
public:
    virtual ~Shell() = default;
    // Returns at once; the result is not examined.
    virtual void openFile(const QString& path) = 0;
    virtual void openAddress(const QString& address) = 0;
};

// Through QDesktopServices.
class DesktopShell : public Shell {
public:
    void openFile(const QString& path) override;
    void openAddress(const QString& address) override;
};

}  // namespace tyvarel
