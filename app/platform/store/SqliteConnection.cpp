#include "app/platform/store/SqliteConnection.h"

#include "app/platform/Error.h"
#include "app/platform/store/SqliteStatement.h"

#include <QSqlDriver>
#include <QSqlError>

#include <atomic>

namespace kuldar {

namespace {

QString uniqueConnectionName() {
    static std::atomic<quint64> next{0};
    return QStringLiteral("kq-sqlite-%1").arg(next.fetch_add(1));
}

int nativeCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code : 1;
}

SqliteConnection::OpenedHook& openedHook() {
    static SqliteConnection::OpenedHook hook;
    return hook;
}

}  // namespace

void SqliteConnection::setOpenedHook(OpenedHook hook) { openedHook() = std::move(hook); }

SqliteConnection::SqliteConnection(const QString& path, int busyTimeoutMs) : path_(path), name_(uniqueConnectionName()) {
    database_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    database_.setDatabaseName(path);
    database_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!database_.open()) fail(database_.lastError(), QStringLiteral("open"));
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

QSqlQuery& SqliteConnection::execPrepared(const QString& sql, const QVariantList& values) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        QSqlQuery query(database_);
        query.setForwardOnly(true);
        if (!query.prepare(sql)) fail(query.lastError(), sql);
        found = prepared_.emplace(sql, std::move(query)).first;
    }
    QSqlQuery& query = found->second;
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
    if (!query.exec()) fail(query.lastError(), sql);
    // A statement left running would hold its read view, keeping the log from being folded back.
    if (!query.isSelect()) query.finish();
    return query;
}

SqliteStatement& SqliteConnection::statement(const QString& sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        // The driver's own SQLite handle, as the Qt SQL documentation gives it out.
        const QVariant handle = database_.driver()->handle();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
            throw Error(errorDomain, 1, QStringLiteral("The SQL driver gives no SQLite handle"), path_);
        sqlite3* database = *static_cast<sqlite3* const*>(handle.constData());
        found = statements_.emplace(sql, std::make_unique<SqliteStatement>(database, sql, path_)).first;
    }
    return *found->second;
}

QVariant SqliteConnection::scalar(const QString& sql, const QVariantList& values) {
    QSqlQuery query = exec(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

void SqliteConnection::setBusyTimeout(int milliseconds) {
    exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds));
}

bool SqliteConnection::useWriteAheadLog() {
    const auto isWal = [](const QVariant& mode) { return mode.toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) == 0; };
    return isWal(scalar(QStringLiteral("PRAGMA journal_mode"))) || isWal(scalar(QStringLiteral("PRAGMA journal_mode = WAL")));
}

int SqliteConnection::userVersion() { return scalar(QStringLiteral("PRAGMA user_version")).toInt(); }

void SqliteConnection::setUserVersion(int version) {
    // A pragma takes no bound values; the number is ours.
    exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

qint64 SqliteConnection::allocatedBytes() {
    return scalar(QStringLiteral("PRAGMA page_count")).toLongLong() * scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
}

qint64 SqliteConnection::freeBytes() {
    return scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong() *
           scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
}

void SqliteConnection::fail(const QSqlError& error, const QString& sql) const {
    throw Error(errorDomain, nativeCode(error), error.text(), QStringLiteral("%1: %2").arg(path_, sql));
}

}  // namespace kuldar
