#include "stubdesktop.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace tyvarel::e2e {
namespace {

bool Write(const QString& path, const QByteArray& content, bool executable = false) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(content);
    file.close();
    return !executable ||
           file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

bool StubDesktop::install() {
    if (!dir_.isValid()) return false;
    const QString data = dir_.filePath(QStringLiteral("data"));
    const QString config = dir_.filePath(QStringLiteral("config"));
    const QString handler = dir_.filePath(QStringLiteral("record-open"));
    const QString log = dir_.filePath(QStringLiteral("opened.log"));
    if (!QDir().mkpath(data + QStringLiteral("/applications")) || !QDir().mkpath(config))
        return false;
    // The handler only appends its argument to the log.
    if (!Write(handler, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.toLocal8Bit() + "'\n",
               true)) {
        return false;
    }
    const QByteArray entry =
        "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + handler.toLocal8Bit() +
        " %u\nMimeType=image/jpeg;application/msword;text/rtf;"
        "x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n";
    if (!Write(data + QStringLiteral("/applications/tyvarel-recorder.desktop"), entry))
        return false;
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("BROWSER", handler.toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    QProcess mime;
    mime.start(QStringLiteral("xdg-mime"),
               {QStringLiteral("default"), QStringLiteral("tyvarel-recorder.desktop"),
                QStringLiteral("image/jpeg"), QStringLiteral("application/msword"),
                QStringLiteral("text/rtf"), QStringLiteral("x-scheme-handler/http"),
                QStringLiteral("x-scheme-handler/https")});
    return mime.waitForFinished(10000) && mime.exitStatus() == QProcess::NormalExit &&
           mime.exitCode() == 0;
}

QStringList StubDesktop::opened() const {
    QFile file(dir_.filePath(QStringLiteral("opened.log")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace tyvarel::e2e
