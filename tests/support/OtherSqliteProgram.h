#pragma once

#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace kuldar::test {

// Another program's connection to a store: writing in a transaction it keeps open, or holding
// the file's lock whole (as a backup tool or the sqlite3 shell with locking_mode=EXCLUSIVE).
class OtherSqliteProgram {
public:
    OtherSqliteProgram(const QString& path, bool wholeFile) {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        const char* sql = wholeFile ? "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE other (x); "
                                    : "BEGIN IMMEDIATE; CREATE TABLE other (x);";
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    ~OtherSqliteProgram() { close(); }
    OtherSqliteProgram(const OtherSqliteProgram&) = delete;
    OtherSqliteProgram& operator=(const OtherSqliteProgram&) = delete;

    // Ends its transaction without a trace, and lets the file go.
    void close() {
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    static void setUserVersion(const QString& path, int version) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, QByteArray("PRAGMA user_version = " + QByteArray::number(version)).constData(), nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace kuldar::test
