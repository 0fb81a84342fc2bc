// The summaries the progress window reads, kept beside the runs so that it
// opens in the same time after a thousand runs as after one: per mode and
// item (`item_stat`: shown, answered, wrong codes, hints, the answers' total
// time, its weakness) and per mode and key (`key_stat`: misses, right uses).
// Each run is added in the transaction that writes it; a migration replays
// the runs of an older file through the same code.
#pragma once

#include <sqlite3.h>

#include "progress/runrecord.h"

namespace tyvarel {

// Adds what `run` did to the summaries; SQLITE_OK or the fault.
int AddToSummaries(sqlite3* db, const RunRecord& run);

}  // namespace tyvarel
