#include "radicaltable.h"

#include "common/sourcetables.h"
#include "common/table.h"

namespace tyvarel::charts {
namespace {

// The radical's code point, checked against its codepoint column.
char32_t CodepointOf(const tyvarel::tools::TableRow& row) {
    const QString& name = row[1];
    const QString& field = row[2];
    const QList<uint> ucs4 = name.toUcs4();
    if (name.startsWith('[') && name.endsWith(']') && name.size() > 2) {
        if (!field.isEmpty()) row.fail("a [description] has no codepoint");
        return 0;
    }
    if (ucs4.size() != 1) row.fail(name + " is neither one character nor a [description]");
    const QString expected = QStringLiteral("U+%1").arg(ucs4.first(), 4, 16, QChar('0')).toUpper();
    if (field != expected) row.fail(QStringLiteral("codepoint of %1 is %2").arg(name, expected));
    return ucs4.first();
}

}  // namespace

std::map<QChar, std::vector<Radical>> LoadRadicals(const QString& path) {
    std::map<QChar, std::vector<Radical>> radicals;
    for (const auto& row : tyvarel::tools::ReadTable(path, tyvarel::tools::kRadicalsHeader)) {
        const QString& key = row[0];
        if (key.size() != 1 || key[0] < 'A' || key[0] > 'Y') row.fail("key must be one of A..Y");
        radicals[key[0]].push_back(Radical{row[1], CodepointOf(row)});
    }
    return radicals;
}

}  // namespace tyvarel::charts
