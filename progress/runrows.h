// A run's rows in the store: one in `run`, one in `item` for each item
// answered or shown, one in `missed_key` for each key that matched nothing.
// The wrong codes of an item, and the run's unattributed ones, are kept as
// one text, separated by spaces (a code is letters only).
#pragma once

#include <cstdint>

#include <sqlite3.h>

#include "progress/runrecord.h"

namespace tyvarel {

// Inserts the run's rows; SQLITE_OK or the fault. `id`: the new run's id.
int InsertRunRows(sqlite3* db, const RunRecord& run, std::int64_t& id);

// The mode, items and missed keys of run `id`, for replaying it into the
// summaries; false when it cannot be read.
bool ReadRunRows(sqlite3* db, std::int64_t id, RunRecord& run);

}  // namespace tyvarel
