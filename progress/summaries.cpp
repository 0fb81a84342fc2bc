#include "progress/summaries.h"

#include <map>

#include "progress/sqlitestatement.h"
#include "progress/weakness.h"

namespace tyvarel {
namespace {

struct ItemRow {
    QString code;
    std::int64_t shown = 0, answered = 0, wrong = 0, hints = 0, answerMsTotal = 0;
    double weakness = 0;
};

struct KeyRow {
    std::int64_t misses = 0, typed = 0;
};

double MeanAnswerMs(const RunRecord& run) {
    double sum = 0;
    int answered = 0;
    for (const ItemRecord& item : run.items) {
        if (item.answerMs < 0) continue;
        sum += item.answerMs;
        ++answered;
    }
    return answered > 0 ? sum / answered : 0;
}

// The rows the run touches, read from the store as they are first met.
class Rows {
public:
    Rows(sqlite3* db, int mode)
        : mode_(mode),
          readItem_(db,
                    "SELECT code, shown, answered, wrong, hints, answer_ms_total, weakness "
                    "FROM item_stat WHERE mode = ? AND item = ?"),
          readKey_(db, "SELECT misses, typed FROM key_stat WHERE mode = ? AND key = ?") {}

    ItemRow& item(const QString& name) {
        auto [at, added] = items_.try_emplace(name);
        if (added) {
            readItem_.bind(1, mode_).bind(2, name);
            if (readItem_.step() == SQLITE_ROW) {
                at->second =
                    ItemRow{readItem_.text(0),    readItem_.integer(1), readItem_.integer(2),
                            readItem_.integer(3), readItem_.integer(4), readItem_.integer(5),
                            readItem_.real(6)};
            }
            readItem_.reset();
        }
        return at->second;
    }

    KeyRow& key(const QString& name) {
        auto [at, added] = keys_.try_emplace(name);
        if (added) {
            readKey_.bind(1, mode_).bind(2, name);
            if (readKey_.step() == SQLITE_ROW)
                at->second = KeyRow{readKey_.integer(0), readKey_.integer(1)};
            readKey_.reset();
        }
        return at->second;
    }

    int write(sqlite3* db) {
        SqliteStatement item(db,
                             "INSERT OR REPLACE INTO item_stat (mode, item, code, shown, "
                             "answered, wrong, hints, answer_ms_total, weakness) "
                             "VALUES (?,?,?,?,?,?,?,?,?)");
        for (const auto& [name, row] : items_) {
            item.bind(1, mode_)
                .bind(2, name)
                .bind(3, row.code)
                .bind(4, row.shown)
                .bind(5, row.answered)
                .bind(6, row.wrong)
                .bind(7, row.hints)
                .bind(8, row.answerMsTotal)
                .bind(9, row.weakness);
            if (int code = item.run(); code != SQLITE_DONE) return code;
        }
        SqliteStatement key(
            db, "INSERT OR REPLACE INTO key_stat (mode, key, misses, typed) VALUES (?,?,?,?)");
        for (const auto& [name, row] : keys_) {
            key.bind(1, mode_).bind(2, name).bind(3, row.misses).bind(4, row.typed);
            if (int code = key.run(); code != SQLITE_DONE) return code;
        }
        return SQLITE_OK;
    }

private:
    int mode_;
    SqliteStatement readItem_;
    SqliteStatement readKey_;
    std::map<QString, ItemRow> items_;
    std::map<QString, KeyRow> keys_;
};

}  // namespace

int AddToSummaries(sqlite3* db, const RunRecord& run) {
    Rows rows(db, run.mode);
    const double mean = MeanAnswerMs(run);
    for (const ItemRecord& record : run.items) {
        ItemRow& item = rows.item(record.item);
        const bool answered = record.answerMs >= 0;
        const int wrong = static_cast<int>(record.wrongCodes.size());
        item.code = record.code;
        item.shown += 1;
        item.wrong += wrong;
        item.hints += record.hints;
        if (answered) {
            item.answered += 1;
            item.answerMsTotal += record.answerMs;
        }
        // An item the run ended on tells something only by its misses.
        if (answered || wrong > 0 || record.hints > 0)
            item.weakness =
                NextWeakness(item.weakness, Badness(record.answerMs, record.hints, wrong, mean));
        for (const QString& code : record.wrongCodes) {
            for (const QString& key : MissedCodeKeys(code, record.code)) rows.key(key).misses += 1;
        }
        if (answered) {
            for (QChar key : record.code.toUpper()) rows.key(QString(key)).typed += 1;
        }
    }
    for (const MissedKey& missed : run.missedKeys) {
        const QString key = MeantKey(missed.key, missed.shown);
        if (!key.isEmpty()) rows.key(key).misses += 1;
    }
    return rows.write(db);
}

}  // namespace tyvarel
