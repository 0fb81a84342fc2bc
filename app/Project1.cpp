// The program entry: the application, the main window, the message loop.
#include <QApplication>

#include "app/Unit1.h"
#include "app/messageboxnotifier.h"
#include "app/qttranslation.h"
#include "extras/songfont.h"
#include "platform/shell.h"
#include "progress/recorder.h"
#include "sound/keysoundplayer.h"
#include "sound/mp3player.h"
#include "windowsystem/nativewindowsystem.h"

int main(int argc, char* argv[]) {
    tyvarel::PlatformPluginChoice platformChoice;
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
    platform.windowSystem = tyvarel::MakeNativeWindowSystem();
    // Without the file Qt's buttons stay English; the trainer works all the same.
    tyvarel::InstallQtTranslation(platform.programFolder());
    platform.notifier = std::make_shared<tyvarel::MessageBoxNotifier>(platform.windowSystem);
    platform.music = std::make_shared<tyvarel::Mp3Player>();
    platform.keySound = std::make_shared<tyvarel::KeySoundPlayer>();
    platform.shell = std::make_shared<tyvarel::DesktopShell>();
    platform.random = std::make_shared<tyvarel::ClockRandomDraw>();

    // The learner's record: its thread opens the file once the window is up.
    tyvarel::ProgressServices progress;
    progress.recorder =
        std::make_shared<tyvarel::ProgressRecorder>(tyvarel::ProgressStore::defaultPath());

    tyvarel::TForm1 Form1(platform, progress);
    if (Form1.quitRequested()) return 1;
    // Closing the main window ends the program at once, also from inside a
    // message box's own loop and with About boxes still open or hidden.
    QObject::connect(&Form1, &tyvarel::TForm1::closed, &app, [] { QCoreApplication::exit(0); });
    Form1.show();
    const int code = app.exec();
    // A run ended by the close is on disk before the program ends.
    progress.recorder->flush();
    return code;
}
