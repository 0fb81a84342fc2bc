#include "wubikeys.h"

#include <QStringList>

#include "common/table.h"

namespace tyvarel::charts {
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

std::map<QChar, KeyVerse> LoadMnemonics(const QString& path) {
    std::map<QChar, KeyVerse> verses;
    for (const auto& row : tyvarel::tools::ReadTable(path, {"key", "keyname", "verse"})) {
        const bool ok = row[0].size() == 1 && WubiZone(row[0][0]) != 0 && !row[1].isEmpty() &&
                        !row[2].isEmpty();
        if (!ok || !verses.emplace(row[0][0].toUpper(), KeyVerse{row[1], row[2]}).second)
            row.fail("bad or repeated key " + row[0]);
    }
    if (verses.size() != 25)
        tyvarel::tools::FailAt(path, 0, QString("%1 keys, expected 25").arg(verses.size()));
    return verses;
}

}  // namespace tyvarel::charts
