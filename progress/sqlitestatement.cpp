#include "progress/sqlitestatement.h"

namespace tyvarel {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement& SqliteStatement::bind(int at, std::int64_t value) {
    sqlite3_bind_int64(stmt_, at, value);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int at, double value) {
    sqlite3_bind_double(stmt_, at, value);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int at, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text(stmt_, at, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

int SqliteStatement::step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }

int SqliteStatement::run() {
    int code = step();
    while (code == SQLITE_ROW) code = step();
    reset();
    return code;
}

void SqliteStatement::reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

QString SqliteStatement::text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(stmt_, column));
}

int SqliteExec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::int64_t SqlitePragma(sqlite3* db, const char* sql, int* code) {
    SqliteStatement pragma(db, sql);
    int rc = pragma.ok() ? pragma.step() : sqlite3_errcode(db);
    const std::int64_t value = rc == SQLITE_ROW ? pragma.integer(0) : -1;
    if (code) *code = rc == SQLITE_ROW ? SQLITE_OK : rc;
    return value;
}

}  // namespace tyvarel
