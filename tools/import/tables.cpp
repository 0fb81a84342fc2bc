#include "tables.h"

#include <QMap>
#include <algorithm>

#include "chardata/picturenumbers.h"
#include "common/toolerror.h"

namespace tyvarel::import {

const char kKeyOrder[26] = "GFDSAHJKLMTREWQYUIOPNBVCX";

namespace {

constexpr int kLevel1Count = 3500;  // kTGH level 1: the general standard's common characters

// kTGH values look like "2013:1155"; returns the position, 0 when unreadable.
int TghPosition(const QString& value) {
    const QString first = value.section(QLatin1Char(' '), 0, 0);
    return first.section(QLatin1Char(':'), 1, 1).toInt();
}

}  // namespace

QStringList RankedPool(const RimeTable& rime, const Unihan& unihan) {
    QStringList pool;
    for (const QString& ch : Level1Characters(unihan))
        if (rime.find(ch)) pool.append(ch);
    // Equal weights keep the order of the Wubi table (its first entry of each character).
    std::sort(pool.begin(), pool.end(), [&](const QString& a, const QString& b) {
        const RimeChar* ra = rime.find(a);
        const RimeChar* rb = rime.find(b);
        if (ra->weight != rb->weight) return ra->weight > rb->weight;
        return ra->firstLine < rb->firstLine;
    });
    return pool;
}

QStringList Level1Characters(const Unihan& unihan) {
    QMap<int, QString> byPosition;
    const QHash<QString, QString> tgh = unihan.field(QStringLiteral("kTGH"));
    for (auto it = tgh.constBegin(); it != tgh.constEnd(); ++it) {
        const int pos = TghPosition(it.value());
        if (pos >= 1 && pos <= kLevel1Count) byPosition.insert(pos, it.key());
    }
    return byPosition.values();
}

QStringList PracticeCodes(const RimeTable& rime, const QString& ch, Overrides& overrides) {
    QStringList codes;
    if (auto decided = overrides.take(QStringLiteral("wb"), ch, QStringLiteral("codes"))) {
        codes = decided->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    } else if (const RimeChar* entry = rime.find(ch)) {
        codes = entry->codes;
    }
    std::stable_sort(codes.begin(), codes.end(),
                     [](const QString& a, const QString& b) { return a.size() < b.size(); });
    if (codes.isEmpty() || codes.size() > 4)
        throw tools::ToolError(
            QStringLiteral("%1 has %2 codes (1 to 4 allowed)").arg(ch).arg(codes.size()));
    return codes;
}

QStringList CommonRows(const Selection& sel, const RimeTable& rime, Overrides& overrides) {
    QStringList rows;
    for (int i = 0; i < sel.common.size(); ++i) {
        const QStringList codes = PracticeCodes(rime, sel.common[i], overrides);
        rows.append(QStringLiteral("%1\t%2\t%3").arg(i + 1).arg(sel.common[i], codes.join(' ')));
    }
    return rows;
}

QStringList Level1Rows(const RimeTable& rime) {
    QStringList rows;
    for (const char* k = kKeyOrder; *k; ++k) {
        const QString key = QString(QLatin1Char(*k));
        const QString ch = rime.level1().value(key.toLower());
        if (ch.isEmpty())
            throw tools::ToolError(QStringLiteral("no level-1 character on key ") + key);
        rows.append(key + QLatin1Char('\t') + ch);
    }
    return rows;
}

QStringList Level2Rows(const Selection& sel, const RimeTable& rime) {
    QStringList codes = rime.level2().keys();
    codes.sort();
    QStringList rows;
    int nextOutside = kFirstOutsidePicture;
    for (const QString& code : codes) {
        const QString ch = rime.level2().value(code);
        const int n = int(sel.common.indexOf(ch));
        const int picno = n >= 0 ? n + 1 : nextOutside++;
        if (n < 0 && !sel.outside.contains(ch))
            throw tools::ToolError(
                QStringLiteral("level-2 character %1 is neither common nor outside").arg(ch));
        rows.append(QStringLiteral("%1\t%2\t%3").arg(code, ch).arg(picno));
    }
    return rows;
}

QStringList PinyinRows(const Unihan& unihan, Overrides& overrides) {
    QStringList rows;
    for (const QString& ch : Level1Characters(unihan)) {
        QString pinyin = TonelessPinyin(unihan.value(QStringLiteral("kMandarin"), ch));
        if (auto decided = overrides.take(QStringLiteral("py"), ch, QStringLiteral("pinyin")))
            pinyin = *decided;
        if (pinyin.isEmpty() || pinyin.size() > 8)
            throw tools::ToolError(QStringLiteral("no usable reading for ") + ch);
        rows.append(ch + QLatin1Char('\t') + pinyin);
    }
    return rows;
}

QString TonelessPinyin(const QString& kMandarin) {
    const QString first = kMandarin.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    QString decomposed = first.normalized(QString::NormalizationForm_D);
    decomposed.replace(QStringLiteral("u\u0308"), QStringLiteral("v"));
    decomposed.replace(QStringLiteral("U\u0308"), QStringLiteral("v"));
    QString out;
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) out.append(c.toLower());
    for (QChar c : out)
        if (c < QLatin1Char('a') || c > QLatin1Char('z')) return QString();
    return out;
}

}  // namespace tyvarel::import
