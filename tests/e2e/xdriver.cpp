#include "xdriver.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

namespace tyvarel::e2e {

// Where the program's windows last saw the pointer.
class XDriver::PointerWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove) {
            seen = static_cast<QSinglePointEvent*>(event)->globalPosition().toPoint();
        } else if (event->type() == QEvent::Enter) {
            seen = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
        }
        return false;
    }
    QPoint seen{-1, -1};
};

XDriver::XDriver(QString artefactDir)
    : artefactDir_(std::move(artefactDir)), pointer_(std::make_unique<PointerWatch>()) {
    QDir().mkpath(artefactDir_);
    qApp->installEventFilter(pointer_.get());
}

XDriver::~XDriver() { qApp->removeEventFilter(pointer_.get()); }

bool XDriver::pointerSeenAt(QPoint global) const { return pointer_->seen == global; }

QString XDriver::query(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(10000)) process.kill();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString XDriver::property(quint64 window, const char* name) {
    const QString out =
        query(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(window), QLatin1String(name)});
    return out.contains(QStringLiteral("not found")) ? QString() : out.trimmed();
}

QRect XDriver::frame(QWidget* window) {
    const QStringList extents = property(window->winId(), "_NET_FRAME_EXTENTS")
                                    .section(QLatin1Char('='), 1)
                                    .split(QLatin1Char(','));
    if (extents.size() != 4) return {};
    const QRect client(window->mapToGlobal(QPoint(0, 0)), window->size());
    return client.adjusted(-extents[0].toInt(), -extents[2].toInt(), extents[1].toInt(),
                           extents[3].toInt());
}

QRect XDriver::nativeGeometry(const QWidget* window) {
    const QString out = query(QStringLiteral("xwininfo"),
                              {QStringLiteral("-id"), QString::number(window->winId())});
    const auto field = [&out](const char* name) {
        const QRegularExpression number(QLatin1String(name) + QStringLiteral(": +(-?\\d+)"));
        return number.match(out).captured(1).toInt();
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height")};
}

QSize XDriver::nativeSize(const QWidget* window) { return nativeGeometry(window).size(); }

QList<quint64> XDriver::stacking() {
    const QString out =
        query(QStringLiteral("xprop"),
              {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<quint64> windows;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& m : hex.globalMatch(out))
        windows << m.captured().toULongLong(nullptr, 16);
    return windows;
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
    // The window sees the pointer arrive before the press (a point over
    // something not of this program is given a second).
    static_cast<void>(QTest::qWaitFor([&] { return pointerSeenAt(global); }, 1000));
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
