#include "guidertf.h"

#include <QStringList>
#include <algorithm>

namespace tyvarel::charts {
namespace {

constexpr int kTextWidthTwips = 11906 - 2 * 1417;  // A4 less both margins

const char kHeader[] =
    "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\\uc1\n"
    "{\\fonttbl{\\f0\\froman\\fcharset134\\fprq2 \\'cb\\'ce\\'cc\\'e5{\\*\\falt SimSun};}"
    "{\\f1\\fswiss\\fcharset134\\fprq2 \\'ba\\'da\\'cc\\'e5{\\*\\falt SimHei};}}\n"
    "{\\colortbl;\\red34\\green43\\blue54;\\red31\\green78\\blue121;\\red226\\green234\\blue243;}\n"
    "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1304\\margb1304\\widowctrl\n"
    "{\\footer\\pard\\plain\\qc\\f0\\fs18\\chpgn\\par}\n";

const char kBody[] = "\\pard\\plain\\f0\\fs21\\lang2052\\langfe2052\\cf1\\sl300\\slmult1\\sa60";

QByteArray Paragraph(const QString& text) {
    return QByteArray(kBody) + "\\fi420 " + RtfEscape(text) + "\\par\n";
}

QByteArray Heading(const QString& text, int level) {
    const char* format = level == 1   ? "\\pard\\plain\\qc\\f1\\fs36\\b\\cf2\\sb0\\sa200 "
                         : level == 2 ? "\\pard\\plain\\keepn\\f1\\fs28\\b\\cf2\\sb220\\sa80 "
                                      : "\\pard\\plain\\keepn\\f1\\fs22\\b\\cf1\\sb120\\sa40 ";
    return QByteArray(format) + RtfEscape(text) + "\\par\n";
}

QByteArray Bullet(const QString& text) {
    return QByteArray(kBody) + "\\li560\\fi-280 " + RtfEscape(QStringLiteral("●\t")) +
           RtfEscape(text) + "\\par\n";
}

// Printed width of a cell's text in half-em units: a CJK character is two, ASCII one.
int HalfEms(const QString& text) {
    int width = 0;
    for (const QChar ch : text) width += ch.unicode() < 0x80 ? 1 : 2;
    return width;
}

// One table; cell widths in proportion to the widest text of each column (at least 3 ems).
QByteArray Table(const std::vector<QStringList>& rows) {
    std::vector<int> longest;
    for (const QStringList& row : rows) {
        longest.resize(std::max(longest.size(), size_t(row.size())), 6);
        for (int c = 0; c < row.size(); ++c) {
            longest[c] = std::max(longest[c], HalfEms(row[c]) + 2);
        }
    }
    int total = 0;
    for (int n : longest) total += n;
    QByteArray rowDef = "\\trowd\\trgaph100\\trleft100\\trqc\\trkeep";
    int right = 100;
    for (size_t c = 0; c < longest.size(); ++c) {
        right += (kTextWidthTwips - 200) * longest[c] / total;
        rowDef +=
            "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
            "\\clbrdrr\\brdrs\\brdrw10\\clvertalc";
        rowDef += "\\cellx" + QByteArray::number(right);
    }
    QByteArray out;
    for (size_t r = 0; r < rows.size(); ++r) {
        out += r == 0 ? QByteArray(rowDef).replace("\\clvertalc", "\\clvertalc\\clcbpat3") : rowDef;
        out += "\n";
        for (size_t c = 0; c < longest.size(); ++c) {
            out += "\\pard\\plain\\intbl\\keepn\\qc\\f0\\fs20\\lang2052\\langfe2052\\cf1";
            out += r == 0 ? "\\b " : " ";
            out += RtfEscape(rows[r].value(int(c))) + "\\cell\n";
        }
        out += "\\row\n";
    }
    return out + "\\pard\\plain\\fs12\\sa60\\par\n";
}

QStringList TableCells(const QString& line) {
    QStringList cells = line.trimmed().split('|');
    cells.removeFirst();
    if (!cells.isEmpty() && cells.last().trimmed().isEmpty()) cells.removeLast();
    for (QString& cell : cells) cell = cell.trimmed();
    return cells;
}

}  // namespace

QByteArray RtfEscape(const QString& text) {
    QByteArray out;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (u >= 0x80) {
            out += "\\u" + QByteArray::number(int(short(u))) + '?';
        }
    }
    return out;
}

QByteArray GuideToRtf(const QString& guide) {
    QByteArray out(kHeader);
    QString paragraph;
    std::vector<QStringList> table;
    auto flush = [&] {
        if (!paragraph.isEmpty()) out += Paragraph(paragraph);
        if (!table.empty()) out += Table(table);
        paragraph.clear();
        table.clear();
    };
    for (const QString& raw : guide.split('\n')) {
        const QString line = raw.trimmed();
        if (!line.startsWith('|') || line.isEmpty()) {
            if (!table.empty() || line.isEmpty() || line.startsWith('#') || line.startsWith("- "))
                flush();
        }
        if (line.isEmpty()) continue;
        if (line.startsWith("### "))
            out += Heading(line.mid(4), 3);
        else if (line.startsWith("## "))
            out += Heading(line.mid(3), 2);
        else if (line.startsWith("# "))
            out += Heading(line.mid(2), 1);
        else if (line.startsWith("- "))
            out += Bullet(line.mid(2));
        else if (line.startsWith('|')) {
            if (!paragraph.isEmpty()) flush();
            table.push_back(TableCells(line));
        } else
            paragraph += line;
    }
    flush();
    return out + "}\n";
}

}  // namespace tyvarel::charts
