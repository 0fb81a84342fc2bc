// The store's schema and its versions, in PRAGMA user_version:
//   0  an empty file, just made
//   1  the runs: `run`, `item`, `missed_key` (runrows.h)
//   2  the summaries beside them: `item_stat`, `key_stat` (summaries.h),
//      filled from the runs a version-1 file already holds
// Each version has the migration from the one before; a file is taken
// through every step it lacks, all in one transaction.
#pragma once

#include <sqlite3.h>

namespace tyvarel {

constexpr int kSchemaVersion = 2;

// The SQL that makes version 1 from an empty file (also what a test writes
// by hand to make an old file).
extern const char* const kSchemaVersion1;

// Takes the file to kSchemaVersion. SQLITE_OK, a fault of SQLite, or
// SQLITE_MISMATCH for a file of a newer version, which is left untouched.
int MigrateSchema(sqlite3* db);

}  // namespace tyvarel
