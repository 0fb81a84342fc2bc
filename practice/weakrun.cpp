#include "practice/weakrun.h"

#include <QHash>

#include <algorithm>

namespace tyvarel {

std::vector<double> WeakItemWeights(const std::vector<RecordItem>& records,
                                    const std::vector<ItemStat>& stats) {
    QHash<QString, double> byItemAndCode;
    QHash<QString, double> byItem;
    for (const ItemStat& s : stats) {
        const double w = std::max(1.0, s.weight);
        byItemAndCode.insert(s.item + QLatin1Char('\t') + s.code, w);
        byItem.insert(s.item, std::max(w, byItem.value(s.item, 1.0)));
    }
    std::vector<double> weights;
    weights.reserve(records.size());
    for (const RecordItem& r : records) {
        const auto exact = byItemAndCode.constFind(r.item + QLatin1Char('\t') + r.code);
        weights.push_back(exact != byItemAndCode.cend() ? *exact : byItem.value(r.item, 1.0));
    }
    return weights;
}

bool HasWeakItems(const std::vector<ItemStat>& stats) {
    return std::any_of(stats.begin(), stats.end(), [](const ItemStat& s) { return s.weight > 1; });
}

}  // namespace tyvarel
