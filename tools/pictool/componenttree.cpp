#include "componenttree.h"

#include <QFile>
#include <QRegularExpression>

#include "common/rimetable.h"

namespace tyvarel::pictool {

bool ComponentTree::load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    static const QString kHead = "module.exports = `", kTail = "`;";
    static const QRegularExpression kRecord(R"(^([^:]+):([a-z0-9]+)(/[^(]*)?\(([^)]*)\)$)");
    while (!f.atEnd()) {
        QString line = QString::fromUtf8(f.readLine()).trimmed();
        // the module's wrapping shares the first and the last record's line
        if (line.startsWith(kHead)) line.remove(0, kHead.size());
        if (line.endsWith(kTail)) line.chop(kTail.size());
        const QRegularExpressionMatch m = kRecord.match(line);
        if (!m.hasMatch()) continue;  // the module's wrapping lines
        const QString name = m.captured(1);
        const QStringList parts = m.captured(4).split(',', Qt::SkipEmptyParts);
        parts_[name] += parts;
        if (!first_.contains(name)) {
            first_.insert(name, parts);
            layout_.insert(name, m.captured(2) + m.captured(3));
        }
        if (m.captured(2).startsWith('m') && parts.size() == 1) {
            variants_[name].append(parts[0]);
            variants_[parts[0]].append(name);
        }
    }
    return !parts_.isEmpty();
}

void ComponentTree::collect(const QString& name, QSet<QString>* seen) const {
    if (seen->contains(name)) return;
    seen->insert(name);
    for (const QString& v : variants_.value(name)) collect(v, seen);
    for (const QString& p : parts_.value(name)) collect(p, seen);
}

QSet<QString> ComponentTree::components(const QString& ch) const {
    QSet<QString> all;
    collect(ch, &all);
    QSet<QString> out;
    for (const QString& c : all)
        if (tyvarel::tools::IsOneCharacter(c) && !c.at(0).isDigit()) out.insert(c);
    return out;
}

bool ComponentTree::contains(const QString& ch, const QString& radical) const {
    return tyvarel::tools::IsOneCharacter(radical) && components(ch).contains(radical);
}

QStringList ComponentTree::parts(const QString& ch) const { return first_.value(ch); }

}  // namespace tyvarel::pictool
