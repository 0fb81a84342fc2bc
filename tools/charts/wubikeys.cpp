#include "wubikeys.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace charts {
namespace {

// Keys of each zone in position order, from the key nearest the middle of the keyboard.
const char* const kZoneKeys[5] = {"GFDSA", "HJKLM", "TREWQ", "YUIOP", "NBVCX"};

}  // namespace

int WubiZone(QChar key) {
    const char c = key.toUpper().toLatin1();
    for (int zone = 0; zone < 5 && c != 0; ++zone) {
        if (QByteArray(kZoneKeys[zone]).contains(c)) return zone + 1;
    }
    return 0;
}

QString WubiPositionCode(QChar key) {
    const int zone = WubiZone(key);
    if (zone == 0) return QString();
    const int position = QByteArray(kZoneKeys[zone - 1]).indexOf(key.toUpper().toLatin1()) + 1;
    return QString::number(zone * 10 + position);
}

QString WubiZoneName(int zone) {
    static const char* const kNames[5] = {"横区", "竖区", "撇区", "捺区", "折区"};
    if (zone < 1 || zone > 5) return QString();
    return QString::fromUtf8(kNames[zone - 1]);
}

std::optional<std::map<QChar, KeyVerse>> LoadMnemonics(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = path + ": cannot open";
        return std::nullopt;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    std::map<QChar, KeyVerse> verses;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith("key\t")) continue;
        const QStringList f = line.split('\t');
        const bool ok = f.size() == 3 && f[0].size() == 1 && WubiZone(f[0][0]) != 0 &&
                        !f[1].isEmpty() && !f[2].isEmpty();
        if (!ok || !verses.emplace(f[0][0].toUpper(), KeyVerse{f[1], f[2]}).second) {
            *error = path + ": bad or repeated line: " + line;
            return std::nullopt;
        }
    }
    if (verses.size() != 25) {
        *error = QString("%1: %2 keys, expected 25").arg(path).arg(verses.size());
        return std::nullopt;
    }
    return verses;
}

}  // namespace charts
