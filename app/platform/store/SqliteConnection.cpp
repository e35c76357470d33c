/*
 * Wraps a Qt SQL connection and reaches through it to SQLite's own handle where Qt offers no call.
 * SQL runs in one of three ways: exec() prepares anew each time, execPrepared() keeps Qt queries
 * by their text, and statement() keeps statements compiled on the handle. Both caches belong to
 * the connection and are emptied before it closes. Failed Qt queries leave through fail(), which
 * turns them into Error with SQLite's code.
 */
#include "app/platform/store/SqliteConnection.h"

#include "app/platform/Error.h"
#include "app/platform/store/SqliteStatement.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <atomic>

namespace kuldar {

namespace {

// Qt keeps connections by name for the whole process, and adding a name again replaces the earlier
// connection. The counter is atomic because connections may be made on several threads.
QString uniqueConnectionName() {
    static std::atomic<quint64> next{0};
    return QStringLiteral("kq-sqlite-%1").arg(next.fetch_add(1));
}

int nativeCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // Qt gives the code as text: "5" becomes 5, and text that is no number becomes 1, SQLite's
    // general error.
    return ok ? code : 1;
}

void caseFold(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(arguments[0]));
    // The byte count is read after the UTF-16 text, so it measures that form. Two bytes make one
    // unit: "É" is 2 bytes, so a length of 1.
    const QString folded = QString::fromUtf16(text, sqlite3_value_bytes16(arguments[0]) / qsizetype(sizeof(char16_t))).toCaseFolded();
    // SQLITE_TRANSIENT makes SQLite copy the text, since folded is gone when this function
    // returns.
    sqlite3_result_text16(context, folded.utf16(), int(folded.size() * qsizetype(sizeof(char16_t))), SQLITE_TRANSIENT);
}

SqliteConnection::OpenedHook& openedHook() {
    static SqliteConnection::OpenedHook hook;
    return hook;
}

}  // namespace

void SqliteConnection::setOpenedHook(OpenedHook hook) { openedHook() = std::move(hook); }

SqliteConnection::SqliteConnection(const QString& path, int busyTimeoutMs)
    : path_(path), name_(uniqueConnectionName()), busyTimeoutMs_(busyTimeoutMs) {
    database_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    database_.setDatabaseName(path);
    // Qt reads the connect options while opening, so they must be set before open().
    database_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!database_.open()) fail(database_.lastError(), QStringLiteral("open"));
    addFunctions();
    // The hook runs after the functions are added, so its SQL can already use them.
    if (openedHook()) openedHook()(*this);
}

SqliteConnection::~SqliteConnection() {
    // Statements and the handle go before the connection is removed, or Qt warns that it is
    // still in use.
    prepared_.clear();
    statements_.clear();
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

QSqlQuery SqliteConnection::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery query(database_);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) fail(query.lastError(), sql);
    for (const QVariant& value : values) query.addBindValue(value);
    if (!query.exec()) fail(query.lastError(), sql);
    return query;
}

// The returned reference stays valid as other texts are added, because std::map does not move its
// entries. The next call with the same text runs the same query object again, replacing rows not
// yet read.
QSqlQuery& SqliteConnection::execPrepared(const QString& sql, const QVariantList& values) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        QSqlQuery query(database_);
        query.setForwardOnly(true);
        if (!query.prepare(sql)) fail(query.lastError(), sql);
        // Kept only after prepare() succeeded, so a text that failed is prepared afresh next time.
        found = prepared_.emplace(sql, std::move(query)).first;
    }
    QSqlQuery& query = found->second;
    // Binding by position overwrites the values left from the previous call.
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
    if (!query.exec()) fail(query.lastError(), sql);
    // A statement left running would hold its read view, keeping the log from being folded back.
    if (!query.isSelect()) query.finish();
    return query;
}

SqliteStatement& SqliteConnection::statement(const QString& sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) found = statements_.emplace(sql, std::make_unique<SqliteStatement>(handle(), sql, path_)).first;
    return *found->second;
}

sqlite3* SqliteConnection::handle() const {
    // As the Qt SQL documentation gives it out.
    const QVariant handle = database_.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw Error(errorDomain, 1, QStringLiteral("The SQL driver gives no SQLite handle"), path_);
    // The QVariant holds the handle pointer itself, so its data is a pointer to that pointer.
    return *static_cast<sqlite3* const*>(handle.constData());
}

void SqliteConnection::addFunctions() {
    // Deterministic lets SQLite use the function in indexes; innocuous lets it be used in the
    // schema, such as in views and triggers.
    const int made = sqlite3_create_function_v2(handle(), caseFoldFunction.toUtf8().constData(), 1,
                                                SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, caseFold, nullptr,
                                                nullptr, nullptr);
    if (made != SQLITE_OK) throw Error(errorDomain, made, QStringLiteral("SQLite refused the case-folding function"), path_);
}

QVariant SqliteConnection::scalar(const QString& sql, const QVariantList& values) {
    QSqlQuery query = exec(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

void SqliteConnection::setBusyTimeout(int milliseconds) {
    exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds));
    busyTimeoutMs_ = milliseconds;
}

void SqliteConnection::beginWriteWithoutWaiting() {
    sqlite3_busy_timeout(handle(), 0);
    try {
        // IMMEDIATE takes the write lock now, not at the first write, so with a zero timeout a
        // busy file shows here. The usual timeout is put back on both ways out, or later
        // statements would stop waiting.
        execPrepared(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (const Error&) {
        sqlite3_busy_timeout(handle(), busyTimeoutMs_);
        throw;
    }
    sqlite3_busy_timeout(handle(), busyTimeoutMs_);
}

void SqliteConnection::checkWriteLockFree() {
    beginWriteWithoutWaiting();
    execPrepared(QStringLiteral("ROLLBACK"));
}

bool SqliteConnection::useWriteAheadLog() {
    const auto isWal = [](const QVariant& mode) { return mode.toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) == 0; };
    // SQLite answers a refused switch with the mode it kept, not with an error, so the answer is
    // compared. The switch is tried only when the first reading is not WAL.
    return isWal(scalar(QStringLiteral("PRAGMA journal_mode"))) || isWal(scalar(QStringLiteral("PRAGMA journal_mode = WAL")));
}

int SqliteConnection::userVersion() { return scalar(QStringLiteral("PRAGMA user_version")).toInt(); }

void SqliteConnection::setUserVersion(int version) {
    // A pragma takes no bound values; the number is ours.
    exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

qint64 SqliteConnection::allocatedBytes() {
    // For example, 100 pages of 4096 bytes give 409600.
    return scalar(QStringLiteral("PRAGMA page_count")).toLongLong() * scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
}

qint64 SqliteConnection::freeBytes() {
    // These pages are also counted in allocatedBytes(), so subtracting them gives the bytes in
    // use.
    return scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong() *
           scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
}

void SqliteConnection::fail(const QSqlError& error, const QString& sql) const {
    throw Error(errorDomain, nativeCode(error), error.text(), QStringLiteral("%1: %2").arg(path_, sql));
}

}  // namespace kuldar
