#include "progress/runrows.h"

#include "progress/sqlitestatement.h"

namespace tyvarel {

int InsertRunRows(sqlite3* db, const RunRecord& run, std::int64_t& id) {
    SqliteStatement insertRun(
        db,
        "INSERT INTO run (started_ms, mode, time_limit_s, seconds_practised, hits, speed, "
        "speed_unit, ending, weak_items, stray_codes) VALUES (?,?,?,?,?,?,?,?,?,?)");
    insertRun.bind(1, run.startedMs)
        .bind(2, run.mode)
        .bind(3, run.timeLimitSeconds)
        .bind(4, run.secondsPractised)
        .bind(5, run.hits)
        .bind(6, run.speed)
        .bind(7, run.speedUnit)
        .bind(8, static_cast<int>(run.ending))
        .bind(9, run.weakItemsRun ? 1 : 0)
        .bind(10, run.unattributedWrongCodes.join(' '));
    if (int code = insertRun.run(); code != SQLITE_DONE) return code;
    id = sqlite3_last_insert_rowid(db);

    SqliteStatement insertItem(db,
                               "INSERT INTO item (run_id, seq, item, code, slot, answer_ms, "
                               "hints, wrong_codes) VALUES (?,?,?,?,?,?,?,?)");
    for (std::size_t i = 0; i < run.items.size(); ++i) {
        const ItemRecord& item = run.items[i];
        insertItem.bind(1, id)
            .bind(2, static_cast<std::int64_t>(i))
            .bind(3, item.item)
            .bind(4, item.code)
            .bind(5, item.slot)
            .bind(6, std::int64_t{item.answerMs})
            .bind(7, std::int64_t{item.hints})
            .bind(8, item.wrongCodes.join(' '));
        if (int code = insertItem.run(); code != SQLITE_DONE) return code;
    }
    SqliteStatement insertKey(
        db, "INSERT INTO missed_key (run_id, seq, key, shown, at_ms) VALUES (?,?,?,?,?)");
    for (std::size_t i = 0; i < run.missedKeys.size(); ++i) {
        const MissedKey& key = run.missedKeys[i];
        insertKey.bind(1, id)
            .bind(2, static_cast<std::int64_t>(i))
            .bind(3, key.key)
            .bind(4, key.shown)
            .bind(5, std::int64_t{key.atMs});
        if (int code = insertKey.run(); code != SQLITE_DONE) return code;
    }
    return SQLITE_OK;
}

bool ReadRunRows(sqlite3* db, std::int64_t id, RunRecord& run) {
    run = RunRecord{};
    SqliteStatement head(db, "SELECT mode FROM run WHERE id = ?");
    if (head.bind(1, id).step() != SQLITE_ROW) return false;
    run.mode = static_cast<int>(head.integer(0));

    SqliteStatement items(db,
                          "SELECT item, code, slot, answer_ms, hints, wrong_codes FROM item "
                          "WHERE run_id = ? ORDER BY seq");
    items.bind(1, id);
    int code = SQLITE_ROW;
    while ((code = items.step()) == SQLITE_ROW) {
        ItemRecord item;
        item.item = items.text(0);
        item.code = items.text(1);
        item.slot = static_cast<int>(items.integer(2));
        item.answerMs = static_cast<std::int32_t>(items.integer(3));
        item.hints = static_cast<std::int32_t>(items.integer(4));
        item.wrongCodes = items.text(5).split(' ', Qt::SkipEmptyParts);
        run.items.push_back(std::move(item));
    }
    if (code != SQLITE_DONE) return false;

    SqliteStatement keys(db,
                         "SELECT key, shown, at_ms FROM missed_key WHERE run_id = ? ORDER BY seq");
    keys.bind(1, id);
    while ((code = keys.step()) == SQLITE_ROW)
        run.missedKeys.push_back(
            MissedKey{keys.text(0), keys.text(1), static_cast<std::int32_t>(keys.integer(2))});
    return code == SQLITE_DONE;
}

}  // namespace tyvarel
