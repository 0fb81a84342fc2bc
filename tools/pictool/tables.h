// Readers of the tables that say which pictures exist and what they show.
//
// Formats (UTF-8 TSV; a line that does not parse, such as a header, is skipped):
//  common-character table  n  char  codes     codes: space-separated, short
//                                             codes first; the longest is the full code
//  level-2 table           code  char  picno  picno >= 3000: outside the common table
//  radical table           key  radical  ...  a radical that is a character
//  Wubi dictionary (rime)  text  code  weight ...   after the "..." line
//  override table          char  groups  reason   groups: copies separated by
//                          spaces, each a comma list of stroke indices or ranges a-b
//  composition table       char  left  right  split  reason
//                          split: share of the width the left part takes (0..1)
#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace pictool {

struct PictureEntry {
    int number = 0;  // picture number
    QString ch;      // the character, one code point
    QString code;    // full Wubi code, lower case
};

struct Composition {
    QString left, right;
    double split = 0.5;
};

// Common characters, one per picture 1..N. Also reads the research layout
// (char set rank ... full ...) when its header names a "rank" column.
std::optional<std::vector<PictureEntry>> ReadCommonTable(const QString& path);

// Level-2 characters outside the common table (picno >= 3000) with their full
// code looked up in fullCodes. A plain list of characters (one a line) is
// numbered 3000, 3001, ... in order.
std::optional<std::vector<PictureEntry>> ReadOutsideTable(const QString& path,
                                                          const QHash<QString, QString>& fullCodes);

// Full code (the longest, first of equals; codes starting with z skipped) of
// every single character in a rime Wubi dictionary.
QHash<QString, QString> ReadRimeFullCodes(const QString& path);

// Radical characters with their key letter (lower case).
QHash<QString, QChar> ReadRadicalChars(const QString& path);

// Override table: character -> copies (stroke index lists). Malformed lines
// are reported in *problems.
QHash<QString, std::vector<std::vector<int>>> ReadOverrides(const QString& path,
                                                            QStringList* problems);
// Parses "0,1 2-4 5" into {{0,1},{2,3,4},{5}}; nothing when malformed.
std::optional<std::vector<std::vector<int>>> ParseGroups(const QString& text);

QHash<QString, Composition> ReadCompositions(const QString& path);

}  // namespace pictool
