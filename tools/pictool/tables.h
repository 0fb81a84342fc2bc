// Readers of the tables that say which pictures exist and what they show.
//
// Every table is read by the tools' strict reader (common/table.h): the header
// must be the one named here, every row as wide as the header; any fault
// throws ToolError with the file and line.
//  common-character table  n  char  codes     n: the record number; codes: space-separated,
//  (data/wb.tsv)                              short codes first; the longest is the full code
//  level-2 table           code  char  picno  picno from kFirstOutsidePicture on: a character
//  (data/wb2.tsv)                             outside the common table
//  radical table           key radical codepoint in_file note   (data/radicals.tsv)
//  Wubi dictionary (rime)  read by common/rimetable.h
//  override table          char  copies  reason
//                          copies: copies separated by spaces, each a comma list of stroke
//                          indices or ranges a-b; a copy written ~… is loose: a radical
//                          written apart in this character, matched by shape only
//  mended table            char  was  now  reason
//                          was, now: copies as in the override table, before and
//                          after the split was mended
//  composition table       char  left  right  split  reason
//                          split: share of the width the left part takes (0..1)
#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace tyvarel::pictool {

struct PictureEntry {
    int number = 0;  // picture number
    QString ch;      // the character, one code point
    QString code;    // full Wubi code, lower case
};

struct Composition {
    QString left, right;
    double split = 0.5;
};

// Common characters, picture n for record n.
std::vector<PictureEntry> ReadCommonTable(const QString& path);

// Level-2 characters outside the common table (picno from kFirstOutsidePicture
// on, numbered in table order without gaps) with their full code looked up in
// fullCodes (empty when it has none). A picno must name a picture.
std::vector<PictureEntry> ReadOutsideTable(const QString& path,
                                           const QHash<QString, QString>& fullCodes);

// Full code (the longest, first of equals; codes starting with z skipped) of
// every single character in a rime Wubi dictionary.
QHash<QString, QString> ReadRimeFullCodes(const QString& path);

// Radical characters with their key letter (lower case); the first row of a
// radical holds. Bracketed descriptions are left out.
QHash<QString, QChar> ReadRadicalChars(const QString& path);

// Override table: character -> copies (stroke index lists), one to four copies
// and a reason per row, each character once.
QHash<QString, std::vector<std::vector<int>>> ReadOverrides(const QString& path);
// The reason of every hand-checked split of the override table.
QHash<QString, QString> ReadOverrideReasons(const QString& path);
// The loose copies (0-based) of each character of the override table that has any.
QHash<QString, std::vector<int>> ReadLooseCopies(const QString& path);
// Parses "0,1 ~2-4 5" into {{0,1},{2,3,4},{5}} (a loose copy's ~ dropped);
// nothing when malformed.
std::optional<std::vector<std::vector<int>>> ParseGroups(const QString& text);

struct MendedSplit {
    std::vector<std::vector<int>> was, now;
    QString reason;
};
// Mended table: character -> its split before and after, each character once.
QHash<QString, MendedSplit> ReadMended(const QString& path);

// Composition table: character -> its two parts; split strictly between 0 and 1.
QHash<QString, Composition> ReadCompositions(const QString& path);

}  // namespace tyvarel::pictool
