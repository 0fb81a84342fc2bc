#include "progress/schema.h"

#include <vector>

#include "progress/runrows.h"
#include "progress/sqlitestatement.h"
#include "progress/summaries.h"

namespace tyvarel {

const char* const kSchemaVersion1 = R"(
CREATE TABLE run (
    id INTEGER PRIMARY KEY,
    started_ms INTEGER NOT NULL,
    mode INTEGER NOT NULL,
    time_limit_s INTEGER NOT NULL,
    seconds_practised INTEGER NOT NULL,
    hits INTEGER NOT NULL,
    speed REAL NOT NULL,
    speed_unit TEXT NOT NULL,
    ending INTEGER NOT NULL,
    weak_items INTEGER NOT NULL,
    stray_codes TEXT NOT NULL
);
CREATE INDEX run_by_mode ON run (mode, started_ms);
CREATE TABLE item (
    run_id INTEGER NOT NULL REFERENCES run (id),
    seq INTEGER NOT NULL,
    item TEXT NOT NULL,
    code TEXT NOT NULL,
    slot INTEGER NOT NULL,
    answer_ms INTEGER NOT NULL,
    hints INTEGER NOT NULL,
    wrong_codes TEXT NOT NULL,
    PRIMARY KEY (run_id, seq)
) WITHOUT ROWID;
CREATE TABLE missed_key (
    run_id INTEGER NOT NULL REFERENCES run (id),
    seq INTEGER NOT NULL,
    key TEXT NOT NULL,
    shown TEXT NOT NULL,
    at_ms INTEGER NOT NULL,
    PRIMARY KEY (run_id, seq)
) WITHOUT ROWID;
)";

namespace {

const char* const kSummaries = R"(
CREATE TABLE item_stat (
    mode INTEGER NOT NULL,
    item TEXT NOT NULL,
    code TEXT NOT NULL,
    shown INTEGER NOT NULL,
    answered INTEGER NOT NULL,
    wrong INTEGER NOT NULL,
    hints INTEGER NOT NULL,
    answer_ms_total INTEGER NOT NULL,
    weakness REAL NOT NULL,
    PRIMARY KEY (mode, item)
) WITHOUT ROWID;
CREATE TABLE key_stat (
    mode INTEGER NOT NULL,
    key TEXT NOT NULL,
    misses INTEGER NOT NULL,
    typed INTEGER NOT NULL,
    PRIMARY KEY (mode, key)
) WITHOUT ROWID;
)";

int ToVersion1(sqlite3* db) { return SqliteExec(db, kSchemaVersion1); }

// The summaries, and the runs replayed into them in the order they were kept.
int ToVersion2(sqlite3* db) {
    if (int code = SqliteExec(db, kSummaries); code != SQLITE_OK) return code;
    std::vector<std::int64_t> ids;
    SqliteStatement runs(db, "SELECT id FROM run ORDER BY id");
    int code = SQLITE_ROW;
    while ((code = runs.step()) == SQLITE_ROW) ids.push_back(runs.integer(0));
    if (code != SQLITE_DONE) return code;
    for (std::int64_t id : ids) {
        RunRecord run;
        if (!ReadRunRows(db, id, run)) return sqlite3_errcode(db);
        if (code = AddToSummaries(db, run); code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
}

using Step = int (*)(sqlite3*);
constexpr Step kSteps[] = {ToVersion1, ToVersion2};
static_assert(sizeof(kSteps) / sizeof(kSteps[0]) == kSchemaVersion, "a step for each version");

}  // namespace

int MigrateSchema(sqlite3* db) {
    int code = SQLITE_OK;
    std::int64_t version = SqlitePragma(db, "PRAGMA user_version", &code);
    if (code != SQLITE_OK) return code;
    if (version == kSchemaVersion) return SQLITE_OK;
    if (version > kSchemaVersion || version < 0) return SQLITE_MISMATCH;
    // Another instance may be migrating the same file: read again under the lock.
    if (code = SqliteExec(db, "BEGIN IMMEDIATE"); code != SQLITE_OK) return code;
    version = SqlitePragma(db, "PRAGMA user_version", &code);
    for (; code == SQLITE_OK && version >= 0 && version < kSchemaVersion; ++version)
        code = kSteps[version](db);
    if (code == SQLITE_OK && (version > kSchemaVersion || version < 0)) code = SQLITE_MISMATCH;
    if (code == SQLITE_OK) {
        const QByteArray set = "PRAGMA user_version = " + QByteArray::number(kSchemaVersion);
        code = SqliteExec(db, set.constData());
    }
    if (code == SQLITE_OK) code = SqliteExec(db, "COMMIT");
    if (code != SQLITE_OK) SqliteExec(db, "ROLLBACK");
    return code;
}

}  // namespace tyvarel
