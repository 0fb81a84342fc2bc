// The draw of a run of weak items: the weights of a mode's records from what
// the learner's record says of its items.
#pragma once

#include <vector>

#include "chardata/recorditems.h"
#include "progress/progressstore.h"

namespace tyvarel {

// Record i's weight in the weak-item draw: the weight of its item in `stats`
// (by item and code, else by item), 1 for an item the record does not name.
std::vector<double> WeakItemWeights(const std::vector<RecordItem>& records,
                                    const std::vector<ItemStat>& stats);

// True when some item of `stats` weighs more than an item with nothing to
// practise: a weak-item run then differs from a normal one.
bool HasWeakItems(const std::vector<ItemStat>& stats);

}  // namespace tyvarel
