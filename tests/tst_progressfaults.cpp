// The learner's record when things go wrong, on real files: a process killed
// while it writes, two processes writing at once, another holding the file,
// a damaged file, a folder that cannot be made, a read-only folder and a full
// disk. The last two are real even for root: a read-only bind mount and a
// small tmpfs, in a mount namespace of the child's own (unshare -rm).
//
// The same program is the child: tst_progressfaults --write|--record|--open|--fill ...
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <set>
#include <thread>

#include <sqlite3.h>

#include "progress/progressstore.h"
#include "progress/recorder.h"
#include "progressruns.h"

using namespace tyvarel;

namespace {

constexpr int kItems = 300;

// The child's part. Each prints what the parent checks, one figure a line.
int Child(const QStringList& args) {
    const QString what = args.value(1);
    const QString path = args.value(2);
    const int first = args.value(3).toInt();
    const int count = args.value(4).toInt();
    StoreStatus status;
    if (what == "--write") {  // prints each run's start once it is committed
        auto store = ProgressStore::open(path, status);
        if (!store) return 2;
        for (int i = first; count <= 0 || i < first + count; ++i) {
            if (!store->addRun(MadeUpCodeRun(i, kItems, 25, i), status)) return 3;
            std::printf("%d\n", i);
            std::fflush(stdout);
        }
        return 0;
    }
    if (what == "--record") {  // through the recorder's thread, as the trainer does
        ProgressRecorder recorder(path);
        recorder.open();
        for (int i = first; i < first + count; ++i) recorder.record(MadeUpCodeRun(i, 50, 25, i));
        recorder.flush();
        const StoreStatus problem = recorder.firstProblem();
        if (problem.problem == StoreProblem::kNone) return 0;
        std::fprintf(stderr, "%s\n", problem.message.toUtf8().constData());
        return 4;
    }
    if (what == "--open") {  // the problem at the open, then at a run
        auto store = ProgressStore::open(path, status);
        std::printf("%d\n", static_cast<int>(status.problem));
        if (store) {
            store->addRun(MadeUpCodeRun(1, 10), status);
            std::printf("%d\n", static_cast<int>(status.problem));
        }
        std::printf("%s\n", status.message.toUtf8().constData());
        return 0;
    }
    if (what == "--fill") {  // runs until the disk is full; then what a new open finds
        auto store = ProgressStore::open(path, status);
        if (!store) return 2;
        int committed = 0;
        while (committed < 10000 && store->addRun(MadeUpCodeRun(committed, kItems), status))
            ++committed;
        store.reset();
        StoreStatus again;
        auto reopened = ProgressStore::open(path, again);
        std::printf("%d\n%d\n%d\n%s\n", committed, static_cast<int>(status.problem),
                    reopened ? static_cast<int>(reopened->runs(5).size()) : -1,
                    status.message.toUtf8().constData());
        return 0;
    }
    return 1;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString IntegrityOf(const QString& path) {
    sqlite3* db = nullptr;
    QString result = "cannot open";
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        result =
            sqlite3_step(check) == SQLITE_ROW
                ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)))
                : QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

int TotalShown(const ProgressStore& store) {
    int shown = 0;
    for (const ItemStat& stat : store.itemStats(5, -1)) shown += stat.shown;
    return shown;
}

}  // namespace

class TestProgressFaults : public QObject {
    Q_OBJECT

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        path_ = dir_->filePath("progress.sqlite");
    }

    // Killed at moments spread over its writes: the file opens whole each
    // time and holds every run the child had committed, with its summaries.
    void killedWhileWriting() {
        std::set<int> committed;
        for (int round = 0; round < 24; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {"--write", path_, QString::number(round * 100000), "0"});
            QVERIFY(child.waitForStarted());
            int seen = 0;
            QByteArray out;
            while (seen < 1 + round % 4 && child.waitForReadyRead(20000)) {
                out += child.readAllStandardOutput();
                seen = out.count('\n');
            }
            QVERIFY2(seen > 0, child.readAllStandardError().constData());
            std::this_thread::sleep_for(std::chrono::microseconds(700 * (round % 7)));
            child.kill();  // SIGKILL
            QVERIFY(child.waitForFinished());
            out += child.readAllStandardOutput();
            for (const QByteArray& line : out.split('\n')) {
                if (!line.isEmpty()) committed.insert(line.toInt());
            }
            QCOMPARE(IntegrityOf(path_), QString("ok"));
            StoreStatus status;
            auto store = ProgressStore::open(path_, status);
            QVERIFY(store);
            QCOMPARE(status.problem, StoreProblem::kNone);
            std::set<int> kept;
            for (const RunPoint& run : store->runs(5)) kept.insert(static_cast<int>(run.startedMs));
            for (int started : committed)
                QVERIFY2(kept.count(started), qPrintable(QString::number(started)));
            // At most the one run of each kill that was committed but not yet told.
            QVERIFY(kept.size() <= committed.size() + round + 1);
            QCOMPARE(TotalShown(*store), static_cast<int>(kept.size()) * kItems);
        }
    }

    // Two trainers record at once: no run of either is lost.
    void twoProcessesAtOnce() {
        QProcess a, b;
        a.start(QCoreApplication::applicationFilePath(), {"--record", path_, "0", "150"});
        b.start(QCoreApplication::applicationFilePath(), {"--record", path_, "1000000", "150"});
        QVERIFY(a.waitForFinished(120000) && b.waitForFinished(120000));
        QVERIFY2(a.exitCode() == 0, a.readAllStandardError().constData());
        QVERIFY2(b.exitCode() == 0, b.readAllStandardError().constData());
        auto store = ProgressStore::open(path_, status_);
        QVERIFY(store);
        std::set<std::int64_t> kept;
        for (const RunPoint& run : store->runs(5)) kept.insert(run.startedMs);
        QCOMPARE(kept.size(), std::size_t{300});
        QVERIFY(kept.count(149) && kept.count(1000149));
        QCOMPARE(TotalShown(*store), 300 * 50);
    }

    // Another program holds the file: a short hold is waited out; past the
    // wait the run is kept back, told, and written with the next one.
    void anotherHoldsTheFile() {
        QVERIFY(ProgressStore::open(path_, status_));
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(path_.toUtf8().constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE; CREATE TABLE hold (x);", nullptr, nullptr,
                              nullptr),
                 SQLITE_OK);
        {
            auto store = ProgressStore::open(path_, status_);
            QVERIFY(store);
            std::thread release([other] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            });
            QVERIFY(store->addRun(MadeUpCodeRun(1, 10), status_));
            release.join();
        }
        QCOMPARE(
            sqlite3_exec(other, "BEGIN IMMEDIATE; DROP TABLE hold;", nullptr, nullptr, nullptr),
            SQLITE_OK);
        ProgressRecorder recorder(path_);
        recorder.open();
        StoreStatus first;
        recorder.record(MadeUpCodeRun(2, 10), [&first](const StoreStatus& s) { first = s; });
        recorder.flush();  // past the wait
        QCOMPARE(first.problem, StoreProblem::kLocked);
        QVERIFY(first.message.contains("占用"));
        QCOMPARE(recorder.firstProblem().problem, StoreProblem::kLocked);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        StoreStatus second;
        recorder.record(MadeUpCodeRun(3, 10), [&second](const StoreStatus& s) { second = s; });
        std::size_t runs = 0;
        recorder.query([&runs](ProgressStore* store) { runs = store->runs(5).size(); });
        recorder.flush();
        QCOMPARE(second.problem, StoreProblem::kNone);
        QCOMPARE(runs, std::size_t{3});
    }

    // A damaged file is kept aside byte for byte under a new name; a new
    // store takes its place.
    void damagedFileIsKeptAside_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("header overwritten") << "header";
        QTest::newRow("pages overwritten") << "pages";
        QTest::newRow("header overwritten, its log beside") << "header+log";
    }
    void damagedFileIsKeptAside() {
        QFETCH(QString, damage);
        QByteArray bytes;
        if (damage == "garbage") {
            for (int i = 0; i < 8192; ++i) bytes += char((i * 7919) >> 3);
        } else {
            {
                auto store = ProgressStore::open(path_, status_);
                for (int i = 0; i < 30; ++i)
                    QVERIFY(store->addRun(MadeUpCodeRun(i, kItems, 300, i), status_));
            }
            bytes = Bytes(path_);
            QVERIFY(bytes.size() > 8 * 4096);
            QVERIFY(!QFile::exists(path_ + "-wal"));  // checkpointed at the close
            if (damage.startsWith("header"))
                bytes.replace(0, 16, QByteArray(16, 'x'));
            else
                bytes.replace(3 * 4096, 4 * 4096, QByteArray(4 * 4096, char(0xA5)));
        }
        QVERIFY(WriteBytes(path_, bytes));
        // The log goes with its file: a new store would take it for its own.
        const QByteArray log = damage.endsWith("log") ? QByteArray(4096, char(0x5A)) : QByteArray();
        if (!log.isEmpty()) QVERIFY(WriteBytes(path_ + "-wal", log));

        auto store = ProgressStore::open(path_, status_);
        QVERIFY(store);
        QCOMPARE(status_.problem, StoreProblem::kCorrupt);
        QVERIFY(!status_.message.isEmpty());
        QVERIFY(status_.keptAside != path_);
        QCOMPARE(QFileInfo(status_.keptAside).absolutePath(), dir_->path());
        QCOMPARE(Bytes(status_.keptAside), bytes);
        QCOMPARE(Bytes(status_.keptAside + "-wal"), log);
        QVERIFY(store->runs(5).empty());
        QVERIFY(store->addRun(MadeUpCodeRun(1, 10), status_));
        store.reset();
        store = ProgressStore::open(path_, status_);
        QCOMPARE(status_.problem, StoreProblem::kNone);
        QCOMPARE(store->runs(5).size(), std::size_t{1});
        QCOMPARE(QDir(dir_->path()).entryList({"*damaged*.sqlite"}).size(), 1);
    }

    // Damage that shows only when a run is written: that store goes aside as
    // it was, and the run into a new one.
    void damagedWhileOpen() {
        auto store = ProgressStore::open(path_, status_);
        for (int i = 0; i < 30; ++i)
            QVERIFY(store->addRun(MadeUpCodeRun(i, kItems, 300, i), status_));
        // The main file's pages past the first overwritten, then a write of
        // another connection, which makes the store read them again.
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(path_.toUtf8().constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        QByteArray bytes = Bytes(path_);
        bytes.replace(4096, bytes.size() - 4096, QByteArray(bytes.size() - 4096, char(0xA5)));
        QVERIFY(WriteBytes(path_, bytes));
        sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        QCOMPARE(sqlite3_exec(other, "PRAGMA user_version = 2", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(other);

        QVERIFY(store->addRun(MadeUpCodeRun(100, 10), status_));
        QCOMPARE(status_.problem, StoreProblem::kCorrupt);
        QCOMPARE(Bytes(status_.keptAside), bytes);
        QCOMPARE(store->runs(5).size(), std::size_t{1});
        store.reset();
        QCOMPARE(ProgressStore::open(path_, status_)->runs(5).size(), std::size_t{1});
        QCOMPARE(status_.problem, StoreProblem::kNone);
    }

    void folderCannotBeMade() {
        QVERIFY(WriteBytes(dir_->filePath("blocker"), "a file"));
        auto store =
            ProgressStore::open(dir_->filePath("blocker/tyvarel/progress.sqlite"), status_);
        QVERIFY(!store);
        QCOMPARE(status_.problem, StoreProblem::kFolder);
        QVERIFY(status_.message.contains("文件夹"));
        QCOMPARE(Bytes(dir_->filePath("blocker")), QByteArray("a file"));
    }

    // The folder mounted read-only, with the learner's file in it and without.
    void readOnlyFolder_data() {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("the learner's file") << true;
        QTest::newRow("no file yet") << false;
    }
    void readOnlyFolder() {
        QFETCH(bool, withFile);
        if (withFile) {
            auto store = ProgressStore::open(path_, status_);
            QVERIFY(store && store->addRun(MadeUpCodeRun(1, 10), status_));
        }
        const QByteArray before = Bytes(path_);
        const QStringList out = InNamespace(
            "mount --bind \"$1\" \"$1\" && mount -o remount,ro,bind \"$1\" \"$1\" && "
            "exec \"$2\" --open \"$1/progress.sqlite\"");
        QCOMPARE(out.value(0), QString::number(static_cast<int>(StoreProblem::kReadOnly)));
        QVERIFY(out.value(1).contains("只读"));
        QCOMPARE(Bytes(path_), before);
    }

    // A disk that fills: the run that does not fit is told and lost, every
    // run before it stays, and the file opens.
    void fullDisk() {
        const QStringList out = InNamespace(
            "mount -t tmpfs -o size=256k tmpfs \"$1\" && exec \"$2\" --fill "
            "\"$1/progress.sqlite\"");
        QVERIFY2(out.value(0).toInt() > 0, qPrintable(out.join('|')));
        QCOMPARE(out.value(1), QString::number(static_cast<int>(StoreProblem::kFull)));
        QCOMPARE(out.value(2), out.value(0));
        QVERIFY(out.value(3).contains("磁盘已满"));
    }

private:
    // Runs `script` as root of a user and mount namespace of its own, with
    // the test's folder as $1 and this program as $2; its output's lines.
    QStringList InNamespace(const QString& script) {
        QProcess child;
        child.start("unshare", {"-rm", "sh", "-c", script, "sh", dir_->path(),
                                QCoreApplication::applicationFilePath()});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            qWarning() << "unshare -rm:" << child.errorString() << child.readAllStandardError();
            return {};
        }
        return QString::fromUtf8(child.readAllStandardOutput()).split('\n');
    }

    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
    StoreStatus status_;
};

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]).startsWith("--")) {
        QStringList args;
        for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
        return Child(args);
    }
    QCoreApplication app(argc, argv);
    TestProgressFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_progressfaults.moc"
