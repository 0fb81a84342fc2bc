// The learner's record on real SQLite files in a temporary folder: what a
// run leaves in the store and what the window reads back, the migration of
// a version-1 file, the CSV export read back, the recorder's thread and the
// weak-item draw's distribution.
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <map>

#include <sqlite3.h>

#include "platform/randomdraw.h"
#include "progress/progressstore.h"
#include "progress/recorder.h"
#include "progress/weighteddraw.h"
#include "progressruns.h"

using namespace tyvarel;

namespace {

// Uniform numbers from a fixed seed: the same sequence in every run of the test.
class SeededDraw : public RandomDraw {
public:
    int draw(int n) override { return ClockRandomDraw::drawWithSeed(next_++ * 2654435761u, n); }

private:
    std::uint32_t next_ = 1;
};

ItemRecord Item(const QString& item, const QString& code, int answerMs, int hints = 0,
                QStringList wrong = {}) {
    ItemRecord record;
    record.item = item;
    record.code = code;
    record.slot = 1;
    record.answerMs = answerMs;
    record.hints = hints;
    record.wrongCodes = wrong;
    return record;
}

RunRecord CodeRun(std::int64_t startedMs, std::vector<ItemRecord> items) {
    RunRecord run;
    run.startedMs = startedMs;
    run.mode = 7;
    run.timeLimitSeconds = 60;
    run.secondsPractised = 60;
    run.hits = static_cast<int>(items.size());
    run.speed = run.hits;
    run.speedUnit = QStringLiteral("字/分");
    run.items = std::move(items);
    return run;
}

std::unique_ptr<ProgressStore> OpenStore(const QString& path) {
    StoreStatus status;
    auto store = ProgressStore::open(path, status);
    if (status.problem != StoreProblem::kNone) qWarning() << status.message;
    return store;
}

std::map<QString, std::pair<int, double>> ItemsByName(const ProgressStore& store, int mode) {
    std::map<QString, std::pair<int, double>> byName;
    for (const ItemStat& stat : store.itemStats(mode, -1))
        byName[stat.item] = {stat.wrong * 100 + stat.hints, stat.weight};
    return byName;
}

// The version-1 schema as the first release wrote it, kept here by hand: a
// change to the program's copy must not change what old files hold.
const char* const kOldSchema = R"(
CREATE TABLE run (id INTEGER PRIMARY KEY, started_ms INTEGER NOT NULL, mode INTEGER NOT NULL,
  time_limit_s INTEGER NOT NULL, seconds_practised INTEGER NOT NULL, hits INTEGER NOT NULL,
  speed REAL NOT NULL, speed_unit TEXT NOT NULL, ending INTEGER NOT NULL,
  weak_items INTEGER NOT NULL, stray_codes TEXT NOT NULL);
CREATE INDEX run_by_mode ON run (mode, started_ms);
CREATE TABLE item (run_id INTEGER NOT NULL REFERENCES run (id), seq INTEGER NOT NULL,
  item TEXT NOT NULL, code TEXT NOT NULL, slot INTEGER NOT NULL, answer_ms INTEGER NOT NULL,
  hints INTEGER NOT NULL, wrong_codes TEXT NOT NULL, PRIMARY KEY (run_id, seq)) WITHOUT ROWID;
CREATE TABLE missed_key (run_id INTEGER NOT NULL REFERENCES run (id), seq INTEGER NOT NULL,
  key TEXT NOT NULL, shown TEXT NOT NULL, at_ms INTEGER NOT NULL,
  PRIMARY KEY (run_id, seq)) WITHOUT ROWID;
INSERT INTO run VALUES (1, 1765000000000, 7, 60, 58, 3, 3.0, '字/分', 0, 0, '');
INSERT INTO item VALUES (1, 0, '森', 'SSSU', 1, 900, 0, '');
INSERT INTO item VALUES (1, 1, '帮', 'DTBH', 2, 4000, 2, 'DTBG DTGH');
INSERT INTO item VALUES (1, 2, '森', 'SSSU', 3, 800, 0, '');
INSERT INTO run VALUES (2, 1765000100000, 0, 60, 60, 80, 80.0, '字/分', 1, 0, '');
INSERT INTO missed_key VALUES (2, 0, 'W', 'QZMP', 500);
PRAGMA user_version = 1;
)";

}  // namespace

class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void defaultPathFollowsXdgDataHome() {
        qputenv("XDG_DATA_HOME", dir_->filePath("data").toUtf8());
        QCOMPARE(ProgressStore::defaultPath(), dir_->filePath("data") + "/tyvarel/progress.sqlite");
        qputenv("XDG_DATA_HOME", "relative/ignored");
        QCOMPARE(ProgressStore::defaultPath(),
                 QDir::homePath() + "/.local/share/tyvarel/progress.sqlite");
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(ProgressStore::defaultPath(),
                 QDir::homePath() + "/.local/share/tyvarel/progress.sqlite");
    }

    // A run's figures, its items' misses and the keys they missed, in a
    // folder that does not exist yet.
    void keepsRunsItemsAndKeys() {
        const QString path = dir_->filePath("new/folder/progress.sqlite");
        auto store = OpenStore(path);
        QVERIFY(store);
        RunRecord run = CodeRun(
            1765000000000, {Item("森", "SSSU", 900), Item("帮", "DTBH", 4000, 2, {"DTBG", "DTG"}),
                            Item("森", "SSSU", 800)});
        run.ending = RunEnding::kWindowClosed;
        StoreStatus status;
        QVERIFY(store->addRun(run, status));
        QCOMPARE(status.problem, StoreProblem::kNone);
        QVERIFY(store->addRun(MadeUpLetterRun(1765000100000, 3), status));

        const std::vector<RunPoint> runs = store->runs(7);
        QCOMPARE(runs.size(), std::size_t{1});
        QCOMPARE(runs[0].startedMs, run.startedMs);
        QCOMPARE(runs[0].hits, 3);
        QCOMPARE(runs[0].ending, RunEnding::kWindowClosed);
        QCOMPARE(store->runs(0).size(), std::size_t{1});
        QVERIFY(store->runs(5).empty());

        const std::vector<ItemStat> items = store->itemStats(7, 10);
        QCOMPARE(items.size(), std::size_t{2});
        QCOMPARE(items[0].item, QString("帮"));  // missed: weakest first
        QCOMPARE(items[0].code, QString("DTBH"));
        QCOMPARE(items[0].wrong, 2);
        QCOMPARE(items[0].hints, 2);
        QVERIFY(items[0].weight > 5);
        QCOMPARE(items[1].item, QString("森"));
        QCOMPARE(items[1].shown, 2);
        QCOMPARE(items[1].answered, 2);
        QCOMPARE(items[1].meanAnswerMs, 850.0);
        QCOMPARE(items[1].weight, 1.0);
        QCOMPARE(store->itemStats(7, 1).size(), std::size_t{1});

        // DTBG against DTBH misses H; DTG misses B (third) and H (left out).
        std::map<QString, std::pair<int, int>> keys;
        for (const KeyStat& key : store->keyStats(7)) keys[key.key] = {key.misses, key.typed};
        QCOMPARE(keys["H"].first, 2);
        QCOMPARE(keys["B"].first, 1);
        QCOMPARE(keys["D"].first, 0);
        QCOMPARE(keys["S"].second, 6);  // SSSU answered twice
        QCOMPARE(keys["D"].second, 1);
        // W typed with Q Z M P shown: Q is its neighbour.
        const std::vector<KeyStat> letters = store->keyStats(0);
        QCOMPARE(letters.size(), std::size_t{1});
        QCOMPARE(letters[0].key, QString("Q"));
        QCOMPARE(letters[0].misses, 3);
    }

    // A weak item is forgiven as it is answered well in later runs.
    void forgivesItemsAnsweredWell() {
        auto store = OpenStore(dir_->filePath("progress.sqlite"));
        QVERIFY(store);
        StoreStatus status;
        QVERIFY(store->addRun(
            CodeRun(1, {Item("帮", "DTBH", 3000, 1, {"DTBG"}), Item("森", "SSSU", 1000)}), status));
        double last = store->itemStats(7, -1)[0].weight;
        QVERIFY(last > 3);
        for (int i = 0; i < 8; ++i) {
            QVERIFY(store->addRun(
                CodeRun(2 + i, {Item("帮", "DTBH", 1000), Item("森", "SSSU", 1000)}), status));
            const double weight = ItemsByName(*store, 7)["帮"].second;
            QVERIFY2(weight < last, qPrintable(QString::number(weight)));
            last = weight;
        }
        QVERIFY(last < 1.1);
        // A slow answer weighs too, less than a miss.
        QVERIFY(store->addRun(CodeRun(20, {Item("帮", "DTBH", 1000), Item("森", "SSSU", 3000)}),
                              status));
        const double slow = ItemsByName(*store, 7)["森"].second;
        QVERIFY(slow > 1.5 && slow < 4);
    }

    // A file the first version wrote takes the summaries of its runs, as a
    // new file would have them.
    void migratesVersionOneFile() {
        const QString path = dir_->filePath("old.sqlite");
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        QCOMPARE(sqlite3_exec(db, kOldSchema, nullptr, nullptr, &error), SQLITE_OK);
        sqlite3_close(db);

        auto old = OpenStore(path);
        QVERIFY(old);
        QCOMPARE(old->runs(7).size(), std::size_t{1});
        QCOMPARE(old->runs(0).size(), std::size_t{1});
        QCOMPARE(old->runs(0)[0].ending, RunEnding::kTimeUp);

        auto fresh = OpenStore(dir_->filePath("fresh.sqlite"));
        StoreStatus status;
        QVERIFY(fresh->addRun(CodeRun(1765000000000, {Item("森", "SSSU", 900),
                                                      Item("帮", "DTBH", 4000, 2, {"DTBG", "DTGH"}),
                                                      Item("森", "SSSU", 800)}),
                              status));
        RunRecord letters = MadeUpLetterRun(1765000100000, 1);
        QVERIFY(fresh->addRun(letters, status));
        QCOMPARE(ItemsByName(*old, 7), ItemsByName(*fresh, 7));
        QCOMPARE(old->keyStats(7).size(), fresh->keyStats(7).size());
        QCOMPARE(old->keyStats(0)[0].key, QString("Q"));
        // Recorded on after the migration.
        QVERIFY(old->addRun(CodeRun(1765000200000, {Item("森", "SSSU", 700)}), status));
        QCOMPARE(old->runs(7).size(), std::size_t{2});
        QCOMPARE(old->itemStats(7, -1).size(), std::size_t{2});
        old.reset();

        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt* version = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
        QCOMPARE(sqlite3_step(version), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(version, 0), 2);
        sqlite3_finalize(version);
        sqlite3_close(db);
    }

    // A file of a newer version is neither changed nor written to.
    void leavesNewerFileAlone() {
        const QString path = dir_->filePath("newer.sqlite");
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE later (x); PRAGMA user_version = 9;", nullptr,
                              nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        StoreStatus status;
        QVERIFY(!ProgressStore::open(path, status));
        QCOMPARE(status.problem, StoreProblem::kOther);
        QVERIFY(status.message.contains("更新版本"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void exportsCsvForSpreadsheets() {
        auto store = OpenStore(dir_->filePath("progress.sqlite"));
        QVERIFY(store);
        const QDateTime started(QDate(2026, 3, 14), QTime(9, 26, 53));
        RunRecord first = MadeUpCodeRun(started.toMSecsSinceEpoch(), 40);
        first.speed = 8;
        first.speedUnit = QStringLiteral("字,分");  // a separator inside a field
        RunRecord second = MadeUpLetterRun(started.toMSecsSinceEpoch() + 86400000, 2);
        second.ending = RunEnding::kEndButton;
        second.weakItemsRun = true;
        StoreStatus status;
        QVERIFY(store->addRun(second, status));
        QVERIFY(store->addRun(first, status));

        const QString path = dir_->filePath("导出.csv");
        QVERIFY(store->exportCsv(path, status));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QString("开始时间,模式,限时（分钟）,练习时长（秒）,击中数,速度,单位,"
                                   "结束方式,弱项练习"));
        // Oldest first.
        QCOMPARE(lines[1], QString("2026-03-14 09:26:53,一级简码,5,300,40,8,\"字,分\",时间到,否"));
        QCOMPARE(lines[2], QString("2026-03-15 09:26:53,英文(大),1,60,90,90,字/分,结束,是"));
        QCOMPARE(QDateTime::fromString(lines[1].left(19), "yyyy-MM-dd HH:mm:ss"), started);

        // A folder that is not there: nothing written, the reason given.
        QVERIFY(!store->exportCsv(dir_->filePath("none/x.csv"), status));
        QVERIFY(!status.message.isEmpty());
    }

    // Runs handed over before the store opens are written once it does; the
    // destructor waits for them; a query sees every run handed over before it.
    void recorderWritesOnItsThread() {
        const QString path = dir_->filePath("progress.sqlite");
        std::atomic<int> done{0};
        {
            ProgressRecorder recorder(path);
            for (int i = 0; i < 5; ++i)
                recorder.record(MadeUpCodeRun(1000 + i, 50), [&done](const StoreStatus& status) {
                    if (status.problem == StoreProblem::kNone) ++done;
                });
            QVERIFY(!QFile::exists(path));  // not before open()
            recorder.open();
            std::size_t seen = 0;
            recorder.query(
                [&seen](ProgressStore* store) { seen = store ? store->runs(5).size() : 0; });
            recorder.flush();
            QCOMPARE(done.load(), 5);
            QCOMPARE(seen, std::size_t{5});
            QCOMPARE(recorder.firstProblem().problem, StoreProblem::kNone);
            for (int i = 0; i < 20; ++i) recorder.record(MadeUpCodeRun(2000 + i, 300));
        }
        QCOMPARE(OpenStore(path)->runs(5).size(), std::size_t{25});
        // Never opened: the destructor opens the store and writes the run.
        { ProgressRecorder(path).record(MadeUpCodeRun(3000, 10)); }
        QCOMPARE(OpenStore(path)->runs(5).size(), std::size_t{26});
        // Never opened and nothing handed over: no file is made.
        const QString untouched = dir_->filePath("untouched.sqlite");
        { ProgressRecorder recorder(untouched); }
        QVERIFY(!QFile::exists(untouched));
    }

    // Each record is drawn in proportion to its weight, those past the
    // weights weighing 1 (chi-square, 9 degrees of freedom, at a fixed seed).
    void drawsByWeight() {
        const std::vector<double> weights = {1, 2, 3, 5, 8, 13, 0.5, 1};
        std::vector<double> expected = {1, 2, 3, 5, 8, 13, 1, 1, 1, 1};
        const int n = static_cast<int>(expected.size());
        SeededDraw uniform;
        WeightedDraw draw(weights, uniform);
        std::vector<int> counts(n, 0);
        const int draws = 200000;
        for (int i = 0; i < draws; ++i) {
            const int at = draw.draw(n);
            QVERIFY(at >= 0 && at < n);
            ++counts[at];
        }
        double total = 0;
        for (double w : expected) total += w;
        double chi = 0;
        for (int i = 0; i < n; ++i) {
            const double e = draws * expected[i] / total;
            chi += (counts[i] - e) * (counts[i] - e) / e;
        }
        QVERIFY2(chi < 27.88, qPrintable(QString::number(chi)));  // p = 0.001
        // A table cut shorter than the weights: only its records.
        for (int i = 0; i < 1000; ++i) QVERIFY(draw.draw(3) < 3);
        QCOMPARE(draw.draw(0), 0);
        QCOMPARE(WeightedDraw({}, uniform).draw(1), 0);
    }

    // An answer moves the weight, and the draw follows it.
    void drawForgivesAndFollows() {
        SeededDraw uniform;
        WeightedDraw draw({30, 1, 1, 1}, uniform);
        draw.answered(1, 1000, 0, 0);  // the mean the others are measured by
        double last = draw.weight(0);
        for (int i = 0; i < 6; ++i) {
            draw.answered(0, 1000, 0, 0);
            QVERIFY(draw.weight(0) < last);
            last = draw.weight(0);
        }
        QVERIFY(last < 2);
        draw.answered(2, 1000, 1, 2);
        QVERIFY(draw.weight(2) > 5);
        draw.answered(3, 5000, 0, 0);  // five times the mean
        QVERIFY(draw.weight(3) > 1 && draw.weight(3) < draw.weight(2));
        std::vector<int> counts(4, 0);
        for (int i = 0; i < 20000; ++i) ++counts[draw.draw(4)];
        const double total = draw.weight(0) + draw.weight(1) + draw.weight(2) + draw.weight(3);
        for (int i = 0; i < 4; ++i) {
            const double e = 20000 * draw.weight(i) / total;
            QVERIFY2(std::abs(counts[i] - e) < 5 * std::sqrt(e) + 1,
                     qPrintable(QString::number(i)));
        }
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_GUILESS_MAIN(TestProgress)
#include "tst_progress.moc"
