#include "xdriver.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <QWidget>

namespace tyvarel::e2e {

XDriver::XDriver(QString artefactDir) : artefactDir_(std::move(artefactDir)) {
    QDir().mkpath(artefactDir_);
}

QString XDriver::run(const QString& program, const QStringList& args, bool* ok) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    const bool started = process.waitForStarted(5000);
    // Wait with the event loop running: the window under test must answer
    // the X server while the tool talks to it.
    const bool finished =
        started && QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000);
    if (!finished) process.kill();
    if (ok != nullptr) {
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool XDriver::xdotool(const QStringList& args) const {
    bool ok = false;
    run(QStringLiteral("xdotool"), args, &ok);
    return ok;
}

bool XDriver::focus(QWidget* widget) const {
    const QString id = QString::number(widget->window()->winId());
    return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id}) ||
           xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
}

bool XDriver::moveTo(QPoint global) const {
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                    QString::number(global.x()), QString::number(global.y())});
}

bool XDriver::clickAtScreen(QPoint global) const {
    if (!moveTo(global)) return false;
    QTest::qWait(30);  // let the window see the pointer arrive before the press
    return xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

bool XDriver::click(QWidget* widget) const { return click(widget, widget->rect().center()); }

bool XDriver::click(QWidget* widget, QPoint offset) const {
    // The X screen's pixels: Qt's own are larger on a scaled screen.
    return clickAtScreen(widget->mapToGlobal(offset) * widget->devicePixelRatioF());
}

bool XDriver::type(const QString& text) const {
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text});
}

bool XDriver::key(const QString& keysym) const { return xdotool({QStringLiteral("key"), keysym}); }

QString XDriver::screenshot(const QString& name) const {
    const QString path = artefactDir_ + QLatin1Char('/') + name + QStringLiteral(".png");
    bool ok = false;
    run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path}, &ok);
    return ok ? path : QString();
}

}  // namespace tyvarel::e2e
