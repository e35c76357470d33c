#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <map>
#include <memory>

struct sqlite3;

namespace kuldar {

class SqliteStatement;

// One connection to one SQLite file, for the thread that made it (a QSqlDatabase may only be used
// on its own thread). Every failure throws Error (domain "SQLite", SQLite's own code), so a
// caller handles one kind of failure. Statements run often are prepared once per connection.
//
// Nothing here knows what is stored: the object store and the sensor store both stand on it.
class SqliteConnection {
public:
    static inline const QString errorDomain = QStringLiteral("SQLite");

    // How long a statement waits for another connection's lock before failing with SQLITE_BUSY.
    static constexpr int defaultBusyTimeoutMs = 5000;
    // The SQL function every connection has that gives its text argument case-folded for every
    // letter, not only ASCII as SQLite's lower() does ("É" gives "é"), and NULL for NULL.
    static inline const QString caseFoldFunction = QStringLiteral("kq_casefold");

    // Opens (and creates) the file. Throws when SQLite cannot open it; a file of another kind is
    // only found out by the first statement.
    explicit SqliteConnection(const QString& path, int busyTimeoutMs = defaultBusyTimeoutMs);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    const QString& path() const { return path_; }

    // Runs on every connection once SQLite has opened it (none: nothing). Tests put a fault there
    // that a file system cannot give a process running as root: a page limit (a full disk), or
    // writes refused (a read-only one). Set while no other thread opens connections.
    using OpenedHook = std::function<void(SqliteConnection& connection)>;
    static void setOpenedHook(OpenedHook hook);

    // Runs `sql` with the values bound in order and answers the query positioned before its first
    // row. The text of `sql` is always the program's own; outside values only ever go in `values`.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {});
    // As exec, with the statement kept prepared for the next call with the same text. A caller
    // that reads rows calls finish() on the query when done.
    QSqlQuery& execPrepared(const QString& sql, const QVariantList& values = {});
    // A write kept compiled on this connection for the next call with the same text, bound and run
    // through SQLite directly (see SqliteStatement); it lives as long as the connection.
    SqliteStatement& statement(const QString& sql);
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});

    void setBusyTimeout(int milliseconds);
    // Begins a write transaction, taking the write lock without waiting for another connection's:
    // throws SQLITE_BUSY at once while another connection writes.
    void beginWriteWithoutWaiting();
    // Takes the write lock and gives it back at once, as above. Not inside a transaction.
    void checkWriteLockFree();
    // Puts the file in write-ahead-log mode. Switching writes the file; a file already in the
    // mode is only read. False when SQLite keeps another mode.
    bool useWriteAheadLog();
    int userVersion();
    void setUserVersion(int version);
    // Pages of the file and pages free inside it, in bytes.
    qint64 allocatedBytes();
    qint64 freeBytes();

private:
    [[noreturn]] void fail(const QSqlError& error, const QString& sql) const;
    // The driver's own SQLite handle.
    sqlite3* handle() const;
    void addFunctions();

    QString path_;
    QString name_;
    int busyTimeoutMs_;
    QSqlDatabase database_;
    std::map<QString, QSqlQuery> prepared_;
    std::map<QString, std::unique_ptr<SqliteStatement>> statements_;
};

}  // namespace kuldar
