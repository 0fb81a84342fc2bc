#include "progress/progressstore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <thread>

#include "platform/userdata.h"
#include "progress/runrows.h"
#include "progress/schema.h"
#include "progress/sqlitestatement.h"
#include "progress/storeimpl.h"
#include "progress/summaries.h"

namespace tyvarel {
namespace {

// The files SQLite keeps beside the store, which belong to it.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

StoreStatus Problem(StoreProblem problem, const QString& message) {
    return StoreStatus{problem, message, {}};
}

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Opens the file and takes it to the current schema; SQLITE_OK or the fault,
// with `db` to be closed by the caller either way.
int OpenFile(const QString& path, sqlite3*& db) {
    int code = sqlite3_open_v2(Shown(path).toUtf8().constData(), &db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return code;
    sqlite3_extended_result_codes(db, 1);
    // Until the file is known whole, closing it writes nothing: a damaged
    // file keeps its log (-wal) as it was, to be set aside with it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A file that may not be written is opened for reading without a word.
    if (sqlite3_db_readonly(db, "main") == 1) return SQLITE_READONLY;
    sqlite3_busy_timeout(db, ProgressStore::kBusyMs);
    // A file of a newer version is left exactly as it is, its journal mode too.
    const std::int64_t version = SqlitePragma(db, "PRAGMA user_version", &code);
    if (code != SQLITE_OK) return code;
    if (version > kSchemaVersion) return SQLITE_MISMATCH;
    // WAL: a reader never waits for the writer, and a commit is one append.
    // FULL: a run committed outlives a power cut as well as a killed program.
    if (code = SqliteExec(db, "PRAGMA journal_mode = WAL"); code != SQLITE_OK) return code;
    if (code = SqliteExec(db, "PRAGMA synchronous = FULL"); code != SQLITE_OK) return code;
    // A damaged file shows itself here, before anything is added to it.
    {
        SqliteStatement check(db, "PRAGMA quick_check(1)");
        code = check.ok() ? check.step() : sqlite3_errcode(db);
        if (code != SQLITE_ROW) return code;
        if (check.text(0) != QLatin1String("ok")) return SQLITE_CORRUPT;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return MigrateSchema(db);
}

// OpenFile, tried again while another instance holds the file, for up to
// kBusyMs. Two instances that switch a new file to WAL at once, each holding
// the read lock the other's switch waits for, are told SQLITE_BUSY at once
// rather than after SQLite's own wait.
int OpenFileWaiting(const QString& path, sqlite3*& db) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(ProgressStore::kBusyMs);
    for (;;) {
        const int code = OpenFile(path, db);
        if ((code & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline)
            return code;
        sqlite3_close_v2(db);
        db = nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Renames the damaged store and its companions to one new name beside it;
// the new name, or empty when it could not (the files then stay as they were).
QString SetAside(const QString& path) {
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    for (int n = 1; n < 100; ++n) {
        const QString aside = info.absolutePath() + '/' + info.completeBaseName() + "-damaged-" +
                              stamp + (n > 1 ? '-' + QString::number(n) : QString()) + '.' +
                              info.suffix();
        bool taken = QFileInfo::exists(aside);
        for (const char* companion : kCompanions)
            taken = taken || QFileInfo::exists(aside + companion);
        if (taken) continue;
        // QFile::rename never replaces a file that is there.
        if (!QFile::rename(path, aside)) return {};
        for (const char* companion : kCompanions) {
            if (QFileInfo::exists(path + companion) &&
                !QFile::rename(path + companion, aside + companion)) {
                // A new store beside the old one's log would take the log for its own.
                for (const char* back : kCompanions) QFile::rename(aside + back, path + back);
                QFile::rename(aside, path);
                return {};
            }
        }
        return aside;
    }
    return {};
}

int WriteRun(sqlite3* db, const RunRecord& run) {
    int code = SqliteExec(db, "BEGIN IMMEDIATE");
    if (code != SQLITE_OK) return code;
    std::int64_t id = 0;
    code = InsertRunRows(db, run, id);
    if (code == SQLITE_OK) code = AddToSummaries(db, run);
    if (code == SQLITE_OK) code = SqliteExec(db, "COMMIT");
    if (code != SQLITE_OK) SqliteExec(db, "ROLLBACK");
    return code;
}

StoreStatus KeptAside(const QString& aside) {
    return StoreStatus{
        StoreProblem::kCorrupt,
        QString("练习记录文件已损坏，原文件已改名为 %1 保留，并新建了记录文件。").arg(Shown(aside)),
        aside};
}

}  // namespace

StoreStatus StatusOf(sqlite3* db, int code, const QString& path) {
    const QString file = Shown(path);
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Problem(
                StoreProblem::kCorrupt,
                QString("练习记录文件 %1 已损坏，又无法改名保留，练习不会被记下。").arg(file));
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Problem(
                StoreProblem::kLocked,
                QString(
                    "练习记录文件 %1 正被另一个程序占用，这次练习暂未记下，下次练习结束时再试。")
                    .arg(file));
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Problem(StoreProblem::kReadOnly,
                           QString("练习记录文件 %1 不能写入（只读），练习不会被记下。").arg(file));
        case SQLITE_FULL:
            return Problem(
                StoreProblem::kFull,
                QString("磁盘已满，练习记录 %1 暂未保存，下次练习结束时再试。").arg(file));
        case SQLITE_MISMATCH:
            return Problem(
                StoreProblem::kOther,
                QString("练习记录文件 %1 由更新版本的 Tyvarel 写成，练习不会被记下。").arg(file));
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
            switch (ClassifySystemError(db ? sqlite3_system_errno(db) : 0)) {
                case FileFault::kNoAccess:
                    return StatusOf(db, SQLITE_READONLY, path);
                case FileFault::kNoSpace:
                    return StatusOf(db, SQLITE_FULL, path);
                case FileFault::kOther:
                    break;
            }
            // SQLite tells the failure of its last try, reading a file that is not there.
            if (!QFileInfo(QFileInfo(path).absolutePath()).isWritable())
                return StatusOf(db, SQLITE_READONLY, path);
            break;
        default:
            break;
    }
    const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(sqlite3_errstr(code));
    return Problem(StoreProblem::kOther,
                   QString("练习记录 %1 无法保存（%2），练习不会被记下。").arg(file, why));
}

QString ProgressStore::defaultPath() { return UserDataFolder() + "/progress.sqlite"; }

std::unique_ptr<ProgressStore> ProgressStore::open(const QString& path, StoreStatus& status) {
    status = {};
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        status =
            Problem(StoreProblem::kFolder,
                    QString("无法建立练习记录的文件夹 %1，练习不会被记下。").arg(Shown(folder)));
        return nullptr;
    }
    QString keptAside;
    for (;;) {
        auto impl = std::make_unique<Impl>();
        impl->path = path;
        const int code = OpenFileWaiting(path, impl->db);
        if (code == SQLITE_OK) {
            if (!keptAside.isEmpty()) status = KeptAside(keptAside);
            return std::unique_ptr<ProgressStore>(new ProgressStore(std::move(impl)));
        }
        status = StatusOf(impl->db, code, path);
        impl.reset();  // closes the file before it is renamed
        if (status.problem != StoreProblem::kCorrupt || !keptAside.isEmpty()) return nullptr;
        keptAside = SetAside(path);
        if (keptAside.isEmpty()) return nullptr;
    }
}

ProgressStore::ProgressStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ProgressStore::~ProgressStore() = default;

bool ProgressStore::addRun(const RunRecord& run, StoreStatus& status) {
    status = {};
    // A new file in place of the damaged one, or of one that went earlier.
    const auto reopen = [this, &status] {
        sqlite3_close_v2(impl_->db);
        impl_->db = nullptr;
        auto fresh = open(impl_->path, status);
        if (fresh) std::swap(impl_->db, fresh->impl_->db);
        return fresh != nullptr;
    };
    if (!impl_->db && !reopen()) return false;
    int code = WriteRun(impl_->db, run);
    if (code == SQLITE_OK) return true;
    status = StatusOf(impl_->db, code, impl_->path);
    if (status.problem != StoreProblem::kCorrupt) return false;
    // Damage found while writing: the file goes aside as it is, the run into
    // a new one.
    sqlite3_db_config(impl_->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(impl_->db);
    impl_->db = nullptr;
    const QString aside = SetAside(impl_->path);
    if (aside.isEmpty() || !reopen()) return false;
    code = WriteRun(impl_->db, run);
    status = code == SQLITE_OK ? KeptAside(aside) : StatusOf(impl_->db, code, impl_->path);
    return code == SQLITE_OK;
}

}  // namespace tyvarel
