// The Wubi guide as an RTF document, from a small plain-text markup (data/charts/guide.txt):
//
//   # text        the document's title (centred)
//   ## text       a section heading
//   ### text      a sub-heading
//   - text        a bullet item
//   | a | b |     a table row; consecutive rows form one table, the first row is its header
//   other lines   paragraph text; consecutive lines join into one paragraph, a blank line ends it
//
// The RTF is plain ASCII: \ansicpg936 with every non-ASCII character as a \uN? escape
// (N the signed 16-bit UTF-16 unit, '?' the fallback), so Word and LibreOffice Writer read it
// whatever the system's code page. Fonts: 宋体 for text, 黑体 for headings, each with an
// alternative name for systems that lack it.
#pragma once

#include <QByteArray>
#include <QString>

namespace tyvarel::charts {

// `text` as RTF text: \ { } escaped, non-ASCII as \uN? (characters outside the BMP as two
// escapes, one per UTF-16 unit), control characters other than tab dropped, tab as \tab.
QByteArray RtfEscape(const QString& text);

// The whole document for the markup `guide`.
QByteArray GuideToRtf(const QString& guide);

}  // namespace tyvarel::charts
