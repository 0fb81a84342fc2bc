#include "secondopinion.h"

#include <QFile>

namespace tyvarel::pictool {

bool SecondOpinion::hasLookAlike(const QString& radical) {
    static const QStringList kLookAlikes = {"五", "王", "土", "士", "未", "末", "已",
                                            "己", "巳", "口", "日", "曰", "田", "甲"};
    return kLookAlikes.contains(radical);
}

void SecondOpinion::add(int number, const QString& ch, const QString& code, const QString& method,
                        const QStringList& names) {
    ++checked_;
    QStringList missing;
    bool lookAlike = false;
    for (const QString& r : names)
        if (!r.startsWith('[') && !tree_.contains(ch, r)) {
            missing.append(r);
            lookAlike = lookAlike || hasLookAlike(r);
        }
    if (missing.isEmpty()) return;
    if (lookAlike) ++lookAlikes_;
    lines_.append(QString("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8")
                      .arg(number)
                      .arg(ch, code, method, names.join(' '), missing.join(' '),
                           tree_.parts(ch).join(' '), lookAlike ? "look-alike" : ""));
}

bool SecondOpinion::write(const QString& path) const {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&f);
    out << "# Radicals of the automatic and hand-checked splits that the character's\n"
        << "# components by origin do not contain (variant forms folded together).\n"
        << "# " << checked_ << " splits held, " << flagged() << " with a radical not found, "
        << lookAlikes_ << " of them naming a radical that has a look-alike on its key.\n"
        << "# n\tchar\tcode\tmethod\tradicals\tnot found\tparts\tlook-alike\n";
    for (const QString& l : lines_) out << l << '\n';
    return f.error() == QFile::NoError;
}

}  // namespace tyvarel::pictool
