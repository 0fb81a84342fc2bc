// What ProgressStore holds, shared by its two files: progressstore.cpp
// (opening, faults, writing) and progressqueries.cpp (what the window reads,
// the CSV export).
#pragma once

#include <QString>

#include <sqlite3.h>

#include "progress/progressstore.h"

namespace tyvarel {

struct ProgressStore::Impl {
    QString path;
    sqlite3* db = nullptr;  // open while the store lives
    ~Impl() { sqlite3_close_v2(db); }
};

// What a fault of SQLite means for the learner, with the one line that says so.
StoreStatus StatusOf(sqlite3* db, int code, const QString& path);

}  // namespace tyvarel
