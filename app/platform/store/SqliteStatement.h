#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kuldar {

// A statement that writes, kept compiled on one connection and bound straight through SQLite:
// for the few writes made many times a second, where binding through QSqlQuery (a name looked up
// for every value) costs more than SQLite's own work. Values are bound by position from 1; run()
// executes it and leaves it ready for the next values. Failures throw Error (domain "SQLite",
// SQLite's extended code), as SqliteConnection does. Made by SqliteConnection::statement() only.
// Every run has all its values bound before it: a text bound is read in place, not copied.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, const QString& sql, const QString& path);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int position, qint64 value);
    void bind(int position, double value);
    // None binds NULL.
    void bind(int position, const std::optional<QString>& value);
    void run();

private:
    void check(int result, const char* step);

    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
    QString sql_;
    QString path_;
    // The text last bound and its UTF-8, which SQLite reads in place rather than copying: the
    // rows of a batch mostly share theirs. The texts it replaced since the last run stay alive
    // until that run has read them.
    QString boundText_;
    QByteArray boundUtf8_;
    std::vector<QByteArray> replacedTexts_;
};

}  // namespace kuldar
