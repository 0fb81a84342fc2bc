// The 25 letter keys of Wubi 86: five zones of five keys, numbered zone then position
// (G = 11 … A = 15, H = 21 … M = 25, T = 31 … Q = 35, Y = 41 … P = 45, N = 51 … X = 55).
//
// mnemonics.tsv: a table (tools/common/table.h) with header "key keyname verse", one key a line.
#pragma once

#include <QChar>
#include <QString>
#include <map>

namespace tyvarel::charts {

// The zone (1 横 … 5 折) of a Wubi key, upper or lower case; 0 for Z and non-letters.
int WubiZone(QChar key);

// Two-digit zone-position code ("11" for G, "55" for X); empty for Z and non-letters.
QString WubiPositionCode(QChar key);

// The zone's Chinese name, "横区" … "折区", for zones 1–5; empty otherwise.
QString WubiZoneName(int zone);

struct KeyVerse {
    QString keyName;  // the key-name character (键名), e.g. "王"
    QString verse;    // the radical verse (字根口诀)
};

// Reads mnemonics.tsv keyed by the upper-case letter. Throws ToolError naming the file and line
// of a row that is not one of the 25 Wubi keys, has an empty cell or repeats a key, or naming
// the file when a key is missing.
std::map<QChar, KeyVerse> LoadMnemonics(const QString& path);

}  // namespace tyvarel::charts
