// The program entry: the application, the main window, the message loop.
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

#include "app/Unit1.h"
#include "extras/mediaplayer.h"
#include "platform/shell.h"

namespace {

class MessageBoxNotifier : public tyvarel::Notifier {
public:
    void show(const QString& text, const QString& caption, Icon icon) override {
        QMessageBox box(icon == Icon::kInformation ? QMessageBox::Information
                        : icon == Icon::kError     ? QMessageBox::Critical
                                                   : QMessageBox::NoIcon,
                        caption, text, QMessageBox::Ok);
        // No owner and not modal: the main window stays usable while the box
        // waits, and its timers go on.
        box.setWindowModality(Qt::NonModal);
        QEventLoop loop;
        QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
        box.show();
        box.raise();
        box.activateWindow();
        loop.exec();
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tyvarel"));
    QApplication::setDesktopFileName(QStringLiteral("org.tyvarel.Tyvarel"));

    tyvarel::Platform platform;
    platform.programFolder = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
    platform.notifier = std::make_shared<MessageBoxNotifier>();
    platform.sound = std::make_shared<tyvarel::MediaPlayer>();
    platform.shell = std::make_shared<tyvarel::DesktopShell>();
    platform.random = std::make_shared<tyvarel::ClockRandomDraw>();

    tyvarel::TForm1 Form1(platform);
    if (Form1.quitRequested()) return 1;
    Form1.show();
    return app.exec();
}
