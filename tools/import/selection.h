// The choice of the common characters and of the level-2 characters left outside them.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace tyvarel::import {

struct Selection {
    QStringList common;   // in rank order; record n of the common table is common[n - 1]
    QStringList outside;  // level-2 characters that are not common, sorted by code point
};

// The two-quota rule. `rankedPool` is the pool of candidates, most frequent
// first; `level2` the characters of the level-2 short codes. The common set
// takes the (|level2| - outsideCount) highest-ranked level-2 characters of the
// pool, then fills up to `total` with the highest-ranked other pool
// characters, so that exactly `outsideCount` level-2 characters stay outside.
// Returns an empty selection when the pool cannot meet both quotas.
Selection SelectCommon(const QStringList& rankedPool, const QSet<QString>& level2, int total,
                       int outsideCount);

}  // namespace tyvarel::import
