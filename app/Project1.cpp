// The program entry: the application, the main window, the message loop.
#include <QApplication>

#include "app/Unit1.h"
#include "app/messageboxnotifier.h"
#include "app/qttranslation.h"
#include "extras/songfont.h"
#include "platform/shell.h"
#include "sound/keysoundplayer.h"
#include "sound/musicplayer.h"

namespace {

// On a Wayland desktop the trainer runs as an X11 client through XWayland:
// there the window manager honours the places the program asks for, so the
// main window opens centred, each About box over the main window and the
// help menu at the pointer, as on X11. A native Wayland window is placed by
// the compositor alone. Qt's own choice would be native Wayland where its
// plugin is installed, else X11 after a warning line about the missing one.
// A platform the user names in QT_QPA_PLATFORM is kept; without an X server
// (no DISPLAY) Qt chooses as usual.
class PlatformChoice {
public:
    PlatformChoice()
        : chosen_(qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
                  !qEnvironmentVariableIsEmpty("DISPLAY")) {
        if (chosen_) qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // Once the application runs, programs that the desktop opens for it (the
    // reference files, the browser) choose for themselves again.
    void release() {
        if (chosen_) qunsetenv("QT_QPA_PLATFORM");
        chosen_ = false;
    }

private:
    bool chosen_;
};

}  // namespace

int main(int argc, char* argv[]) {
    PlatformChoice platformChoice;
    QApplication app(argc, argv);
    platformChoice.release();
    QApplication::setApplicationName(QStringLiteral("tyvarel"));
    QApplication::setDesktopFileName(QStringLiteral("org.tyvarel.Tyvarel"));
    // The message boxes, and any text without a font of its own, in "宋体" too.
    QApplication::setFont(tyvarel::SongFont(14));

    tyvarel::Platform platform;
    platform.programFolder = [] {
        return QCoreApplication::applicationDirPath() + QLatin1Char('/');
    };
    // Without the file Qt's buttons stay English; the trainer works all the same.
    tyvarel::InstallQtTranslation(platform.programFolder());
    platform.notifier = std::make_shared<tyvarel::MessageBoxNotifier>();
    platform.music = std::make_shared<tyvarel::MusicPlayer>();
    platform.keySound = std::make_shared<tyvarel::KeySoundPlayer>();
    platform.shell = std::make_shared<tyvarel::DesktopShell>();
    platform.random = std::make_shared<tyvarel::ClockRandomDraw>();

    tyvarel::TForm1 Form1(platform);
    if (Form1.quitRequested()) return 1;
    // Closing the main window ends the program at once, also from inside a
    // message box's own loop and with About boxes still open or hidden.
    QObject::connect(&Form1, &tyvarel::TForm1::closed, &app, [] { QCoreApplication::exit(0); });
    Form1.showAtStart();
    return app.exec();
}
