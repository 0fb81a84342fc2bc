// A prepared statement of SQLite's C API, finalised when it goes, with the
// few bindings and columns the store uses. Texts are UTF-8 on both sides.
#pragma once

#include <QString>

#include <cstdint>

#include <sqlite3.h>

namespace tyvarel {

class SqliteStatement {
public:
    // Prepares `sql`; ok() tells whether it could (the fault is the db's).
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Binds, 1 = the first parameter; returns this to chain.
    SqliteStatement& bind(int at, std::int64_t value);
    SqliteStatement& bind(int at, int value) { return bind(at, std::int64_t{value}); }
    SqliteStatement& bind(int at, double value);
    SqliteStatement& bind(int at, const QString& value);
    // One step: SQLITE_ROW, SQLITE_DONE or a fault.
    int step();
    // step() until SQLITE_DONE, then reset for the next bindings; the code.
    int run();
    void reset();

    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }
    QString text(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs SQL without results; the code (SQLITE_OK on success).
int SqliteExec(sqlite3* db, const char* sql);
// The value of a pragma that gives one integer, or -1.
std::int64_t SqlitePragma(sqlite3* db, const char* sql, int* code = nullptr);

}  // namespace tyvarel
