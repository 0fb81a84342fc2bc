#include "selection.h"

namespace tyvarel::import {

Selection SelectCommon(const QStringList& rankedPool, const QSet<QString>& level2, int total,
                       int outsideCount) {
    const int level2Quota = int(level2.size()) - outsideCount;
    const int otherQuota = total - level2Quota;
    if (level2Quota < 0 || otherQuota < 0) return {};
    QSet<QString> chosen;
    int level2Taken = 0;
    int otherTaken = 0;
    for (const QString& ch : rankedPool) {
        if (level2.contains(ch)) {
            if (level2Taken < level2Quota && !chosen.contains(ch)) {
                chosen.insert(ch);
                ++level2Taken;
            }
        } else if (otherTaken < otherQuota && !chosen.contains(ch)) {
            chosen.insert(ch);
            ++otherTaken;
        }
    }
    if (level2Taken != level2Quota || otherTaken != otherQuota) return {};
    Selection result;
    for (const QString& ch : rankedPool)
        if (chosen.remove(ch)) result.common.append(ch);  // remove: a repeated ch counts once
    for (const QString& ch : level2)
        if (!result.common.contains(ch)) result.outside.append(ch);
    result.outside.sort();
    return result;
}

}  // namespace tyvarel::import
